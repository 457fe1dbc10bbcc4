#include "shell/main_window.h"

#include "account/ant_config.h"
#include "account/dlg_authcode.h"
#include "account/w_td_login.h"
#include "link/http_req.h"
#include "link/launcher.h"
#include "link/local_file.h"
#include "link/ws_wrapper.h"
#include "proxy/proxy_choice.h"
#include "shell/login_bus_text.h"
#include "shell/nav_tree.h"
#include "shell/page_table.h"
#include "shell/panel_page.h"
#include "shell/status_texts.h"
#include "widgets/dirty_watch.h"
#include "widgets/dlg_warn.h"
#include "widgets/glb_vars.h"
#include "widgets/held_loads.h"
#include "widgets/log_list.h"
#include "widgets/markdown_log.h"
#include "widgets/msgbox.h"
#include "widgets/shortcuts.h"
#include "widgets/status_note.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>
#include <utility>

namespace {

QLabel* status_label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Indicator texts carry pushed values; never let them be read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

// Clears a prompt flag however the prompt ends.
class FlagClear final {
public:
    explicit FlagClear(bool* flag) : flag_(flag) {}
    ~FlagClear() { *flag_ = false; }
    Q_DISABLE_COPY_MOVE(FlagClear)

private:
    bool* flag_;
};

} // namespace

MainWindow::MainWindow(WSWrapper* worker, QWidget* parent, PageBuild build) : QMainWindow(parent), worker_(worker) {
    prompts_ = {[this] { return dlg_get_authcode(prompt_start(LoginStep::AuthCode)); },
                [this] { return dlg_get_phone(prompt_start(LoginStep::Phone)); },
                [this] { return dlg_get_password(prompt_start(LoginStep::Password)); }};
    nav_tree_ = new NavTree(this);
    stack_ = new QStackedWidget(this);
    // The pages are made in their final place: moving a page that holds hundreds of plan rows to another
    // parent would polish all of them again.
    build_central();
    build_pages(build);

    thread_ = new QThread(this);
    if (worker_) {
        worker_->setParent(nullptr);
        worker_->moveToThread(thread_);
        connect(thread_, &QThread::started, worker_.data(), &WSWrapper::run);
        // The worker is deleted on its own thread once the loop has ended.
        connect(thread_, &QThread::finished, worker_.data(), &QObject::deleteLater);
        inbox_ = worker_->inbox();
        connect(worker_.data(), &WSWrapper::out_app_msgs_ready, this, &MainWindow::on_pushed_ready,
                Qt::QueuedConnection);
        push_pace_.setSingleShot(true);
        connect(&push_pace_, &QTimer::timeout, this, &MainWindow::take_pushed);
        connect(worker_.data(), &WSWrapper::out_bo_connected, this, &MainWindow::on_app_connect, Qt::QueuedConnection);
    }

    router_.set_receiver(PushRouter::Bus::Login, [this](const Json& in) { on_ws_td_login_bus(in); });

    build_toolbar();
    build_status_bar();

    nav_tree_->set_active_node(DATA_TD_LOGIN);
    setWindowTitle(QCoreApplication::translate("status", WINDOW_TITLE));
    setWindowIcon(sys_icon());

    // From here on every request is one the user started: one that finds no service says so.
    svc::set_undelivered_handler(
        [this] { show_status_note(this, QCoreApplication::translate("status_note", UNDELIVERED_NOTE)); });
}

MainWindow::~MainWindow() {
    svc::set_undelivered_handler({});
    stop_worker();
    // A worker whose thread never ran was not deleted by the thread's end.
    delete worker_.data();
}

namespace {

// The page table's entries in the order of one of their places.
std::vector<const PageEntry*> ordered_by(int PageEntry::*place) {
    std::vector<const PageEntry*> out;
    for (const PageEntry& e : page_table())
        out.push_back(&e);
    std::stable_sort(out.begin(), out.end(),
                     [place](const PageEntry* a, const PageEntry* b) { return a->*place < b->*place; });
    return out;
}

} // namespace

void MainWindow::build_pages(PageBuild build) {
    // Every page first stands in the stack as a placeholder, in the stack's order; the pages are then
    // built in their creation order, each in its placeholder's place.
    for (const PageEntry* e : ordered_by(&PageEntry::stacked)) {
        PageSlot slot;
        slot.tag = e->tag;
        slot.bus = e->bus;
        slot.entry = e;
        slot.placeholder = new QWidget(stack_);
        stack_->addWidget(slot.placeholder);
        pages_.push_back(slot);
    }
    for (const PageEntry* e : ordered_by(&PageEntry::created)) {
        for (PageSlot& slot : pages_) {
            if (slot.entry != e)
                continue;
            slot.held_mark = HeldLoads::held_count();
            if (build == PageBuild::All || e->tag == DATA_TD_LOGIN)
                build_page(slot);
            else
                pages_pending_ = true;
        }
    }
}

void MainWindow::build_page(PageSlot& slot) {
    const MadePage made = slot.entry->make(stack_);
    slot.widget = made.widget;
    slot.page = made.page;
    const int at = stack_->indexOf(slot.placeholder);
    stack_->insertWidget(at, made.widget);
    stack_->removeWidget(slot.placeholder);
    delete slot.placeholder;
    slot.placeholder = nullptr;
    if (slot.bus != PushRouter::Bus::None) {
        PanelPage* page = slot.page;
        router_.set_receiver(slot.bus, [page](const Json& in) { page->on_ws_notify(in); });
    }
}

void MainWindow::build_hidden_pages() {
    if (!pages_pending_)
        return;
    pages_pending_ = false;
    // A page's loads go in after those of the pages built before it (at once or just now).
    std::size_t inserted = 0;
    for (const PageEntry* e : ordered_by(&PageEntry::created)) {
        for (PageSlot& slot : pages_) {
            if (slot.entry != e || slot.widget)
                continue;
            const std::size_t before = HeldLoads::held_count();
            {
                HeldLoads::HoldAt at(slot.held_mark + inserted);
                build_page(slot);
            }
            inserted += HeldLoads::held_count() - before;
        }
    }
    for (std::function<void()>& then : std::exchange(when_built_, {}))
        then();
    // The messages pushed meanwhile waited in the inbox.
    if (inbox_)
        QMetaObject::invokeMethod(this, &MainWindow::take_pushed, Qt::QueuedConnection);
}

void MainWindow::when_pages_built(std::function<void()> then) {
    if (pages_pending_)
        when_built_.push_back(std::move(then));
    else
        then();
}

QWidget* MainWindow::page_widget(const QString& tag) const {
    for (const PageSlot& p : pages_) {
        if (p.tag == tag)
            return p.widget;
    }
    return nullptr;
}

void MainWindow::start_push_thread() {
    if (worker_ && !thread_->isRunning())
        thread_->start();
}

void MainWindow::add_push_listener(PushRouter::Bus bus, PushRouter::Listener listener, PushRouter::When when) {
    router_.add_listener(bus, std::move(listener), when);
}

void MainWindow::stop_worker() {
    if (worker_)
        worker_->request_stop();
    if (!thread_->isRunning())
        return;
    // The worker quits its thread itself once the connection is closed.
    if (!thread_->wait(QDeadlineTimer(3000))) {
        thread_->quit();
        thread_->wait();
    }
}

void MainWindow::build_toolbar() {
    tool_bar_ = addToolBar(QStringLiteral("my-tool-bar"));
    tool_bar_->setStyleSheet(QStringLiteral("font-size:12pt"));
    struct Def {
        QString caption;
        const QString& tag;
        QString tip;
    };
    const Def defs[] = {
        {QCoreApplication::translate("status", TBN_START_SERVICE), TAG_START_SERVICE,
         tr("启动后台服务。启动后请查看底部状态栏：显示“后台已连接”表示后台服务正在运行。")},
        {QCoreApplication::translate("status", TBN_STOP_SERVICE), TAG_STOP_SERVICE,
         tr("停止后台服务。TD登录失败需要重新登录时，或勾选了新的代理后，请先停止服务，"
            "等待约一分钟后再启动服务（重启本程序效果相同）。")},
        {QCoreApplication::translate("status", TBN_PROXY_CHOICE), TAG_PROXY_CHOICE,
         tr("添加或修改代理。添加或勾选新的代理后，请停止服务，等待服务完全关闭后再重新启动"
            "（或重启本程序），代理才能生效。")},
        {QCoreApplication::translate("status", TBN_EXIT), TAG_EXIT,
         tr("退出本程序：勾选“退出时关闭后台服务”时，同时停止后台服务；不勾选时只关闭窗口，"
            "后台服务继续运行并继续执行已保存的方案，再次启动本程序即可回到本窗口。")},
    };
    for (const Def& d : defs) {
        QAction* a = tool_bar_->addAction(d.caption);
        a->setData(d.tag);
        a->setToolTip(d.tip);
    }
    set_shortcut(toolbar_action(TAG_EXIT), nullptr, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(tool_bar_, &QToolBar::actionTriggered, this, &MainWindow::on_toolbar);
    tool_bar_->addSeparator();
    ck_close_all_ = new QCheckBox(QCoreApplication::translate("status", CK_CLOSE_ALL), tool_bar_);
    ck_close_all_->setStyleSheet(QStringLiteral("font-size:10pt"));
    ck_close_all_->setChecked(QFileInfo::exists(svc::close_all_cfg_path()));
    tool_bar_->addWidget(ck_close_all_);
}

void MainWindow::build_central() {
    auto* central = new QWidget(this);
    auto* lay = new QHBoxLayout(central);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(2);
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setHandleWidth(10);
    splitter->addWidget(nav_tree_);
    splitter->addWidget(stack_);
    splitter->setSizes({180, 800});
    lay->addWidget(splitter);
    nav_tree_->set_callback_changed(
        [this](QTreeWidgetItem* node, const std::optional<QString>& tag) { on_tree_changed(node, tag); });
    setCentralWidget(central);
}

void MainWindow::build_status_bar() {
    QStatusBar* bar = statusBar();
    lbl_conn_to_service_ = status_label("lbl_conn_to_service", QCoreApplication::translate("status", NO_CONNECT), bar);
    lbl_login_status_ = status_label("lbl_login_status", QCoreApplication::translate("status", NO_LOGIN), bar);
    net_status_ = status_label("net_status", QCoreApplication::translate("status", NET_UNKNOWN), bar);
    lbl_req_speed_ = status_label("lbl_req_speed", QCoreApplication::translate("status", REQ_SPEED_START), bar);
    account_retry_status_ =
        status_label("account_retry_status", QCoreApplication::translate("status", ACCOUNT_RETRY_UNKNOWN), bar);
    lbl_free_space_ = status_label("lbl_free_space", QString(), bar);
    for (QLabel* l :
         {lbl_conn_to_service_, lbl_login_status_, net_status_, lbl_req_speed_, account_retry_status_, lbl_free_space_})
        bar->addWidget(l);
}

QAction* MainWindow::toolbar_action(const QString& tag) const {
    const auto actions = tool_bar_->actions();
    for (QAction* a : actions) {
        if (a->data().toString() == tag)
            return a;
    }
    return nullptr;
}

// ---------------------------------------------------------------- push channel

void MainWindow::on_app_connect(bool connected) {
    if (connected) {
        lbl_conn_to_service_->setText(QCoreApplication::translate("status", HAS_CONNECT));
        Q_EMIT link_state_changed(true);
        return;
    }
    lbl_conn_to_service_->setText(QCoreApplication::translate("status", NO_CONNECT));
    lbl_login_status_->setText(QCoreApplication::translate("status", UNKNOWN_LOGIN));
    net_status_->setText(QCoreApplication::translate("status", NET_UNKNOWN));
    account_retry_status_->setText(QCoreApplication::translate("status", ACCOUNT_RETRY_UNKNOWN));
    // The last request rate and disk space stay readable but look old until the next value arrives; the
    // red of a low disk would hide the grey.
    lbl_req_speed_->setEnabled(false);
    lbl_free_space_->setEnabled(false);
    lbl_free_space_->setStyleSheet(QString());
    // Every page shows the link as lost; the messages pushed before it reach them first.
    if (pages_pending_) {
        build_hidden_pages();
        take_pushed();
    }
    for (const PageSlot& p : pages_)
        p.page->notify_bo_disconnected();
    Q_EMIT link_state_changed(false);
}

void MainWindow::on_receive_log(const QString& text) {
    build_hidden_pages();
    router_.route(text);
}

void MainWindow::on_receive_handler(const Json& msg) {
    build_hidden_pages();
    router_.route(msg);
}

void MainWindow::on_pushed_ready() {
    // Taken at most every kPushPaceMs: under a flood each take then holds many messages, and of the lines
    // that go beyond what a log list keeps no row is ever made. A person sees no delay within one frame.
    if (push_pace_.isActive())
        return;
    const qint64 since = last_take_.isValid() ? last_take_.elapsed() : kPushPaceMs;
    if (since >= kPushPaceMs)
        take_pushed();
    else
        push_pace_.start(static_cast<int>(kPushPaceMs - since));
}

void MainWindow::take_pushed() {
    // Until every page is built the messages wait in the inbox (build_hidden_pages takes them then).
    if (!inbox_ || pages_pending_)
        return;
    last_take_.start();
    std::vector<Json> fresh = inbox_->take();
    pushed_.insert(pushed_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    // A slice ends after a few milliseconds so that a flood leaves the event loop room to paint; the rest
    // follows in the next turn. Messages are taken from the front of one queue, so a handler that runs a
    // nested event loop (a prompt) finds the later ones handled there, still in order.
    QElapsedTimer slice;
    slice.start();
    int routed = 0;
    std::vector<Json> spent; // routed, to be given back to the worker
    while (!pushed_.empty()) {
        // The clock is read every few messages: reading it costs as much as routing a log line.
        if (++routed % 8 == 0 && slice.elapsed() >= kPushSliceMs) {
            QMetaObject::invokeMethod(this, &MainWindow::take_pushed, Qt::QueuedConnection);
            break;
        }
        // The lines gather until they are shown below (a nested event loop may have shown them already).
        if (!lines_batch_)
            lines_batch_ = std::make_unique<LogBatch>();
        Json msg = std::move(pushed_.front());
        pushed_.pop_front();
        router_.route(msg);
        spent.push_back(std::move(msg));
    }
    // The lines reach the log lists together: once the queue is empty, and while a backlog lasts, once a
    // frame rather than after every slice, as each showing lays the lists out and paints them again.
    if (pushed_.empty() || !lines_shown_.isValid() || lines_shown_.elapsed() >= kPushPaceMs) {
        lines_batch_.reset();
        lines_shown_.start();
    }
    inbox_->give_back(std::move(spent));
}

void MainWindow::notify_log_pages(const Json& line) {
    for (const PageSlot& p : pages_)
        p.page->on_ws_notify_str(line);
}

void MainWindow::ask_login_step(LoginStep step) {
    for (const PageSlot& p : pages_)
        p.page->on_login_step();
    bool& open = prompt_open_[index_of(step)];
    if (open)
        return;
    // The prompt runs a nested event loop: it opens once the push handler has returned, and counts as open
    // from now on so that a repeated request queues no second one.
    open = true;
    QMetaObject::invokeMethod(
        this, [this, step] { run_prompt(step); }, Qt::QueuedConnection);
}

void MainWindow::run_prompt(LoginStep step) {
    FlagClear clear(&prompt_open_[index_of(step)]);
    prompt_starts_[index_of(step)] = start_of_prompt(step);
    const Prompt& prompt = prompts_[index_of(step)];
    if (!prompt)
        return;
    // A copy: the prompt runs a nested event loop in which a test may replace it.
    const Prompt run = prompt;
    if (const auto typed = run())
        login_recall_.sent(step, *typed);
}

PromptStart MainWindow::start_of_prompt(LoginStep step) {
    // Lines pushed with the request or right after it have been heard by now: the prompt opens after the
    // push handler has returned.
    PromptStart start = login_recall_.asked(step);
    if (start.refused) {
        if (auto* account = page<WTdLogin>())
            account->show_login_refusal(login_refusal_text(step, start));
        return start;
    }
    if (step == LoginStep::Phone) {
        // The number the account configuration holds, so that logging the same account in again is one
        // click; the program asks by itself, so a service that cannot be reached tells nobody.
        svc::QuietUndelivered quiet;
        const svc::JsonResult r = svc::http_get_ant_cfg();
        if (r.is_object()) {
            if (const auto cfg = ant_config_from_json(r.value())) {
                start.typed = cfg->phone;
                start.hide_text = cfg->hide_phone;
            }
        }
    }
    return start;
}

void MainWindow::on_logged_in() {
    login_recall_.reset();
    if (auto* account = page<WTdLogin>())
        account->refresh_after_login();
}

void MainWindow::on_ws_td_login_bus(const Json& inner) {
    // Names are looked at in this fixed order; most of them end the handling. A value of a type that does
    // not fit ends it too, leaving the indicators as they were.
    auto value = [&inner](const char* name) -> const Json* {
        const Json* v = js::member(inner, name);
        return v && !v->is_null() ? v : nullptr;
    };

    if (const Json* v = value("TdlibReqSpeed")) {
        if (auto text = req_speed_text(*v)) {
            lbl_req_speed_->setText(*text);
            lbl_req_speed_->setEnabled(true);
        }
        return;
    }
    if (const Json* v = value("DiskFree")) {
        if (auto disk = disk_free_view(*v)) {
            lbl_free_space_->setText(disk->text);
            lbl_free_space_->setStyleSheet(disk->low ? QStringLiteral("color:red;") : QString());
            lbl_free_space_->setEnabled(true);
        }
        return;
    }
    auto non_empty_text = [](const Json* v) {
        return v && v->is_string() && !v->get_ref<const std::string&>().empty();
    };
    const Json* phone_star = value("CrawlerPhoneStar");
    if (phone_star)
        if (auto* account = page<WTdLogin>())
            account->set_phone(js::value_text(*phone_star));
    if (const Json* v = value("LoginSuccess")) {
        if (!v->is_string())
            return;
        if (non_empty_text(v)) {
            lbl_login_status_->setText(QCoreApplication::translate("status", HAS_LOGIN) + QLatin1Char(' '));
            on_logged_in();
        } else {
            lbl_login_status_->setText(QCoreApplication::translate("status", NO_LOGIN));
            net_status_->setText(QCoreApplication::translate("status", NET_UNKNOWN));
            account_retry_status_->setText(QCoreApplication::translate("status", ACCOUNT_RETRY_UNKNOWN));
        }
        return;
    }
    // The masked number alone also tells that an account is logged in.
    if (non_empty_text(phone_star))
        on_logged_in();
    if (value("Logout")) {
        login_recall_.reset();
        lbl_login_status_->setText(QCoreApplication::translate("status", UNKNOWN_LOGIN));
        net_status_->setText(QCoreApplication::translate("status", NET_UNKNOWN));
        account_retry_status_->setText(QCoreApplication::translate("status", ACCOUNT_RETRY_UNKNOWN));
        return;
    }
    if (const Json* v = value("NetStatus")) {
        if (v->is_boolean())
            net_status_->setText(v->get<bool>() ? QCoreApplication::translate("status", NET_ONLINE)
                                                : QCoreApplication::translate("status", NET_OFFLINE));
        return;
    }
    if (const Json* v = value("AccountRetryAfter")) {
        if (auto text = account_retry_text(*v))
            account_retry_status_->setText(*text);
        return;
    }
    if (const Json* v = value("Version")) {
        auto title = version_title(*v);
        if (!title)
            return;
        setWindowTitle(*title);
    }
    if (value("UiCfg"))
        return;
    if (value("AskAuthCode")) {
        ask_login_step(LoginStep::AuthCode);
        return;
    }
    if (value("AskPhone")) {
        ask_login_step(LoginStep::Phone);
        return;
    }
    if (value("AskPassword")) {
        ask_login_step(LoginStep::Password);
        return;
    }
    for (const char* name : {"LogX", "LogXDetail"}) {
        if (const Json* v = value(name)) {
            // A line that follows a login step may say why the service asks for it again.
            if (v->is_string())
                login_recall_.heard(js::to_text(*v));
            notify_log_pages(*v);
            return;
        }
    }
    if (const Json* v = value("MarkDown")) {
        if (!v->is_string())
            return;
        push_markdown_log(js::qs(v->get_ref<const std::string&>()));
        notify_log_pages(*v);
        return;
    }
    if (const Json* v = value("MyChats")) {
        set_all_my_chats(*v);
        return;
    }
    if (const Json* v = value("MyChatsFull")) {
        set_all_my_chats_full(*v);
        return;
    }
}

// ---------------------------------------------------------------- navigation

void MainWindow::on_tree_changed(QTreeWidgetItem*, const std::optional<QString>& tag) {
    if (!tag)
        return; // a group node leaves the shown page as it is
    if (page_widget(*tag) == nullptr)
        build_hidden_pages();
    for (const PageSlot& p : pages_) {
        if (p.tag == *tag) {
            p.page->on_shown();
            stack_->setCurrentWidget(p.widget);
            return;
        }
    }
}

// ---------------------------------------------------------------- toolbar

void MainWindow::on_toolbar(QAction* action) {
    if (!action)
        return;
    const QString tag = action->data().toString();
    if (tag == TAG_START_SERVICE)
        on_start_service();
    else if (tag == TAG_STOP_SERVICE)
        on_stop_service();
    else if (tag == TAG_PROXY_CHOICE)
        on_proxy_choice();
    else if (tag == TAG_EXIT)
        exit_panel();
}

void MainWindow::on_start_service() {
    if (svc::http_ping_ok()) {
        msgbox::warning(this, tr("警告"), tr("程序已运行，不需要再次启动"));
        return;
    }
    if (!svc::lauch_exe_step()) {
        show_warn(svc::toolbar_launch_warning());
        return;
    }
    msgbox::information(this, tr("提示"), tr("启动命令已发出"));
}

void MainWindow::on_stop_service() {
    // Every service stops with it: ask before anything is sent.
    if (!msgbox::confirm(this, tr("确定要停止后台服务吗？")))
        return;
    Q_EMIT service_stop_asked();
    svc::http_app_exit();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (!svc::http_ping_ok())
        msgbox::information(this, tr("警告"), tr("后台服务已停止"));
}

void MainWindow::on_proxy_choice() {
    // Sent whether the dialog was confirmed or not: the list as the user left it.
    svc::http_proxy_flush(show_dlg_proxy_choice());
}

void MainWindow::flush_ck_status() {
    const QString path = svc::close_all_cfg_path();
    const bool exists = QFileInfo::exists(path);
    if (ck_close_all_->isChecked() && !exists) {
        QString error;
        if (!local_file::replace(path, QByteArrayLiteral("close-all"), &error))
            msgbox::warning(this, tr("警告"), tr("无法记住“退出时关闭后台服务”的选择：%1").arg(error));
    } else if (!ck_close_all_->isChecked() && exists) {
        QFile::remove(path);
    }
}

std::vector<std::pair<QString, QList<DirtyWatch*>>> MainWindow::unsaved_edits() const {
    std::vector<std::pair<QString, QList<DirtyWatch*>>> out;
    // In the navigation's order; a page's watches are its editor's (or its own, on the account page).
    for (const PageEntry& e : page_table()) {
        QWidget* page = page_widget(e.tag);
        if (!page)
            continue;
        QList<DirtyWatch*> dirty = page->findChildren<DirtyWatch*>();
        dirty.removeIf([](DirtyWatch* w) { return !w->check(); });
        if (!dirty.isEmpty())
            out.emplace_back(e.caption, dirty);
    }
    return out;
}

QStringList MainWindow::pages_with_unsaved_edits() const {
    QStringList names;
    for (const auto& [caption, watches] : unsaved_edits())
        names << caption;
    return names;
}

bool MainWindow::settle_unsaved_edits() {
    const auto pages = unsaved_edits();
    if (pages.empty())
        return true;
    QStringList names;
    for (const auto& [caption, watches] : pages)
        names << caption;
    const QString text =
        tr("以下页面有未保存的修改：\n%1\n\n退出前保存这些修改吗？").arg(names.join(QLatin1Char('\n')));
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("msgbox", APP_NAME), text, QMessageBox::NoButton,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* save_all = box.addButton(tr("保存全部"), QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(tr("放弃"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save_all);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == drop)
        return true;
    if (box.clickedButton() != save_all)
        return false;
    // Page by page; the first save that is refused or not delivered has said why and keeps the panel open.
    for (const auto& [caption, watches] : pages) {
        for (DirtyWatch* w : watches) {
            if (!w->save())
                return false;
        }
    }
    return true;
}

bool MainWindow::exit_panel() {
    if (!exiting_ && !settle_unsaved_edits())
        return false;
    exiting_ = true;
    stop_worker();
    flush_ck_status();
    if (ck_close_all_->isChecked()) {
        svc::http_app_exit();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    close();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exiting_ && !settle_unsaved_edits()) {
        event->ignore();
        return;
    }
    exiting_ = true;
    stop_worker();
    event->accept();
}
