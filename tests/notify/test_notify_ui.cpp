// The settings dialog, the tray icon and closing the window, in a process that has no session bus and
// no tray: the panel works as before and nothing waits for a notification server.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "crawler/w_ruler.h"
#include "link/launcher.h"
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
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <QtTest/qtestspontaneevent.h>
#include <cstdlib>

using notify_test::box;
using notify_test::notify_of;
using notify_test::S;
using shell_test::label;
using shell_test::WorkDir;

namespace {

QStringList box_texts(QWidget* dlg) {
    QStringList out;
    const auto boxes = dlg->findChildren<QCheckBox*>();
    for (const QCheckBox* b : boxes)
        out << b->text() + (b->isChecked() ? S(" [x]") : S(" [ ]"));
    return out;
}

// The user closes the window through the window system (its close button), not the program.
bool user_closes(QWidget& w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::sendEvent(w.windowHandle(), &e);
    return e.isAccepted();
}

void write_settings(const char* doc) {
    QFile f(panel_settings::path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(doc);
    f.close();
    panel_settings::load();
}

} // namespace

class TestNotifyUi final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void toolbar_action_follows_the_box();
    void settings_dialog_data();
    void settings_dialog();
    void tray_menu_and_tooltip();
    void closing_with_the_option_off_closes_as_before();
    void closing_with_the_option_on_hides_in_the_tray();
    void tray_exit_asks_about_unsaved_edits_data();
    void tray_exit_asks_about_unsaved_edits();
    void tray_start_is_the_toolbar_start();
    void no_bus_nothing_waits();
    void broken_settings_file_means_defaults();

private:
    std::unique_ptr<WorkDir> work_;
};

void TestNotifyUi::init() {
    work_ = std::make_unique<WorkDir>();
    svc::set_host_port(tu::closed_port());
    panel_settings::load();
}

void TestNotifyUi::cleanup() {
    QApplication::setQuitOnLastWindowClosed(true);
    work_.reset();
}

void TestNotifyUi::toolbar_action_follows_the_box() {
    auto w = notify_test::notified_window();
    const auto actions = w->tool_bar()->actions();
    QCOMPARE(actions.size(), 8);
    QCOMPARE(w->tool_bar()->widgetForAction(actions[5]), static_cast<QWidget*>(w->ck_close_all()));
    QVERIFY(actions[6]->isSeparator());
    QCOMPARE(actions[7]->text(), S("🔔 通知设置"));
    QCOMPARE(w->toolbar_action(TAG_NOTIFY_SETTINGS), actions[7]);
    QVERIFY(!actions[7]->toolTip().isEmpty() && actions[7]->toolTip() != actions[7]->text());
}

void TestNotifyUi::settings_dialog_data() {
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("no tray, confirmed") << false << true;
    QTest::newRow("no tray, cancelled") << false << false;
    QTest::newRow("tray, confirmed") << true << true;
    QTest::newRow("tray, cancelled") << true << false;
}

void TestNotifyUi::settings_dialog() {
    QFETCH(bool, tray);
    QFETCH(bool, confirm);
    auto w = notify_test::notified_window();
    if (tray)
        notify_of(*w)->tray()->icon()->show(); // as on a desktop with a tray
    QStringList shown;
    tu::when_modal([&](QWidget* dlg) {
        QCOMPARE(dlg->windowTitle(), S("通知设置"));
        shown = box_texts(dlg);
        box(dlg, QString::fromUtf8(CK_NOTIFY_LINK))->setChecked(false);
        box(dlg, QString::fromUtf8(CK_NOTIFY_ERRORS))->setChecked(false);
        if (QCheckBox* b = box(dlg, S("关闭窗口时最小化到托盘")))
            b->setChecked(true);
        QVERIFY(tu::click(dlg, confirm ? S("确定") : S("取消")));
    });
    // Reached from the toolbar's fifth action.
    w->toolbar_action(TAG_NOTIFY_SETTINGS)->trigger();
    QStringList expected{QString::fromUtf8(CK_NOTIFY_LINK) + S(" [x]"), QString::fromUtf8(CK_NOTIFY_LOGIN) + S(" [x]"),
                         QString::fromUtf8(CK_NOTIFY_STOPPED) + S(" [x]"),
                         QString::fromUtf8(CK_NOTIFY_ERRORS) + S(" [x]")};
    if (tray)
        expected << S("关闭窗口时最小化到托盘 [ ]");
    QCOMPARE(shown, expected);

    PanelSettings want;
    if (confirm) {
        want.notify.link = false;
        want.notify.errors = false;
        want.close_to_tray = tray;
    }
    QVERIFY(panel_settings::current() == want);
    QVERIFY(notify_of(*w)->notifier()->settings() == want.notify);
    QCOMPARE(QFile::exists(panel_settings::path()), confirm);
    if (confirm)
        QVERIFY(panel_settings::read(panel_settings::path()) == want);
}

void TestNotifyUi::tray_menu_and_tooltip() {
    auto w = notify_test::notified_window();
    PanelTray* tray = notify_of(*w)->tray();
    // No tray on this desktop: the icon stays out of sight.
    QVERIFY(!PanelTray::available());
    QVERIFY(!tray->shown());
    QStringList captions;
    const auto actions = tray->menu()->actions();
    for (const QAction* a : actions)
        captions << (a->isSeparator() ? S("-") : a->text());
    QCOMPARE(captions,
             (QStringList{S("显示主窗口"), S("▶️启动服务"), S("🔔 通知设置"), S("-"), S("💃🏻 退出")}));
    QVERIFY(!tray->icon()->icon().isNull());

    QCOMPARE(tray->tooltip(), S("TovrikTG助手\n🚫 后台未连接\n👤 TD用户未登录"));
    w->on_app_connect(true);
    QCOMPARE(tray->tooltip(), S("TovrikTG助手\n🟢 后台已连接\n👤 TD用户未登录"));
    w->on_receive_handler(Json{{"td_login_ws_bus", {{"LoginSuccess", "+86"}}}});
    QCOMPARE(tray->tooltip(), S("TovrikTG助手\n🟢 后台已连接\n🧑\u200D TD用户已登录"));
    w->on_app_connect(false);
    QCOMPARE(tray->tooltip(), S("TovrikTG助手\n🚫 后台未连接\n❓ TD登录状态未知"));

    // A click on the icon brings the window back.
    w->hide();
    Q_EMIT tray->icon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(w->isVisible());
}

void TestNotifyUi::closing_with_the_option_off_closes_as_before() {
    auto w = notify_test::notified_window();
    notify_of(*w)->tray()->icon()->show();
    w->start_push_thread();
    w->show();
    QVERIFY(w->push_thread()->isRunning());
    QVERIFY(!notify_of(*w)->keeps_running_in_tray());
    QVERIFY(user_closes(*w));
    QVERIFY(!w->isVisible());
    QVERIFY(!w->push_thread()->isRunning());
    QVERIFY(QApplication::quitOnLastWindowClosed());
}

void TestNotifyUi::closing_with_the_option_on_hides_in_the_tray() {
    Standin standin({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(standin.start());
    standin.point_panel_here();
    write_settings(R"({"close_to_tray": true})");

    // Without a tray the option changes nothing.
    {
        auto w = notify_test::notified_window(standin.ws_url());
        w->show();
        QVERIFY(!notify_of(*w)->keeps_running_in_tray());
        QVERIFY(user_closes(*w));
        QVERIFY(!w->isVisible());
    }

    auto w = notify_test::notified_window(standin.ws_url());
    PanelTray* tray = notify_of(*w)->tray();
    tray->icon()->show();
    w->start_push_thread();
    w->show();
    QTRY_COMPARE_WITH_TIMEOUT(standin.clients(), 1, 10000);
    QVERIFY(!user_closes(*w));
    QVERIFY(!w->isVisible());
    QVERIFY(w->push_thread()->isRunning()); // still listening, still notifying
    QVERIFY(!QApplication::quitOnLastWindowClosed());

    tray->menu_action(S("显示主窗口"))->trigger();
    QVERIFY(w->isVisible());
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QVERIFY(!user_closes(*w));
    QVERIFY(!w->isVisible());

    // The tray's exit is the toolbar's: with the box ticked it writes the marker and stops the service,
    // and it ends the program although the window was hidden.
    QFile::remove(svc::close_all_cfg_path());
    w->ck_close_all()->setChecked(true);
    // In the program's event loop: it must end with the exit code 0, not by the time limit's 1.
    QTimer::singleShot(0, tray, [tray] { tray->menu_action(S("💃🏻 退出"))->trigger(); });
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    limit.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->push_thread()->isRunning());
    QFile marker(svc::close_all_cfg_path());
    QVERIFY(marker.open(QIODevice::ReadOnly));
    QCOMPARE(marker.readAll(), QByteArray("close-all"));
    QTRY_VERIFY_WITH_TIMEOUT(!standin.running(), 5000);
}

void TestNotifyUi::tray_exit_asks_about_unsaved_edits_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exit_code"); // 7: still running when the test ends the loop itself
    QTest::newRow("discard and leave") << S("放弃") << 0;
    QTest::newRow("stay") << S("取消") << 7;
}

// The tray's exit is the window's own way out, with its question about unsaved edits; staying keeps the
// program running in the tray.
void TestNotifyUi::tray_exit_asks_about_unsaved_edits() {
    QFETCH(QString, answer);
    QFETCH(int, exit_code);
    Standin standin({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(standin.start());
    standin.point_panel_here();
    write_settings(R"({"close_to_tray": true})");
    auto w = notify_test::notified_window(standin.ws_url());
    PanelTray* tray = notify_of(*w)->tray();
    tray->icon()->show();
    w->show();
    QVERIFY(!user_closes(*w));
    QVERIFY(!w->isVisible());
    auto* crawler = w->findChild<WRuler*>();
    QVERIFY(crawler);
    crawler->disable_all();
    QVERIFY(crawler->has_unsaved_edits());

    QString asked;
    tu::when_modal([&](QWidget* box_widget) {
        asked = tu::message_text(box_widget);
        QVERIFY(tu::click(box_widget, answer));
    });
    QTimer stay; // ends the loop when the exit did not
    stay.setSingleShot(true);
    connect(&stay, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
    QTimer::singleShot(0, tray, [tray, &stay] {
        tray->menu_action(S("💃🏻 退出"))->trigger();
        stay.start(0);
    });
    QCOMPARE(QApplication::exec(), exit_code);
    QVERIFY(asked.contains(S("TD爬虫服务")));
    QVERIFY(!w->isVisible());
}

void TestNotifyUi::tray_start_is_the_toolbar_start() {
    Standin standin({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(standin.start());
    standin.point_panel_here();
    auto w = notify_test::notified_window();
    QString said;
    tu::when_modal([&said](QWidget* box_widget) {
        said = tu::message_text(box_widget);
        tu::close_active_modal();
    });
    notify_of(*w)->tray()->menu_action(S("▶️启动服务"))->trigger();
    QCOMPARE(said, S("程序已运行，不需要再次启动"));
}

void TestNotifyUi::no_bus_nothing_waits() {
    auto w = notify_test::notified_window();
    w->set_prompt(MainWindow::LoginStep::Phone, [] { return std::optional<QString>(); });
    QSignalSpy spy(notify_of(*w)->notifier(), &Notifier::delivered);
    w->on_receive_handler(Json{{"td_login_ws_bus", {{"AskPhone", 1}}}});
    // Without a bus the notice is given up at once, before the page's own work is done.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][2].value<Notifier::Route>(), Notifier::Route::Nowhere);
    w->on_receive_handler(Json{{"td_login_ws_bus", {{"NetStatus", false}}}});
    QCOMPARE(label(*w, "net_status")->text(), NET_OFFLINE);
}

void TestNotifyUi::broken_settings_file_means_defaults() {
    write_settings("{\"notify\": [");
    QVERIFY(panel_settings::current() == PanelSettings());
    auto w = notify_test::notified_window();
    QVERIFY(notify_of(*w)->notifier()->settings() == NotifySettings());
}

int main(int argc, char** argv) {
    // A session bus that cannot be reached, whatever the environment says.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/panel-test-bus", 1);
    QApplication app(argc, argv);
    TestNotifyUi t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_notify_ui.moc"
