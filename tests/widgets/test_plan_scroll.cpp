// Scrolling alone changes nothing: in each of the four configuration editors, with every document the
// editor tests use, scrolling through the whole table and back (rows giving their widgets back and being
// built again on the way) leaves no unsaved edit, and the document a save sends is the one it would have
// sent without scrolling, key by key and in key order.

#include "plan_editor_docs.h"

#include "buttonbot/bb_test_docs.h"
#include "clone/cc_test_docs.h"
#include "common/doc_compare.h"
#include "common/standin_fixture.h"
#include "crawler/cr_test_docs.h"
#include "replace/rt_test_docs.h"
#include "widgets/glb_vars.h"

#include <QAbstractItemView>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(Json)

namespace {

using namespace pet;

// Far from the clock of the machine, and none of them a midnight: a date that a save derives from the clock
// and a date rounded to its day tell apart.
constexpr std::int64_t LOADED_AT = 1750000000 + 12345;
constexpr std::int64_t SCROLLED_AT = LOADED_AT + 3 * 86400 + 3600;
constexpr std::int64_t SAVED_AT = LOADED_AT + 9 * 86400 + 7 * 3600;

// Enough rows that, in the small window below, the rows at either end are far from the view at the other.
constexpr int MIN_ROWS = 16;

// The document with its plans repeated, in order, until it holds at least MIN_ROWS of them.
Json with_many_rows(Json doc) {
    const Json plans = doc["rulers"];
    if (!plans.is_array() || plans.empty())
        return doc;
    Json rulers = Json::array();
    while (rulers.size() < static_cast<std::size_t>(MIN_ROWS))
        for (const Json& plan : plans)
            rulers.push_back(plan);
    doc["rulers"] = rulers;
    return doc;
}

// A document of `base`'s settings holding the named plans.
Json with_plans(Json base, const std::vector<std::pair<const char*, const char*>>& named) {
    base["rulers"] = Json::array();
    for (const auto& [name, text] : named)
        base["rulers"].push_back(J(text));
    return base;
}

// Which rows had cell widgets at each look, when the table keeps them per row: a row given back (the
// widgets gone) and built again (widgets again) is what the scrolling must go through for every row.
class RowTrace {
public:
    explicit RowTrace(QAbstractItemView* view) : table_(qobject_cast<QTableWidget*>(view)) {
        if (table_)
            rows_.resize(static_cast<std::size_t>(table_->rowCount()));
        look();
    }
    void look() {
        if (!table_)
            return;
        for (int r = 0; r < table_->rowCount(); ++r) {
            Row& row = rows_[static_cast<std::size_t>(r)];
            const bool built = table_->cellWidget(r, 0) != nullptr;
            if (row.built && !built)
                row.released = true;
            if (!row.built && built && row.released)
                row.rebuilt = true;
            row.built = built;
        }
    }
    // The first row that was not given back and built again; -1 when every row was, or when the table
    // keeps no widgets per row (nothing to go through then).
    int first_row_not_rebuilt() const {
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (!rows_[r].rebuilt)
                return static_cast<int>(r);
        return -1;
    }

private:
    struct Row {
        bool built = false;
        bool released = false;
        bool rebuilt = false;
    };
    QTableWidget* table_;
    std::vector<Row> rows_;
};

// Lets the table finish what it does while the program idles after a scroll step (looking often: there are
// many steps).
void settle(WPlanEditor& ed) {
    QDeadlineTimer deadline(20000);
    do
        QTest::qWait(1);
    while (ed.plan_grid()->building_ahead() && !deadline.hasExpired());
    QVERIFY(!ed.plan_grid()->building_ahead());
}

// Moves the scroll bar as a drag does, a page at a time: down to the bottom, up to the top and down again, so
// that the rows at either end are given back while the view is at the other end and built again after.
void scroll_through(WPlanEditor& ed, RowTrace& trace) {
    QAbstractItemView* view = ed.plan_grid()->table();
    QScrollBar* bar = view->verticalScrollBar();
    const auto go = [&](int value) {
        bar->setValue(value);
        settle(ed);
        trace.look();
    };
    const int step = std::max(1, bar->pageStep());
    for (int pass = 0; pass < 3; ++pass) {
        if (pass % 2 == 0) {
            for (int v = bar->minimum(); v < bar->maximum(); v += step)
                go(v);
            go(bar->maximum());
        } else {
            for (int v = bar->maximum(); v > bar->minimum(); v -= step)
                go(v);
            go(bar->minimum());
        }
    }
}

QString dumped(const Json& j) {
    return QString::fromStdString(j.dump());
}

} // namespace

class TestPlanScroll final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrolling_changes_nothing_data();
    void scrolling_changes_nothing();

private:
    StandinCase case_;
};

void TestPlanScroll::initTestCase() {
    QVERIFY(case_.enter());
}

void TestPlanScroll::cleanupTestCase() {
    case_.leave();
}

void TestPlanScroll::scrolling_changes_nothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Json>("doc");
    for (Kind k : ALL_KINDS) {
        QTest::addRow("%s, first document", info(k).name) << static_cast<int>(k) << info(k).doc_a;
        QTest::addRow("%s, second document", info(k).name) << static_cast<int>(k) << info(k).doc_b;
    }
    const auto row = [](Kind k, const char* name, const Json& doc) {
        QTest::addRow("%s, %s", info(k).name, name) << static_cast<int>(k) << doc;
    };
    row(Kind::Crawler, "rich document", J(crt::RICH));
    row(Kind::Crawler, "plans as written",
        crt::doc({crt::plan({1, 2}, {3}), crt::plan({4}, {5, 6}, false), crt::plan({-1009007199254740993}, {7})}));
    row(Kind::Replace, "plans of every shape", with_plans(info(Kind::Replace).doc_a, rtt::read_back_cases()));
    row(Kind::Clone, "full plans", J(cct::DOC));
    row(Kind::Clone, "plans of every shape", with_plans(J(cct::DOC), cct::read_back_cases()));
    row(Kind::ButtonBot, "plans of every shape", with_plans(info(Kind::ButtonBot).doc_a, bbt::read_back_cases()));
}

void TestPlanScroll::scrolling_changes_nothing() {
    QFETCH(int, kind);
    QFETCH(Json, doc);
    const EditorInfo& ed_info = info(static_cast<Kind>(kind));
    const Json stored = with_many_rows(doc);
    QVERIFY(ed_info.store(stored));
    std::unique_ptr<WPlanEditor> ed;
    {
        ClockPin pin(LOADED_AT);
        ed = ed_info.make();
    }
    QCOMPARE(ed->plan_grid()->row_count(), static_cast<int>(stored["rulers"].size()));
    // A small window; no row current and the focus outside the rows, so that every row may give its
    // widgets back.
    ed->resize(1000, 420);
    ed->show();
    QVERIFY(QTest::qWaitForWindowExposed(ed.get()));
    ed->search_bar()->line_edit()->setFocus();
    ed->plan_grid()->table()->setCurrentIndex(QModelIndex());
    settle(*ed);
    QVERIFY(!ed->check_unsaved_edits());
    std::optional<Json> unscrolled;
    {
        ClockPin pin(SAVED_AT);
        unscrolled = ed->document_to_save();
    }
    QVERIFY(unscrolled);

    {
        ClockPin pin(SCROLLED_AT);
        RowTrace trace(ed->plan_grid()->table());
        scroll_through(*ed, trace);
        QCOMPARE(trace.first_row_not_rebuilt(), -1);
    }

    QVERIFY(!ed->has_unsaved_edits());
    QVERIFY(!ed->check_unsaved_edits());
    std::optional<Json> scrolled;
    {
        ClockPin pin(SAVED_AT);
        scrolled = ed->document_to_save();
    }
    QVERIFY(scrolled);
    QCOMPARE(tu::first_difference(*scrolled, *unscrolled), QString());
    QCOMPARE(dumped(*scrolled), dumped(*unscrolled));
}

QTEST_MAIN(TestPlanScroll)
#include "test_plan_scroll.moc"
