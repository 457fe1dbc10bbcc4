// The main window and the start-up steps against the stand-in service: push channel, toolbar, exit.

#include "account/w_td_login.h"
#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_manager.h"
#include "clone/wcc_config.h"
#include "clone/wcc_manager.h"
#include "common/standin_fixture.h"
#include "common/status_literals.h"
#include "common/test_util.h"
#include "crawler/w_crawler.h"
#include "crawler/w_ruler.h"
#include "link/launcher.h"
#include "link/ws_wrapper.h"
#include "proxy/proxy_choice.h"
#include "proxy/proxy_file.h"
#include "replace/wrt_config.h"
#include "replace/wrt_manager.h"
#include "shell/nav_tree.h"
#include "shell/page_table.h"
#include "shell/startup.h"
#include "shell/status_texts.h"
#include "shell_fixture.h"
#include "widgets/dlg_warn.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_editor.h"
#include "widgets/status_note.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QThread>

using shell_test::label;
using shell_test::make_window;
using shell_test::page_shows_line;
using shell_test::WorkDir;

namespace {

QString dump(const Json& j) {
    return js::qs(j.dump());
}
// Keys sorted: the proxy file keeps its keys in sorted order.
QString sorted_dump(const Json& j) {
    return js::qs(nlohmann::json::parse(j.dump()).dump());
}

// What a modal box or warning dialog said when it appeared.
struct Seen {
    QString title;
    QString text;
    bool appeared = false;
};

// Records the next modal widget's title and text, then closes it the way the user would.
void record_modal(Seen* seen, int timeout_ms = 5000) {
    tu::when_modal(
        [seen](QWidget* w) {
            seen->appeared = true;
            seen->title = w->windowTitle();
            if (auto* warn = qobject_cast<DlgWarn*>(w)) {
                seen->text = warn->label()->text();
                QVERIFY(tu::click(w, QStringLiteral("关闭")));
                return;
            }
            seen->text = tu::message_text(w);
            tu::close_active_modal();
        },
        timeout_ms);
}

// Answers the next question box with `answer`, keeping its title and text in `seen`, and records the modal
// widget that follows the answer within `then_ms` in `then`.
void answer_question(Seen* seen, const QString& answer, Seen* then, int then_ms = 5000) {
    tu::when_modal([=](QWidget* w) {
        seen->appeared = true;
        seen->title = w->windowTitle();
        seen->text = tu::message_text(w);
        record_modal(then, then_ms);
        QVERIFY(tu::click(w, answer));
    });
}

void write_marker() {
    QFile f(svc::close_all_cfg_path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

// The requests the service's journal holds, as "bus.request", oldest first.
QStringList journal_requests(const Standin& s) {
    QStringList out;
    for (const Json& e : s.journal()) {
        if (e.is_object() && !e.empty() && e.begin().value().is_object() && !e.begin().value().empty())
            out << js::qs(e.begin().key() + '.' + e.begin().value().begin().key());
    }
    return out;
}

// A window that builds only the page shown first, pointed at `url`.
std::unique_ptr<MainWindow> shown_first_window(const QUrl& url) {
    auto* worker = new WSWrapper();
    worker->set_url(url);
    return std::make_unique<MainWindow>(worker, nullptr, MainWindow::PageBuild::ShownFirst);
}

// The tags of the stack's pages (empty for a placeholder), in the stack's order.
QStringList stacked_tags(const MainWindow& w) {
    QStringList out;
    for (int i = 0; i < w.stack()->count(); ++i) {
        QString tag;
        for (const PageEntry& e : page_table()) {
            if (w.page_widget(e.tag) == w.stack()->widget(i))
                tag = e.tag;
        }
        out << tag;
    }
    return out;
}

QByteArray marker_content() {
    QFile f(svc::close_all_cfg_path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestShellService final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void push_channel_end_to_end();
    void exit_with_box_ticked_stops_the_service();
    void exit_with_box_cleared_keeps_the_service();
    void title_bar_close_stops_the_worker_only();
    void start_service_when_running();
    void start_service_launch_refused();
    void stop_service();
    void stop_service_still_answering();
    void stop_service_answered_no();
    void save_is_confirmed_data();
    void save_is_confirmed();
    void proxy_action_sends_the_list();
    void first_start_asks_for_proxies();
    void start_up_warns_when_launch_fails();
    void start_up_sequence_end_to_end();
    void hidden_pages_are_built_once_painted();
    void pushes_wait_for_the_hidden_pages();
    void going_to_a_hidden_page_builds_it();

private:
    std::unique_ptr<WorkDir> work_;
    std::unique_ptr<Standin> standin_;
};

void TestShellService::init() {
    work_ = std::make_unique<WorkDir>();
    standin_ = std::make_unique<Standin>(QStringList{QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(standin_->start());
    standin_->point_panel_here();
    svc::glb_last_start = 0;
}

void TestShellService::cleanup() {
    standin_.reset();
    work_.reset();
}

void TestShellService::push_channel_end_to_end() {
    auto w = make_window(standin_->ws_url());
    w->start_push_thread();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), lit::HAS_CONNECT, 10000);
    QTRY_COMPARE(standin_->clients(), 1);

    QVERIFY(standin_->push_message("td_login_ws_bus", {{"NetStatus", true}}) >= 1);
    QTRY_COMPARE(label(*w, "net_status")->text(), lit::NET_ONLINE);

    // One frame, two messages: the crawler bus first, then the account bus; a broken one between them.
    Json frame = Json::array({Json{{"cr_td_ws_bus", {{"Stats", 1}}}}.dump(), "not json",
                              Json{{"td_login_ws_bus", {{"TdlibReqSpeed", 31}}}}.dump()});
    standin_->push_raw(dump(frame));
    QTRY_COMPARE(label(*w, "lbl_req_speed")->text(), QStringLiteral("⛳️ 请求速度: 31 次/分钟 "));

    standin_->stop();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), lit::NO_CONNECT, 10000);
    QCOMPARE(label(*w, "lbl_login_status")->text(), lit::UNKNOWN_LOGIN);
    QCOMPARE(label(*w, "net_status")->text(), lit::NET_UNKNOWN);
    QCOMPARE(label(*w, "account_retry_status")->text(), lit::ACCOUNT_RETRY_UNKNOWN);

    // The worker reconnects by itself when the service comes back.
    QVERIFY(standin_->start());
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), lit::HAS_CONNECT, 10000);
}

void TestShellService::exit_with_box_ticked_stops_the_service() {
    QFile::remove(svc::close_all_cfg_path());
    auto w = make_window(standin_->ws_url());
    w->start_push_thread();
    w->show();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), lit::HAS_CONNECT, 10000);
    QVERIFY(!w->ck_close_all()->isChecked());
    w->ck_close_all()->setChecked(true);

    w->toolbar_action(TAG_EXIT)->trigger();
    QCOMPARE(marker_content(), QByteArray("close-all"));
    QVERIFY(!w->isVisible());
    QVERIFY(!w->push_thread()->isRunning());
    // The stand-in ends itself once it has answered StopProg.
    QTRY_VERIFY_WITH_TIMEOUT(!standin_->running(), 5000);

    // The next start shows the box ticked.
    auto again = make_window();
    QVERIFY(again->ck_close_all()->isChecked());
}

void TestShellService::exit_with_box_cleared_keeps_the_service() {
    write_marker();
    auto w = make_window(standin_->ws_url());
    w->start_push_thread();
    w->show();
    QVERIFY(w->ck_close_all()->isChecked());
    w->ck_close_all()->setChecked(false);
    w->toolbar_action(TAG_EXIT)->trigger();
    QVERIFY(!QFile::exists(svc::close_all_cfg_path()));
    QVERIFY(!w->isVisible());
    QVERIFY(!w->push_thread()->isRunning());
    QTest::qWait(400);
    QVERIFY(standin_->running());
    QCOMPARE(standin_->payloads("td_web_req", "StopProg").size(), std::size_t(0));
}

void TestShellService::title_bar_close_stops_the_worker_only() {
    write_marker();
    auto w = make_window(standin_->ws_url());
    w->start_push_thread();
    w->show();
    QTRY_COMPARE_WITH_TIMEOUT(standin_->clients(), 1, 10000);
    w->ck_close_all()->setChecked(false);
    QVERIFY(w->close());
    QVERIFY(!w->push_thread()->isRunning());
    QTRY_COMPARE(standin_->clients(), 0);
    // Neither the marker nor the service is touched.
    QCOMPARE(marker_content(), QByteArray());
    QCOMPARE(standin_->payloads("td_web_req", "StopProg").size(), std::size_t(0));
}

void TestShellService::start_service_when_running() {
    auto w = make_window();
    Seen seen;
    record_modal(&seen);
    w->toolbar_action(TAG_START_SERVICE)->trigger();
    QVERIFY(seen.appeared);
    QCOMPARE(seen.title, QStringLiteral("警告"));
    QCOMPARE(seen.text, QStringLiteral("程序已运行，不需要再次启动"));
}

void TestShellService::start_service_launch_refused() {
    svc::set_host_port(tu::closed_port());
    auto w = make_window();
    // A launch less than a minute ago: nothing is started and the toolbar warning shows at once.
    svc::glb_last_start = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    Seen seen;
    record_modal(&seen);
    w->toolbar_action(TAG_START_SERVICE)->trigger();
    QVERIFY(seen.appeared);
    QCOMPARE(seen.title, QStringLiteral("提示窗"));
    QCOMPARE(seen.text, svc::toolbar_launch_warning());
    QVERIFY(seen.text.contains(QDir::current().absoluteFilePath(QStringLiteral("app/start2.bat"))));
}

void TestShellService::stop_service() {
    auto w = make_window();
    Seen question, seen;
    answer_question(&question, QStringLiteral("是"), &seen);
    w->toolbar_action(TAG_STOP_SERVICE)->trigger();
    QVERIFY(question.appeared);
    QCOMPARE(question.title, QStringLiteral("TovrikTG助手"));
    QCOMPARE(question.text, QStringLiteral("确定要停止后台服务吗？"));
    QVERIFY(seen.appeared);
    QCOMPARE(seen.title, QStringLiteral("警告"));
    QCOMPARE(seen.text, QStringLiteral("后台服务已停止"));
    QTRY_VERIFY(!standin_->running());
}

void TestShellService::stop_service_still_answering() {
    auto w = make_window();
    // The service answers StopProg but keeps running: nothing is shown.
    standin_->next_answer({{"status", 200}, {"body", "true"}, {"count", 1}});
    Seen question, seen;
    // The watcher gives up without finding a box.
    QTest::ignoreMessage(QtWarningMsg, "when_modal: no modal widget appeared");
    answer_question(&question, QStringLiteral("是"), &seen, 1500);
    w->toolbar_action(TAG_STOP_SERVICE)->trigger();
    QTest::qWait(1600);
    QVERIFY(question.appeared);
    QVERIFY(!seen.appeared);
    QVERIFY(standin_->running());
}

void TestShellService::stop_service_answered_no() {
    auto w = make_window();
    standin_->clear_journal();
    Seen question, after;
    // Nothing follows a "否": the second watcher gives up.
    QTest::ignoreMessage(QtWarningMsg, "when_modal: no modal widget appeared");
    answer_question(&question, QStringLiteral("否"), &after, 1500);
    w->toolbar_action(TAG_STOP_SERVICE)->trigger();
    QVERIFY(question.appeared);
    QCOMPARE(question.text, QStringLiteral("确定要停止后台服务吗？"));
    QTest::qWait(1600);
    QVERIFY(!after.appeared);
    QCOMPARE(dump(standin_->journal()), dump(Json::array()));
    QVERIFY(standin_->running());
}

void TestShellService::save_is_confirmed_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("command");
    QTest::newRow("crawler") << QStringLiteral("crawler") << QStringLiteral("cr_td_web_req")
                             << QStringLiteral("FlushCfg");
    QTest::newRow("replace") << QStringLiteral("replace") << QStringLiteral("replace_td_web_req")
                             << QStringLiteral("FlushCfg");
    QTest::newRow("clone") << QStringLiteral("clone") << QStringLiteral("cc_td_web_req") << QStringLiteral("FlushCfg");
    QTest::newRow("button bot") << QStringLiteral("button bot") << QStringLiteral("button_bot_web_req")
                                << QStringLiteral("FlushCfg");
    QTest::newRow("account") << QStringLiteral("account") << QStringLiteral("td_web_req")
                             << QStringLiteral("FlushAntConfig");
}

void TestShellService::save_is_confirmed() {
    QFETCH(QString, page);
    QFETCH(QString, bus);
    QFETCH(QString, command);
    auto w = make_window();
    const std::size_t before = standin_->payloads(bus.toStdString().c_str(), command.toStdString().c_str()).size();
    if (page == QStringLiteral("account")) {
        tu::part<QLineEdit>(*w->page<WTdLogin>(), "edt_phone")->setText(QStringLiteral("+8613800000000"));
        tu::part<QPushButton>(*w->page<WTdLogin>(), "btn_save")->click();
    } else {
        QWidget* editor =
            page == QStringLiteral("crawler")   ? static_cast<QWidget*>(w->page<WCrawler>()->editor())
            : page == QStringLiteral("replace") ? static_cast<QWidget*>(w->page<WRTManager>()->config_tab())
            : page == QStringLiteral("clone")   ? static_cast<QWidget*>(w->page<WCCManager>()->editor())
                                                : static_cast<QWidget*>(w->page<WBBManager>()->config_tab());
        QVERIFY(tu::trigger_tool(editor, QStringLiteral("💾 保存")));
    }
    QCOMPARE(standin_->payloads(bus.toStdString().c_str(), command.toStdString().c_str()).size(), before + 1);
    QCOMPARE(w->statusBar()->currentMessage(), QString::fromUtf8(CONFIG_SENT_NOTE));
}

void TestShellService::proxy_action_sends_the_list() {
    const Json records =
        Json::array({Json{{"enabled", true}, {"tp", "mtp"}, {"server", "m"}, {"port", "443"}, {"secret", "s"}}});
    QVERIFY(proxy_file::save(svc::ui_proxy_cfg_path(), records));
    auto w = make_window();
    // Sent even when the dialog is cancelled.
    tu::when_modal([](QWidget* dlg) {
        QVERIFY(qobject_cast<DlgProxyChoice*>(dlg));
        QVERIFY(tu::click(dlg, QStringLiteral("取消")));
    });
    w->toolbar_action(TAG_PROXY_CHOICE)->trigger();
    const Json sent = standin_->payloads("td_web_req", "FlushUiProxies");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sorted_dump(sent.at(0)), sorted_dump(records));
}

void TestShellService::first_start_asks_for_proxies() {
    QVERIFY(!QFile::exists(svc::ui_proxy_cfg_path()));
    set_screen_size(1, 1);
    bool asked = false;
    tu::when_modal([&asked](QWidget* dlg) {
        asked = qobject_cast<DlgProxyChoice*>(dlg) != nullptr;
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    prepare_service();
    QVERIFY(asked);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(get_screen_size(), std::make_pair(screen.width(), screen.height()));
    QFile f(svc::ui_proxy_cfg_path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[]\n"));
    // The service answered its ping: nothing was launched and nothing else was shown.
    QCOMPARE(svc::glb_last_start, 0.0);
    QVERIFY(!QApplication::activeModalWidget());

    // Proxies are not sent to the service at start-up.
    QCOMPARE(standin_->payloads("td_web_req", "FlushUiProxies").size(), std::size_t(0));
}

void TestShellService::start_up_warns_when_launch_fails() {
    QVERIFY(proxy_file::save(svc::ui_proxy_cfg_path(), Json::array()));
    svc::set_host_port(tu::closed_port());
    svc::glb_last_start = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    Seen seen;
    record_modal(&seen);
    prepare_service();
    QVERIFY(seen.appeared);
    QCOMPARE(seen.text, svc::startup_launch_warning());
}

void TestShellService::start_up_sequence_end_to_end() {
    // First start with the service down: the proxy dialog first, then the launch, then the window, whose
    // pages ask the running service for their configurations, then the push thread.
    const QByteArray script = standin_->start_script();
    standin_->stop();
    QFile start2(svc::exe_path());
    QVERIFY(start2.open(QIODevice::WriteOnly));
    start2.write(script);
    start2.close();
    QVERIFY(!svc::http_ping_ok());
    QVERIFY(!QFile::exists(svc::ui_proxy_cfg_path()));

    bool proxy_asked = false;
    bool launched_before_proxy = true;
    tu::when_modal([&](QWidget* dlg) {
        proxy_asked = qobject_cast<DlgProxyChoice*>(dlg) != nullptr;
        launched_before_proxy = svc::glb_last_start != 0 || svc::http_ping_ok();
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    auto* worker = new WSWrapper();
    worker->set_url(standin_->ws_url());
    const std::unique_ptr<MainWindow> w = open_main_window(worker);
    QVERIFY(proxy_asked);
    QVERIFY(!launched_before_proxy);
    QVERIFY(svc::glb_last_start > 0);

    // The documents are fetched once the window has been painted.
    const auto requests = [this] { return journal_requests(*standin_); };
    QTRY_COMPARE_WITH_TIMEOUT(
        requests(),
        (QStringList{QStringLiteral("button_bot_web_req.GetCfg"), QStringLiteral("replace_td_web_req.GetCfg"),
                     QStringLiteral("cc_td_web_req.GetCfg"), QStringLiteral("cr_td_web_req.GetCfg"),
                     QStringLiteral("td_web_req.GetAntConfig")}),
        10000);
    QVERIFY(w->push_thread()->isRunning());
    QVERIFY(w->isMaximized());
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), lit::HAS_CONNECT, 10000);
    QCOMPARE(standin_->clients(), 1);
}

void TestShellService::hidden_pages_are_built_once_painted() {
    proxy_file::save(svc::ui_proxy_cfg_path(), Json::array());
    const QStringList all_built = stacked_tags(*make_window(standin_->ws_url()));
    standin_->clear_journal();
    auto* worker = new WSWrapper();
    worker->set_url(standin_->ws_url());
    const std::unique_ptr<MainWindow> w = open_main_window(worker);
    // Before the first paint only the account page is built, shown, among placeholders in the stack.
    QVERIFY(!w->pages_built());
    QVERIFY(w->page<WTdLogin>());
    QVERIFY(!w->page<WCrawler>());
    QCOMPARE(w->stack()->currentWidget(), w->page_widget(DATA_TD_LOGIN));
    QCOMPARE(stacked_tags(*w), (QStringList{QString(), QString(), DATA_TD_LOGIN, QString(), QString()}));

    const QStringList expected{QStringLiteral("button_bot_web_req.GetCfg"), QStringLiteral("replace_td_web_req.GetCfg"),
                               QStringLiteral("cc_td_web_req.GetCfg"), QStringLiteral("cr_td_web_req.GetCfg"),
                               QStringLiteral("td_web_req.GetAntConfig")};
    const auto requests = [this] { return journal_requests(*standin_); };
    QTRY_COMPARE_WITH_TIMEOUT(requests(), expected, 10000);
    QVERIFY(w->pages_built());
    QCOMPARE(stacked_tags(*w), all_built);
    QCOMPARE(w->stack()->currentWidget(), w->page_widget(DATA_TD_LOGIN));
    // Each service page holds the document it asked for.
    for (const QString& tag : {DATA_CRAWLER, DATA_REPLACE_TD, DATA_CC_TD, DATA_BTN_BOT}) {
        auto* editor = w->page_widget(tag)->findChild<WPlanEditor*>();
        QVERIFY2(editor && editor->document_to_save().has_value(), qPrintable(tag));
    }
}

void TestShellService::pushes_wait_for_the_hidden_pages() {
    auto w = shown_first_window(standin_->ws_url());
    w->start_push_thread();
    QTRY_COMPARE_WITH_TIMEOUT(standin_->clients(), 1, 10000);
    const QString line = QStringLiteral("pushed before the crawler page was built");
    QVERIFY(standin_->push_message("cr_td_ws_bus", {{"LogX", js::ss(line)}}) >= 1);
    QVERIFY(standin_->push_message("td_login_ws_bus", {{"NetStatus", true}}) >= 1);
    // The messages wait, in order, for the pages: the account bus's too.
    QTest::qWait(300);
    QVERIFY(!w->pages_built());
    QCOMPARE(label(*w, "net_status")->text(), lit::NET_UNKNOWN);
    w->build_hidden_pages();
    QTRY_VERIFY(page_shows_line(w->page_widget(DATA_CRAWLER), line));
    QTRY_COMPARE(label(*w, "net_status")->text(), lit::NET_ONLINE);
}

void TestShellService::going_to_a_hidden_page_builds_it() {
    auto w = shown_first_window(standin_->ws_url());
    QVERIFY(!w->pages_built());
    QVERIFY(w->nav_tree()->set_active_node(DATA_CC_TD));
    QVERIFY(w->pages_built());
    QVERIFY(w->page<WCCManager>());
    QCOMPARE(w->stack()->currentWidget(), w->page_widget(DATA_CC_TD));
}

QTEST_MAIN(TestShellService)
#include "test_shell_service.moc"
