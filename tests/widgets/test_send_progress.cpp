// The send-progress dialog: list lines, details, filter, loading.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "widgets/send_progress.h"

#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

Q_DECLARE_METATYPE(Json)

#define JCOMPARE(actual, expected)                                                                                     \
    QCOMPARE(QString::fromStdString(Json(actual).dump()), QString::fromStdString(Json(expected).dump()))

using Variant = DlgSendProgress::Variant;
Q_DECLARE_METATYPE(Variant)

namespace {

const QString RULE(56, QLatin1Char('-'));

Json record(Json chat_key, const char* title, bool is_stop) {
    return Json{{"chat_key", std::move(chat_key)},
                {"chat_title", title},
                {"is_stop", is_stop},
                {"last_msg_date", 0},
                {"last_msg_id", 0},
                {"last_msg_title", "t"},
                {"last_err", ""}};
}

// The answer of the service in its record order: two running destinations around a stopped one,
// and a value that is not a record.
Json crawler_records() {
    Json r = Json::object();
    r["-1001"] = record(-1001, "中国频道", false);
    r["5"] = record(5, "A", true);
    r["bad"] = 7;
    r["6"] = record(6, "新闻", false);
    return r;
}

} // namespace

class TestSendProgress final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void row_title_data();
    void row_title();
    void detail_text();
    void detail_dates_data();
    void detail_dates();
    void crawler_dialog_loads_filters_and_refreshes();
    void failed_load_leaves_the_dialog();
    void clone_dialog_through_show_send_progress();

private:
    Standin standin_;
};

void TestSendProgress::initTestCase() {
    QVERIFY(standin_.start());
    standin_.point_panel_here();
}

void TestSendProgress::row_title_data() {
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<Json>("record");
    QTest::addColumn<QString>("line");
    QTest::newRow("crawler stopped") << Variant::Crawler
                                     << Json{{"chat_key", 5}, {"chat_title", "A"}, {"is_stop", true}}
                                     << QStringLiteral("****A(5)");
    QTest::newRow("crawler big id") << Variant::Crawler << Json{{"chat_key", -1001234567890123LL}, {"chat_title", "群"}}
                                    << QStringLiteral("群(-1001234567890123)");
    QTest::newRow("crawler empty") << Variant::Crawler << Json::object() << QStringLiteral("(0)");
    QTest::newRow("clone no topic") << Variant::Clone << Json{{"chat_key", {5, 0}}, {"chat_title", "A"}}
                                    << QStringLiteral("A");
    QTest::newRow("clone topic") << Variant::Clone << Json{{"chat_key", {5, 12}}, {"chat_title", "A"}}
                                 << QStringLiteral("A -> 12");
    QTest::newRow("clone stopped topic") << Variant::Clone
                                         << Json{{"chat_key", {5, 3}}, {"chat_title", "B"}, {"is_stop", true}}
                                         << QStringLiteral("****B -> 3");
    QTest::newRow("clone empty") << Variant::Clone << Json::object() << QString();
}

void TestSendProgress::row_title() {
    QFETCH(Variant, variant);
    QFETCH(Json, record);
    QFETCH(QString, line);
    QCOMPARE(::row_title(variant, record), line);
}

void TestSendProgress::detail_text() {
    const std::int64_t when = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 0)).toSecsSinceEpoch();
    const Json full = {{"chat_key", {5, 12}},     {"chat_title", "A"},   {"is_stop", true},
                       {"last_msg_date", when},   {"last_msg_id", 4321}, {"last_msg_title", "你好\n世界"},
                       {"last_err", "FLOOD_WAIT"}};
    QCOMPARE(title_detail(full), QStringLiteral("群组： A\n状态: 已停止(存在错误) \n最后日期: 2024-3-7 09:05:00 \n"
                                                "最后消息id: 4321 \n") +
                                     RULE + QStringLiteral("\n消息内容: 你好\n世界 \n") + RULE +
                                     QStringLiteral("\n错误: FLOOD_WAIT"));
    // Every key absent: the defaults, with the message text shown as 0.
    QCOMPARE(title_detail(Json::object()), QStringLiteral("群组： \n状态: 运行中 \n最后日期:  \n最后消息id:  \n") +
                                               RULE + QStringLiteral("\n消息内容: 0 \n") + RULE +
                                               QStringLiteral("\n错误: "));
}

void TestSendProgress::detail_dates_data() {
    QTest::addColumn<std::int64_t>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("single digits") << std::int64_t(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 0)).toSecsSinceEpoch())
                                   << QStringLiteral("2024-3-7 09:05:00");
    QTest::newRow("double digits") << std::int64_t(QDateTime(QDate(2023, 12, 25), QTime(23, 59, 9)).toSecsSinceEpoch())
                                   << QStringLiteral("2023-12-25 23:59:09");
    QTest::newRow("zero") << std::int64_t(0) << QString();
    QTest::newRow("negative") << std::int64_t(-5) << QString();
}

void TestSendProgress::detail_dates() {
    QFETCH(std::int64_t, date);
    QFETCH(QString, shown);
    const QStringList lines = title_detail(Json{{"last_msg_date", date}}).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(2), QStringLiteral("最后日期: ") + shown + QLatin1Char(' '));
}

void TestSendProgress::crawler_dialog_loads_filters_and_refreshes() {
    standin_.clear_journal();
    standin_.next_answer({{"body", crawler_records().dump()}});
    DlgCRSendProgress dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("发送进度查看"));
    dlg.load_data();
    JCOMPARE(standin_.journal(), Json::array({Json{{"cr_td_web_req", {{"GetSendProgress", 1}}}}}));
    QCOMPARE(tu::item_texts(dlg.record_list()),
             QStringList({QStringLiteral("中国频道(-1001)"), QStringLiteral("****A(5)"), QStringLiteral("新闻(6)")}));
    QCOMPARE(dlg.record_list()->item(1)->foreground().color(), QColor(Qt::red));
    QVERIFY(dlg.record_list()->item(0)->foreground().color() != QColor(Qt::red));
    QCOMPARE(dlg.record_list()->currentRow(), 0);
    QCOMPARE(dlg.detail_text(), title_detail(crawler_records()["-1001"]));

    // A click on an item shows its details.
    dlg.resize(800, 600);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.record_list()->viewport(), Qt::LeftButton, {},
                      dlg.record_list()->visualItemRect(dlg.record_list()->item(1)).center());
    QVERIFY(dlg.detail_text().contains(QStringLiteral("状态: 已停止(存在错误) ")));

    dlg.filter_edit()->setText(QStringLiteral("****"));
    QCOMPARE(tu::item_texts(dlg.record_list()), QStringList({QStringLiteral("****A(5)")}));
    QCOMPARE(dlg.detail_text(), title_detail(crawler_records()["5"]));
    // Lower-case pinyin initials find a Chinese title; the upper-case ones do not.
    dlg.filter_edit()->setText(QStringLiteral("zgpd"));
    QCOMPARE(tu::item_texts(dlg.record_list()), QStringList({QStringLiteral("中国频道(-1001)")}));
    dlg.filter_edit()->setText(QStringLiteral("ZGPD"));
    QCOMPARE(tu::item_texts(dlg.record_list()), QStringList());
    QCOMPARE(dlg.detail_text(), QString());
    dlg.filter_edit()->setText(QStringLiteral("(6)"));
    QCOMPARE(tu::item_texts(dlg.record_list()), QStringList({QStringLiteral("新闻(6)")}));

    // "刷新" shows every record again although the filter text stays.
    Json fresh = crawler_records();
    fresh["7"] = record(7, "新的", false);
    standin_.next_answer({{"body", fresh.dump()}});
    QVERIFY(tu::click(&dlg, QStringLiteral("刷新")));
    QCOMPARE(dlg.filter_edit()->text(), QStringLiteral("(6)"));
    QCOMPARE(dlg.record_list()->count(), 4);
    QCOMPARE(dlg.record_list()->item(3)->text(), QStringLiteral("新的(7)"));
    // The next change of the filter works on the new record set.
    dlg.filter_edit()->setText(QStringLiteral("(7"));
    QCOMPARE(tu::item_texts(dlg.record_list()), QStringList({QStringLiteral("新的(7)")}));
    dlg.filter_edit()->clear();
    QCOMPARE(dlg.record_list()->count(), 4);
}

void TestSendProgress::failed_load_leaves_the_dialog() {
    DlgCRSendProgress dlg;
    standin_.next_answer({{"status", 500}, {"body", "boom"}});
    dlg.load_data();
    QCOMPARE(dlg.record_list()->count(), 0);
    QCOMPARE(dlg.detail_text(), QString());

    standin_.next_answer({{"body", crawler_records().dump()}});
    dlg.load_data();
    const QString details = dlg.detail_text();
    for (const char* body : {"[1, 2]", "\"text\"", "null"}) {
        standin_.next_answer({{"body", body}});
        dlg.load_data();
        QCOMPARE(dlg.record_list()->count(), 3);
        QCOMPARE(dlg.detail_text(), details);
    }
    dlg.filter_edit()->setText(QStringLiteral("A"));
    QCOMPARE(tu::item_texts(dlg.record_list()), QStringList({QStringLiteral("****A(5)")}));
}

void TestSendProgress::clone_dialog_through_show_send_progress() {
    standin_.clear_journal();
    Json records = Json::object();
    records["a"] = record(Json::array({-100, 0}), "总群", false);
    records["b"] = record(Json::array({-100, 12}), "总群", true);
    standin_.next_answer({{"body", records.dump()}});
    QString title, details;
    QStringList lines;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgCCSendProgress*>(w);
        if (!dlg) {
            tu::close_active_modal();
            return;
        }
        title = dlg->windowTitle();
        lines = tu::item_texts(dlg->record_list());
        details = dlg->detail_text();
        tu::click(dlg, QStringLiteral("关闭"));
    });
    show_send_progress();
    QCOMPARE(title, QStringLiteral("发送进度管理-查看"));
    QCOMPARE(lines, QStringList({QStringLiteral("总群"), QStringLiteral("****总群 -> 12")}));
    QCOMPARE(details, title_detail(records["a"]));
    JCOMPARE(standin_.journal(), Json::array({Json{{"cc_td_web_req", {{"GetSendProgress", 1}}}}}));
}

QTEST_MAIN(TestSendProgress)
#include "test_send_progress.moc"
