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
#include "shell/panel_settings.h"
#include "shell/shell_fixture.h"
#include "shell/status_texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDBusArgument>
#include <QLabel>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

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

    // Login requests, one of each kind.
    standin_->push_message("td_login_ws_bus", {{"AskPhone", 1}});
    standin_->push_message("td_login_ws_bus", {{"AskAuthCode", 1}});
    standin_->push_message("td_login_ws_bus", {{"AskPassword", 1}});
    // Running, then stopped; a service that was never running says nothing when it stops.
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", true}});
    standin_->push_message("cr_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("replace_td_ws_bus", {{"ServiceIsRunning", false}});
    standin_->push_message("button_bot_ws_bus", {{"BotIsRunning", true}});
    standin_->push_message("button_bot_ws_bus", {{"BotIsRunning", false}});
    // Errors: markup in outside text, then three more within the minute.
    standin_->push_message("cc_td_ws_bus", {{"LogErr", "<b>失败</b> & <a href=\"x\">链接</a>"}});
    for (int i = 0; i < 3; ++i)
        standin_->push_message("cc_td_ws_bus", {{"LogErr", "again"}});
    QTRY_COMPARE(server_->received().size(), std::size_t(6));
    clock_ += 60000;
    standin_->push_message("cc_td_ws_bus", {{"LogErr", "a minute later"}});
    QTRY_COMPARE(server_->received().size(), std::size_t(7));

    // A one-second outage: nothing.
    standin_->stop();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), NO_CONNECT, 10000);
    clock_ += 1000;
    QVERIFY(standin_->start());
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), HAS_CONNECT, 10000);
    clock_ += 10000;
    // Five seconds without a break: the notice; the link back: the second one.
    standin_->stop();
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbl_conn_to_service")->text(), NO_CONNECT, 10000);
    clock_ += 4999;
    QTest::qWait(1200); // the notifier looks at least once a second; nothing may come yet
    QCOMPARE(server_->received().size(), std::size_t(7));
    clock_ += 1;
    QTRY_COMPARE(server_->received().size(), std::size_t(8));
    QVERIFY(standin_->start());
    QTRY_COMPARE_WITH_TIMEOUT(server_->received().size(), std::size_t(9), 10000);

    const QStringList expected{
        S("需要登录|请输入电话号码"),
        S("需要登录|请输入验证码"),
        S("需要登录|请输入二次验证密码"),
        S("TD爬虫服务 已停止|"),
        S("按钮机器人服务 已停止|"),
        S("频道群克隆服务 报告错误|&lt;b&gt;失败&lt;/b&gt; &amp; &lt;a href=\"x\"&gt;链接&lt;/a&gt;"),
        S("频道群克隆服务 报告错误|a minute later\n另有 3 条错误"),
        S("后台服务已断开|"),
        S("后台服务已重新连接|"),
    };
    QCOMPARE(server_->texts(), expected);
    for (const notify_test::Received& r : server_->received()) {
        QCOMPARE(r.app_name, QStringLiteral("TovrikTG助手"));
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
