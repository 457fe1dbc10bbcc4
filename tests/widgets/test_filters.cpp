// Keyword lists, the boundary editor and the history-window dialog.

#include "common/test_util.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <ctime>

Q_DECLARE_METATYPE(Json)

// Compares JSON values through their text, key order included, so a failure shows both documents.
#define JCOMPARE(actual, expected)                                                                                     \
    QCOMPARE(QString::fromStdString(Json(actual).dump()), QString::fromStdString(Json(expected).dump()))

namespace {

Json J(const char* text) {
    return Json::parse(text);
}

std::int64_t local_secs(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min)).toSecsSinceEpoch();
}

Json date_boundary(std::int64_t secs) {
    return Json{{"tp", "date"}, {"date", secs}};
}

// Opens the history-window dialog on `pack`, lets `act` work on it and returns what dlg_his_start_end gave.
std::optional<Json> run_his(const Json& pack, std::function<void(DlgHisStartEnd*)> act) {
    tu::when_modal([act](QWidget* w) {
        auto* dlg = qobject_cast<DlgHisStartEnd*>(w);
        if (!dlg) {
            tu::close_active_modal();
            return;
        }
        act(dlg);
        if (dlg->isVisible())
            dlg->reject();
    });
    return dlg_his_start_end(pack);
}

// Clicks "确定" expecting a refusal; returns the warning's title and text, and whether the dialog stayed open.
struct Refusal {
    QString title, text;
    bool stayed = false;
};
Refusal click_ok_expect_refusal(DlgHisStartEnd* dlg) {
    Refusal r;
    tu::when_modal_other(dlg, [&r](QWidget* box) {
        r.title = box->windowTitle();
        r.text = tu::message_text(box);
        tu::close_active_modal();
    });
    tu::click(dlg, QStringLiteral("确定"));
    r.stayed = dlg->isVisible();
    return r;
}

} // namespace

class TestFilters final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keywords_from_text_data();
    void keywords_from_text();
    void keywords_to_text_skips_non_text();
    void keyword_dialogs_data();
    void keyword_dialogs();
    void keyword_dialog_cancel();
    void keyword_dialogs_give_back_untouched_lines_data();
    void keywords_from_lines_data();
    void keywords_from_lines();
    void keyword_dialogs_give_back_untouched_lines();
    void his_fresh_editor();
    void his_fill_and_read_data();
    void his_fill_and_read();
    void his_fill_ignores_non_object();
    void his_mode_buttons_switch_rows();
    void his_reads_local_midnight();
    void verify_data();
    void verify();
    void dialog_refuses_same_day_across_dst_data();
    void dialog_refuses_same_day_across_dst();
    void dialog_missing_boundaries();
    void dialog_link_checks();
    void dialog_non_object_gives_nothing();
};

void TestFilters::initTestCase() {
    // Central European time with its daylight-saving rules, written out so that no zone database is needed.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    QCOMPARE(local_secs(2024, 3, 31), std::int64_t(1711839600));
}

void TestFilters::keywords_from_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Json>("keywords");
    QTest::newRow("blank line kept, empty dropped") << QStringLiteral("a\n\nb\n  ") << Json::array({"a", "b", "  "});
    QTest::newRow("empty box") << QString() << Json::array();
    QTest::newRow("only line breaks") << QStringLiteral("\n\n\n") << Json::array();
    QTest::newRow("blanks around kept") << QStringLiteral(" x \n") << Json::array({" x "});
    QTest::newRow("wildcards and order") << QStringLiteral("电话/?//?/\n广告/**/结束\na")
                                         << Json::array({"电话/?//?/", "广告/**/结束", "a"});
}

void TestFilters::keywords_from_text() {
    QFETCH(QString, text);
    QFETCH(Json, keywords);
    JCOMPARE(::keywords_from_text(text), keywords);
}

void TestFilters::keywords_to_text_skips_non_text() {
    QCOMPARE(keywords_to_text(Json::array({"x", 5, "y", Json::object(), nullptr})), QStringLiteral("x\ny"));
    QCOMPARE(keywords_to_text(Json("x")), QString());
    QCOMPARE(keywords_to_text(Json::array()), QString());
}

void TestFilters::keyword_dialogs_data() {
    QTest::addColumn<bool>("exclude");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("first_tab");
    QTest::newRow("exclude") << true << QStringLiteral("排除关键字管理") << QStringLiteral("排除关键字");
    QTest::newRow("include") << false << QStringLiteral("包含关键字管理") << QStringLiteral("包含关键字管理");
}

void TestFilters::keyword_dialogs() {
    QFETCH(bool, exclude);
    QFETCH(QString, title);
    QFETCH(QString, first_tab);
    QString shown, seen_title, tab0, tab1;
    bool any_default = true;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgKeywords*>(w);
        if (!dlg) {
            tu::close_active_modal();
            return;
        }
        seen_title = dlg->windowTitle();
        tab0 = dlg->tab_widget()->tabText(0);
        tab1 = dlg->tab_widget()->tabText(1);
        shown = dlg->keywords_edit()->toPlainText();
        any_default = dlg->ok_button()->isDefault() || dlg->ok_button()->autoDefault() ||
                      dlg->cancel_button()->isDefault() || dlg->cancel_button()->autoDefault();
        dlg->keywords_edit()->setPlainText(QStringLiteral("x\n\n 新 \ny"));
        tu::click(dlg, QStringLiteral("确定"));
    });
    const Json given = Json::array({"x", 5, "y"});
    const auto got = exclude ? edit_exclude_keywords(given) : edit_include_keywords(given);
    QCOMPARE(seen_title, title);
    QCOMPARE(tab0, first_tab);
    QCOMPARE(tab1, QStringLiteral("帮助"));
    QCOMPARE(shown, QStringLiteral("x\ny"));
    QVERIFY(!any_default);
    QVERIFY(got.has_value());
    JCOMPARE(*got, Json::array({"x", " 新 ", "y"}));
}

void TestFilters::keyword_dialog_cancel() {
    tu::when_modal([](QWidget* w) {
        if (auto* dlg = qobject_cast<DlgKeywords*>(w))
            dlg->keywords_edit()->setPlainText(QStringLiteral("changed"));
        tu::click(w, QStringLiteral("取消"));
    });
    QVERIFY(!edit_include_keywords(Json::array({"a"})).has_value());
}

void TestFilters::keyword_dialogs_give_back_untouched_lines_data() {
    QTest::addColumn<bool>("exclude");
    QTest::addColumn<Json>("keywords");
    QTest::addColumn<QString>("typed"); // typed on a new line below the others; empty: nothing typed
    QTest::addColumn<Json>("expected");
    const Json odd = Json::array({"a\u00a0b", "\u00a0", " \tx\t ", "e\u2028f", "g\u200bh", "x\u3000y", "😀"});
    const Json with_return = Json::array({"c\rd", "k"});
    Json odd_and_typed = odd;
    odd_and_typed.push_back("new");
    for (const bool exclude : {true, false}) {
        const char* kind = exclude ? "exclude" : "include";
        QTest::addRow("%s, odd characters, nothing typed", kind) << exclude << odd << QString() << odd;
        QTest::addRow("%s, odd characters, a line typed", kind)
            << exclude << odd << QStringLiteral("new") << odd_and_typed;
        QTest::addRow("%s, a carriage return, nothing typed", kind)
            << exclude << with_return << QString() << with_return;
        QTest::addRow("%s, a carriage return, a line typed", kind)
            << exclude << with_return << QStringLiteral("z") << Json::array({"c\rd", "k", "z"});
    }
}

// "确定" gives back every line the user did not edit exactly as it was loaded (a no-break space is not a
// blank, a line separator no line break), whether or not something was typed elsewhere in the box.
void TestFilters::keyword_dialogs_give_back_untouched_lines() {
    QFETCH(bool, exclude);
    QFETCH(Json, keywords);
    QFETCH(QString, typed);
    QFETCH(Json, expected);
    tu::when_modal([typed](QWidget* w) {
        auto* dlg = qobject_cast<DlgKeywords*>(w);
        QVERIFY(dlg);
        if (!typed.isEmpty()) {
            QPlainTextEdit* box = dlg->keywords_edit();
            box->setFocus();
            box->moveCursor(QTextCursor::End);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, typed);
        }
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    const auto got = exclude ? edit_exclude_keywords(keywords) : edit_include_keywords(keywords);
    QVERIFY(got.has_value());
    JCOMPARE(*got, expected);
}

void TestFilters::keywords_from_lines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Json>("expected");
    // Filled with "c\rd" (shown on the lines c and d), "a\u00a0b" and "e\u2028f".
    const QString nbsp = QStringLiteral("a\u00a0b");
    const QString sep = QStringLiteral("e\u2028f");
    QTest::newRow("as filled") << QStringList{"c", "d", nbsp, sep} << J(R"(["c\rd","a\u00a0b","e\u2028f"])");
    QTest::newRow("one line of a keyword edited")
        << QStringList{"c", "dx", nbsp, sep} << J(R"(["c","dx","a\u00a0b","e\u2028f"])");
    QTest::newRow("lines apart") << QStringList{"c", "new", "d", sep} << J(R"(["c","new","d","e\u2028f"])");
    QTest::newRow("moved") << QStringList{sep, "c", "d", nbsp} << J(R"(["e\u2028f","c\rd","a\u00a0b"])");
    QTest::newRow("line separator typed")
        << QStringList{"c", "d", QStringLiteral("x\u2028y"), sep} << J(R"(["c\rd","x","y","e\u2028f"])");
    QTest::newRow("emptied") << QStringList{QString()} << Json::array();
}

// The lines of a keyword box against the keywords it was filled with.
void TestFilters::keywords_from_lines() {
    QFETCH(QStringList, lines);
    QFETCH(Json, expected);
    const std::vector<std::string> keywords{"c\rd", "a\u00a0b", "e\u2028f"};
    const std::vector<QStringList> shown{{"c", "d"}, {QStringLiteral("a\u00a0b")}, {QStringLiteral("e\u2028f")}};
    JCOMPARE(::keywords_from_lines(lines, keywords, shown), expected);
}

void TestFilters::his_fresh_editor() {
    WCCHis his(QStringLiteral("开始条件"));
    QCOMPARE(his.title(), QStringLiteral("开始条件"));
    QVERIFY(his.isFlat());
    QCOMPARE(his.default_dt(), std::int64_t(0));
    QVERIFY(!his.url_choice()->isChecked());
    QVERIFY(!his.date_choice()->isChecked());
    QCOMPARE(his.date_edit()->date(), get_qdate(0));
    QCOMPARE(his.date_edit()->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    JCOMPARE(his.get_data(), (Json{{"tp", "url"}, {"date", 0}, {"url", ""}}));
}

void TestFilters::his_fill_and_read_data() {
    const std::int64_t def = local_secs(2023, 6, 15, 13, 45);
    QTest::addColumn<std::int64_t>("default_dt");
    QTest::addColumn<Json>("boundary");
    QTest::addColumn<bool>("date_mode");
    QTest::addColumn<QDate>("shown_date");
    QTest::addColumn<QString>("shown_url");
    QTest::addColumn<Json>("read");

    QTest::newRow("date without date shows the default")
        << def << Json{{"tp", "date"}} << true << QDate(2023, 6, 15) << QString()
        << Json{{"tp", "date"}, {"date", local_secs(2023, 6, 15)}, {"url", ""}};
    QTest::newRow("empty object is link mode") << def << Json::object() << false << QDate(2023, 6, 15) << QString()
                                               << Json{{"tp", "url"}, {"date", 0}, {"url", ""}};
    QTest::newRow("link with date 0 unchanged")
        << def << Json{{"tp", "url"}, {"date", 0}, {"url", "https://t.me/c/1/2"}} << false << get_qdate(0)
        << QStringLiteral("https://t.me/c/1/2") << Json{{"tp", "url"}, {"date", 0}, {"url", "https://t.me/c/1/2"}};
    QTest::newRow("no kind with a link is link mode")
        << def << Json{{"url", "u"}, {"date", local_secs(2020, 1, 2, 5)}} << false << QDate(2020, 1, 2)
        << QStringLiteral("u") << Json{{"tp", "url"}, {"date", 0}, {"url", "u"}};
    // A kind that is not "url" is date mode, whatever its type; only an absent kind means a link.
    QTest::newRow("kind not text is date mode")
        << def << Json{{"tp", 1}, {"date", local_secs(2021, 3, 4)}, {"url", "u"}} << true << QDate(2021, 3, 4)
        << QStringLiteral("u") << Json{{"tp", "date"}, {"date", local_secs(2021, 3, 4)}, {"url", ""}};
    QTest::newRow("unknown kind text is date mode")
        << def << Json{{"tp", "URL"}, {"url", "u"}} << true << QDate(2023, 6, 15) << QStringLiteral("u")
        << Json{{"tp", "date"}, {"date", local_secs(2023, 6, 15)}, {"url", ""}};
    QTest::newRow("null kind counts as absent")
        << def << Json{{"tp", nullptr}, {"url", "u"}} << false << QDate(2023, 6, 15) << QStringLiteral("u")
        << Json{{"tp", "url"}, {"date", 0}, {"url", "u"}};
    QTest::newRow("date at noon reads midnight")
        << def << Json{{"tp", "date"}, {"date", local_secs(2024, 2, 29, 12)}, {"url", "kept"}} << true
        << QDate(2024, 2, 29) << QStringLiteral("kept")
        << Json{{"tp", "date"}, {"date", local_secs(2024, 2, 29)}, {"url", ""}};
}

void TestFilters::his_fill_and_read() {
    QFETCH(std::int64_t, default_dt);
    QFETCH(Json, boundary);
    QFETCH(bool, date_mode);
    QFETCH(QDate, shown_date);
    QFETCH(QString, shown_url);
    QFETCH(Json, read);
    WCCHis his(QStringLiteral("结束条件"));
    his.set_default_dt(default_dt);
    his.data2ctl(boundary);
    QCOMPARE(his.date_choice()->isChecked(), date_mode);
    QCOMPARE(his.url_choice()->isChecked(), !date_mode);
    QCOMPARE(his.date_line()->isVisibleTo(&his), date_mode);
    QCOMPARE(his.link_line()->isVisibleTo(&his), !date_mode);
    QCOMPARE(his.date_edit()->date(), shown_date);
    QCOMPARE(his.link_edit()->text(), shown_url);
    JCOMPARE(his.get_data(), read);
    // A row never shown reads back the same.
    JCOMPARE(his_read_back(boundary, default_dt), read);
}

void TestFilters::his_fill_ignores_non_object() {
    WCCHis his(QStringLiteral("开始条件"));
    his.data2ctl(Json{{"tp", "url"}, {"url", "u"}});
    his.data2ctl(Json::array({1, 2}));
    his.data2ctl(Json("date"));
    JCOMPARE(his.get_data(), (Json{{"tp", "url"}, {"date", 0}, {"url", "u"}}));
}

void TestFilters::his_mode_buttons_switch_rows() {
    WCCHis his(QStringLiteral("开始条件"));
    his.data2ctl(Json{{"tp", "url"}, {"url", "u"}, {"date", local_secs(2022, 5, 6, 7)}});
    his.date_choice()->click();
    QVERIFY(his.date_line()->isVisibleTo(&his));
    QVERIFY(!his.link_line()->isVisibleTo(&his));
    // The date loaded with the link shows when switching.
    JCOMPARE(his.get_data(), (Json{{"tp", "date"}, {"date", local_secs(2022, 5, 6)}, {"url", ""}}));
    his.url_choice()->click();
    QVERIFY(!his.date_line()->isVisibleTo(&his));
    QVERIFY(his.link_line()->isVisibleTo(&his));
    QVERIFY(tu::click(&his, QStringLiteral("❌")));
    QCOMPARE(his.link_edit()->text(), QString());
    his.date_choice()->click();
    QVERIFY(tu::click(&his, QStringLiteral("📅")));
    QCOMPARE(his.date_edit()->date(), QDate::currentDate());
}

void TestFilters::his_reads_local_midnight() {
    WCCHis his(QStringLiteral("开始条件"));
    his.data2ctl(Json{{"tp", "date"}, {"date", local_secs(2024, 3, 31, 23, 59)}});
    QCOMPARE(his.get_data()["date"].get<std::int64_t>(), std::int64_t(1711839600));
    his.date_edit()->setDate(QDate(2024, 10, 27));
    QCOMPARE(his.get_data()["date"].get<std::int64_t>(), std::int64_t(1729980000));
}

void TestFilters::verify_data() {
    const std::int64_t d1 = local_secs(2024, 1, 1), d2 = local_secs(2024, 1, 2);
    const Json link = Json{{"tp", "url"}, {"date", 0}, {"url", "https://t.me/a/1"}};
    const Json empty_link = Json{{"tp", "url"}, {"date", 0}, {"url", ""}};
    QTest::addColumn<Json>("start");
    QTest::addColumn<Json>("end");
    QTest::addColumn<QString>("error");
    QTest::newRow("start date 0") << date_boundary(0) << date_boundary(d2) << QStringLiteral("开始日期设置错误");
    QTest::newRow("start date 0 before empty link")
        << date_boundary(0) << empty_link << QStringLiteral("开始日期设置错误");
    QTest::newRow("start link empty") << empty_link << date_boundary(d1) << QStringLiteral("开始条件url设置错误");
    QTest::newRow("same day") << date_boundary(d1) << date_boundary(d1)
                              << QStringLiteral(
                                     "无法继续，原因: 开始日期必须早于结束日期，参考:2024-01-01 - 2024-01-01！");
    QTest::newRow("end before start")
        << date_boundary(d2) << date_boundary(d1)
        << QStringLiteral("无法继续，原因: 开始日期必须早于结束日期，参考:2024-01-02 - 2024-01-01！");
    QTest::newRow("ordered dates") << date_boundary(d1) << date_boundary(d2) << QString();
    QTest::newRow("end link may be empty") << date_boundary(d1) << empty_link << QString();
    QTest::newRow("start link, earlier end date") << link << date_boundary(d1) << QString();
}

void TestFilters::verify() {
    QFETCH(Json, start);
    QFETCH(Json, end);
    QFETCH(QString, error);
    const auto got = verify_start_end(start, end);
    QCOMPARE(got.value_or(QString()), error);
    QCOMPARE(got.has_value(), !error.isEmpty());

    // An editor reads a local midnight, which here is not the epoch: date 0 is checked on the function only.
    if (js::get_text(start, "tp") == QLatin1String("date") && js::get_int(start, "date") == 0)
        return;
    WMonitorType m;
    m.data2ctl(Json{{"start", start}, {"end", end}});
    QCOMPARE(m.verify().value_or(QString()), error);
}

void TestFilters::dialog_refuses_same_day_across_dst_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<std::int64_t>("midnight");
    QTest::addColumn<std::int64_t>("day_length");
    QTest::newRow("spring forward") << QDate(2024, 3, 31) << std::int64_t(1711839600) << std::int64_t(23 * 3600);
    QTest::newRow("fall back") << QDate(2024, 10, 27) << std::int64_t(1729980000) << std::int64_t(25 * 3600);
}

void TestFilters::dialog_refuses_same_day_across_dst() {
    QFETCH(QDate, day);
    QFETCH(std::int64_t, midnight);
    QFETCH(std::int64_t, day_length);
    const auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m)).toSecsSinceEpoch(); };
    // Start early on the day, end late on it: across the clock change, yet the same calendar day.
    const Json pack = {{"start", date_boundary(at(0, 30))}, {"end", date_boundary(at(23, 30))}, {"cid", 5}};
    Refusal refused;
    const auto got = run_his(pack, [&](DlgHisStartEnd* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("爬取条件-设置窗"));
        QVERIFY(dlg->ok_button()->isDefault());
        refused = click_ok_expect_refusal(dlg);
        dlg->window_editor()->end_editor()->date_edit()->setDate(day.addDays(1));
        tu::click(dlg, QStringLiteral("确定"));
    });
    QCOMPARE(refused.title, QStringLiteral("警告"));
    const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(refused.text, QStringLiteral("无法继续，原因: 开始日期必须早于结束日期，参考:%1 - %1！").arg(d));
    QVERIFY(refused.stayed);
    QVERIFY(got.has_value());
    JCOMPARE(*got, (Json{{"start", {{"tp", "date"}, {"date", midnight}, {"url", ""}}},
                         {"end", {{"tp", "date"}, {"date", midnight + day_length}, {"url", ""}}}}));
}

void TestFilters::dialog_missing_boundaries() {
    const QDate before_start = get_qdate(QDateTime::currentSecsSinceEpoch() - 31536000);
    const QDate before_end = get_qdate(QDateTime::currentSecsSinceEpoch() + 315360000);
    QDate start_shown, end_shown;
    bool start_date_mode = false, end_date_mode = false;
    const auto got = run_his(Json{{"cid", 1}}, [&](DlgHisStartEnd* dlg) {
        start_shown = dlg->window_editor()->start_editor()->date_edit()->date();
        end_shown = dlg->window_editor()->end_editor()->date_edit()->date();
        start_date_mode = dlg->window_editor()->start_editor()->date_choice()->isChecked();
        end_date_mode = dlg->window_editor()->end_editor()->date_choice()->isChecked();
        tu::click(dlg, QStringLiteral("取消"));
    });
    QVERIFY(!got.has_value());
    QVERIFY(start_date_mode);
    QVERIFY(end_date_mode);
    // Ten years ahead for the end (not one), one year back for the start; a midnight may pass meanwhile.
    QVERIFY2(end_shown == before_end || end_shown == before_end.addDays(1), qPrintable(end_shown.toString()));
    QVERIFY2(start_shown == before_start || start_shown == before_start.addDays(1), qPrintable(start_shown.toString()));

    // An end of {"tp": "url"} opens in link mode with an empty link, and an empty end link is accepted.
    const Json pack = {{"start", date_boundary(local_secs(2024, 5, 1, 8))}, {"end", {{"tp", "url"}}}};
    const auto ok = run_his(pack, [&](DlgHisStartEnd* dlg) {
        QVERIFY(dlg->window_editor()->end_editor()->url_choice()->isChecked());
        QCOMPARE(dlg->window_editor()->end_editor()->link_edit()->text(), QString());
        tu::click(dlg, QStringLiteral("确定"));
    });
    QVERIFY(ok.has_value());
    JCOMPARE(*ok, (Json{{"start", {{"tp", "date"}, {"date", local_secs(2024, 5, 1)}, {"url", ""}}},
                        {"end", {{"tp", "url"}, {"date", 0}, {"url", ""}}}}));
}

void TestFilters::dialog_link_checks() {
    const Json pack = {{"start", Json::object()}, {"end", date_boundary(local_secs(2024, 5, 1))}};
    Refusal refused;
    const auto got = run_his(pack, [&](DlgHisStartEnd* dlg) {
        refused = click_ok_expect_refusal(dlg);
        dlg->window_editor()->start_editor()->link_edit()->setText(QStringLiteral("https://t.me/x/9"));
        tu::click(dlg, QStringLiteral("确定"));
    });
    QCOMPARE(refused.text, QStringLiteral("开始条件url设置错误"));
    QVERIFY(refused.stayed);
    QVERIFY(got.has_value());
    JCOMPARE((*got)["start"], (Json{{"tp", "url"}, {"date", 0}, {"url", "https://t.me/x/9"}}));
}

void TestFilters::dialog_non_object_gives_nothing() {
    // No dialog opens: the call returns at once.
    QVERIFY(!dlg_his_start_end(Json::array({1})).has_value());
    QVERIFY(!dlg_his_start_end(Json()).has_value());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TestFilters)
#include "test_filters.moc"
