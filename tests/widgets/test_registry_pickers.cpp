// The chat registry, its small helpers and the two-list pickers, driven through their real buttons.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "item_clicks.h"
#include "widgets/glb_vars.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <ctime>
#include <functional>

namespace {

// JSON values compared through their text, which also shows well when a comparison fails.
QString dj(const Json& j) {
    return QString::fromStdString(j.dump());
}

using wt::dbl_click;

QListWidgetItem* find_item(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

DlgTwoListPicker* as_picker(QWidget* w) {
    return qobject_cast<DlgTwoListPicker*>(w);
}

// Types into the filter the way a user does: ASCII one key at a time, Chinese through the input method.
void type_filter(DlgTwoListPicker* p, const QString& text) {
    p->filter_edit()->clear();
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(p->filter_edit(), char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(p->filter_edit(), &commit);
        }
    }
}

Json abc_chats() {
    return Json::parse(R"([[1, "A"], [2, "B"], [3, "C"]])");
}

// Runs `open` (a module function that shows a picker) while `act` drives the picker; `act` must end it.
template <class Open> auto drive(std::function<void(DlgTwoListPicker*)> act, Open open) {
    tu::when_modal([act](QWidget* w) {
        if (auto* p = as_picker(w))
            act(p);
        else
            tu::close_active_modal();
    });
    return open();
}

} // namespace

class TestRegistryPickers final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void registry_lists_are_copies_data();
    void registry_lists_are_copies();
    void center_window_data();
    void center_window();
    void local_dates_data();
    void local_dates();
    void midnight_round_trip();

    void filter_data();
    void filter();
    void repeated_chat_listed_once();
    void moving_same_chat_twice();
    void move_all_reverses_order();
    void moving_back_ignores_filter();
    void move_item_outside_its_list_does_nothing();
    void long_list_stays_usable();
    void single_mode_rules();
    void results_data();
    void results();
    void window_titles_data();
    void window_titles();
    void full_picker();
    void bot_picker();
    void refresh_asks_service_and_keeps_list();
    void refresh_while_service_down_is_silent();
    void other_source_fetched_at_every_filter_change();
};

void TestRegistryPickers::initTestCase() {
    // Dates are local calendar days; pin the zone so the expected values hold anywhere.
    qputenv("TZ", "Asia/Shanghai");
    tzset();
}

void TestRegistryPickers::init() {
    set_all_my_chats(Json::array());
    set_all_my_chats_full(Json::array());
    set_all_bb_chats(Json::array());
}

void TestRegistryPickers::registry_lists_are_copies_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("short") << 0;
    QTest::newRow("full") << 1;
    QTest::newRow("bot") << 2;
}

void TestRegistryPickers::registry_lists_are_copies() {
    QFETCH(int, which);
    const std::function<void(const Json&)> setters[] = {set_all_my_chats, set_all_my_chats_full, set_all_bb_chats};
    const std::function<Json()> getters[] = {all_my_chats, all_my_chats_full, all_bb_chats};
    const Json pushed = Json::parse(R"([[-1001234567890123, "频道", true], [5, "x"]])");
    setters[which](pushed);
    Json copy = getters[which]();
    QCOMPARE(dj(copy), dj(pushed));
    copy.push_back(Json::array({9, "extra"}));
    copy[0][1] = "changed";
    QCOMPARE(dj(getters[which]()), dj(pushed));
    // A pushed value that is not an array reads as an empty list.
    setters[which](Json::parse(R"({"a": 1})"));
    QCOMPARE(dj(getters[which]()), QStringLiteral("[]"));
}

void TestRegistryPickers::center_window_data() {
    QTest::addColumn<int>("sw");
    QTest::addColumn<int>("sh");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QPoint>("top_left");
    QTest::newRow("even") << 1024 << 768 << 400 << 300 << QPoint(312, 234);
    QTest::newRow("odd differences cut") << 1001 << 701 << 300 << 200 << QPoint(350, 250);
    QTest::newRow("larger than the screen") << 800 << 600 << 1001 << 701 << QPoint(-100, -50);
}

void TestRegistryPickers::center_window() {
    QFETCH(int, sw);
    QFETCH(int, sh);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QPoint, top_left);
    const auto old = get_screen_size();
    set_screen_size(sw, sh);
    QCOMPARE(get_screen_size(), std::make_pair(sw, sh));
    QWidget widget;
    ::center_window(&widget, w, h);
    set_screen_size(old.first, old.second);
    QCOMPARE(widget.geometry(), QRect(top_left, QSize(w, h)));
}

void TestRegistryPickers::local_dates_data() {
    QTest::addColumn<qint64>("secs");
    QTest::addColumn<QDate>("date");
    // Asia/Shanghai is UTC+8 all year.
    QTest::newRow("epoch") << qint64(0) << QDate(1970, 1, 1);
    QTest::newRow("last second of the local day") << qint64(57599) << QDate(1970, 1, 1);
    QTest::newRow("local midnight") << qint64(57600) << QDate(1970, 1, 2);
    QTest::newRow("before the epoch") << qint64(-28801) << QDate(1969, 12, 31);
    QTest::newRow("far future") << qint64(4102444800) << QDate(2100, 1, 1);
}

void TestRegistryPickers::local_dates() {
    QFETCH(qint64, secs);
    QFETCH(QDate, date);
    QCOMPARE(get_qdate(secs), date);
}

void TestRegistryPickers::midnight_round_trip() {
    QCOMPARE(qdate_to_secs(QDate(2024, 3, 1)), std::int64_t(1709222400));
    for (QDate d(2023, 12, 25); d < QDate(2024, 1, 5); d = d.addDays(1)) {
        const std::int64_t s = qdate_to_secs(d);
        QCOMPARE(get_qdate(s), d);
        QCOMPARE(get_qdate(s - 1), d.addDays(-1));
    }
}

void TestRegistryPickers::filter_data() {
    QTest::addColumn<QString>("chats");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    const QString mixed = QStringLiteral(
        R"([[1001, "中国新闻"], [1002, "ZG News"], [1003, "新闻 zg"], [-1001122334455, "<b>Bold</b>"], [1004, "Hello"]])");
    const QString zg_cn = QStringLiteral("中国新闻 (1001)");
    const QString zg_en = QStringLiteral("ZG News (1002)");
    const QString news = QStringLiteral("新闻 zg (1003)");
    const QString html = QStringLiteral("<b>Bold</b> (-1001122334455)");
    const QString hello = QStringLiteral("Hello (1004)");
    QTest::newRow("empty") << mixed << QString() << QStringList{zg_cn, zg_en, news, html, hello};
    // Initials are lower-case and the whole pinyin text is lower-cased.
    QTest::newRow("zg: initials and text") << mixed << QStringLiteral("zg") << QStringList{zg_cn, zg_en, news};
    QTest::newRow("ZG: only capitals in the text") << mixed << QStringLiteral("ZG") << QStringList{zg_en};
    QTest::newRow("initials of two words") << mixed << QStringLiteral("xw") << QStringList{zg_cn, news};
    QTest::newRow("Chinese text") << mixed << QStringLiteral("国新") << QStringList{zg_cn};
    QTest::newRow("part of a chat id") << mixed << QStringLiteral("4455") << QStringList{html};
    QTest::newRow("negative id") << mixed << QStringLiteral("(-100") << QStringList{html};
    QTest::newRow("tags are plain text") << mixed << QStringLiteral("<b>") << QStringList{html};
    QTest::newRow("upper case is not folded") << mixed << QStringLiteral("HELLO") << QStringList{};
    QTest::newRow("nothing") << mixed << QStringLiteral("qqq") << QStringList{};

    // A character with several readings is found by the initial of any of them.
    const QString readings = QStringLiteral(R"([[1, "重庆"], [2, "银行"], [3, "长沙"], [4, "行长"]])");
    const QString chongqing = QStringLiteral("重庆 (1)");
    const QString bank = QStringLiteral("银行 (2)");
    const QString changsha = QStringLiteral("长沙 (3)");
    const QString president = QStringLiteral("行长 (4)");
    QTest::newRow("重庆 by cq") << readings << QStringLiteral("cq") << QStringList{chongqing};
    QTest::newRow("重庆 by zq") << readings << QStringLiteral("zq") << QStringList{chongqing};
    QTest::newRow("银行 by yh") << readings << QStringLiteral("yh") << QStringList{bank};
    QTest::newRow("银行 by yx") << readings << QStringLiteral("yx") << QStringList{bank};
    QTest::newRow("长沙 by cs") << readings << QStringLiteral("cs") << QStringList{changsha};
    QTest::newRow("长沙 by zs") << readings << QStringLiteral("zs") << QStringList{changsha};
    QTest::newRow("行长 by hz") << readings << QStringLiteral("hz") << QStringList{president};
    QTest::newRow("行 alone, either reading") << readings << QStringLiteral("h") << QStringList{bank, president};
    QTest::newRow("readings stay case-sensitive") << readings << QStringLiteral("CQ") << QStringList{};
    QTest::newRow("the text itself") << readings << QStringLiteral("行长") << QStringList{president};
}

void TestRegistryPickers::filter() {
    QFETCH(QString, chats);
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    const Json registry = Json::parse(chats.toStdString());
    set_all_my_chats(registry);
    DlgChatChoice dlg;
    dlg.show();
    type_filter(&dlg, filter);
    QCOMPARE(tu::item_texts(dlg.source_list()), listed);
    // Clearing the filter lists everything again, in registry order.
    dlg.filter_edit()->clear();
    QCOMPARE(dlg.source_list()->count(), static_cast<int>(registry.size()));
    QCOMPARE(dlg.source_list()->item(0)->text(), chat_item_text(registry[0]));
}

void TestRegistryPickers::repeated_chat_listed_once() {
    set_all_my_chats(Json::parse(R"([[5, "a"], [6, "b"], [5, "a again"]])"));
    DlgChatChoice dlg;
    QCOMPARE(tu::item_texts(dlg.source_list()), (QStringList{QStringLiteral("a (5)"), QStringLiteral("b (6)")}));
    type_filter(&dlg, QStringLiteral("a"));
    QCOMPARE(tu::item_texts(dlg.source_list()), QStringList{QStringLiteral("a (5)")});
}

void TestRegistryPickers::moving_same_chat_twice() {
    set_all_my_chats(Json::parse(R"([[1001, "中国新闻"], [1002, "ZG News"]])"));
    DlgChatChoice dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QString cn = QStringLiteral("中国新闻 (1001)");

    dbl_click(dlg.source_list(), find_item(dlg.source_list(), cn));
    QCOMPARE(tu::item_texts(dlg.chosen_list()), QStringList{cn});
    QCOMPARE(tu::item_texts(dlg.source_list()), QStringList{QStringLiteral("ZG News (1002)")});

    // A filter change lists the chosen chat in the source again.
    type_filter(&dlg, QStringLiteral("zg"));
    QCOMPARE(tu::item_texts(dlg.source_list()), (QStringList{cn, QStringLiteral("ZG News (1002)")}));

    dbl_click(dlg.source_list(), find_item(dlg.source_list(), cn));
    QCOMPARE(tu::item_texts(dlg.chosen_list()), QStringList{cn});
    QCOMPARE(tu::item_texts(dlg.source_list()), QStringList{QStringLiteral("ZG News (1002)")});

    // The same through ">" with the current item.
    type_filter(&dlg, QString(QStringLiteral("1001")));
    dlg.source_list()->setCurrentRow(0);
    QVERIFY(tu::click(&dlg, QStringLiteral(">")));
    QCOMPARE(tu::item_texts(dlg.chosen_list()), QStringList{cn});
    QCOMPARE(dlg.source_list()->count(), 0);
    QCOMPARE(dj(dlg.get_data()), dj(Json::parse(R"([[1001, "中国新闻"]])")));
}

void TestRegistryPickers::move_all_reverses_order() {
    set_all_my_chats(abc_chats());
    DlgChatChoice dlg;
    QVERIFY(tu::click(&dlg, QStringLiteral(">>")));
    QCOMPARE(tu::item_texts(dlg.chosen_list()), (QStringList{"C (3)", "B (2)", "A (1)"}));
    QCOMPARE(dlg.source_list()->count(), 0);
    QCOMPARE(dj(dlg.get_data()), dj(Json::parse(R"([[3, "C"], [2, "B"], [1, "A"]])")));
    // "<<" reverses again, back to A, B, C.
    QVERIFY(tu::click(&dlg, QStringLiteral("<<")));
    QCOMPARE(tu::item_texts(dlg.source_list()), (QStringList{"A (1)", "B (2)", "C (3)"}));
    QCOMPARE(dj(dlg.get_data()), dj(Json::array()));
}

void TestRegistryPickers::moving_back_ignores_filter() {
    set_all_my_chats(Json::parse(R"([[1, "Alpha"], [2, "Beta"], [3, "Gamma"]])"));
    DlgChatChoice dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dbl_click(dlg.source_list(), find_item(dlg.source_list(), QStringLiteral("Beta (2)")));
    dbl_click(dlg.source_list(), find_item(dlg.source_list(), QStringLiteral("Gamma (3)")));
    type_filter(&dlg, QStringLiteral("Al"));
    QCOMPARE(tu::item_texts(dlg.source_list()), QStringList{QStringLiteral("Alpha (1)")});

    // "<" with the current destination item, then a double-click: each lands at the end of the source.
    dlg.chosen_list()->setCurrentRow(1);
    QVERIFY(tu::click(&dlg, QStringLiteral("<")));
    QCOMPARE(tu::item_texts(dlg.source_list()), (QStringList{"Alpha (1)", "Gamma (3)"}));
    dbl_click(dlg.chosen_list(), dlg.chosen_list()->item(0));
    QCOMPARE(tu::item_texts(dlg.source_list()), (QStringList{"Alpha (1)", "Gamma (3)", "Beta (2)"}));
    QCOMPARE(dlg.chosen_list()->count(), 0);

    // A chat the filter already lists again is not doubled when it comes back.
    type_filter(&dlg, QString());
    dbl_click(dlg.source_list(), find_item(dlg.source_list(), QStringLiteral("Alpha (1)")));
    type_filter(&dlg, QStringLiteral("Alpha"));
    QVERIFY(tu::click(&dlg, QStringLiteral("<<")));
    QCOMPARE(tu::item_texts(dlg.source_list()), QStringList{QStringLiteral("Alpha (1)")});
}

void TestRegistryPickers::move_item_outside_its_list_does_nothing() {
    set_all_my_chats(abc_chats());
    DlgChatChoice dlg;
    QListWidgetItem* a = dlg.source_list()->item(0);
    dlg.move_item(a, dlg.chosen_list(), dlg.source_list());
    dlg.move_item(nullptr, dlg.source_list(), dlg.chosen_list());
    QCOMPARE(tu::item_texts(dlg.source_list()), (QStringList{"A (1)", "B (2)", "C (3)"}));
    QCOMPARE(dlg.chosen_list()->count(), 0);
    // Nothing current: ">" and "<" do nothing.
    dlg.source_list()->setCurrentItem(nullptr);
    QVERIFY(tu::click(&dlg, QStringLiteral(">")));
    QVERIFY(tu::click(&dlg, QStringLiteral("<")));
    QCOMPARE(dlg.source_list()->count(), 3);
    QCOMPARE(dlg.chosen_list()->count(), 0);
}

// Thousands of chats are laid out in batches; every row can still be reached and moved.
void TestRegistryPickers::long_list_stays_usable() {
    Json chats = Json::array();
    for (int i = 0; i < 3000; ++i)
        chats.push_back(Json::array({-1001000000000LL - i, "群 " + std::to_string(i)}));
    set_all_my_chats(chats);
    DlgChatChoice dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QListWidget* src = dlg.source_list();
    QCOMPARE(src->count(), 3000);
    QTRY_VERIFY(src->visualItemRect(src->item(2999)).isValid());
    dbl_click(src, src->item(2999));
    QCOMPARE(tu::item_texts(dlg.chosen_list()), QStringList{QStringLiteral("群 2999 (-1001000002999)")});
    QCOMPARE(src->count(), 2999);

    type_filter(&dlg, QStringLiteral("qun 1"));
    QCOMPARE(src->count(), 0);
    type_filter(&dlg, QStringLiteral("q"));
    QCOMPARE(src->count(), 3000);
    QVERIFY(tu::click(&dlg, QStringLiteral(">>")));
    QCOMPARE(dlg.chosen_list()->count(), 3000);
    const Json data = dlg.get_data();
    QCOMPARE(data.size(), std::size_t(3000));
    // The chat chosen first stays on top and is not doubled; the rest arrive from the bottom up.
    QCOMPARE(dj(data[0]), dj(chats[2999]));
    QCOMPARE(dj(data[1]), dj(chats[2998]));
    QCOMPARE(dj(data[2999]), dj(chats[0]));
    QCOMPARE(src->count(), 0);
}

void TestRegistryPickers::single_mode_rules() {
    set_all_my_chats(abc_chats());
    struct Seen {
        bool single = false;
        QStringList after_first, after_second_dbl, after_add, after_add_all, after_remove, after_add_all_empty;
        int src_after_add_all = -1;
    } seen;
    const auto result = drive(
        [&seen](DlgTwoListPicker* p) {
            seen.single = p->is_single;
            dbl_click(p->source_list(), p->source_list()->item(0));
            seen.after_first = tu::item_texts(p->chosen_list());
            dbl_click(p->source_list(), p->source_list()->item(0));
            seen.after_second_dbl = tu::item_texts(p->chosen_list());
            p->source_list()->setCurrentRow(1);
            tu::click(p, QStringLiteral(">"));
            seen.after_add = tu::item_texts(p->chosen_list());
            tu::click(p, QStringLiteral(">>"));
            seen.after_add_all = tu::item_texts(p->chosen_list());
            seen.src_after_add_all = p->source_list()->count();
            p->chosen_list()->setCurrentRow(0);
            tu::click(p, QStringLiteral("<"));
            seen.after_remove = tu::item_texts(p->chosen_list());
            // With nothing chosen, ">>" still moves every item.
            tu::click(p, QStringLiteral(">>"));
            seen.after_add_all_empty = tu::item_texts(p->chosen_list());
            tu::click(p, QStringLiteral("确定"));
        },
        [] { return sel_chats(true); });
    QVERIFY(seen.single);
    QCOMPARE(seen.after_first, QStringList{"A (1)"});
    QCOMPARE(seen.after_second_dbl, QStringList{"A (1)"});
    QCOMPARE(seen.after_add, QStringList{"A (1)"});
    QCOMPARE(seen.after_add_all, QStringList{"A (1)"});
    QCOMPARE(seen.src_after_add_all, 2);
    QCOMPARE(seen.after_remove, QStringList{});
    QCOMPARE(seen.after_add_all_empty, (QStringList{"A (1)", "C (3)", "B (2)"}));
    QVERIFY(result.has_value());
    QCOMPARE(dj(*result), dj(Json::parse(R"([[1, "A"], [3, "C"], [2, "B"]])")));
}

void TestRegistryPickers::results_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("确定 with nothing chosen") << QStringLiteral("ok") << true;
    QTest::newRow("取消 after choosing") << QStringLiteral("cancel") << false;
    QTest::newRow("Escape") << QStringLiteral("escape") << false;
    QTest::newRow("window closed") << QStringLiteral("close") << false;
}

void TestRegistryPickers::results() {
    QFETCH(QString, how);
    QFETCH(bool, confirmed);
    set_all_my_chats(abc_chats());
    const auto result = drive(
        [how](DlgTwoListPicker* p) {
            if (how == QLatin1String("ok")) {
                tu::click(p, QStringLiteral("确定"));
                return;
            }
            tu::click(p, QStringLiteral(">>"));
            if (how == QLatin1String("cancel"))
                tu::click(p, QStringLiteral("取消"));
            else if (how == QLatin1String("escape"))
                QTest::keyClick(p, Qt::Key_Escape);
            else
                p->close();
        },
        [] { return sel_chats(false); });
    QCOMPARE(result.has_value(), confirmed);
    if (confirmed) {
        QVERIFY(result->is_array());
        QCOMPARE(result->size(), std::size_t(0));
    }
}

void TestRegistryPickers::window_titles_data() {
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent") << false << QString() << QStringLiteral("选择窗 [群/频道/机器人/联系人]");
    QTest::newRow("empty text") << true << QString() << QString();
    QTest::newRow("own title") << true << QStringLiteral("选择目标群") << QStringLiteral("选择目标群");
}

void TestRegistryPickers::window_titles() {
    QFETCH(bool, given);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QString seen = QStringLiteral("(not opened)");
    bool modal = false;
    drive(
        [&](DlgTwoListPicker* p) {
            seen = p->windowTitle();
            modal = p->windowModality() == Qt::ApplicationModal;
            tu::click(p, QStringLiteral("取消"));
        },
        [&] { return given ? sel_chats(false, title) : sel_chats(false); });
    QCOMPARE(seen, shown);
    QVERIFY(modal);
}

void TestRegistryPickers::full_picker() {
    set_all_my_chats(abc_chats()); // the short list must not be the full picker's source
    set_all_my_chats_full(Json::parse(R"([[-1007, "频道", true], [8, "群", false]])"));
    QStringList listed;
    QSize min;
    int src_min_width = 0;
    bool has_refresh = false, single = false;
    const auto result = drive(
        [&](DlgTwoListPicker* p) {
            listed = tu::item_texts(p->source_list());
            min = p->minimumSize();
            src_min_width = p->source_group()->minimumWidth();
            has_refresh = tu::find_button(p, QStringLiteral("刷新列表")) != nullptr;
            single = p->is_single;
            dbl_click(p->source_list(), p->source_list()->item(0));
            tu::click(p, QStringLiteral("确定"));
        },
        [] { return sel_chats_full(true, QStringLiteral("源")); });
    QCOMPARE(listed, (QStringList{QStringLiteral("频道 (-1007)"), QStringLiteral("群 (8)")}));
    QCOMPARE(min, QSize(800, 600));
    QCOMPARE(src_min_width, 350);
    QVERIFY(has_refresh);
    QVERIFY(single);
    QVERIFY(result.has_value());
    QCOMPARE(dj(*result), dj(Json::parse(R"([[-1007, "频道", true]])")));
}

void TestRegistryPickers::bot_picker() {
    set_all_my_chats(abc_chats());
    set_all_bb_chats(Json::parse(R"([[42, "bot chat"]])"));
    QStringList listed;
    bool has_refresh = true;
    const auto result = drive(
        [&](DlgTwoListPicker* p) {
            listed = tu::item_texts(p->source_list());
            has_refresh = tu::find_button(p, QStringLiteral("刷新列表")) != nullptr;
            tu::click(p, QStringLiteral(">>"));
            tu::click(p, QStringLiteral("确定"));
        },
        [] { return sel_bb_chats(false); });
    QCOMPARE(listed, QStringList{QStringLiteral("bot chat (42)")});
    QVERIFY(!has_refresh);
    QVERIFY(result.has_value());
    QCOMPARE(dj(*result), dj(Json::parse(R"([[42, "bot chat"]])")));
}

void TestRegistryPickers::refresh_asks_service_and_keeps_list() {
    Standin s;
    QVERIFY(s.start());
    s.point_panel_here();
    set_all_my_chats(abc_chats());
    DlgChatChoice dlg;
    QAbstractButton* refresh = tu::find_button(&dlg, QStringLiteral("刷新列表"));
    QVERIFY(refresh);
    QVERIFY(refresh->toolTip().contains(QStringLiteral("1分钟")));
    refresh->click();
    QTRY_COMPARE(s.payloads("td_web_req", "GetMyChats").size(), std::size_t(1));

    // Fresh lists arrive in the registry later; the open dialog shows them at the next filter change.
    set_all_my_chats(Json::parse(R"([[9, "new"]])"));
    QCOMPARE(dlg.source_list()->count(), 3);
    type_filter(&dlg, QStringLiteral("n"));
    QCOMPARE(tu::item_texts(dlg.source_list()), QStringList{QStringLiteral("new (9)")});
}

void TestRegistryPickers::refresh_while_service_down_is_silent() {
    Standin s;
    QVERIFY(s.start());
    s.point_panel_here();
    s.stop();
    DlgChatChoice dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(tu::click(&dlg, QStringLiteral("刷新列表")));
    QCOMPARE(QApplication::activeModalWidget(), &dlg);
    QVERIFY(dlg.isVisible());
}

// The clear-history pickers of the service pages: their own elements, fetched at opening and at every
// filter change; entries without identity never count as repeats.
void TestRegistryPickers::other_source_fetched_at_every_filter_change() {
    int fetches = 0;
    Json config = Json::parse(R"([[7, "seven"], [], [7, "seven again"], [], [8, "eight"]])");
    PickerSource source;
    source.elements = [&] {
        ++fetches;
        return config;
    };
    source.item_text = [](const Json& e) { return e.size() >= 2 ? chat_item_text(e) : QString(); };
    source.identity = [](const Json& e) { return e.size() >= 2 ? chat_identity(e) : std::nullopt; };
    PickerOptions options;
    options.title = QStringLiteral("清除爬取历史");
    options.refresh_button = false;
    options.large = true;

    int fetches_at_open = 0, fetches_after_typing = 0;
    QStringList listed, filtered;
    QString title;
    const auto result = drive(
        [&](DlgTwoListPicker* p) {
            fetches_at_open = fetches;
            listed = tu::item_texts(p->source_list());
            title = p->windowTitle();
            config.push_back(Json::array({9, "nine"}));
            QTest::keyClicks(p->filter_edit(), QStringLiteral("e"));
            fetches_after_typing = fetches;
            filtered = tu::item_texts(p->source_list());
            p->filter_edit()->clear();
            tu::click(p, QStringLiteral(">>"));
            tu::click(p, QStringLiteral("确定"));
        },
        [&] { return run_two_list_picker(source, options); });
    QCOMPARE(title, QStringLiteral("清除爬取历史"));
    QCOMPARE(fetches_at_open, 1);
    QCOMPARE(fetches_after_typing, 2);
    QCOMPARE(listed, (QStringList{"seven (7)", "", "", "eight (8)"}));
    QCOMPARE(filtered, (QStringList{"seven (7)", "eight (8)", "nine (9)"}));
    QVERIFY(result.has_value());
    QCOMPARE(dj(*result), dj(Json::parse(R"([[9, "nine"], [8, "eight"], [], [], [7, "seven"]])")));
}

QTEST_MAIN(TestRegistryPickers)
#include "test_registry_pickers.moc"
