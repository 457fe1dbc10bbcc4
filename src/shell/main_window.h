#pragma once
// The panel's only top-level window: toolbar, navigation tree, the pages of the page table and the status
// bar. It owns the push channel's thread and worker and the account bus of the push channel.

#include "account/login_recall.h"
#include "link/json_util.h"
#include "link/push_router.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DirtyWatch;
class LogBatch;
class NavTree;
class PanelPage;
struct PageEntry;
class QAction;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QThread;
class QToolBar;
class QTreeWidgetItem;
class PushInbox;
class WSWrapper;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // The three login prompts the account bus can ask for.
    using LoginStep = ::LoginStep;
    // A login prompt (the dialogs of the account folder by default), which opens as prompt_start() says.
    using Prompt = std::function<std::optional<QString>()>;

    // Which pages the constructor builds: all of them, or only the one shown first, the others standing
    // in the stack as empty placeholders until build_hidden_pages().
    enum class PageBuild { All, ShownFirst };

    // Takes ownership of the push channel's worker and moves it onto the window's thread; the thread is
    // started by start_push_thread(). Point the worker (set_url) and the request channel (svc::set_host_port)
    // elsewhere before this when the service does not listen on its usual ports.
    explicit MainWindow(WSWrapper* worker, QWidget* parent = nullptr, PageBuild build = PageBuild::All);
    ~MainWindow() override;
    Q_DISABLE_COPY_MOVE(MainWindow)

    void start_push_thread();
    // Builds the pages not built yet, in their creation order, in their places in the stack; the loads they
    // hold go in among the held ones where they would have been had the pages been built at once. Then runs
    // what waited for them (when_pages_built) and routes the pushed messages that waited. Runs once; the
    // pages are built at once when the user goes to one of them or something needs them before.
    void build_hidden_pages();
    bool pages_built() const { return !pages_pending_; }
    // Runs `then` once every page is built: now, or right after build_hidden_pages() has built them.
    void when_pages_built(std::function<void()> then);
    // Lets a part that is not a page (notifications, the statistics history) see a bus's pushed objects.
    void add_push_listener(PushRouter::Bus bus, PushRouter::Listener listener,
                           PushRouter::When when = PushRouter::When::AfterReceiver);
    // Asks the worker to stop and waits for its thread to end. Safe to call more than once.
    void stop_worker();

    // ---- push channel ----
    void on_receive_handler(const Json& msg);
    void on_ws_td_login_bus(const Json& inner);

    // ---- toolbar and navigation ----
    void on_toolbar(QAction* action);
    void on_tree_changed(QTreeWidgetItem* node, const std::optional<QString>& tag);
    // Writes the check box's state into the close-all marker: created when ticked, deleted when not.
    void flush_ck_status();
    // Leaves the panel as "💃🏻 退出" does: every way out that ends the program (the toolbar, Ctrl+Q, the
    // tray) comes here. Pages holding unsaved edits are named in one question first; false when the user
    // stays (or a save it asked for failed, which the save has shown).
    bool exit_panel();
    // The navigation captions of the pages that hold unsaved edits, in the navigation's order; looks now.
    QStringList pages_with_unsaved_edits() const;
    // The toolbar action with the given data tag; nullptr when none.
    QAction* toolbar_action(const QString& tag) const;

    // ---- what tests and other parts look at ----
    // The page of the page table tagged `tag`; nullptr when none.
    QWidget* page_widget(const QString& tag) const;
    // The page of class W; nullptr when none.
    template <class W> W* page() const {
        for (const PageSlot& p : pages_) {
            if (auto* w = qobject_cast<W*>(p.widget))
                return w;
        }
        return nullptr;
    }
    NavTree* nav_tree() const { return nav_tree_; }
    QStackedWidget* stack() const { return stack_; }
    QThread* push_thread() const { return thread_; }
    QToolBar* tool_bar() const { return tool_bar_; }
    QCheckBox* ck_close_all() const { return ck_close_all_; }
    // True from a login request until its prompt has closed.
    bool prompt_open(LoginStep step) const { return prompt_open_[index_of(step)]; }
    void set_prompt(LoginStep step, Prompt prompt) { prompts_[index_of(step)] = std::move(prompt); }
    // How the prompt of `step` opens (or opened last): after a refusal with what was typed and why; the phone
    // prompt otherwise with the number the account configuration holds.
    const PromptStart& prompt_start(LoginStep step) const { return prompt_starts_[index_of(step)]; }

Q_SIGNALS:
    // The push channel's link came up or went down (after the window has updated its own indicators).
    void link_state_changed(bool connected);
    // The user confirmed "🚫停止服务": the background service is asked to stop now.
    void service_stop_asked();

public Q_SLOTS:
    void on_app_connect(bool connected);
    void on_receive_log(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct PageSlot {
        QString tag;
        PushRouter::Bus bus = PushRouter::Bus::None;
        QWidget* widget = nullptr; // nullptr while the page is not built
        PanelPage* page = nullptr;
        const PageEntry* entry = nullptr;
        QWidget* placeholder = nullptr; // stands in the stack while the page is not built
        // The number of loads held when the page would have been built (see build_hidden_pages).
        std::size_t held_mark = 0;
    };

    static std::size_t index_of(LoginStep step) { return static_cast<std::size_t>(step); }

    void build_pages(PageBuild build);
    // Builds the page of `slot` in place of its placeholder and hands it its bus.
    void build_page(PageSlot& slot);
    void build_toolbar();
    void build_central();
    void build_status_bar();

    void on_start_service();
    void on_stop_service();
    void on_proxy_choice();
    // The pages holding unsaved edits (looked at now): each navigation caption with its watches.
    std::vector<std::pair<QString, QList<DirtyWatch*>>> unsaved_edits() const;
    // The question about unsaved edits before leaving: true when leaving may go on (nothing unsaved, all
    // saved, or dropped).
    bool settle_unsaved_edits();
    // A login request: every page hears of it (the crawler and account pages reload their configuration
    // when shown next); the prompt opens, once this handler has returned, unless one of its kind is open.
    void ask_login_step(LoginStep step);
    void run_prompt(LoginStep step);
    // The PromptStart of a prompt about to open.
    PromptStart start_of_prompt(LoginStep step);
    // LoginSuccess with a number or CrawlerPhoneStar: the login has completed.
    void on_logged_in();
    // LogX, LogXDetail and MarkDown go to the account-wide log of every page.
    void notify_log_pages(const Json& line);

    std::vector<PageSlot> pages_; // in the stack's order
    bool pages_pending_ = false;
    std::vector<std::function<void()>> when_built_;
    NavTree* nav_tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QThread* thread_ = nullptr;
    QToolBar* tool_bar_ = nullptr;
    QCheckBox* ck_close_all_ = nullptr;

    // ---- status bar, left to right (each with its field name as object name) ----
    QLabel* lbl_conn_to_service_ = nullptr;
    QLabel* lbl_login_status_ = nullptr;
    QLabel* net_status_ = nullptr;
    QLabel* lbl_req_speed_ = nullptr;
    QLabel* account_retry_status_ = nullptr;
    QLabel* lbl_free_space_ = nullptr;

    std::array<Prompt, 3> prompts_;
    std::array<PromptStart, 3> prompt_starts_;
    LoginRecall login_recall_;
    // Each true while its login prompt is pending or open, so that a repeated request opens no second one.
    std::array<bool, 3> prompt_open_{};

    // Set once the user has agreed to leave, so that closing the window asks no second time.
    bool exiting_ = false;
    // The worker has messages waiting: take them now or at the next pace.
    void on_pushed_ready();
    // Routes what the push worker has received, in slices of at most kPushSliceMs.
    void take_pushed();
    static constexpr int kPushSliceMs = 6;
    static constexpr int kPushPaceMs = 16;

    PushRouter router_;
    QPointer<WSWrapper> worker_;
    std::shared_ptr<PushInbox> inbox_;
    std::deque<Json> pushed_; // taken from the inbox, not yet routed
    // Gathers the log lines routed since the lists last showed new lines (see take_pushed).
    std::unique_ptr<LogBatch> lines_batch_;
    QElapsedTimer lines_shown_;
    QTimer push_pace_;
    QElapsedTimer last_take_;
};
