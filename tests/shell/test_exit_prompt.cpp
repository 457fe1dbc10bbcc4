// Leaving the panel with unsaved edits: one question naming the pages, "保存全部" / "放弃" / "取消", the
// same from the toolbar's "💃🏻 退出", Ctrl+Q and closing the window; the account page's own edits and keys.

#include "account/w_td_login.h"
#include "buttonbot/wbb_config.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "crawler/w_ruler.h"
#include "link/http_req_btn_bot.h"
#include "link/http_req_cr.h"
#include "link/ws_wrapper.h"
#include "replace/wrt_config.h"
#include "shell/main_window.h"
#include "shell/nav_tree.h"
#include "shell/page_table.h"
#include "shell/status_texts.h"
#include "widgets/dirty_watch.h"
#include "widgets/plan_kit.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

Json J(const char* text) {
    return Json::parse(text);
}

const Json CRAWLER_DOC = J(R"({"max_his":5,"rulers":[{"is_start":true,"craw_types":[1],
    "from_cid_packs":[{"cid":11,"title":"源a"}],"to_cids":[[21,"目标a"]]}],"slow_chats":[]})");
const Json BOT_DOC = J(R"({"rulers":[{"is_start":true,"from_cids":[[31,"源a"]],"buttons":[],
    "row_button_count":2,"to_cids":[[41,"目标a"]],"split_album":false}],"token":"1:a","speed_limit":20,
    "show_detail_log":false})");

// How the exit is asked for.
enum class Way { Toolbar, CtrlQ, CloseWindow };

} // namespace

class TestExitPrompt final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void clean_pages_leave_without_a_question();
    void question_names_the_pages_data();
    void question_names_the_pages();
    void save_all_sends_each_page();
    void refused_save_keeps_the_panel_open();
    void undelivered_save_keeps_the_panel_open();
    void account_page_edits_and_keys();

private:
    // Makes the crawler and button bot editors hold edits (all plans stopped) and the account page too.
    void make_edits();
    // Runs the exit the given way; true when the window went away.
    bool exit_by(Way way);
    WPlanEditor* crawler() const { return win_->findChild<WRuler*>(); }
    WPlanEditor* find_bot() const { return win_->findChild<WBBConfig*>(); }
    WTdLogin* account() const { return win_->page<WTdLogin>(); }

    StandinCase case_;
    Standin& s_ = case_.standin();
    std::unique_ptr<MainWindow> win_;
};

void TestExitPrompt::initTestCase() {
    QVERIFY(case_.enter());
}

void TestExitPrompt::cleanupTestCase() {
    case_.leave();
}

void TestExitPrompt::init() {
    QVERIFY(svc::http_cr_td_cfg_flush(CRAWLER_DOC));
    QVERIFY(svc::http_btn_bot_cfg_flush(BOT_DOC));
    s_.point_panel_here();
    // No push channel: nothing the window does here needs one.
    auto* worker = new WSWrapper();
    worker->set_url(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(tu::closed_port())));
    win_ = std::make_unique<MainWindow>(worker);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    account()->do_reload_config();
    QVERIFY(crawler());
    QVERIFY(find_bot());
    s_.clear_journal();
}

void TestExitPrompt::cleanup() {
    win_.reset();
}

void TestExitPrompt::make_edits() {
    for (WPlanEditor* ed : {crawler(), find_bot()}) {
        ed->disable_all();
        QVERIFY(ed->has_unsaved_edits());
    }
    win_->nav_tree()->set_active_node(DATA_TD_LOGIN);
    auto* phone = tu::part<QLineEdit>(*account(), "edt_phone");
    phone->setFocus();
    QTest::keyClicks(phone, QStringLiteral("9"));
    QTRY_VERIFY(account()->dirty_watch()->dirty());
}

bool TestExitPrompt::exit_by(Way way) {
    QPointer<MainWindow> w = win_.get();
    switch (way) {
    case Way::Toolbar:
        win_->toolbar_action(TAG_EXIT)->trigger();
        break;
    case Way::CtrlQ:
        win_->activateWindow();
        if (!QTest::qWaitForWindowActive(win_.get()))
            qWarning("window not active");
        QTest::keyClick(win_.get(), Qt::Key_Q, Qt::ControlModifier);
        break;
    case Way::CloseWindow:
        win_->close();
        break;
    }
    return !win_->isVisible();
}

void TestExitPrompt::clean_pages_leave_without_a_question() {
    tu::ModalWatch watch;
    QVERIFY(win_->pages_with_unsaved_edits().isEmpty());
    QVERIFY(exit_by(Way::Toolbar));
    QVERIFY(watch.seen.empty());
}

void TestExitPrompt::question_names_the_pages_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("answer");
    for (const auto& [name, way] : {std::pair{"toolbar", Way::Toolbar}, std::pair{"ctrl+q", Way::CtrlQ},
                                    std::pair{"window close", Way::CloseWindow}})
        for (const char* a : {"放弃", "取消"})
            QTest::addRow("%s %s", name, a) << static_cast<int>(way) << QString::fromUtf8(a);
}

// One question names every page with edits, in the navigation's order; "放弃" leaves without saving,
// "取消" stays with the edits.
void TestExitPrompt::question_names_the_pages() {
    QFETCH(int, way);
    QFETCH(QString, answer);
    make_edits();
    QCOMPARE(
        win_->pages_with_unsaved_edits(),
        (QStringList{QStringLiteral("TDlib全局设置"), QStringLiteral("TD爬虫服务"), QStringLiteral("按钮机器人服务")}));
    int questions = 0;
    QString text;
    QStringList buttons;
    tu::when_modal([&](QWidget* box) {
        ++questions;
        text = tu::message_text(box);
        for (QPushButton* b : box->findChildren<QPushButton*>())
            buttons << b->text();
        QVERIFY(tu::click(box, answer));
    });
    const bool gone = exit_by(static_cast<Way>(way));
    QCOMPARE(questions, 1);
    QVERIFY(text.contains(QStringLiteral("TDlib全局设置\nTD爬虫服务\n按钮机器人服务")));
    buttons.sort();
    QStringList expected{QStringLiteral("保存全部"), QStringLiteral("放弃"), QStringLiteral("取消")};
    expected.sort();
    QCOMPARE(buttons, expected);
    QCOMPARE(gone, answer == QStringLiteral("放弃"));
    QCOMPARE(s_.payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));
    QCOMPARE(s_.payloads("button_bot_web_req", "FlushCfg").size(), std::size_t(0));
    if (!gone) {
        QVERIFY(crawler()->has_unsaved_edits());
        QVERIFY(account()->dirty_watch()->dirty());
    }
}

// "保存全部" saves each page with edits and leaves.
void TestExitPrompt::save_all_sends_each_page() {
    make_edits();
    tu::when_modal([](QWidget* box) { QVERIFY(tu::click(box, QStringLiteral("保存全部"))); });
    QVERIFY(exit_by(Way::Toolbar));
    QCOMPARE(s_.payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(1));
    QCOMPARE(s_.payloads("button_bot_web_req", "FlushCfg").size(), std::size_t(1));
    QCOMPARE(s_.payloads("td_web_req", "FlushAntConfig").size(), std::size_t(1));
    QVERIFY(!crawler()->has_unsaved_edits());
    QVERIFY(!find_bot()->has_unsaved_edits());
}

// A save the editor refuses says why and keeps the panel open with the edits.
void TestExitPrompt::refused_save_keeps_the_panel_open() {
    make_edits();
    crawler()->do_add(); // an empty plan: no source, no destination
    QStringList seen;
    tu::when_modal([&](QWidget* box) {
        tu::when_modal_other(box, [&](QWidget* refusal) {
            seen << tu::message_text(refusal);
            tu::close_active_modal();
        });
        QVERIFY(tu::click(box, QStringLiteral("保存全部")));
    });
    QVERIFY(!exit_by(Way::Toolbar));
    QCOMPARE(seen.size(), 1);
    QVERIFY(!seen.front().isEmpty());
    QVERIFY(win_->isVisible());
    QVERIFY(crawler()->has_unsaved_edits());
    QCOMPARE(s_.payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));
}

// A save that does not reach the service says so and keeps the panel open.
void TestExitPrompt::undelivered_save_keeps_the_panel_open() {
    make_edits();
    QStringList seen;
    tu::when_modal([&](QWidget* box) {
        // The service is gone by the time the user answers.
        svc::set_host_port(tu::closed_port());
        tu::when_modal_other(box, [&](QWidget* warning) {
            seen << tu::message_text(warning);
            tu::close_active_modal();
        });
        QVERIFY(tu::click(box, QStringLiteral("保存全部")));
    });
    const bool gone = exit_by(Way::CloseWindow);
    s_.point_panel_here();
    QVERIFY(!gone);
    // The account page saves first (the navigation's order); its failure ends the exit.
    QCOMPARE(seen, QStringList{FLUSH_UNDELIVERED_TEXT});
    QVERIFY(win_->isVisible());
    QVERIFY(account()->dirty_watch()->dirty());
    QCOMPARE(s_.payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));
}

// The account page: typing is an edit, typing it away is none; F5 asks first; Ctrl+S saves.
void TestExitPrompt::account_page_edits_and_keys() {
    win_->nav_tree()->set_active_node(DATA_TD_LOGIN);
    win_->activateWindow();
    if (!QTest::qWaitForWindowActive(win_.get()))
        qWarning("window not active");
    auto* phone = tu::part<QLineEdit>(*account(), "edt_phone");
    phone->setFocus();
    const QString loaded = phone->text();
    QTest::keyClicks(phone, QStringLiteral("7"));
    QTRY_VERIFY(account()->dirty_watch()->dirty());
    QTest::keyClick(phone, Qt::Key_Backspace);
    QTRY_VERIFY(!account()->dirty_watch()->dirty());
    QCOMPARE(phone->text(), loaded);

    QTest::keyClicks(phone, QStringLiteral("7"));
    QTRY_VERIFY(account()->dirty_watch()->dirty());
    QString asked;
    tu::when_modal([&](QWidget* box) {
        asked = tu::message_text(box);
        QVERIFY(tu::click(box, QStringLiteral("否")));
    });
    QTest::keyClick(phone, Qt::Key_F5);
    QCOMPARE(asked, QStringLiteral("放弃未保存的修改？"));
    QCOMPARE(phone->text(), loaded + QStringLiteral("7"));

    // The question box has gone: the window is active again.
    win_->activateWindow();
    QTRY_VERIFY(win_->isActiveWindow());
    phone->setFocus();
    QTest::keyClick(phone, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(s_.payloads("td_web_req", "FlushAntConfig").size(), std::size_t(1));
    QVERIFY(!account()->dirty_watch()->dirty());
    QVERIFY(tu::part<QPushButton>(*account(), "btn_save")->toolTip().endsWith(QStringLiteral(" (Ctrl+S)")));
    QVERIFY(tu::part<QPushButton>(*account(), "btn_reload")->toolTip().endsWith(QStringLiteral(" (F5)")));

    // After a login step the page reloads when shown next, but not over unsaved edits.
    QTest::keyClicks(phone, QStringLiteral("5"));
    QTRY_VERIFY(account()->dirty_watch()->dirty());
    s_.clear_journal();
    account()->on_login_step();
    account()->on_shown();
    QCOMPARE(s_.payloads("td_web_req", "GetAntConfig").size(), std::size_t(0));
    QCOMPARE(phone->text(), loaded + QStringLiteral("75"));
    QVERIFY(account()->require_reload_config);

    // The account page's keys do not reach an editor, nor an editor's the account page.
    s_.clear_journal();
    win_->nav_tree()->set_active_node(DATA_CRAWLER);
    QTest::keyClick(win_->nav_tree(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(s_.journal().size(), std::size_t(0));
}

QTEST_MAIN(TestExitPrompt)
#include "test_exit_prompt.moc"
