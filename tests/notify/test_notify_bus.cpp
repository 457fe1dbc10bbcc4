// Desktop notices on a real (private) session bus: the stand-in pushes, the panel's push path carries the
// messages to the notifier, and a notification server of our own receives the notices.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "fake_notifications.h"
#include "link/launcher.h"
#include "notify/desktop_notices.h"
#include "notify/dlg_notify_settings.h"
#include "notify/notifier.h"
#include "notify/panel_notify.h"
#include "notify/panel_tray.h"
#include "notify_test_util.h"
#include "shell/nav_tree.h"
#include "shell/page_table.h"
#include "shell/panel_settings.h"
#include "shell/shell_fixture.h"
#include "shell/status_texts.h"
#include "widgets/service_status.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDBusArgument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <iterator>

using notify_test::box;
using notify_test::FakeNotifications;
using notify_test::notify_of;
using notify_test::S;
using shell_test::label;
using shell_test::WorkDir;

class TestNotifyBus final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void notices_through_the_push_path();
    void login_notice_is_out_while_the_prompt_is_open();
    void switched_off_kinds_send_nothing();
    void body_is_escaped_only_for_a_markup_server_data();
    void body_is_escaped_only_for_a_markup_server();
    void without_a_server_the_tray_or_nothing();
    void a_silent_server_holds_nothing_up();
    void login_notice_goes_once_logged_in();
    void a_withdrawal_waits_for_the_notice_id();
    void a_closed_notice_is_not_replaced();
    void clicking_a_notice_shows_its_page();
    void stops_the_user_asked_for_are_no_news();
    void a_service_stop_the_user_asked_for_is_no_news();

private:
    // A window against the stand-in, connected, with a clock the test moves and prompts that do nothing.
    std::unique_ptr<MainWindow> connected_window();

    std::unique_ptr<WorkDir> work_;
    std::unique_ptr<Standin> standin_;
    std::unique_ptr<FakeNotifications> server_;
    std::int64_t clock_ = 1000000;
};

void TestNotifyBus::init() {
    work_ = std::make_unique<WorkDir>();
    panel_settings::load(); // a fresh folder: the defaults
    standin_ = std::make_unique<Standin>(QStringList{QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(standin_->start());
    standin_->point_panel_here();
    server_ = std::make_unique<FakeNotifications>();
    QVERIFY(server_->start());
}

void TestNotifyBus::cleanup() {
    server_.reset();
    standin_.reset();
    work_.reset();
}

std::unique_ptr<MainWindow> TestNotifyBus::connected_window() {
    auto w = notify_test::notified_window(standin_->ws_url());
    const auto none = [] { return std::optional<QString>(); };
    w->set_prompt(MainWindow::LoginStep::Phone, none);
    w->set_prompt(MainWindow::LoginStep::AuthCode, none);
    w->set_prompt(MainWindow::LoginStep::Password, none);
    notify_of(*w)->notifier()->set_clock([this] { return clock_; });
    w->start_push_thread();
    [&] { QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), HAS_CONNECT, 10000); }();
    return w;
}

void TestNotifyBus::notices_through_the_push_path() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());

    // Login requests, one of each kind, in the order of a login (each once the one before is on screen:
    // a step that comes before that takes its place unseen).
    const char* steps[] = {"AskPhone", "AskAuthCode", "AskPassword"};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        standin_->push_message("td_login_ws_bus", {{steps[i], 1}});
        QTRY_COMPARE(server_->received().size(), i + 1);
    }
    // Errors: markup in outside text, then three more within the minute.
    standin_->push_message("cc_td_ws_bus", {{"LogErr", "<b>失败</b> & <a href=\"x\">链接</a>"}});
    for (int i = 0; i < 3; ++i)
        standin_->push_message("cc_td_ws_bus", {{"LogErr", "again"}});
    QTRY_COMPARE(server_->received().size(), std::size_t(4));
    // Running, then stopped; a service that was never running says nothing when it stops. The stops of a
    // few seconds make one notice.
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", true}});
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("replace_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("button_bot_ws_bus", {{"BotIsRunning", true}});
    standin_->push_message("button_bot_ws_bus", {{"BotIsRunning", false}});
    standin_->push_message("td_login_ws_bus", {{"NetStatus", true}}); // comes after all of them
    QTRY_COMPARE(label(*w, "net_status")->text(), NET_ONLINE);
    clock_ += notify::STOP_GATHER_MS;
    QTRY_COMPARE(server_->received().size(), std::size_t(5));
    clock_ += 60000;
    standin_->push_message("cc_td_ws_bus", {{"LogErr", "a minute later"}});
    QTRY_COMPARE(server_->received().size(), std::size_t(6));

    // A one-second outage: nothing.
    standin_->stop();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), NO_CONNECT, 10000);
    clock_ += 1000;
    QVERIFY(standin_->start());
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), HAS_CONNECT, 10000);
    clock_ += 10000;
    // Five seconds without a break: the notice; the link back: the second one, in its place.
    standin_->stop();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), NO_CONNECT, 10000);
    clock_ += 4999;
    QTest::qWait(1200); // the notifier looks at least once a second; nothing may come yet
    QCOMPARE(server_->received().size(), std::size_t(6));
    clock_ += 1;
    QTRY_COMPARE(server_->received().size(), std::size_t(7));
    QVERIFY(standin_->start());
    QTRY_COMPARE_WITH_TIMEOUT(server_->received().size(), std::size_t(8), 10000);

    const QStringList expected{
        S("需要登录|请输入电话号码"),
        S("需要登录|请输入验证码"),
        S("需要登录|请输入二次验证密码"),
        S("频道群克隆服务 报告错误|&lt;b&gt;失败&lt;/b&gt; &amp; &lt;a href=\"x\"&gt;链接&lt;/a&gt;"),
        S("TD爬虫服务、按钮机器人服务 已停止|"),
        S("频道群克隆服务 报告错误|a minute later\n另有 3 条错误"),
        S("后台服务已断开|"),
        S("后台服务已重新连接|"),
    };
    QCOMPARE(server_->texts(), expected);
    // Each notice takes the place of the one before it of its kind (and service): the login's three steps,
    // the clone service's two errors, the link's two states.
    const auto& got = server_->received();
    const std::vector<uint> replaces{0, got[0].id, got[1].id, 0, 0, got[3].id, 0, got[6].id};
    for (std::size_t i = 0; i < got.size(); ++i)
        QCOMPARE(got[i].replaces_id, replaces[i]);
    QCOMPARE(server_->open_texts(),
             (QStringList{S("需要登录|请输入二次验证密码"), S("频道群克隆服务 报告错误|a minute later\n另有 3 条错误"),
                          S("TD爬虫服务、按钮机器人服务 已停止|"), S("后台服务已重新连接|")}));
    for (const notify_test::Received& r : server_->received()) {
        QCOMPARE(r.app_name, QStringLiteral("TovrikTG助手"));
        // A click on the notice is its default action.
        QCOMPARE(r.actions, (QStringList{QStringLiteral("default"), S("显示")}));
        // The desktop entry the program names at start: the server takes the installed icon from it.
        QCOMPARE(r.app_icon, QStringLiteral("org.tovrik.panel"));
        QCOMPARE(r.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("org.tovrik.panel"));
        QCOMPARE(r.expire_timeout, -1);
        // The application icon travels as image data: (iiibiiay), 64 pixels high.
        QVERIFY(r.hints.contains(QStringLiteral("image-data")));
        const auto arg = r.hints.value(QStringLiteral("image-data")).value<QDBusArgument>();
        int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
        bool alpha = false;
        QByteArray data;
        arg.beginStructure();
        arg >> width >> height >> stride >> alpha >> bits >> channels >> data;
        arg.endStructure();
        QCOMPARE(height, 64);
        QCOMPARE(channels, 4);
        QCOMPARE(data.size(), stride * height);
    }
}

void TestNotifyBus::login_notice_is_out_while_the_prompt_is_open() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    bool seen_while_open = false;
    // The account page runs its prompt modally; the notice must not wait for the user to answer it.
    w->set_prompt(MainWindow::LoginStep::AuthCode, [this, &seen_while_open] {
        [&] {
            QTRY_COMPARE(server_->received().size(), std::size_t(1));
            seen_while_open = server_->texts().value(0) == S("需要登录|请输入验证码");
        }();
        return std::optional<QString>();
    });
    standin_->push_message("td_login_ws_bus", {{"AskAuthCode", 1}});
    QTRY_VERIFY(!w->prompt_open(MainWindow::LoginStep::AuthCode) && seen_while_open);
}

void TestNotifyBus::switched_off_kinds_send_nothing() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    // The user switches errors and stopped services off in the dialog.
    tu::when_modal([](QWidget* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("通知设置"));
        QCheckBox* errors = box(dlg, QString::fromUtf8(CK_NOTIFY_ERRORS));
        QCheckBox* stopped = box(dlg, QString::fromUtf8(CK_NOTIFY_STOPPED));
        QVERIFY(errors && stopped);
        errors->setChecked(false);
        stopped->setChecked(false);
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    w->toolbar_action(TAG_NOTIFY_SETTINGS)->trigger();
    QVERIFY(!panel_settings::read(panel_settings::path()).notify.errors);

    standin_->push_message("replace_td_ws_bus", {{"ServiceIsRunning", true}});
    standin_->push_message("replace_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("replace_td_ws_bus", {{"LogErr", "boom"}});
    standin_->push_message("td_login_ws_bus", {{"AskPhone", 1}});
    // Notices leave in the order of their messages: anything not switched off would be here first.
    QTRY_COMPARE(server_->received().size(), std::size_t(1));
    QCOMPARE(server_->texts(), QStringList{S("需要登录|请输入电话号码")});
}

void TestNotifyBus::body_is_escaped_only_for_a_markup_server_data() {
    QTest::addColumn<QStringList>("caps");
    QTest::addColumn<QString>("body");
    QTest::newRow("markup") << QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                            << S("&lt;i&gt;x&lt;/i&gt; &amp;amp;");
    QTest::newRow("no markup") << QStringList{QStringLiteral("body")} << S("<i>x</i> &amp;");
}

void TestNotifyBus::body_is_escaped_only_for_a_markup_server() {
    QFETCH(QStringList, caps);
    QFETCH(QString, body);
    server_->set_capabilities(caps);
    Notifier n(new DesktopNotices());
    n.rules().set_service_name(PushRouter::Bus::Crawler, QStringLiteral("C"));
    n.on_push(PushRouter::Bus::Crawler, Json{{"LogErr", "<i>x</i> &amp;"}});
    QTRY_COMPARE(server_->received().size(), std::size_t(1));
    QCOMPARE(server_->received()[0].body, body);
    QCOMPARE(server_->received()[0].summary, QStringLiteral("C 报告错误"));
}

void TestNotifyBus::without_a_server_the_tray_or_nothing() {
    server_->stop();
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    Notifier* n = notify_of(*w)->notifier();
    QSignalSpy spy(n, &Notifier::delivered);
    standin_->push_message("td_login_ws_bus", {{"AskPhone", 1}});
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toString(), S("需要登录"));
    QCOMPARE(spy[0][2].value<Notifier::Route>(), Notifier::Route::Nowhere);

    // With an icon in a tray the tray's message shows it.
    notify_of(*w)->tray()->icon()->show();
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", true}});
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("td_login_ws_bus", {{"NetStatus", true}});
    QTRY_COMPARE(label(*w, "net_status")->text(), NET_ONLINE);
    clock_ += notify::STOP_GATHER_MS;
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(spy[1][0].toString(), S("TD爬虫服务 已停止"));
    QCOMPARE(spy[1][2].value<Notifier::Route>(), Notifier::Route::Fallback);

    // A server that comes later is used from then on.
    QVERIFY(server_->start());
    standin_->push_message("td_login_ws_bus", {{"AskPassword", 1}});
    QTRY_COMPARE(spy.size(), 3);
    QCOMPARE(spy[2][2].value<Notifier::Route>(), Notifier::Route::Desktop);
    QCOMPARE(server_->texts(), QStringList{S("需要登录|请输入二次验证密码")});
}

void TestNotifyBus::a_silent_server_holds_nothing_up() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    QSignalSpy spy(notify_of(*w)->notifier(), &Notifier::delivered);
    server_->hold(true);
    standin_->push_message("cr_td_ws_bus", {{"LogErr", "first"}});
    QTRY_COMPARE(server_->held_count(), 1);
    // The server has not answered, and the panel goes on handling what is pushed.
    standin_->push_message("td_login_ws_bus", {{"NetStatus", true}});
    QTRY_COMPARE(label(*w, "net_status")->text(), NET_ONLINE);
    QCOMPARE(spy.size(), 0);
    server_->release();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy[0][2].value<Notifier::Route>(), Notifier::Route::Desktop);
}

void TestNotifyBus::login_notice_goes_once_logged_in() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    standin_->push_message("td_login_ws_bus", {{"AskPhone", 1}});
    QTRY_COMPARE(server_->received().size(), std::size_t(1));
    const uint id = server_->received()[0].id;
    QCOMPARE(server_->open().count(id), std::size_t(1));
    standin_->push_message("td_login_ws_bus", {{"LoginSuccess", "+86 ***1"}});
    QTRY_COMPARE(server_->closed(), std::vector<uint>{id});
    QVERIFY(server_->open().empty());
    QCOMPARE(server_->received().size(), std::size_t(1));
}

// The server has not numbered the notice yet when it no longer holds: it is closed once it has.
void TestNotifyBus::a_withdrawal_waits_for_the_notice_id() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    server_->hold(true);
    standin_->push_message("td_login_ws_bus", {{"AskPhone", 1}});
    QTRY_COMPARE(server_->held_count(), 1);
    standin_->push_message("td_login_ws_bus", {{"LoginSuccess", "+86 ***1"}});
    standin_->push_message("td_login_ws_bus", {{"NetStatus", true}});
    QTRY_COMPARE(label(*w, "net_status")->text(), NET_ONLINE);
    QVERIFY(server_->closed().empty());
    server_->hold(false);
    server_->release();
    QTRY_COMPARE(server_->closed().size(), std::size_t(1));
    QCOMPARE(server_->closed()[0], server_->received()[0].id);
    QVERIFY(server_->open().empty());
    // Nothing of it is left to replace.
    clock_ += notify::QUIET_MS;
    standin_->push_message("td_login_ws_bus", {{"AskPhone", 1}});
    QTRY_COMPARE(server_->received().size(), std::size_t(2));
    QCOMPARE(server_->received()[1].replaces_id, 0u);
}

void TestNotifyBus::a_closed_notice_is_not_replaced() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    auto* desktop = notify_of(*w)->notifier()->findChild<DesktopNotices*>();
    QVERIFY(desktop);
    QSignalSpy closed(desktop, &DesktopNotices::closed);
    standin_->push_message("cr_td_ws_bus", {{"LogErr", "a"}});
    QTRY_COMPARE(server_->received().size(), std::size_t(1));
    // The user dismissed it.
    server_->expire(server_->received()[0].id);
    QTRY_COMPARE(closed.size(), 1);
    clock_ += notify::QUIET_MS;
    standin_->push_message("cr_td_ws_bus", {{"LogErr", "b"}});
    QTRY_COMPARE(server_->received().size(), std::size_t(2));
    QCOMPARE(server_->received()[1].replaces_id, 0u);
}

void TestNotifyBus::clicking_a_notice_shows_its_page() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    const auto current_tag = [&w] { return NavTree::tag_of(w->nav_tree()->tree()->currentItem()).value_or(QString()); };
    QWidget* crawler = w->page_widget(DATA_CRAWLER);
    auto* tabs = crawler->findChild<QTabWidget*>();
    QVERIFY(tabs);
    tabs->setCurrentIndex(1); // the configuration tab
    QCOMPARE(current_tag(), DATA_TD_LOGIN);
    w->hide();

    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", true}});
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("td_login_ws_bus", {{"NetStatus", true}});
    QTRY_COMPARE(label(*w, "net_status")->text(), NET_ONLINE);
    clock_ += notify::STOP_GATHER_MS;
    QTRY_COMPARE(server_->received().size(), std::size_t(1));
    server_->click(server_->received()[0].id);
    // The window comes back on the crawler's status tab, where its state and log are.
    QTRY_VERIFY(w->isVisible());
    QCOMPARE(current_tag(), DATA_CRAWLER);
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(find_service_status(crawler)));

    // A login notice leads to the account page; an action other than the default one does nothing.
    standin_->push_message("td_login_ws_bus", {{"AskPhone", 1}});
    QTRY_COMPARE(server_->received().size(), std::size_t(2));
    server_->click(server_->received()[1].id, QStringLiteral("other"));
    server_->click(server_->received()[1].id);
    QTRY_COMPARE(current_tag(), DATA_TD_LOGIN);
}

void TestNotifyBus::stops_the_user_asked_for_are_no_news() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    for (const char* bus : {"cr_td_ws_bus", "replace_td_ws_bus"})
        standin_->push_message(bus, {{"ServiceIsRunning", true}});
    WServiceLog* crawler = find_service_status(w->page_widget(DATA_CRAWLER));
    WServiceLog* replace = find_service_status(w->page_widget(DATA_REPLACE_TD));
    QVERIFY(crawler && replace);
    QTRY_COMPARE(replace->status_label()->text(), QString::fromUtf8(RT_START));
    QTRY_COMPARE(crawler->status_label()->text(), QString::fromUtf8(RT_START));
    // The user stops the crawler on its page; the replace service stops by itself.
    crawler->button("btn_stop")->click();
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("replace_td_ws_bus", {{"ServiceIsRunning", false}});
    QTRY_COMPARE(replace->status_label()->text(), QString::fromUtf8(RT_STOP));
    QCOMPARE(crawler->status_label()->text(), QString::fromUtf8(RT_STOP));
    clock_ += notify::STOP_GATHER_MS;
    QTRY_COMPARE(server_->received().size(), std::size_t(1));
    QCOMPARE(server_->texts(), QStringList{S("批量替换/删除服务 已停止|")});
}

void TestNotifyBus::a_service_stop_the_user_asked_for_is_no_news() {
    auto w = connected_window();
    QVERIFY(!QTest::currentTestFailed());
    WServiceLog* crawler = find_service_status(w->page_widget(DATA_CRAWLER));
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", true}});
    QTRY_COMPARE(crawler->status_label()->text(), QString::fromUtf8(RT_START));
    // "🚫停止服务", confirmed; then the word that it has stopped.
    tu::when_modal([](QWidget* box_widget) {
        tu::when_modal_other(
            box_widget, [](QWidget*) { tu::close_active_modal(); }, 10000);
        QVERIFY(tu::click(box_widget, QStringLiteral("是")));
    });
    w->toolbar_action(TAG_STOP_SERVICE)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!standin_->running(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), NO_CONNECT, 10000);
    clock_ += 10000;
    QTest::qWait(1200); // the notifier looks at least once a second
    QVERIFY(server_->received().empty());
    // Back, with the crawler not running: the service started afresh, nothing stopped behind the user's back.
    QVERIFY(standin_->start());
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), HAS_CONNECT, 10000);
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", false}});
    QTRY_COMPARE(crawler->status_label()->text(), QString::fromUtf8(RT_STOP));
    clock_ += notify::STOP_GATHER_MS;
    QTest::qWait(1200);
    QVERIFY(server_->received().empty());
    // A drop nobody asked for is news again.
    standin_->stop();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), NO_CONNECT, 10000);
    clock_ += notify::LINK_GRACE_MS;
    QTRY_COMPARE(server_->texts(), QStringList{S("后台服务已断开|")});
}

int main(int argc, char** argv) {
    // The bus must exist before anything in the process looks for the session bus.
    notify_test::PrivateBus bus;
    if (!bus.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(bus.error()));
        return 1;
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tovrik.panel")); // as main() does
    TestNotifyBus t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_notify_bus.moc"
