#pragma once
// The indicator and status texts as the user sees them, blanks and emoji included. Written out here rather
// than taken from the program's own constants, so that a typo in one of those fails the tests.

#include <QString>

namespace lit {

// Status bar of the main window.
inline const QString NO_CONNECT = QStringLiteral(" 🚫 后台未连接");
inline const QString HAS_CONNECT = QStringLiteral(" 🟢 后台已连接");
inline const QString NO_LOGIN = QStringLiteral(" 👤 TD用户未登录");
inline const QString UNKNOWN_LOGIN = QStringLiteral(" ❓ TD登录状态未知");
// The person sign is followed by a zero-width joiner, then the blank.
inline const QString HAS_LOGIN = QStringLiteral(" \U0001F9D1\u200D TD用户已登录");
inline const QString NET_ONLINE = QStringLiteral("🚥 TD网络通讯正常");
inline const QString NET_OFFLINE = QStringLiteral("🚫 TD网络通讯断开");
inline const QString NET_UNKNOWN = QStringLiteral(" ❓ TD网络通讯未知");
inline const QString ACCOUNT_RETRY_TRUE = QStringLiteral(" 📌 TD帐号限制访问");
inline const QString ACCOUNT_RETRY_FALSE = QStringLiteral(" 🌐 TD帐号状态正常");
inline const QString ACCOUNT_RETRY_UNKNOWN = QStringLiteral(" ❓ TD帐号状态未知");
inline const QString REQ_SPEED_START = QStringLiteral("⛳️ 请求速度:  ");

// The run state on the status page of every service.
inline const QString SERVICE_RUNNING = QStringLiteral("🟢 已启动");
inline const QString SERVICE_STOPPED = QStringLiteral("🚫 已停止");
inline const QString SERVICE_UNKNOWN = QStringLiteral("❓ 未知");

} // namespace lit
