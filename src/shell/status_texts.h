#pragma once
// Fixed texts of the main window: status indicators, toolbar captions and title. The captions are source
// texts of the "status" context; the window shows them through QCoreApplication::translate.

#include <QString>

// Status indicators. The login sign is followed by a zero-width joiner.
inline constexpr const char* NO_CONNECT = QT_TRANSLATE_NOOP("status", " 🚫 后台未连接");
inline constexpr const char* HAS_CONNECT = QT_TRANSLATE_NOOP("status", " 🟢 后台已连接");
inline constexpr const char* NO_LOGIN = QT_TRANSLATE_NOOP("status", " 👤 TD用户未登录");
inline constexpr const char* UNKNOWN_LOGIN = QT_TRANSLATE_NOOP("status", " ❓ TD登录状态未知");
inline constexpr const char* HAS_LOGIN = QT_TRANSLATE_NOOP("status", " 🧑\u200D TD用户已登录");
inline constexpr const char* NET_ONLINE = QT_TRANSLATE_NOOP("status", "🚥 TD网络通讯正常");
inline constexpr const char* NET_OFFLINE = QT_TRANSLATE_NOOP("status", "🚫 TD网络通讯断开");
inline constexpr const char* NET_UNKNOWN = QT_TRANSLATE_NOOP("status", " ❓ TD网络通讯未知");
inline constexpr const char* ACCOUNT_RETRY_TRUE = QT_TRANSLATE_NOOP("status", " 📌 TD帐号限制访问");
inline constexpr const char* ACCOUNT_RETRY_FALSE = QT_TRANSLATE_NOOP("status", " 🌐 TD帐号状态正常");
inline constexpr const char* ACCOUNT_RETRY_UNKNOWN = QT_TRANSLATE_NOOP("status", " ❓ TD帐号状态未知");

// The request-rate label before the first TdlibReqSpeed.
inline constexpr const char* REQ_SPEED_START = QT_TRANSLATE_NOOP("status", "⛳️ 请求速度:  ");
inline constexpr const char* WINDOW_TITLE = QT_TRANSLATE_NOOP("status", "TovrikTG助手");

// Toolbar captions and data tags.
inline constexpr const char* TBN_START_SERVICE = QT_TRANSLATE_NOOP("status", "▶️启动服务");
inline constexpr const char* TBN_STOP_SERVICE = QT_TRANSLATE_NOOP("status", "🚫停止服务");
inline constexpr const char* TBN_PROXY_CHOICE = QT_TRANSLATE_NOOP("status", "🌐代理设置");
inline constexpr const char* TBN_EXIT = QT_TRANSLATE_NOOP("status", "💃🏻 退出");
inline constexpr const char* CK_CLOSE_ALL = QT_TRANSLATE_NOOP("status", "退出时关闭后台服务");
inline constexpr const char* TBN_NOTIFY_SETTINGS = QT_TRANSLATE_NOOP("status", "🔔 通知设置");

inline const QString TAG_START_SERVICE = QStringLiteral("start-service");
inline const QString TAG_STOP_SERVICE = QStringLiteral("stop-service");
inline const QString TAG_PROXY_CHOICE = QStringLiteral("proxy-choice");
inline const QString TAG_EXIT = QStringLiteral("exit");
inline const QString TAG_NOTIFY_SETTINGS = QStringLiteral("notify-settings");
