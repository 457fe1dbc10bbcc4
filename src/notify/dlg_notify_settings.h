#pragma once
// "通知设置": which notices the panel sends, whether closing the window hides it in the tray, and the
// interface language (applied at the next start).

#include "shell/panel_settings.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;

inline constexpr const char* DLG_NOTIFY_SETTINGS_TITLE = QT_TRANSLATE_NOOP("DlgNotifySettings", "通知设置");
inline constexpr const char* CK_NOTIFY_LINK = QT_TRANSLATE_NOOP("DlgNotifySettings", "后台服务断开与重新连接");
inline constexpr const char* CK_NOTIFY_LOGIN =
    QT_TRANSLATE_NOOP("DlgNotifySettings", "需要登录（电话号码、验证码或二次验证密码）");
inline constexpr const char* CK_NOTIFY_STOPPED = QT_TRANSLATE_NOOP("DlgNotifySettings", "服务已停止");
inline constexpr const char* CK_NOTIFY_ERRORS =
    QT_TRANSLATE_NOOP("DlgNotifySettings", "服务报告错误（每个服务每分钟最多一条）");
inline constexpr const char* CK_CLOSE_TO_TRAY = QT_TRANSLATE_NOOP("DlgNotifySettings", "关闭窗口时最小化到托盘");

class DlgNotifySettings final : public QDialog {
    Q_OBJECT
public:
    // `tray` says whether the panel has an icon in a tray: without one the tray option is not offered.
    DlgNotifySettings(const PanelSettings& current, bool tray, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgNotifySettings)

    // The settings as the dialog shows them (the tray option as it was when it is not offered).
    PanelSettings chosen() const;

private:
    PanelSettings base_;
    QCheckBox* ck_link_ = nullptr;
    QCheckBox* ck_login_ = nullptr;
    QCheckBox* ck_stopped_ = nullptr;
    QCheckBox* ck_errors_ = nullptr;
    QCheckBox* ck_close_to_tray_ = nullptr; // nullptr without a tray
    QComboBox* cb_ui_language_ = nullptr;
};

// Runs the dialog modally; the chosen settings when the user confirmed, nullopt otherwise.
std::optional<PanelSettings> run_notify_settings(const PanelSettings& current, bool tray, QWidget* parent = nullptr);
