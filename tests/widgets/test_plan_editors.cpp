// What the four configuration editors share, tried on each of them as the user meets it: a reload pushed while
// a dialog opened from a cell is open, Escape on the page, and the plan toolbar's captions reaching their
// handlers.

#include "plan_editor_docs.h"

#include "buttonbot/wbb_config.h"
#include "clone/wcc_config.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "crawler/w_ruler.h"
#include "link/http_req_btn_bot.h"
#include "link/http_req_cc.h"
#include "link/http_req_cr.h"
#include "link/http_req_replace.h"
#include "link/ws_wrapper.h"
#include "replace/wrt_config.h"
#include "shell/main_window.h"
#include "shell/ui_language.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <functional>
#include <memory>

namespace {

using namespace pet;

// Opens the dialog of a cell the way the user does: the cell's action or push button with this caption
// (check boxes do not count), after making the first entry of the cell's list current when asked.
void open_from_cell(QWidget* cell, const QString& caption, bool pick_first_entry) {
    if (pick_first_entry) {
        for (QListWidget* list : cell->findChildren<QListWidget*>()) {
            if (list->count() > 0)
                list->setCurrentRow(0);
        }
    }
    for (QAction* a : cell->findChildren<QAction*>()) {
        if (a->text() == caption) {
            a->trigger();
            return;
        }
    }
    for (QAbstractButton* b : cell->findChildren<QAbstractButton*>()) {
        if (b->text() == caption && (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b))) {
            b->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no opener ") + caption));
}

// One kind of dialog a cell opens.
struct CellDialog {
    const char* name;
    Kind kind;
    int column;
    const char* caption;
    bool pick_first_entry;
    // Makes "确定" give a result (an edit of the row) where the dialog needs input for that.
    std::function<void(QWidget* dialog)> fill;
};

void type_keyword(QWidget* dlg) {
    dlg->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("新关键字"));
}

void type_rule(QWidget* dlg) {
    for (QPlainTextEdit* e : dlg->findChildren<QPlainTextEdit*>())
        e->setPlainText(QStringLiteral("规则"));
}

void type_button(QWidget* dlg) {
    const auto edits = dlg->findChildren<QLineEdit*>();
    for (QLineEdit* e : edits)
        e->setText(QStringLiteral("https://new"));
}

const std::vector<CellDialog>& cell_dialogs() {
    static const std::vector<CellDialog> all = {
        {"crawler exclude keywords", Kind::Crawler, 0, "设置排除关键字", false, type_keyword},
        {"crawler include keywords", Kind::Crawler, 0, "设置包含关键字", false, type_keyword},
        {"crawler source picker", Kind::Crawler, 1, "✝️", false, {}},
        // "确定" writes the window's start and end into the pack as the dialog reads them: an edit as it is.
        {"crawler history window", Kind::Crawler, 1, "🗓", true, [](QWidget*) {}},
        {"crawler rule editor", Kind::Crawler, 2, "✝️", false, type_rule},
        {"crawler rule edit", Kind::Crawler, 2, "⚙️", true, type_rule},
        {"crawler destination picker", Kind::Crawler, 3, "✝️", false, {}},
        {"replace source picker", Kind::Replace, 1, "✝️", false, {}},
        {"replace rule editor", Kind::Replace, 3, "✝️", false, type_rule},
        {"clone exclude keywords", Kind::Clone, 0, "设置排除关键字", false, type_keyword},
        {"clone source picker", Kind::Clone, 1, "✝️", false, {}},
        {"clone sender dialog", Kind::Clone, 2, "选择发送者", false, {}},
        {"clone rule editor", Kind::Clone, 3, "✝️", false, type_rule},
        {"clone destination picker", Kind::Clone, 4, "✝️", false, {}},
        {"clone topic dialog", Kind::Clone, 4, "👫️", true,
         [](QWidget* dlg) { dlg->findChildren<QLineEdit*>().back()->setText(QStringLiteral("备注")); }},
        {"button bot source picker", Kind::ButtonBot, 1, "✝️", false, {}},
        {"button bot button dialog", Kind::ButtonBot, 2, "✝️", false, type_button},
        {"button bot button edit", Kind::ButtonBot, 2, "⚙️", true, type_button},
        {"button bot destination picker", Kind::ButtonBot, 3, "✝️", false, {}},
    };
    return all;
}

bool all_active(const Json& doc, bool on) {
    for (const auto& plan : js::get_array(doc, "rulers"))
        if (js::get_bool(plan, "is_start", !on) != on)
            return false;
    return true;
}

} // namespace

class TestPlanEditors final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void reload_under_a_cell_dialog_waits_for_it_data();
    void reload_under_a_cell_dialog_waits_for_it();
    void rebuilds_wait_while_a_dialog_runs_data();
    void rebuilds_wait_while_a_dialog_runs();
    void escape_leaves_the_page_data() { add_kind_rows(); }
    void escape_leaves_the_page();
    void enter_in_search_finds_next_data() { add_kind_rows(); }
    void enter_in_search_finds_next();
    void toolbar_captions_reach_their_handlers_data();
    void toolbar_captions_reach_their_handlers();
    void discard_question_follows_the_language();
    void rulers_not_an_array_leave_the_table_data();
    void rulers_not_an_array_leave_the_table();
    void rows_near_the_view_are_built_while_idle_data() { add_kind_rows(); }
    void rows_near_the_view_are_built_while_idle();
    void long_texts_are_kept_whole_data();
    void long_texts_are_kept_whole();
    void backup_list_answers_data();
    void backup_list_answers();

private:
    // The document an editor made now would save for what the service holds.
    Json fresh_document(Kind kind) const;

    StandinCase case_;
    Standin& s_ = case_.standin();
    std::unique_ptr<MainWindow> win_;
};

void TestPlanEditors::initTestCase() {
    QVERIFY(case_.enter());
    for (Kind k : ALL_KINDS)
        QVERIFY(info(k).store(info(k).doc_a));
    auto* worker = new WSWrapper();
    worker->set_url(s_.ws_url());
    win_ = std::make_unique<MainWindow>(worker);
    win_->start_push_thread();
    QTRY_VERIFY_WITH_TIMEOUT(s_.clients() >= 1, 10000);
}

void TestPlanEditors::cleanupTestCase() {
    if (win_)
        win_->stop_worker();
    win_.reset();
    case_.leave();
}

Json TestPlanEditors::fresh_document(Kind kind) const {
    const std::unique_ptr<WPlanEditor> ed = info(kind).make();
    const std::optional<Json> doc = ed->document_to_save();
    return doc ? *doc : Json();
}

void TestPlanEditors::reload_under_a_cell_dialog_waits_for_it_data() {
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("button");
    const auto& all = cell_dialogs();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        for (const char* button : {"确定", "取消"}) {
            QTest::addRow("%s, %s", all[static_cast<size_t>(i)].name, button) << i << QString::fromUtf8(button);
        }
    }
}

// The pushed reload arrives while the dialog is open: the cell stays, the table stays, and the reload runs
// once the dialog has closed. A result the dialog gave its cell is an unsaved edit, so the reload then waits
// behind the reload bar; "重新加载" drops it with the rest of the replaced table. A save then sends exactly
// the reloaded document.
void TestPlanEditors::reload_under_a_cell_dialog_waits_for_it() {
    QFETCH(int, dialog);
    QFETCH(QString, button);
    const CellDialog& cd = cell_dialogs()[static_cast<size_t>(dialog)];
    const EditorInfo& ed_info = info(cd.kind);
    QVERIFY(ed_info.store(ed_info.doc_a));
    WPlanEditor* ed = ed_info.find(*win_);
    QVERIFY(ed);
    ed->load_from_bo();
    QCOMPARE(ed->plan_grid()->row_count(), 1);
    QPointer<QWidget> cell = ed->plan_grid()->cell(0, cd.column);
    QVERIFY(cell);

    bool seen = false;
    tu::when_modal([&](QWidget* dlg) {
        seen = true;
        QVERIFY(ed_info.store(ed_info.doc_b));
        QVERIFY(s_.push_message(ed_info.push_bus, Json{{"DoUiReloadCfg", 1}}) >= 1);
        QTRY_VERIFY(ed->reload_waiting());
        QTest::qWait(20);
        QVERIFY(cell);
        QCOMPARE(ed->plan_grid()->row_count(), 1);
        QCOMPARE(ed->plan_grid()->cell(0, cd.column), cell.data());
        if (button == QStringLiteral("确定") && cd.fill)
            cd.fill(dlg);
        QVERIFY(tu::click(dlg, button));
    });
    open_from_cell(cell, QString::fromUtf8(cd.caption), cd.pick_first_entry);
    QVERIFY(seen);
    QTRY_VERIFY(!ed->reload_waiting());
    const bool edited = button == QStringLiteral("确定") && cd.fill;
    QCOMPARE(ed->has_unsaved_edits(), edited);
    QCOMPARE(!ed->reload_bar()->isHidden(), edited);
    if (edited) {
        QCOMPARE(ed->plan_grid()->row_count(), 1);
        QVERIFY(tu::click(ed->reload_bar(), QStringLiteral("重新加载")));
    }
    QCOMPARE(ed->plan_grid()->row_count(), 2);
    QVERIFY(!ed->has_unsaved_edits());

    const Json expected = fresh_document(cd.kind);
    QVERIFY(expected.is_object());
    const std::size_t before = s_.payloads(ed_info.req_bus, "FlushCfg").size();
    click_toolbar(*ed, QStringLiteral("💾 保存"));
    const Json sent = s_.payloads(ed_info.req_bus, "FlushCfg");
    QCOMPARE(sent.size(), before + 1);
    QCOMPARE(QString::fromStdString(sent.back().dump()), QString::fromStdString(expected.dump()));
}

void TestPlanEditors::rebuilds_wait_while_a_dialog_runs_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    for (Kind k : ALL_KINDS) {
        const int n = static_cast<int>(k);
        QTest::addRow("%d activate all", n) << n << QStringLiteral("✅ 激活所有方案");
        QTest::addRow("%d delete", n) << n << QStringLiteral("❌ 删除方案");
        QTest::addRow("%d reload", n) << n << QStringLiteral("🔄 刷新");
    }
}

// Whatever rebuilds the rows while a cell's dialog runs (here started from the toolbar's action, which a
// shortcut or a script could reach) waits for the dialog and then runs.
void TestPlanEditors::rebuilds_wait_while_a_dialog_runs() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    const EditorInfo& ed_info = info(static_cast<Kind>(kind));
    QVERIFY(ed_info.store(ed_info.doc_b));
    const std::unique_ptr<WPlanEditor> ed = ed_info.make();
    QCOMPARE(ed->plan_grid()->row_count(), 2);
    ed->plan_grid()->table()->setCurrentCell(0, 0);
    QPointer<QWidget> cell = ed->plan_grid()->cell(0, 0);
    QVERIFY(ed_info.store(ed_info.doc_a));
    bool held = false;
    tu::when_modal([&](QWidget* dlg) {
        toolbar_action(*ed, caption)->trigger();
        QTest::qWait(20);
        held = cell && ed->plan_grid()->row_count() == 2 && ed->plan_grid()->gate()->waiting();
        tu::close_active_modal();
        Q_UNUSED(dlg);
    });
    // Any modal dialog holds the rows back, as a cell's does.
    QDialog other;
    other.setModal(true);
    other.exec();
    QVERIFY(held);
    QTRY_VERIFY(!ed->plan_grid()->gate()->waiting());
    const Json doc = *ed->document_to_save();
    if (caption == QStringLiteral("✅ 激活所有方案")) {
        QCOMPARE(ed->plan_grid()->row_count(), 2);
        QVERIFY(all_active(doc, true));
    } else if (caption == QStringLiteral("❌ 删除方案")) {
        QCOMPARE(ed->plan_grid()->row_count(), 1);
    } else {
        QCOMPARE(ed->plan_grid()->row_count(), 1);
        QCOMPARE(QString::fromStdString(doc.dump()),
                 QString::fromStdString(fresh_document(static_cast<Kind>(kind)).dump()));
    }
}

// A page never closes itself: Escape in the search field (or anywhere on it) leaves it shown.
void TestPlanEditors::escape_leaves_the_page() {
    QFETCH(int, kind);
    QTabWidget tabs;
    std::unique_ptr<WPlanEditor> owned = info(static_cast<Kind>(kind)).make();
    WPlanEditor* ed = owned.release();
    tabs.addTab(new QWidget(&tabs), QStringLiteral("状态"));
    tabs.addTab(ed, ed->caption());
    tabs.setCurrentWidget(ed);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QLineEdit* search = ed->search_bar()->line_edit();
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Escape);
    QTest::keyClick(ed, Qt::Key_Escape);
    QVERIFY(ed->isVisible());
    QCOMPARE(tabs.currentWidget(), ed);
    QCOMPARE(ed->result(), 0);
}

// Enter in "模糊搜索" finds the next match as "下一个" (and F3) do, Shift+Enter the prior one; the field keeps
// the focus, so that Enter again goes on.
void TestPlanEditors::enter_in_search_finds_next() {
    QFETCH(int, kind);
    std::unique_ptr<WPlanEditor> ed = info(static_cast<Kind>(kind)).make();
    ed->data2ctl(info(static_cast<Kind>(kind)).doc_b); // two plans, sources "源b" and "源c"
    ed->resize(1200, 600);
    ed->show();
    QVERIFY(QTest::qWaitForWindowExposed(ed.get()));
    QLineEdit* search = ed->search_bar()->line_edit();
    search->setFocus();
    search->setText(QStringLiteral("源")); // what an input method commits
    QCOMPARE(ed->plan_grid()->current_row(), std::optional<int>(0));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(ed->plan_grid()->current_row(), std::optional<int>(1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search));
    QTest::keyClick(search, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(ed->plan_grid()->current_row(), std::optional<int>(0));
    QTest::keyClick(search, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(ed->plan_grid()->current_row(), std::optional<int>(1));
    // As with "下一个", there is no wrap-around.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(ed->plan_grid()->current_row(), std::optional<int>(1));
    QVERIFY(ed->isVisible());
}

void TestPlanEditors::toolbar_captions_reach_their_handlers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    const char* captions[] = {
        "✝️ 新增方案", "❌ 删除方案", "✅ 激活所有方案", "🚫 停用所有方案", "🔄 刷新", "💾 保存", "📚 恢复配置"};
    for (Kind k : ALL_KINDS)
        for (const char* c : captions)
            QTest::addRow("%d %s", static_cast<int>(k), c) << static_cast<int>(k) << QString::fromUtf8(c);
}

// Each caption of the toolbar, clicked on the toolbar itself, does its own action and no other.
void TestPlanEditors::toolbar_captions_reach_their_handlers() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    const EditorInfo& ed_info = info(static_cast<Kind>(kind));
    QVERIFY(ed_info.store(ed_info.doc_b));
    const std::unique_ptr<WPlanEditor> ed = ed_info.make();
    WPlanGrid* grid = ed->plan_grid();
    QCOMPARE(grid->row_count(), 2);
    // The second plan is active, the first is not; the first row is current.
    grid->table()->setCurrentCell(0, 0);
    s_.clear_journal();
    const auto count = [&](const char* command) { return s_.payloads(ed_info.req_bus, command).size(); };

    if (caption == QStringLiteral("✝️ 新增方案")) {
        click_toolbar(*ed, caption);
        QCOMPARE(grid->row_count(), 3);
    } else if (caption == QStringLiteral("❌ 删除方案")) {
        const Json second = grid->get_row_data(1);
        click_toolbar(*ed, caption);
        QCOMPARE(grid->row_count(), 1);
        QCOMPARE(grid->get_row_data(0).dump(), second.dump());
    } else if (caption == QStringLiteral("✅ 激活所有方案") || caption == QStringLiteral("🚫 停用所有方案")) {
        const bool on = caption == QStringLiteral("✅ 激活所有方案");
        click_toolbar(*ed, caption);
        QCOMPARE(grid->row_count(), 2);
        QVERIFY(all_active(*ed->document_to_save(), on));
        QCOMPARE(grid->table()->currentRow(), 0);
    } else if (caption == QStringLiteral("🔄 刷新")) {
        grid->add_row(Json::object());
        // The added row is an unsaved edit: dropping it is agreed to first.
        QString asked;
        tu::when_modal([&asked](QWidget* box) {
            asked = tu::message_text(box);
            QVERIFY(tu::click(box, QStringLiteral("是")));
        });
        click_toolbar(*ed, caption);
        QCOMPARE(asked, QStringLiteral("放弃未保存的修改？"));
        QCOMPARE(grid->row_count(), 2);
        QCOMPARE(count("GetCfg"), std::size_t(1));
    } else if (caption == QStringLiteral("💾 保存")) {
        click_toolbar(*ed, caption);
        QCOMPARE(count("FlushCfg"), std::size_t(1));
    } else if (caption == QStringLiteral("📚 恢复配置")) {
        tu::when_modal([](QWidget* dlg) { QVERIFY(tu::click(dlg, QStringLiteral("取消"))); });
        click_toolbar(*ed, caption);
        QCOMPARE(count("GetBackupFiles"), std::size_t(1));
        QCOMPARE(count("RestoreCfg"), std::size_t(0));
    }
    // No caption reaches another's handler.
    if (caption != QStringLiteral("💾 保存"))
        QCOMPARE(count("FlushCfg"), std::size_t(0));
    if (caption != QStringLiteral("🔄 刷新"))
        QCOMPARE(count("GetCfg"), std::size_t(0));
    if (caption != QStringLiteral("📚 恢复配置"))
        QCOMPARE(count("GetBackupFiles"), std::size_t(0));
}

// The language is chosen after the program's statics are made: the question is asked in the one shown.
void TestPlanEditors::discard_question_follows_the_language() {
    const EditorInfo& ed_info = info(Kind::Crawler);
    QVERIFY(ed_info.store(ed_info.doc_b));
    const std::unique_ptr<WPlanEditor> ed = ed_info.make();
    ed->plan_grid()->add_row(Json::object());
    QTranslator english;
    QVERIFY(english.load(ui_lang::english_catalogue()));
    QVERIFY(QCoreApplication::installTranslator(&english));
    QString asked;
    tu::when_modal([&asked](QWidget* box) {
        asked = tu::message_text(box);
        qobject_cast<QDialog*>(box)->reject();
    });
    ed->reload_asking();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(asked, QStringLiteral("Discard the unsaved changes?"));
    QCOMPARE(ed->plan_grid()->row_count(), 3);
}

void TestPlanEditors::rulers_not_an_array_leave_the_table_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rulers");
    for (Kind k : {Kind::Crawler, Kind::Replace, Kind::ButtonBot})
        for (const char* v : {"null", "\"x\"", "5", "{}", "true"})
            QTest::addRow("%d %s", static_cast<int>(k), v) << static_cast<int>(k) << QString::fromUtf8(v);
}

void TestPlanEditors::rulers_not_an_array_leave_the_table() {
    QFETCH(int, kind);
    QFETCH(QString, rulers);
    const EditorInfo& ed_info = info(static_cast<Kind>(kind));
    QVERIFY(ed_info.store(ed_info.doc_b));
    const std::unique_ptr<WPlanEditor> ed = ed_info.make();
    QCOMPARE(ed->plan_grid()->row_count(), 2);
    const Json before = (*ed->document_to_save())["rulers"];
    Json doc = ed_info.doc_a;
    doc["rulers"] = Json::parse(rulers.toStdString());
    ed->data2ctl(doc);
    QCOMPARE(ed->plan_grid()->row_count(), 2);
    QCOMPARE(QString::fromStdString((*ed->document_to_save())["rulers"].dump()), QString::fromStdString(before.dump()));
}

// Loaded rows near the view are built while the program idles once the table is shown, never while it is
// hidden; rows the view has left far behind give their widgets back, except the current row, the row holding
// the focus and every row while a dialog runs. The rows read back exactly as before, each in its place.
void TestPlanEditors::rows_near_the_view_are_built_while_idle() {
    QFETCH(int, kind);
    constexpr int rows = 40;
    Json doc = info(static_cast<Kind>(kind)).doc_a;
    const Json first = doc["rulers"][0];
    doc["rulers"] = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json plan = first;
        plan["is_start"] = i % 3 == 0;
        doc["rulers"].push_back(plan);
    }
    const std::unique_ptr<WPlanEditor> ed = info(static_cast<Kind>(kind)).make();
    WPlanGrid* grid = ed->plan_grid();
    QTableWidget* table = grid->table();
    ed->data2ctl(doc);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(grid->pending_rows(), rows);
    const Json unbuilt = grid->get_data();
    QCOMPARE(static_cast<int>(unbuilt.size()), rows);
    const auto reads_as_loaded = [&] {
        const Json now = grid->get_data();
        QCOMPARE(QString::fromStdString(now.dump()), QString::fromStdString(unbuilt.dump()));
        for (int i = 0; i < rows; ++i)
            QCOMPARE(now[static_cast<std::size_t>(i)]["is_start"].get<bool>(), i % 3 == 0);
    };

    ed->resize(1200, 800);
    ed->show();
    QVERIFY(QTest::qWaitForWindowActive(ed.get()));
    QTRY_VERIFY(!grid->building_ahead());
    // The view and the two views below it are built, the rows beyond are not.
    const int in_view = table->rowAt(table->viewport()->height() - 1) + 1;
    QVERIFY(in_view > 0 && 4 * in_view < rows);
    for (int r = 0; r < 3 * in_view; ++r)
        QVERIFY(table->cellWidget(r, 0));
    QVERIFY(!table->cellWidget(rows - 1, 0));
    reads_as_loaded();

    // The focus in row 1, row 0 current; then the view moves to the bottom.
    QWidget* focused = nullptr;
    for (QWidget* w : grid->cell(1, 1)->findChildren<QWidget*>()) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            focused = w;
            break;
        }
    }
    QVERIFY(focused);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    table->setCurrentCell(0, 0);
    table->scrollToBottom();
    QTRY_VERIFY(table->cellWidget(rows - 1, 0) && !grid->building_ahead());
    QVERIFY(!table->cellWidget(2, 0));
    QVERIFY(table->cellWidget(0, 0));
    QCOMPARE(table->cellWidget(1, 1), grid->cell(1, 1));
    QCOMPARE(QApplication::focusWidget(), focused);
    reads_as_loaded();

    // While a dialog runs no row gives its widgets back.
    const int far_row = rows - 1;
    bool kept = false;
    tu::when_modal([&](QWidget* dlg) {
        kept = !grid->release_row(far_row);
        dlg->close();
    });
    QDialog dlg(ed.get());
    dlg.setModal(true);
    dlg.exec();
    QVERIFY(kept);
    QVERIFY(grid->release_row(far_row));

    // Back at the top, the rows there are built again from what they kept.
    table->scrollToTop();
    QTRY_VERIFY(table->cellWidget(2, 0) && !grid->building_ahead());
    QVERIFY(!table->cellWidget(rows - 1, 0));
    reads_as_loaded();
}

void TestPlanEditors::long_texts_are_kept_whole_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("build_first");
    QTest::newRow("clone, row never shown") << static_cast<int>(Kind::Clone) << false;
    QTest::newRow("clone, row built") << static_cast<int>(Kind::Clone) << true;
    QTest::newRow("replace") << static_cast<int>(Kind::Replace) << true;
}

// A loaded text longer than a line edit holds by default is saved whole, whether its row was shown or not.
void TestPlanEditors::long_texts_are_kept_whole() {
    QFETCH(int, kind);
    QFETCH(bool, build_first);
    const std::string long_text = "长" + std::string(40000 - 3, 'x');
    const std::string long_url = "https://t.me/c/1/" + std::string(40000 - 17, '9');
    QCOMPARE(QString::fromStdString(long_text).size(), 40000 - 3 + 1);
    Json doc = info(static_cast<Kind>(kind)).doc_a;
    Json& plan = doc["rulers"][0];
    plan["start"] = Json{{"tp", "url"}, {"url", long_url}};
    if (static_cast<Kind>(kind) == Kind::Clone) {
        plan["craw_topic_or_discuss"] = true;
        plan["from_chat"] = Json{{"cid", -1001},    {"title", "群"}, {"is_channel", false},
                                 {"url", long_url}, {"tid", 7},      {"remark", long_text}};
    }
    const std::unique_ptr<WPlanEditor> ed = info(static_cast<Kind>(kind)).make();
    ed->data2ctl(doc);
    if (build_first)
        QVERIFY(ed->plan_grid()->cell(0, 1));
    QCOMPARE(ed->plan_grid()->pending_rows(), build_first ? 0 : 1);
    const Json saved = ed->plan_grid()->get_row_data(0);
    QCOMPARE(saved["start"]["url"].get<std::string>().size(), long_url.size());
    QCOMPARE(saved["start"]["url"].get<std::string>(), long_url);
    if (static_cast<Kind>(kind) == Kind::Clone) {
        QCOMPARE(saved["from_chat"]["url"].get<std::string>(), long_url);
        QCOMPARE(saved["from_chat"]["remark"].get<std::string>(), long_text);
    }
}

void TestPlanEditors::backup_list_answers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shown"); // "提示": the failure box; "picker": the backup picker; empty: nothing
    for (Kind k : ALL_KINDS) {
        const int n = static_cast<int>(k);
        QTest::addRow("%d not JSON", n) << n << QStringLiteral("oops") << QStringLiteral("提示");
        QTest::addRow("%d a text", n) << n << QStringLiteral("\"磁盘已满\"") << QStringLiteral("提示");
        QTest::addRow("%d null", n) << n << QStringLiteral("null") << QStringLiteral("picker");
        QTest::addRow("%d an object", n) << n << QStringLiteral("{}") << QString();
    }
}

// Every editor treats a backup list that is not one alike: a failure is reported, nothing is no backups.
void TestPlanEditors::backup_list_answers() {
    QFETCH(int, kind);
    QFETCH(QString, body);
    QFETCH(QString, shown);
    const EditorInfo& ed_info = info(static_cast<Kind>(kind));
    QVERIFY(ed_info.store(ed_info.doc_b));
    const std::unique_ptr<WPlanEditor> ed = ed_info.make();
    s_.clear_journal();
    s_.next_answer(Json{{"body", js::ss(body)}, {"count", 1}});
    QString title;
    QString text;
    bool picker = false;
    tu::when_modal(
        [&](QWidget* w) {
            title = w->windowTitle();
            text = tu::message_text(w);
            picker = w->findChild<QTableWidget*>() != nullptr;
            tu::close_active_modal();
        },
        shown.isEmpty() ? 300 : 5000);
    click_toolbar(*ed, QStringLiteral("📚 恢复配置"));
    if (shown.isEmpty()) {
        QTest::qWait(400);
        QVERIFY(title.isEmpty());
    } else if (shown == QStringLiteral("picker")) {
        QTRY_VERIFY(picker);
    } else {
        QTRY_COMPARE(title, shown);
        QVERIFY2(text.startsWith(QStringLiteral("  获取配置出错：")), qPrintable(text));
    }
    QCOMPARE(s_.payloads(ed_info.req_bus, "RestoreCfg").size(), std::size_t(0));
    QCOMPARE(ed->plan_grid()->row_count(), 2);
}

QTEST_MAIN(TestPlanEditors)
#include "test_plan_editors.moc"
