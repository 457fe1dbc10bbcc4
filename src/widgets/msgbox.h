#pragma once
// Message boxes that always show their text as plain text, whatever it holds.

#include <QString>

class QWidget;

namespace msgbox {

// An information box ("警告" and "提示" boxes of the pages are information or warning boxes).
void information(QWidget* parent, const QString& title, const QString& text);
void warning(QWidget* parent, const QString& title, const QString& text);

} // namespace msgbox
