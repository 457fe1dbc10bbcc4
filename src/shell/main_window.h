#pragma once
// The panel's only top-level window: toolbar, navigation tree, the five pages and the status bar. It owns
// the push channel's thread and worker and the account bus of the push channel.

#include "link/json_util.h"
#include "link/push_router.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class NavTree;
class QAction;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QThread;
class QToolBar;
class QTreeWidgetItem;
class WBBManager;
class WCCManager;
class WCrawler;
class WRTManager;
class WSWrapper;
class WTdLogin;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // Takes ownership of the push channel's worker and moves it onto the window's thread; the thread is
    // started by start_push_thread(). Point the worker (set_url) and the request channel (svc::set_host_port)
    // elsewhere before this when the service does not listen on its usual ports.
    explicit MainWindow(WSWrapper* worker, QWidget* parent = nullptr);
    ~MainWindow() override;
    Q_DISABLE_COPY_MOVE(MainWindow)

    void start_push_thread();
    // Lets a part that is not a page (notifications, the statistics history) see a bus's pushed objects.
    void add_push_listener(PushRouter::Bus bus, PushRouter::Listener listener);
    // Asks the worker to stop and waits for its thread to end. Safe to call more than once.
    void stop_worker();

    // ---- push channel ----
    void on_receive_handler(const Json& msg);
    void on_ws_td_login_bus(const Json& inner);
    void on_ws_td_crawler_bus(const Json& inner);

    // ---- toolbar and navigation ----
    void on_toolbar(QAction* action);
    void on_tree_changed(QTreeWidgetItem* node, const std::optional<QString>& tag);
    // Writes the check box's state into the close-all marker: created when ticked, deleted when not.
    void flush_ck_status();
    // The toolbar action with the given data tag; nullptr when none.
    QAction* toolbar_action(const QString& tag) const;

    // ---- pages ----
    WCrawler* wCrawler = nullptr;
    WBBManager* wbbManager = nullptr;
    WTdLogin* wTdLogin = nullptr;
    WRTManager* wrtManager = nullptr;
    WCCManager* wccManager = nullptr;

    NavTree* nav_tree = nullptr;
    QStackedWidget* stack = nullptr;
    QThread* thread = nullptr;
    QToolBar* tool_bar = nullptr;
    QCheckBox* ck_close_all = nullptr;

    // ---- status bar, left to right ----
    QLabel* lbl_conn_to_service = nullptr;
    QLabel* lbl_login_status = nullptr;
    QLabel* net_status = nullptr;
    QLabel* lbl_req_speed = nullptr;
    QLabel* account_retry_status = nullptr;
    QLabel* lbl_free_space = nullptr;

    // Each true while its login prompt is open, so that a repeated request opens no second prompt.
    bool show_ask_auth_code_dlg = false;
    bool show_ask_phone_dlg = false;
    bool show_ask_password_dlg = false;

    // The login prompts the account bus opens (the dialogs of the account folder).
    using Prompt = std::function<std::optional<QString>()>;
    Prompt prompt_authcode;
    Prompt prompt_phone;
    Prompt prompt_password;

Q_SIGNALS:
    // The push channel's link came up or went down (after the window has updated its own indicators).
    void link_state_changed(bool connected);

public Q_SLOTS:
    void on_app_connect(bool connected);
    void on_receive_log(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_toolbar();
    void build_central();
    void build_status_bar();

    void on_start_service();
    void on_stop_service();
    void on_proxy_choice();
    void on_exit();
    // A login request: the crawler and account pages reload their configuration when shown next; the
    // prompt opens unless one of its kind is open already.
    void ask_login_step(bool* open_flag, const Prompt& prompt);
    // LogX, LogXDetail and MarkDown go to the log lists of these pages, in this order.
    void notify_log_pages(const Json& line);

    PushRouter router_;
    QPointer<WSWrapper> worker_;
};
