#pragma once
// Message boxes that always show their text as plain text, whatever it holds.

#include <QString>

class QWidget;

// The program's name, the title of every window and box that has no title of its own.
inline constexpr const char* APP_NAME = QT_TRANSLATE_NOOP("msgbox", "TovrikTG助手");

namespace msgbox {

// An information box ("警告" and "提示" boxes of the pages are information or warning boxes).
void information(QWidget* parent, const QString& title, const QString& text);
void warning(QWidget* parent, const QString& title, const QString& text);
// A question with the buttons "是" and "否" ("否" is the default, Escape answers it), titled with the
// program's name; true when the user answered "是".
bool confirm(QWidget* parent, const QString& text);

} // namespace msgbox
