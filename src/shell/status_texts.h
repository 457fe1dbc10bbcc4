#pragma once
// Fixed texts of the main window: status indicators, toolbar captions and title.

#include <QString>

// Status indicators. The login sign is followed by a zero-width joiner.
inline const QString NO_CONNECT = QStringLiteral(" 🚫 后台未连接");
inline const QString HAS_CONNECT = QStringLiteral(" 🟢 后台已连接");
inline const QString NO_LOGIN = QStringLiteral(" 👤 TD用户未登录");
inline const QString UNKNOWN_LOGIN = QStringLiteral(" ❓ TD登录状态未知");
inline const QString HAS_LOGIN = QStringLiteral(" 🧑\u200D TD用户已登录");
inline const QString NET_ONLINE = QStringLiteral("🚥 TD网络通讯正常");
inline const QString NET_OFFLINE = QStringLiteral("🚫 TD网络通讯断开");
inline const QString NET_UNKNOWN = QStringLiteral(" ❓ TD网络通讯未知");
inline const QString ACCOUNT_RETRY_TRUE = QStringLiteral(" 📌 TD帐号限制访问");
inline const QString ACCOUNT_RETRY_FALSE = QStringLiteral(" 🌐 TD帐号状态正常");
inline const QString ACCOUNT_RETRY_UNKNOWN = QStringLiteral(" ❓ TD帐号状态未知");

// The request-rate label before the first TdlibReqSpeed.
inline const QString REQ_SPEED_START = QStringLiteral("⛳️ 请求速度:  ");
inline const QString WINDOW_TITLE = QStringLiteral("TovrikTG助手");

// Toolbar captions and data tags.
inline const QString TBN_START_SERVICE = QStringLiteral("▶️启动服务");
inline const QString TBN_STOP_SERVICE = QStringLiteral("🚫停止服务");
inline const QString TBN_PROXY_CHOICE = QStringLiteral("🌐代理设置");
inline const QString TBN_EXIT = QStringLiteral("💃🏻 退出");
inline const QString CK_CLOSE_ALL = QStringLiteral("退出时关闭后台服务");
inline const QString TBN_NOTIFY_SETTINGS = QStringLiteral("🔔 通知设置");

inline const QString TAG_START_SERVICE = QStringLiteral("start-service");
inline const QString TAG_STOP_SERVICE = QStringLiteral("stop-service");
inline const QString TAG_PROXY_CHOICE = QStringLiteral("proxy-choice");
inline const QString TAG_EXIT = QStringLiteral("exit");
inline const QString TAG_NOTIFY_SETTINGS = QStringLiteral("notify-settings");
