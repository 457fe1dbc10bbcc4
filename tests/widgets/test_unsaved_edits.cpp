// Unsaved edits in the four configuration editors: the dirty flag and the tab's " *", the reload bar a
// pushed reload meets over unsaved edits, the questions before "🔄 刷新" and "📚 恢复配置", values derived
// from the clock, and the editors' shortcuts on their own page only.

#include "plan_editor_docs.h"

#include "buttonbot/wbb_config.h"
#include "clone/wcc_config.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "crawler/w_crawler.h"
#include "crawler/w_ruler.h"
#include "link/http_req_btn_bot.h"
#include "link/http_req_cc.h"
#include "link/http_req_cr.h"
#include "link/http_req_replace.h"
#include "link/ws_wrapper.h"
#include "replace/wrt_config.h"
#include "shell/main_window.h"
#include "shell/nav_tree.h"
#include "shell/page_table.h"
#include "widgets/dirty_watch.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace {

using namespace pet;

QTabWidget* tabs_of(WPlanEditor& ed) {
    for (QWidget* w = ed.parentWidget(); w; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w))
            return t;
    return nullptr;
}

QString tab_text(WPlanEditor& ed) {
    QTabWidget* tabs = tabs_of(ed);
    return tabs ? tabs->tabText(tabs->indexOf(&ed)) : QString();
}

bool bar_shown(WPlanEditor& ed) {
    return !ed.reload_bar()->isHidden();
}

QString dumped(const Json& j) {
    return QString::fromStdString(j.dump());
}

} // namespace

class TestUnsavedEdits final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void dirty_follows_the_document_data() { add_kind_rows(); }
    void dirty_follows_the_document();
    void typed_edit_is_found_once_input_pauses();
    void clock_derived_values_are_no_change();
    void pushed_reload_over_edits_waits_behind_the_bar_data();
    void pushed_reload_over_edits_waits_behind_the_bar();
    void pushed_reload_without_edits_reloads_at_once_data() { add_kind_rows(); }
    void pushed_reload_without_edits_reloads_at_once();
    void reload_held_by_a_dialog_meets_the_rule();
    void save_over_the_bar_sends_the_edits();
    void login_step_reload_keeps_the_edits();
    void refresh_and_restore_ask_first_data();
    void refresh_and_restore_ask_first();
    void shortcuts_act_on_their_own_page_only();
    void shortcuts_follow_the_tab_shown_data() { add_kind_rows(); }
    void shortcuts_follow_the_tab_shown();
    void tooltips_end_with_the_shortcut();

private:
    WPlanEditor* editor(Kind kind) {
        WPlanEditor* ed = info(kind).find(*win_);
        if (!ed)
            qFatal("no editor");
        return ed;
    }
    // Shows the editor's page and tab, loads doc_a and gives the focus to its table.
    WPlanEditor* open(Kind kind);
    std::size_t count(Kind kind, const char* command) const { return s_.payloads(info(kind).req_bus, command).size(); }

    StandinCase case_;
    Standin& s_ = case_.standin();
    std::unique_ptr<MainWindow> win_;
};

void TestUnsavedEdits::initTestCase() {
    QVERIFY(case_.enter());
    for (Kind k : ALL_KINDS)
        QVERIFY(info(k).store(info(k).doc_a));
    auto* worker = new WSWrapper();
    worker->set_url(s_.ws_url());
    win_ = std::make_unique<MainWindow>(worker);
    win_->resize(1400, 900);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    win_->start_push_thread();
    QTRY_VERIFY_WITH_TIMEOUT(s_.clients() >= 1, 10000);
}

void TestUnsavedEdits::cleanupTestCase() {
    if (win_)
        win_->stop_worker();
    win_.reset();
    case_.leave();
}

void TestUnsavedEdits::init() {
    // Every test starts from the saved first document on every editor.
    for (Kind k : ALL_KINDS) {
        QVERIFY(info(k).store(info(k).doc_a));
        editor(k)->load_from_bo();
        QVERIFY(!editor(k)->has_unsaved_edits());
    }
}

WPlanEditor* TestUnsavedEdits::open(Kind kind) {
    win_->nav_tree()->set_active_node(info(kind).page_tag);
    WPlanEditor* ed = editor(kind);
    tabs_of(*ed)->setCurrentWidget(ed);
    win_->activateWindow();
    if (!QTest::qWaitForWindowActive(win_.get()))
        qWarning("window not active");
    ed->plan_grid()->table()->setFocus();
    return ed;
}

// The flag compares documents: an edit makes it, the edit undone clears it, a save or a reload clears it;
// the tab's caption follows.
void TestUnsavedEdits::dirty_follows_the_document() {
    QFETCH(int, kind);
    const Kind k = static_cast<Kind>(kind);
    WPlanEditor* ed = editor(k);
    const QString caption = ed->caption();
    QCOMPARE(tab_text(*ed), caption);

    click_toolbar(*ed, QStringLiteral("🚫 停用所有方案"));
    QVERIFY(ed->has_unsaved_edits());
    QCOMPARE(tab_text(*ed), caption + QStringLiteral(" *"));
    // Undone: the same document as loaded, so no change.
    click_toolbar(*ed, QStringLiteral("✅ 激活所有方案"));
    QVERIFY(!ed->has_unsaved_edits());
    QCOMPARE(tab_text(*ed), caption);

    // Saved: what the service holds now.
    click_toolbar(*ed, QStringLiteral("🚫 停用所有方案"));
    QVERIFY(ed->has_unsaved_edits());
    const std::size_t flushes = count(k, "FlushCfg");
    click_toolbar(*ed, QStringLiteral("💾 保存"));
    QCOMPARE(count(k, "FlushCfg"), flushes + 1);
    QVERIFY(!ed->has_unsaved_edits());
    QCOMPARE(tab_text(*ed), caption);
    // ... so activating again is a change against the saved state.
    click_toolbar(*ed, QStringLiteral("✅ 激活所有方案"));
    QVERIFY(ed->has_unsaved_edits());

    // Reloaded (after agreeing to drop the edits): clean again.
    tu::when_modal([](QWidget* box) { QVERIFY(tu::click(box, QStringLiteral("是"))); });
    click_toolbar(*ed, QStringLiteral("🔄 刷新"));
    QVERIFY(!ed->has_unsaved_edits());
    QCOMPARE(tab_text(*ed), caption);

    // A new plan is a change; deleting it again is none.
    click_toolbar(*ed, QStringLiteral("✝️ 新增方案"));
    QVERIFY(ed->has_unsaved_edits());
    ed->plan_grid()->table()->setCurrentCell(ed->plan_grid()->row_count() - 1, 0);
    click_toolbar(*ed, QStringLiteral("❌ 删除方案"));
    QVERIFY(!ed->has_unsaved_edits());
}

// Keystrokes are not watched one by one: the document is compared once input pauses. Typing in the search
// field changes no document; changing a date cell does, and changing it back undoes it.
void TestUnsavedEdits::typed_edit_is_found_once_input_pauses() {
    WPlanEditor* ed = open(Kind::Clone);
    QLineEdit* search = ed->search_bar()->line_edit();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("y"));
    QTest::qWait(DirtyWatch::SETTLE_MS * 2);
    QVERIFY(!ed->has_unsaved_edits());

    auto* his = ed->plan_grid()->cell(0, 2)->findChildren<WCCHis*>().first();
    QVERIFY(his);
    QVERIFY(his->url_choice()->isVisible());
    // Set without input, a change waits for the next check: nothing reads documents on its own.
    his->date_choice()->setChecked(true);
    QTest::qWait(DirtyWatch::SETTLE_MS * 2);
    QVERIFY(!ed->has_unsaved_edits());
    QVERIFY(ed->check_unsaved_edits());
    his->url_choice()->setChecked(true);
    QVERIFY(!ed->check_unsaved_edits());
    QTest::mouseClick(his->date_choice(), Qt::LeftButton);
    QTRY_VERIFY(ed->has_unsaved_edits());
    QTest::mouseClick(his->url_choice(), Qt::LeftButton);
    QTRY_VERIFY(!ed->has_unsaved_edits());

    QTest::mouseClick(his->date_choice(), Qt::LeftButton);
    QTRY_VERIFY(ed->has_unsaved_edits());
    QDateEdit* date = his->date_edit();
    date->setFocus();
    const QDate before = date->date();
    QTest::keyClick(date, Qt::Key_Up);
    QCOMPARE_NE(date->date(), before);
    QTest::keyClick(date, Qt::Key_Down);
    QCOMPARE(date->date(), before);
    QTest::mouseClick(his->url_choice(), Qt::LeftButton);
    QTRY_VERIFY(!ed->has_unsaved_edits());
    QCOMPARE(tab_text(*ed), ed->caption());
}

// Dates a save derives from the clock (the clone's default start and end, the replace's open end "now plus
// a day") differ from one moment to the next; they are no change however much time passes, whether the
// row was built before, after, or never.
void TestUnsavedEdits::clock_derived_values_are_no_change() {
    const std::int64_t t0 = 1750000000;
    const Json clone_doc = J(R"({"rulers":[{"is_start":true,"src_tps":[1],
        "from_chat":{"cid":-1001,"title":"源a","is_channel":true},"start":{"tp":"date"},"end":{"tp":"date"},
        "to_chats":[{"cid":-1002,"title":"目标a"}]},{"is_start":true,"src_tps":[1],
        "from_chat":{"cid":-1003,"title":"源b","is_channel":true},"start":{"tp":"date"},"end":{"tp":"date"},
        "to_chats":[{"cid":-1004,"title":"目标b"}]}],"slow_chats":[],"show_detail_log":true})");
    const Json replace_doc = J(R"({"rulers":[{"is_start":true,"src_tps":[1],"sender_tps":[1],
        "from_cid":[-1003,"源a"],"start":{"tp":"date","date":1600000000},"end":{"tp":"url","url":""},
        "action":"Replace","replaces":[],"no_right_del":false}],"show_detail_log":true})");
    QVERIFY(info(Kind::Clone).store(clone_doc));
    QVERIFY(info(Kind::Replace).store(replace_doc));

    // The editors stay hidden, so no row is built until asked for.
    win_->nav_tree()->set_active_node(DATA_TD_LOGIN);
    WPlanEditor* clone = editor(Kind::Clone);
    WPlanEditor* replace = editor(Kind::Replace);
    clone->data2ctl(J(R"({"rulers":[]})"));
    replace->data2ctl(J(R"({"rulers":[]})"));
    {
        ClockPin pin(t0);
        clone->load_from_bo();
        replace->load_from_bo();
    }
    QVERIFY(!clone->check_unsaved_edits());
    QCOMPARE(clone->plan_grid()->pending_rows(), 2);
    // The fixture holds clock-derived values: read at another moment the documents differ.
    Json clone_then, replace_then;
    {
        ClockPin pin(t0);
        clone_then = *clone->document_to_save();
        replace_then = *replace->document_to_save();
    }
    ClockPin later(t0 + 3 * 86400 + 3600);
    QVERIFY(*clone->document_to_save() != clone_then);
    QVERIFY(*replace->document_to_save() != replace_then);
    QVERIFY(!clone->check_unsaved_edits());
    QVERIFY(!replace->check_unsaved_edits());

    // Rows built now, days after the load, show today's defaults and are still no change.
    clone->plan_grid()->cell(0, 2);
    replace->plan_grid()->cell(0, 2);
    QCOMPARE(clone->plan_grid()->pending_rows(), 1);
    QVERIFY(!clone->check_unsaved_edits());
    QVERIFY(!replace->check_unsaved_edits());

    // A date the user chose is a change.
    auto* his = clone->plan_grid()->cell(0, 2)->findChildren<WCCHis*>().last();
    his->date_edit()->setDate(his->date_edit()->date().addDays(1));
    QVERIFY(clone->check_unsaved_edits());

    // A save takes the moment of saving as the new saved state, and time passing after it is no change.
    clone->plan_grid()->cell(1, 2);
    QVERIFY(clone->flush_to_bo_disk());
    QVERIFY(!clone->check_unsaved_edits());
    ClockPin next_week(t0 + 10 * 86400);
    QVERIFY(!clone->check_unsaved_edits());
}

void TestUnsavedEdits::pushed_reload_over_edits_waits_behind_the_bar_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    for (Kind k : ALL_KINDS)
        for (const char* b : {"重新加载", "保留我的修改"})
            QTest::addRow("%s, %s", info(k).name, b) << static_cast<int>(k) << QString::fromUtf8(b);
}

// Over unsaved edits a pushed reload shows the bar and changes nothing; "重新加载" then shows the service's
// document, "保留我的修改" keeps the edits for the next save.
void TestUnsavedEdits::pushed_reload_over_edits_waits_behind_the_bar() {
    QFETCH(int, kind);
    QFETCH(QString, button);
    const Kind k = static_cast<Kind>(kind);
    const EditorInfo& ed_info = info(k);
    WPlanEditor* ed = open(k);
    QVERIFY(!bar_shown(*ed));
    click_toolbar(*ed, QStringLiteral("🚫 停用所有方案"));
    QVERIFY(ed->has_unsaved_edits());
    const Json edited = *ed->document_to_save();

    QVERIFY(ed_info.store(ed_info.doc_b));
    const std::size_t gets = count(k, "GetCfg");
    QVERIFY(s_.push_message(ed_info.push_bus, Json{{"DoUiReloadCfg", 1}}) >= 1);
    QTRY_VERIFY(bar_shown(*ed));
    QVERIFY(ed->reload_bar()->isVisible());
    QCOMPARE(count(k, "GetCfg"), gets);
    QCOMPARE(ed->plan_grid()->row_count(), 1);
    QVERIFY(tu::find_button(ed->reload_bar(), QStringLiteral("重新加载")));
    bool text_seen = false;
    for (QLabel* l : ed->reload_bar()->findChildren<QLabel*>())
        text_seen |= l->text() == QStringLiteral("后台服务的配置已更新，重新加载将丢失未保存的修改");
    QVERIFY(text_seen);

    QVERIFY(tu::click(ed->reload_bar(), button));
    QVERIFY(!bar_shown(*ed));
    if (button == QStringLiteral("重新加载")) {
        QCOMPARE(count(k, "GetCfg"), gets + 1);
        QCOMPARE(ed->plan_grid()->row_count(), 2);
        QVERIFY(!ed->has_unsaved_edits());
        QCOMPARE(tab_text(*ed), ed->caption());
    } else {
        QCOMPARE(count(k, "GetCfg"), gets);
        QVERIFY(ed->has_unsaved_edits());
        const std::size_t flushes = count(k, "FlushCfg");
        click_toolbar(*ed, QStringLiteral("💾 保存"));
        const Json sent = s_.payloads(ed_info.req_bus, "FlushCfg");
        QCOMPARE(sent.size(), flushes + 1);
        QCOMPARE(dumped(sent.back()), dumped(edited));
    }
}

void TestUnsavedEdits::pushed_reload_without_edits_reloads_at_once() {
    QFETCH(int, kind);
    const Kind k = static_cast<Kind>(kind);
    const EditorInfo& ed_info = info(k);
    WPlanEditor* ed = open(k);
    QVERIFY(ed_info.store(ed_info.doc_b));
    QVERIFY(s_.push_message(ed_info.push_bus, Json{{"DoUiReloadCfg", 1}}) >= 1);
    QTRY_COMPARE(ed->plan_grid()->row_count(), 2);
    QVERIFY(!bar_shown(*ed));
    QVERIFY(!ed->has_unsaved_edits());
}

// A reload held back by a dialog is decided when it runs: an edit made while the dialog was open meets the
// bar; without one the reload happens when the dialog closes.
void TestUnsavedEdits::reload_held_by_a_dialog_meets_the_rule() {
    const EditorInfo& ed_info = info(Kind::Replace);
    WPlanEditor* ed = open(Kind::Replace);
    for (bool edit : {true, false}) {
        ed->load_from_bo();
        QVERIFY(ed_info.store(ed_info.doc_b));
        bool held = false;
        tu::when_modal([&](QWidget* dlg) {
            QVERIFY(s_.push_message(ed_info.push_bus, Json{{"DoUiReloadCfg", 1}}) >= 1);
            QTRY_VERIFY(ed->reload_waiting());
            held = ed->plan_grid()->row_count() == 1;
            if (edit) {
                auto* ck = ed->plan_grid()->cell(0, 0)->findChild<QAbstractButton*>();
                QVERIFY(ck && ck->isCheckable());
                ck->click();
            }
            tu::close_active_modal();
            Q_UNUSED(dlg);
        });
        QDialog other;
        other.setModal(true);
        other.exec();
        QVERIFY(held);
        QTRY_VERIFY(!ed->reload_waiting());
        QCOMPARE(bar_shown(*ed), edit);
        QCOMPARE(ed->plan_grid()->row_count(), edit ? 1 : 2);
        QCOMPARE(ed->has_unsaved_edits(), edit);
        QVERIFY(ed_info.store(ed_info.doc_a));
        if (edit)
            QVERIFY(tu::click(ed->reload_bar(), QStringLiteral("重新加载")));
    }
}

// Saving while the bar shows sends the edits over the service's changed configuration; the bar goes, as the
// reload it offered is moot now.
void TestUnsavedEdits::save_over_the_bar_sends_the_edits() {
    const EditorInfo& ed_info = info(Kind::Clone);
    WPlanEditor* ed = open(Kind::Clone);
    click_toolbar(*ed, QStringLiteral("🚫 停用所有方案"));
    const Json edited = *ed->document_to_save();
    QVERIFY(ed_info.store(ed_info.doc_b));
    QVERIFY(s_.push_message(ed_info.push_bus, Json{{"DoUiReloadCfg", 1}}) >= 1);
    QTRY_VERIFY(bar_shown(*ed));
    s_.clear_journal();
    QTest::keyClick(ed->plan_grid()->table(), Qt::Key_S, Qt::ControlModifier);
    const Json sent = s_.payloads(ed_info.req_bus, "FlushCfg");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(dumped(sent.back()), dumped(edited));
    QVERIFY(!bar_shown(*ed));
    QVERIFY(!ed->has_unsaved_edits());
}

// After a login step the crawler's configuration tab reloads when it is shown next; over unsaved edits that
// reload waits behind the bar as a pushed one does.
void TestUnsavedEdits::login_step_reload_keeps_the_edits() {
    WPlanEditor* ed = open(Kind::Crawler);
    auto* page = win_->page<WCrawler>();
    QVERIFY(page);
    click_toolbar(*ed, QStringLiteral("🚫 停用所有方案"));
    const Json edited = *ed->document_to_save();
    QVERIFY(info(Kind::Crawler).store(info(Kind::Crawler).doc_b));
    page->on_login_step();
    s_.clear_journal();
    page->tabs()->setCurrentIndex(0); // the status tab
    page->tabs()->setCurrentWidget(ed);
    QVERIFY(bar_shown(*ed));
    QCOMPARE(count(Kind::Crawler, "GetCfg"), std::size_t(0));
    QCOMPARE(dumped(*ed->document_to_save()), dumped(edited));
    QVERIFY(tu::click(ed->reload_bar(), QStringLiteral("重新加载")));
    QCOMPARE(ed->plan_grid()->row_count(), 2);
}

void TestUnsavedEdits::refresh_and_restore_ask_first_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer");
    for (Kind k : {Kind::Crawler, Kind::ButtonBot})
        for (const char* c : {"🔄 刷新", "📚 恢复配置"})
            for (const char* a : {"是", "否"})
                QTest::addRow("%s %s %s", info(k).name, c, a)
                    << static_cast<int>(k) << QString::fromUtf8(c) << QString::fromUtf8(a);
}

// Over unsaved edits both ask "放弃未保存的修改？": "否" leaves everything as it is and asks the service
// nothing; "是" goes on as without edits.
void TestUnsavedEdits::refresh_and_restore_ask_first() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, answer);
    const Kind k = static_cast<Kind>(kind);
    WPlanEditor* ed = editor(k);
    click_toolbar(*ed, QStringLiteral("🚫 停用所有方案"));
    QVERIFY(ed->has_unsaved_edits());
    s_.clear_journal();
    const bool refresh = caption == QStringLiteral("🔄 刷新");

    QString asked;
    tu::when_modal([&](QWidget* box) {
        asked = tu::message_text(box);
        if (!refresh && answer == QStringLiteral("是")) // then the backup list opens: leave it
            tu::when_modal_other(box, [](QWidget* list) { QVERIFY(tu::click(list, QStringLiteral("取消"))); });
        QVERIFY(tu::click(box, answer));
    });
    click_toolbar(*ed, caption);
    QCOMPARE(asked, QStringLiteral("放弃未保存的修改？"));
    const char* request = refresh ? "GetCfg" : "GetBackupFiles";
    if (answer == QStringLiteral("否")) {
        QCOMPARE(count(k, request), std::size_t(0));
        QVERIFY(ed->has_unsaved_edits());
    } else {
        QCOMPARE(count(k, request), std::size_t(1));
        QCOMPARE(ed->has_unsaved_edits(), !refresh);
    }
    // Without edits nothing is asked.
    ed->load_from_bo();
    tu::ModalWatch watch;
    click_toolbar(*ed, QStringLiteral("🔄 刷新"));
    QVERIFY(watch.seen.empty());
}

// Each key works on the page whose editor has the focus and on no other.
void TestUnsavedEdits::shortcuts_act_on_their_own_page_only() {
    for (Kind here : {Kind::Crawler, Kind::Replace}) {
        const Kind there = here == Kind::Crawler ? Kind::Replace : Kind::Crawler;
        WPlanEditor* ed = open(here);
        WPlanEditor* other = editor(there);
        QVERIFY(ed->plan_grid()->table()->hasFocus());
        QVERIFY(info(here).store(info(here).doc_b));
        QVERIFY(info(there).store(info(there).doc_b));
        s_.clear_journal();

        QTest::keyClick(ed->plan_grid()->table(), Qt::Key_F5);
        QCOMPARE(count(here, "GetCfg"), std::size_t(1));
        QCOMPARE(count(there, "GetCfg"), std::size_t(0));
        QCOMPARE(ed->plan_grid()->row_count(), 2);

        ed->plan_grid()->table()->setFocus();
        QTest::keyClick(ed->plan_grid()->table(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(count(here, "FlushCfg"), std::size_t(1));
        QCOMPARE(count(there, "FlushCfg"), std::size_t(0));

        const int other_rows = other->plan_grid()->row_count();
        QTest::keyClick(ed->plan_grid()->table(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(ed->plan_grid()->row_count(), 3);
        QCOMPARE(other->plan_grid()->row_count(), other_rows);
        ed->plan_grid()->table()->setCurrentCell(2, 0);
        click_toolbar(*ed, QStringLiteral("❌ 删除方案"));

        QTest::keyClick(ed->plan_grid()->table(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit* search = ed->search_bar()->line_edit();
        QVERIFY(search->hasFocus());
        QVERIFY(!other->search_bar()->line_edit()->hasFocus());

        // Both plans match "y" (the initial of 源): F3 goes down from the first, Shift+F3 back up.
        QTest::keyClicks(search, QStringLiteral("y"));
        ed->plan_grid()->table()->setCurrentCell(0, 0);
        search->setFocus();
        QTest::keyClick(search, Qt::Key_F3);
        QCOMPARE(ed->plan_grid()->table()->currentRow(), 1);
        QTest::keyClick(ed->plan_grid()->table(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(ed->plan_grid()->table()->currentRow(), 0);
        search->clear();
        QVERIFY(!ed->check_unsaved_edits());
    }
}

// Right after a click on a tab (the focus left where it was, or on the tab bar) the keys act on the editor
// the page shows; with the status tab shown they act on nothing, and never on another page.
void TestUnsavedEdits::shortcuts_follow_the_tab_shown() {
    QFETCH(int, kind);
    const Kind k = static_cast<Kind>(kind);
    WPlanEditor* ed = editor(k);
    QTabWidget* tabs = tabs_of(*ed);
    QVERIFY(tabs);
    QTabBar* bar = tabs->tabBar();
    const int config = tabs->indexOf(ed);
    const int status = config == 0 ? 1 : 0;
    QTreeWidget* tree = win_->nav_tree()->tree();
    win_->nav_tree()->set_active_node(info(k).page_tag);
    tabs->setCurrentIndex(status);
    win_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    tree->setFocus();
    s_.clear_journal();
    const auto keys = [](QWidget* focus) {
        QTest::keyClick(focus, Qt::Key_F5);
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    };
    const auto requests = [this] {
        QStringList out;
        for (Kind other : ALL_KINDS)
            out << QString::number(count(other, "GetCfg")) + QLatin1Char('/') +
                       QString::number(count(other, "FlushCfg"));
        return out;
    };
    const QStringList none = requests();

    // The status tab shown: nothing, with the focus in the tree or on the tab bar.
    keys(tree);
    bar->setFocus(Qt::TabFocusReason);
    keys(bar);
    QCOMPARE(requests(), none);

    // A click on the configuration tab (a page may fetch its configuration as the tab is shown): the focus
    // stays in the tree.
    tree->setFocus();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(config).center());
    QCOMPARE(tabs->currentIndex(), config);
    s_.clear_journal();
    keys(QApplication::focusWidget());
    QStringList want = none;
    const auto i = static_cast<int>(std::find(std::begin(ALL_KINDS), std::end(ALL_KINDS), k) - std::begin(ALL_KINDS));
    want[i] = QStringLiteral("1/1");
    QCOMPARE(requests(), want);
    // The focus on the tab bar.
    bar->setFocus(Qt::TabFocusReason);
    QVERIFY(bar->hasFocus());
    keys(bar);
    want[i] = QStringLiteral("2/2");
    QCOMPARE(requests(), want);
    tabs->setCurrentIndex(status);
}

void TestUnsavedEdits::tooltips_end_with_the_shortcut() {
    for (Kind k : ALL_KINDS) {
        WPlanEditor* ed = editor(k);
        const std::pair<const char*, const char*> actions[] = {
            {"💾 保存", " (Ctrl+S)"}, {"🔄 刷新", " (F5)"}, {"✝️ 新增方案", " (Ctrl+N)"}};
        for (const auto& [caption, key] : actions) {
            QAction* a = toolbar_action(*ed, QString::fromUtf8(caption));
            QVERIFY(a);
            QVERIFY2(a->toolTip().endsWith(QString::fromUtf8(key)), qPrintable(a->toolTip()));
            QVERIFY(a->toolTip().size() > 10); // the tooltip of its own is kept before the key
        }
        QVERIFY(ed->search_bar()->line_edit()->toolTip().endsWith(QStringLiteral(" (Ctrl+F)")));
        QVERIFY(ed->search_bar()->next_button()->toolTip().endsWith(QStringLiteral(" (F3)")));
        QVERIFY(ed->search_bar()->prior_button()->toolTip().endsWith(QStringLiteral(" (Shift+F3)")));
    }
    QAction* exit = win_->toolbar_action(QStringLiteral("exit"));
    QVERIFY(exit);
    QVERIFY(exit->toolTip().endsWith(QStringLiteral(" (Ctrl+Q)")));
}

QTEST_MAIN(TestUnsavedEdits)
#include "test_unsaved_edits.moc"
