#pragma once
// Short notes in the main window's status bar: what became of an action, told where the user looks
// without a box to close.

#include <QString>

class QWidget;

// How long a note stays.
inline constexpr int STATUS_NOTE_MS = 5000;

// A request of the user's that did not reach the service.
inline constexpr const char* UNDELIVERED_NOTE = QT_TRANSLATE_NOOP("status_note", "后台服务未连接，操作未完成");
// A configuration that reached the service.
inline constexpr const char* CONFIG_SENT_NOTE =
    QT_TRANSLATE_NOOP("status_note", "配置已发送到后台服务，约1分钟后自动生效");

// Shows `text` for STATUS_NOTE_MS in the status bar of the main window that `from` lives in (a page, or a
// dialog opened over the window); nothing when there is none.
void show_status_note(QWidget* from, const QString& text);
