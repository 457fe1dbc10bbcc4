// Feedback where the user looks, on every page, through pushed messages as the main window routes them:
// the latest refusal or error under the service buttons (and under the login buttons of the account page),
// the count of unseen errors on "错误", and progress bars that do not outlive the service.

#include "account/login_prompt.h"
#include "account/w_td_login.h"
#include "common/test_util.h"
#include "shell/main_window.h"
#include "shell/nav_tree.h"
#include "shell/page_table.h"
#include "shell/shell_fixture.h"
#include "widgets/latest_problem.h"
#include "widgets/log_list.h"
#include "widgets/service_status.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace shell_test;

namespace {

void push(MainWindow& w, const char* bus, const Json& inner) {
    Json msg = Json::object();
    msg[bus] = inner;
    w.on_receive_log(js::qs(msg.dump()));
}

WServiceLog* tab_of(MainWindow& w, const QString& tag) {
    WServiceLog* tab = find_service_status(w.page_widget(tag));
    if (!tab)
        qFatal("no status tab on %s", qPrintable(tag));
    return tab;
}

// Shows the window with the page of `tag` and returns its status tab once it is on screen; nullptr when it
// did not come.
WServiceLog* shown_tab(MainWindow& w, const QString& tag) {
    w.resize(1400, 900);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return nullptr;
    w.nav_tree()->set_active_node(tag);
    WServiceLog* tab = tab_of(w, tag);
    return QTest::qWaitFor([tab] { return tab->isVisible(); }) ? tab : nullptr;
}

// The service pages: tag, bus and the name under which the bus reports the running state.
void add_service_pages() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("running_key");
    QTest::newRow("crawler") << DATA_CRAWLER << "cr_td_ws_bus"
                             << "ServiceIsRunning";
    QTest::newRow("replace") << DATA_REPLACE_TD << "replace_td_ws_bus"
                             << "ServiceIsRunning";
    QTest::newRow("clone") << DATA_CC_TD << "cc_td_ws_bus"
                           << "ServiceIsRunning";
    QTest::newRow("button bot") << DATA_BTN_BOT << "button_bot_ws_bus"
                                << "BotIsRunning";
}

const QString kRefusal = QStringLiteral("❗️ TD用户未登录，请先在[TDlib全局设置]中登录后再启动");

} // namespace

class TestStatusFeedback final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusal_shown_under_the_buttons_data() { add_service_pages(); }
    void refusal_shown_under_the_buttons();
    void unseen_errors_counted_until_shown_data() { add_service_pages(); }
    void unseen_errors_counted_until_shown();
    void progress_cleared_when_the_service_stops_data();
    void progress_cleared_when_the_service_stops();
    void login_refusal_under_the_login_buttons();

private:
    std::unique_ptr<WorkDir> work_;
};

void TestStatusFeedback::initTestCase() {
    work_ = std::make_unique<WorkDir>();
    svc::set_host_port(tu::closed_port());
}

void TestStatusFeedback::refusal_shown_under_the_buttons() {
    QFETCH(QString, tag);
    QFETCH(QString, bus);
    QFETCH(QString, running_key);
    const QByteArray b = bus.toLatin1();
    const std::string running = running_key.toStdString();
    auto w = make_window();
    WServiceLog* tab = shown_tab(*w, tag);
    QVERIFY(tab);
    WLatestProblem* problem = tab->latest_problem();
    QVERIFY(problem->isHidden());

    // The refusal of a start: the error list holds it as before, and it stands under the buttons.
    push(*w, b.constData(), {{"LogErr", kRefusal.toStdString()}});
    QVERIFY(!problem->isHidden());
    QCOMPARE(problem->problem(), kRefusal);
    QVERIFY(problem->text().endsWith(kRefusal));
    QCOMPARE(problem->textFormat(), Qt::PlainText);
    QCOMPARE(tu::item_texts(tab->log_err()), QStringList{kRefusal});
    QVERIFY(tu::item_texts(tab->log_all()).isEmpty());
    QTRY_VERIFY(problem->isVisible() && problem->height() >= problem->heightForWidth(problem->width()));
    // It stands right under the group of the service buttons, above everything else of the tab.
    const QWidget* buttons = tab->button("btn_start")->parentWidget();
    QVERIFY(problem->mapTo(tab, QPoint()).y() >= buttons->mapTo(tab, QPoint(0, buttons->height())).y());
    QVERIFY(problem->mapTo(tab, QPoint()).y() < tab->log_area()->mapTo(tab, QPoint()).y());

    // The latest one is shown; a blank error changes nothing.
    push(*w, b.constData(), {{"LogErr", "❗️ 请勿频繁进行启动"}});
    QCOMPARE(problem->problem(), QStringLiteral("❗️ 请勿频繁进行启动"));
    push(*w, b.constData(), {{"LogErr", "  "}});
    QCOMPARE(problem->problem(), QStringLiteral("❗️ 请勿频繁进行启动"));
    // Neither a log line nor a stopped status clears it.
    push(*w, b.constData(), {{"LogX", "⛳️ 一行"}});
    push(*w, b.constData(), {{running, false}});
    QVERIFY(!problem->isHidden());

    // The next start clears it with both lists (the request goes nowhere here).
    tab->button("btn_start")->click();
    QVERIFY(problem->isHidden());
    QCOMPARE(problem->problem(), QString());
    QCOMPARE(tab->log_err()->count(), 0);

    // And so does a running status.
    push(*w, b.constData(), {{"LogErr", kRefusal.toStdString()}});
    QVERIFY(!problem->isHidden());
    push(*w, b.constData(), {{running, true}});
    QVERIFY(problem->isHidden());
}

void TestStatusFeedback::unseen_errors_counted_until_shown() {
    QFETCH(QString, tag);
    QFETCH(QString, bus);
    const QByteArray b = bus.toLatin1();
    auto w = make_window();
    WServiceLog* tab = shown_tab(*w, tag);
    QVERIFY(tab);
    WLogArea* area = tab->log_area();
    QRadioButton* errors = area->err_choice();
    QCOMPARE(errors->text(), QStringLiteral("错误"));

    // "所有" is in view: errors arrive unseen and "错误" counts them.
    push(*w, b.constData(), {{"LogErr", "e1"}});
    QCOMPARE(errors->text(), QStringLiteral("错误(1)"));
    push(*w, b.constData(), {{"LogErr", "e2"}});
    QCOMPARE(area->unseen_errors(), 2);
    QCOMPARE(errors->text(), QStringLiteral("错误(2)"));
    // Lines of the all-log list are not counted.
    push(*w, b.constData(), {{"LogX", "x"}});
    QCOMPARE(area->unseen_errors(), 2);

    // Shown: nothing unseen. Errors that arrive while the list is in view are seen at once.
    errors->click();
    QCOMPARE(errors->text(), QStringLiteral("错误"));
    QCOMPARE(area->unseen_errors(), 0);
    push(*w, b.constData(), {{"LogErr", "e3"}});
    QCOMPARE(errors->text(), QStringLiteral("错误"));

    // The page is not shown: its errors are unseen though "错误" is chosen, until the page is back.
    w->nav_tree()->set_active_node(tag == DATA_CRAWLER ? DATA_TD_LOGIN : DATA_CRAWLER);
    QTRY_VERIFY(!tab->isVisible());
    push(*w, b.constData(), {{"LogErr", "e4"}});
    QCOMPARE(errors->text(), QStringLiteral("错误(1)"));
    w->nav_tree()->set_active_node(tag);
    QTRY_VERIFY(tab->isVisible());
    QCOMPARE(errors->text(), QStringLiteral("错误"));

    // "清除日志" leaves nothing unseen.
    area->all_choice()->click();
    push(*w, b.constData(), {{"LogErr", "e5"}});
    QCOMPARE(errors->text(), QStringLiteral("错误(1)"));
    area->clear_button()->click();
    QCOMPARE(errors->text(), QStringLiteral("错误"));
}

void TestStatusFeedback::progress_cleared_when_the_service_stops_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("bus");
    QTest::addColumn<bool>("by_link");
    QTest::newRow("crawler stopped") << DATA_CRAWLER << "cr_td_ws_bus" << false;
    QTest::newRow("crawler link lost") << DATA_CRAWLER << "cr_td_ws_bus" << true;
    QTest::newRow("clone stopped") << DATA_CC_TD << "cc_td_ws_bus" << false;
    QTest::newRow("clone link lost") << DATA_CC_TD << "cc_td_ws_bus" << true;
}

void TestStatusFeedback::progress_cleared_when_the_service_stops() {
    QFETCH(QString, tag);
    QFETCH(QString, bus);
    QFETCH(bool, by_link);
    const QByteArray b = bus.toLatin1();
    auto w = make_window();
    WServiceLog* tab = tab_of(*w, tag);
    WCCLogAll* all = tab->log_all_widget();
    QVERIFY(all);
    push(*w, b.constData(), {{"ServiceIsRunning", true}});
    push(*w, b.constData(), {{"LogX", "一行日志"}});
    push(*w, b.constData(),
         {{"UploadProgress", {{"file_name", "a.mp4"}, {"all", 100.0}, {"done", 91.0}, {"chat", "目标"}}}});
    push(*w, b.constData(),
         {{"DownloadProgress", {{"file_name", "b.jpg"}, {"all", 2048.0}, {"done", 1065.0}, {"queue_len", 2}}}});
    QVERIFY(!all->upload_bar()->isHidden() && !all->download_bar()->isHidden());
    QCOMPARE(all->upload_progress()->value(), 91);
    QVERIFY(all->upload_file()->text().startsWith(QStringLiteral("a.mp4")));

    if (by_link)
        w->on_app_connect(false);
    else
        push(*w, b.constData(), {{"ServiceIsRunning", false}});
    // Nothing of the bars is left to read as current; the lines stay.
    QVERIFY(all->upload_bar()->isHidden() && all->download_bar()->isHidden());
    QCOMPARE(all->upload_progress()->value(), all->upload_progress()->minimum() - 1);
    QCOMPARE(all->upload_file()->text(), QString());
    QCOMPARE(all->download_file()->text(), QString());
    QCOMPARE(tu::item_texts(tab->log_all()), QStringList{QStringLiteral("一行日志")});

    // The next record brings its bar back.
    push(*w, b.constData(), {{"UploadProgress", {{"file_name", "c.mp4"}, {"all", 4.0}, {"done", 1.0}}}});
    QVERIFY(!all->upload_bar()->isHidden());
    QCOMPARE(all->upload_progress()->value(), 25);
}

// A login step the service refuses is said under the login buttons of the account page, until the next
// completed login.
void TestStatusFeedback::login_refusal_under_the_login_buttons() {
    auto w = make_window();
    auto* account = w->page<WTdLogin>();
    WLatestProblem* problem = account->latest_problem();
    QVERIFY(problem->isHidden());
    int codes = 0;
    w->set_prompt(MainWindow::LoginStep::AuthCode, [&]() -> std::optional<QString> {
        ++codes;
        return QStringLiteral("11111");
    });
    push(*w, "td_login_ws_bus", {{"AskAuthCode", true}});
    QTRY_COMPARE(codes, 1);
    QVERIFY(!w->prompt_start(MainWindow::LoginStep::AuthCode).refused);
    QVERIFY(problem->isHidden());

    // The service says why and asks again.
    push(*w, "td_login_ws_bus", {{"LogX", "❗️ 验证码错误(PHONE_CODE_INVALID)，请重新输入"}});
    push(*w, "td_login_ws_bus", {{"AskAuthCode", true}});
    QTRY_COMPARE(codes, 2);
    const PromptStart& start = w->prompt_start(MainWindow::LoginStep::AuthCode);
    QVERIFY(start.refused);
    QCOMPARE(start.typed, QStringLiteral("11111"));
    QCOMPARE(start.service_reason, QStringLiteral("❗️ 验证码错误(PHONE_CODE_INVALID)，请重新输入"));
    QVERIFY(!problem->isHidden());
    QCOMPARE(problem->problem(), login_refusal_text(LoginStep::AuthCode, start));
    QVERIFY(problem->problem().contains(QStringLiteral("PHONE_CODE_INVALID")));

    // A completed login clears it.
    push(*w, "td_login_ws_bus", {{"CrawlerPhoneStar", "+86 139****5678"}, {"LoginSuccess", "+86 139****5678"}});
    QVERIFY(problem->isHidden());
}

QTEST_MAIN(TestStatusFeedback)
#include "test_status_feedback.moc"
