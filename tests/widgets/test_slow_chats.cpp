// The send-rate dialog: de-duplication, titles, minutes, reset, search, and its own copy of the entries.

#include "common/test_util.h"
#include "widgets/plan_kit.h"
#include "widgets/slow_chats.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(SlowChatShape)

#define JCOMPARE(actual, expected)                                                                                     \
    QCOMPARE(QString::fromStdString(Json(actual).dump()), QString::fromStdString(Json(expected).dump()))

namespace {

Json cr(ChatId cid, const char* title, std::optional<std::int64_t> minutes) {
    Json e = {{"cid", cid}, {"title", title}};
    if (minutes)
        e["offset_minutes"] = *minutes;
    return e;
}

Json cc(ChatId cid, std::int64_t tid, const char* title, std::int64_t minutes, const char* remark = "") {
    const Json dest = {{"cid", cid}, {"title", title}, {"is_channel", true},
                       {"url", ""},  {"tid", tid},     {"remark", remark}};
    return Json::array({dest, minutes});
}

QStringList row_titles(const QTableWidget* t) {
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << qobject_cast<QLabel*>(t->cellWidget(r, 0))->text();
    return out;
}

QList<int> row_minutes(const QTableWidget* t) {
    QList<int> out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << qobject_cast<SpinX*>(t->cellWidget(r, 1))->minutes();
    return out;
}

// Runs the dialog of `shape` on `entries`, lets `act` work on it and returns what the module function gave.
std::optional<Json> run_dialog(SlowChatShape shape, const Json& entries, std::function<void(DlgSlowChatBase*)> act) {
    tu::when_modal([act](QWidget* w) {
        auto* dlg = qobject_cast<DlgSlowChatBase*>(w);
        if (!dlg) {
            tu::close_active_modal();
            return;
        }
        act(dlg);
        if (dlg->isVisible())
            dlg->reject();
    });
    return shape == SlowChatShape::Crawler ? dlg_slow_chats(entries) : dlg_cc_slow_chats(entries);
}

} // namespace

class TestSlowChats final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dedup_crawler();
    void dedup_clone();
    void titles_data();
    void titles();
    void minutes_data();
    void minutes();
    void with_minutes_keeps_the_rest();
    void dialog_returns_deduplicated_entries();
    void dialog_clamps_and_edits();
    void reset_all_then_cancel_leaves_callers_entries();
    void reset_all_then_ok();
    void non_array_opens_empty();
    void search_data();
    void search();
    void search_without_text_does_nothing();
    void enter_in_search_finds_next();
    void layout_per_variant();
};

void TestSlowChats::dedup_crawler() {
    const Json in = Json::array({cr(1, "one", 3), cr(2, "two", 4), cr(2, "two new", 9), 5});
    JCOMPARE(dedup_slow_chats_crawler(in), Json::array({cr(1, "one", 3), cr(2, "two new", 9)}));
    // An absent cid counts as 0.
    JCOMPARE(dedup_slow_chats_crawler(Json::array({Json{{"title", "x"}}, cr(0, "zero", 1), cr(3, "c", 2)})),
             Json::array({cr(0, "zero", 1), cr(3, "c", 2)}));
    JCOMPARE(dedup_slow_chats_crawler(Json::object()), Json::array());
    // A cid that is not a whole number merges with nothing: each such entry keeps its own row, and the
    // others merge as before.
    const Json odd = Json::array({Json{{"cid", "1"}, {"title", "a"}}, Json{{"cid", "1"}, {"title", "b"}},
                                  Json{{"cid", 1.5}, {"title", "c"}}, cr(1, "d", 2), Json{{"cid", true}},
                                  Json{{"title", "no id"}}, cr(0, "zero", 3), cr(1, "d2", 4)});
    JCOMPARE(dedup_slow_chats_crawler(odd),
             Json::array({Json{{"cid", "1"}, {"title", "a"}}, Json{{"cid", "1"}, {"title", "b"}},
                          Json{{"cid", 1.5}, {"title", "c"}}, cr(1, "d2", 4), Json{{"cid", true}}, cr(0, "zero", 3)}));
}

void TestSlowChats::dedup_clone() {
    const Json in = Json::array({cc(1, 0, "a", 1), cc(1, 7, "a topic", 2), cc(2, 0, "b", 3), cc(1, 0, "a again", 4)});
    JCOMPARE(dedup_slow_chats_clone(in),
             Json::array({cc(1, 0, "a again", 4), cc(1, 7, "a topic", 2), cc(2, 0, "b", 3)}));
    // Cids alone do not merge clone entries, and crawler identity ignores a tid.
    JCOMPARE(dedup_slow_chats(SlowChatShape::Crawler,
                              Json::array({Json{{"cid", 1}, {"tid", 1}}, Json{{"cid", 1}, {"tid", 2}}})),
             Json::array({Json{{"cid", 1}, {"tid", 2}}}));
    // Nor do clone entries whose cid or tid is not a whole number.
    const Json odd = Json::array({Json::array({Json{{"cid", "x"}}, 1}), Json::array({Json{{"cid", "x"}}, 2}),
                                  Json::array({Json{{"cid", 3}, {"tid", "7"}}, 3}), cc(3, 7, "t", 4),
                                  Json::array({Json{{"cid", 3}, {"tid", 7.0}}, 5})});
    JCOMPARE(dedup_slow_chats_clone(odd), odd);
}

void TestSlowChats::titles_data() {
    QTest::addColumn<SlowChatShape>("shape");
    QTest::addColumn<Json>("entry");
    QTest::addColumn<QString>("title");
    QTest::newRow("crawler") << SlowChatShape::Crawler << cr(-1001234567890123LL, "频道", 2)
                             << QStringLiteral("频道 (-1001234567890123)");
    QTest::newRow("crawler empty") << SlowChatShape::Crawler << Json::object() << QStringLiteral(" (0)");
    QTest::newRow("crawler cid as text") << SlowChatShape::Crawler << Json{{"cid", "12"}, {"title", "t"}}
                                         << QStringLiteral("t (12)");
    QTest::newRow("title holding a placeholder")
        << SlowChatShape::Clone << Json::array({Json{{"cid", 5}, {"title", "%1%2"}, {"remark", "%3"}}, 1})
        << QStringLiteral("%1%2 (5 ->%3(0))");
    QTest::newRow("clone topic") << SlowChatShape::Clone << cc(-100, 12, "群", 3, "话题")
                                 << QStringLiteral("群 (-100 ->话题(12))");
    QTest::newRow("clone no topic") << SlowChatShape::Clone << Json::array({Json{{"cid", 5}, {"title", "t"}}, 1})
                                    << QStringLiteral("t (5 ->(0))");
}

void TestSlowChats::titles() {
    QFETCH(SlowChatShape, shape);
    QFETCH(Json, entry);
    QFETCH(QString, title);
    QCOMPARE(slow_chat_title(shape, entry), title);
}

void TestSlowChats::minutes_data() {
    QTest::addColumn<SlowChatShape>("shape");
    QTest::addColumn<Json>("entry");
    QTest::addColumn<int>("minutes");
    QTest::newRow("crawler") << SlowChatShape::Crawler << cr(1, "a", 30) << 30;
    QTest::newRow("crawler absent is 1") << SlowChatShape::Crawler << cr(1, "a", std::nullopt) << 1;
    QTest::newRow("crawler zero") << SlowChatShape::Crawler << cr(1, "a", 0) << 0;
    QTest::newRow("crawler negative") << SlowChatShape::Crawler << cr(1, "a", -5) << 0;
    QTest::newRow("crawler above a year") << SlowChatShape::Crawler << cr(1, "a", 525601) << 525600;
    QTest::newRow("crawler beyond 32 bits") << SlowChatShape::Crawler << cr(1, "a", 1LL << 40) << 525600;
    QTest::newRow("clone") << SlowChatShape::Clone << cc(1, 0, "a", 525600) << 525600;
    QTest::newRow("clone negative") << SlowChatShape::Clone << cc(1, 0, "a", -1) << 0;
}

void TestSlowChats::minutes() {
    QFETCH(SlowChatShape, shape);
    QFETCH(Json, entry);
    QFETCH(int, minutes);
    QCOMPARE(slow_chat_minutes(shape, entry), minutes);
    // The spin box shows, and returns, the same clamped value.
    SpinX spin(shape);
    spin.data2ctl(entry);
    QCOMPARE(spin.minutes(), minutes);
    QCOMPARE(slow_chat_minutes(shape, spin.get_data()), minutes);
}

void TestSlowChats::with_minutes_keeps_the_rest() {
    Json e = cr(1, "a", 3);
    e["extra"] = Json::array({1, 2});
    Json want = e;
    want["offset_minutes"] = 7;
    JCOMPARE(slow_chat_with_minutes(SlowChatShape::Crawler, e, 7), want);
    JCOMPARE(slow_chat_with_minutes(SlowChatShape::Crawler, cr(1, "a", std::nullopt), 0),
             (Json{{"cid", 1}, {"title", "a"}, {"offset_minutes", 0}}));
    JCOMPARE(slow_chat_with_minutes(SlowChatShape::Clone, cc(1, 2, "a", 3, "r"), 9), cc(1, 2, "a", 9, "r"));
}

void TestSlowChats::dialog_returns_deduplicated_entries() {
    const Json entries = Json::array({cr(1, "one", 3), cr(2, "two", 4), cr(2, "two new", std::nullopt)});
    QStringList titles;
    QList<int> minutes;
    const auto got = run_dialog(SlowChatShape::Crawler, entries, [&](DlgSlowChatBase* dlg) {
        titles = row_titles(dlg->table());
        minutes = row_minutes(dlg->table());
        auto* ok = qobject_cast<QPushButton*>(tu::find_button(dlg, QStringLiteral("确定")));
        QVERIFY(ok && ok->isDefault());
        tu::click(dlg, QStringLiteral("确定"));
    });
    QCOMPARE(titles, QStringList({QStringLiteral("one (1)"), QStringLiteral("two new (2)")}));
    QCOMPARE(minutes, QList<int>({3, 1}));
    QVERIFY(got.has_value());
    JCOMPARE(*got, Json::array({cr(1, "one", 3), cr(2, "two new", 1)}));
}

void TestSlowChats::dialog_clamps_and_edits() {
    const Json entries = Json::array({cc(1, 0, "a", 999999), cc(1, 5, "a", -3), cc(1, 5, "a", 12)});
    const auto got = run_dialog(SlowChatShape::Clone, entries, [&](DlgSlowChatBase* dlg) {
        QCOMPARE(row_minutes(dlg->table()), QList<int>({525600, 12}));
        auto* second = qobject_cast<SpinX*>(dlg->table()->cellWidget(1, 1));
        second->set_minutes(45);
        auto* first = qobject_cast<SpinX*>(dlg->table()->cellWidget(0, 1));
        QVERIFY(tu::click(first, QStringLiteral("重置")));
        tu::click(dlg, QStringLiteral("确定"));
    });
    QVERIFY(got.has_value());
    JCOMPARE(*got, Json::array({cc(1, 0, "a", 0), cc(1, 5, "a", 45)}));
}

void TestSlowChats::reset_all_then_cancel_leaves_callers_entries() {
    const Json entries = Json::array({cr(3, "c", 30), cr(1, "a", 10), cr(2, "b", std::nullopt)});
    const Json copy = entries;
    QStringList before, after;
    QList<int> minutes;
    const auto got = run_dialog(SlowChatShape::Crawler, entries, [&](DlgSlowChatBase* dlg) {
        before = row_titles(dlg->table());
        tu::click(dlg, QStringLiteral("重置所有"));
        after = row_titles(dlg->table());
        minutes = row_minutes(dlg->table());
        tu::click(dlg, QStringLiteral("取消"));
    });
    QVERIFY(!got.has_value());
    QCOMPARE(after, before);
    QCOMPARE(minutes, QList<int>({0, 0, 0}));
    JCOMPARE(entries, copy);
}

void TestSlowChats::reset_all_then_ok() {
    const Json entries = Json::array({cc(1, 0, "a", 5, "x"), cc(2, 3, "b", 6, "y")});
    const auto got = run_dialog(SlowChatShape::Clone, entries, [](DlgSlowChatBase* dlg) {
        tu::click(dlg, QStringLiteral("重置所有"));
        tu::click(dlg, QStringLiteral("确定"));
    });
    QVERIFY(got.has_value());
    JCOMPARE(*got, Json::array({cc(1, 0, "a", 0, "x"), cc(2, 3, "b", 0, "y")}));
}

void TestSlowChats::non_array_opens_empty() {
    int rows = -1;
    const auto got = run_dialog(SlowChatShape::Crawler, Json{{"cid", 1}}, [&](DlgSlowChatBase* dlg) {
        rows = dlg->table()->rowCount();
        tu::click(dlg, QStringLiteral("确定"));
    });
    QCOMPARE(rows, 0);
    QVERIFY(got.has_value());
    JCOMPARE(*got, Json::array());
}

void TestSlowChats::search_data() {
    // Rows: 中国频道, abc, xyz, 中国新闻 (pinyin initials zgpd, zgxw).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("presses"); // "n" next, "p" prior
    QTest::addColumn<QList<int>>("rows");     // current row after each press
    QTest::newRow("change makes row 0 current, next starts at row 1")
        << QStringLiteral("zg") << QStringList({"n"}) << QList<int>({3});
    QTest::newRow("next does not wrap") << QStringLiteral("zg") << QStringList({"n", "n"}) << QList<int>({3, 3});
    QTest::newRow("prior from row 0 continues at the last row")
        << QStringLiteral("zg") << QStringList({"p"}) << QList<int>({3});
    QTest::newRow("prior goes up, then continues at the bottom")
        << QStringLiteral("zg") << QStringList({"n", "p", "p"}) << QList<int>({3, 0, 3});
    QTest::newRow("prior finds nothing above, no wrap")
        << QStringLiteral("abc") << QStringList({"n", "p"}) << QList<int>({1, 1});
    QTest::newRow("upper-case initials do not match")
        << QStringLiteral("ZG") << QStringList({"n", "p"}) << QList<int>({0, 0});
    QTest::newRow("label text and id") << QStringLiteral("(4)") << QStringList({"n"}) << QList<int>({3});
    QTest::newRow("text case-sensitive") << QStringLiteral("XYZ") << QStringList({"n"}) << QList<int>({0});
}

void TestSlowChats::search() {
    QFETCH(QString, text);
    QFETCH(QStringList, presses);
    QFETCH(QList<int>, rows);
    DlgSlowChat dlg;
    dlg.data2ctl(Json::array({cr(1, "中国频道", 1), cr(2, "abc", 1), cr(3, "xyz", 1), cr(4, "中国新闻", 1)}));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.search_bar()->line_edit()->setText(text);
    QCOMPARE(dlg.table()->currentRow(), 0);
    QList<int> seen;
    for (const QString& p : presses) {
        tu::click(&dlg, p == QLatin1String("n") ? QStringLiteral("下一个") : QStringLiteral("上一个"));
        seen << dlg.table()->currentRow();
    }
    QCOMPARE(seen, rows);
    if (seen.last() != 0) {
        QVERIFY(dlg.table()->selectionModel()->isRowSelected(seen.last(), {}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.table()));
    }
}

// Enter in "模糊搜索" finds the next match, as "下一个" does, and leaves the dialog open: the default "确定" does
// not take it. The field keeps the focus for the next Enter.
void TestSlowChats::enter_in_search_finds_next() {
    DlgSlowChat dlg;
    dlg.data2ctl(Json::array({cr(1, "中国频道", 1), cr(2, "abc", 1), cr(3, "xyz", 1), cr(4, "中国新闻", 1)}));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QLineEdit* search = dlg.search_bar()->line_edit();
    search->setFocus();
    search->setText(QStringLiteral("中国")); // what an input method commits
    QCOMPARE(dlg.table()->currentRow(), 0);
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), 0);
    QCOMPARE(dlg.table()->currentRow(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search));
    QTest::keyClick(search, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(dlg.table()->currentRow(), 0);
    QVERIFY(dlg.isVisible());
}

void TestSlowChats::search_without_text_does_nothing() {
    DlgSlowChat dlg;
    dlg.data2ctl(Json::array({cr(1, "a", 1), cr(2, "b", 1), cr(3, "c", 1)}));
    dlg.search_bar()->line_edit()->setText(QStringLiteral("b"));
    dlg.search_bar()->line_edit()->clear();
    QCOMPARE(dlg.table()->currentRow(), 0);
    tu::click(&dlg, QStringLiteral("下一个"));
    QCOMPARE(dlg.table()->currentRow(), 0);
    tu::click(&dlg, QStringLiteral("上一个"));
    QCOMPARE(dlg.table()->currentRow(), 0);
}

void TestSlowChats::layout_per_variant() {
    DlgSlowChat crawler;
    DlgCCSlowChat clone;
    QCOMPARE(crawler.windowTitle(), QStringLiteral("限速转发设置"));
    QCOMPARE(crawler.size(), QSize(600, 500));
    QCOMPARE(clone.size(), QSize(800, 600));
    QCOMPARE(crawler.search_bar()->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(clone.search_bar()->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
    QCOMPARE(crawler.table()->horizontalHeaderItem(0)->text(), QStringLiteral("群(频道/机器人/联系人)"));
    QCOMPARE(crawler.table()->horizontalHeaderItem(1)->text(), QStringLiteral("发送时间(分钟)"));
    QCOMPARE(crawler.table()->rowCount(), 0);
}

QTEST_MAIN(TestSlowChats)
#include "test_slow_chats.moc"
