#pragma once
// The account page ("TDlib全局设置"): the account configuration of the service's TDLib client, login and
// logout, account-wide tools and the account log.

#include "link/json_util.h"
#include "shell/panel_page.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class DirtyWatch;
class WLatestProblem;
class WLogList;
class WWidgetSlot;

class WTdLogin final : public QWidget, public PanelPage {
    Q_OBJECT
public:
    explicit WTdLogin(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WTdLogin)

    // Fetches the account configuration when require_reload_config is set (the page is being shown); unsaved
    // edits are kept, and the flag stays set until they are saved or dropped. While the main window is being
    // built at start-up, once it has been painted (HeldLoads).
    void reload_if_necessary();
    // GetAntConfig: an object fills the widgets and clears the flag; anything else changes nothing.
    void do_reload_config();
    // "🔄 刷新配置": reloads, after the user agreed to drop unsaved edits when there are any.
    void reload_asking();
    // "💾 保存配置": FlushAntConfig, refused without a phone number. True when the configuration reached the
    // service.
    bool do_flush();
    // Saves for the exit prompt: a refused or undelivered save says why and gives false.
    bool save_edits();
    // Whether the fields differ from the configuration last loaded or saved (see DirtyWatch).
    DirtyWatch* dirty_watch() const { return dirty_; }
    // The five keys from the widgets.
    Json get_data() const;
    // Fills the widgets from a configuration object (missing keys take defaults) and takes it as the saved
    // state; nothing for a non-object.
    void data2ctl(const Json& cfg);

    // The masked phone number of the logged-in account (CrawlerPhoneStar).
    void set_phone(const QString& phone);
    // The login completed: the configuration is fetched again (quietly, keeping unsaved edits), so that
    // "TG绑定的手机号" shows the number the service now holds; the latest refusal is cleared.
    void refresh_after_login();
    // A login step the service refused, said under the login buttons until the next "👨 开始登录" or a
    // completed login.
    void show_login_refusal(const QString& reason);
    WLatestProblem* latest_problem() const { return problem_; }
    void notify_bo_disconnected() override;
    // An account-wide log line; non-text values are ignored.
    void on_ws_notify_str(const Json& value) override;
    void on_shown() override { reload_if_necessary(); }
    void on_login_step() override { require_reload_config = true; }
    void push_to_list(const Json& value);
    void clear_log();
    void on_dbl_click_of_copy(QListWidgetItem* item);
    // The area between the settings and the log takes `w` (and owns it), replacing and deleting what it
    // held; nullptr empties and hides it.
    void set_trend_widget(QWidget* w);
    QWidget* trend_widget() const;

    // Set by the main window whenever the service asks for a login step.
    bool require_reload_config = true;

private:
    // The page's widgets; each has its field name as object name, for tests.
    QGroupBox* gb_status = nullptr;
    QGroupBox* gb_tools = nullptr;
    QGroupBox* gb_log = nullptr;

    QLineEdit* edt_phone = nullptr;
    QSpinBox* sb_req_limit = nullptr;
    QLineEdit* edt_api_id = nullptr;
    QLineEdit* edt_api_hash = nullptr;
    QCheckBox* ck_hide_phone = nullptr;
    QPushButton* btn_reload = nullptr;
    QPushButton* btn_save = nullptr;
    QLabel* lbl_phone = nullptr;
    QPushButton* btn_login = nullptr;
    QPushButton* btn_logout = nullptr;

    QPushButton* btn_exit_chats = nullptr;
    QPushButton* btn_join_chat = nullptr;
    QPushButton* btn_join_chat_of_msg_url = nullptr;
    QPushButton* btn_parse_msg_url = nullptr;
    QPushButton* btn_msg_url_markdown = nullptr;

    QCheckBox* ck_clear_light = nullptr;
    QPushButton* btn_clear_log = nullptr;
    WLogList* log_list = nullptr;
    WLatestProblem* problem_ = nullptr;
    WWidgetSlot* trend_area_ = nullptr;

    QGroupBox* build_status_box();
    QGroupBox* build_tools_box();
    QGroupBox* build_log_box();
    // Password dots on the phone and API fields while "隐藏电话号码" is ticked.
    void apply_echo_mode();
    void add_shortcuts();
    DirtyWatch* dirty_ = nullptr;

    void on_login();
    void on_logout();
    void on_batch_exit_chats();
    void on_join_chat();
    void on_join_chat_of_msg_url();
    void on_parse_msg_url();
    void on_msg_url_markdown();
};
