// The crawler document logic without widgets: reading, building for saving, checks, reconciliation, texts.

#include "crawler/cr_doc.h"
#include "crawler/cr_status.h"

#include <QDateTime>
#include <QTest>

using namespace cr;

namespace {
Json J(const char* text) {
    return Json::parse(text);
}
std::string dump(const Json& j) {
    return j.dump();
}
QString date_of(std::int64_t secs) {
    return QDateTime::fromSecsSinceEpoch(secs).date().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

class TestCrDoc final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void doc_for_save_data();
    void doc_for_save();
    void not_a_document_is_not_read();
    void read_keeps_rulers_only_when_array();
    void mix_data();
    void mix();
    void duplicates_over_plans();
    void check_data();
    void check();
    void pack_text_data();
    void pack_text();
    void plan_matches_data();
    void plan_matches();
    void new_plan_from_template();
    void all_to_cids_skips_non_pairs();
    void clear_his_pairs_fills_missing_keys();
    void status_texts();
    void upload_space_as_text_data();
    void upload_space_as_text();
};

void TestCrDoc::doc_for_save_data() {
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("unknown plan keys dropped, defaults written")
        << QByteArray(R"({"rulers":[{"from_cid_packs":[{"cid":1,"title":"a"}],"to_cids":[[2,"b"]],
                         "forward_sender":true,"is_desc":false}]})")
        << QByteArray(R"({"max_his":0,"rulers":[{"is_start":false,"exclude_keywords":[],"include_keywords":[],
                         "craw_types":[],"always_download":false,"from_cid_packs":[{"cid":1,"title":"a"}],
                         "replace_ruler":[],"no_send_empty_caption_msg":false,"to_cids":[[2,"b"]]}],
                         "phone":"","req_limit":10,"slow_chats":[],"show_detail_log":true})");

    QTest::newRow("type codes as text and unknown codes")
        << QByteArray(R"({"max_his":1,"rulers":[{"craw_types":["1",3,9,"x",3.0,null]}]})")
        << QByteArray(R"({"max_his":1,"rulers":[{"is_start":false,"exclude_keywords":[],"include_keywords":[],
                         "craw_types":[1,3],"always_download":false,"from_cid_packs":[],"replace_ruler":[],
                         "no_send_empty_caption_msg":false,"to_cids":[]}],
                         "phone":"","req_limit":10,"slow_chats":[],"show_detail_log":true})");

    QTest::newRow("type codes written in the order 1 6 2 5 3 4")
        << QByteArray(R"({"rulers":[{"is_start":true,"craw_types":[4,3,5,2,6,1]}]})")
        << QByteArray(R"({"max_his":0,"rulers":[{"is_start":true,"exclude_keywords":[],"include_keywords":[],
                         "craw_types":[1,6,2,5,3,4],"always_download":false,"from_cid_packs":[],
                         "replace_ruler":[],"no_send_empty_caption_msg":false,"to_cids":[]}],
                         "phone":"","req_limit":10,"slow_chats":[],"show_detail_log":true})");

    QTest::newRow("top level: max_his kept, fixed values, other keys dropped, order fixed")
        << QByteArray(R"({"show_detail_log":false,"slow_chats":[{"cid":5,"title":"x","offset_minutes":3,"k":1}],
                         "phone":"+123","other":1,"req_limit":3,"max_his":7,"rulers":[]})")
        << QByteArray(R"({"max_his":7,"rulers":[],"phone":"","req_limit":10,
                         "slow_chats":[{"cid":5,"title":"x","offset_minutes":3,"k":1}],"show_detail_log":true})");

    QTest::newRow("slow_chats null and rulers not an array")
        << QByteArray(R"({"max_his":3,"rulers":{"a":1},"slow_chats":null})")
        << QByteArray(R"({"max_his":3,"rulers":[],"phone":"","req_limit":10,"slow_chats":[],"show_detail_log":true})");

    QTest::newRow("packs kept whole, repeated chat once, 64-bit ids exact")
        << QByteArray(R"({"rulers":[{"from_cid_packs":[
                           {"cid":-1009007199254740993,"title":"big","start":{"tp":"url","url":"u"},"end":{"tp":"url"},"x":[1,2]},
                           {"cid":-1009007199254740993,"title":"again"},
                           "junk",
                           {"title":"no id"}],
                         "to_cids":[[9007199254740993,"b"],[9007199254740993,"b2"],5,[3],[4,"d"]]}]})")
        << QByteArray(R"({"max_his":0,"rulers":[{"is_start":false,"exclude_keywords":[],"include_keywords":[],
                         "craw_types":[],"always_download":false,"from_cid_packs":[
                           {"cid":-1009007199254740993,"title":"big","start":{"tp":"url","url":"u"},"end":{"tp":"url"},"x":[1,2]},
                           "junk",{"title":"no id"}],
                         "replace_ruler":[],"no_send_empty_caption_msg":false,
                         "to_cids":[[9007199254740993,"b"],[4,"d"]]}],
                         "phone":"","req_limit":10,"slow_chats":[],"show_detail_log":true})");

    QTest::newRow("rules: objects kept whole, others dropped; keywords kept")
        << QByteArray(R"({"rulers":[{"replace_ruler":[1,{"tp":"AddHead","from":"x","k":1},"s"],
                         "exclude_keywords":["a"," "],"include_keywords":["b"],"always_download":true,
                         "no_send_empty_caption_msg":true}]})")
        << QByteArray(R"({"max_his":0,"rulers":[{"is_start":false,"exclude_keywords":["a"," "],
                         "include_keywords":["b"],"craw_types":[],"always_download":true,"from_cid_packs":[],
                         "replace_ruler":[{"tp":"AddHead","from":"x","k":1}],"no_send_empty_caption_msg":true,
                         "to_cids":[]}],"phone":"","req_limit":10,"slow_chats":[],"show_detail_log":true})");
}

void TestCrDoc::doc_for_save() {
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, saved);
    const auto doc = ::doc_for_save(Json::parse(loaded.toStdString()));
    QVERIFY(doc);
    QCOMPARE(QString::fromStdString(dump(*doc)), QString::fromStdString(dump(Json::parse(saved.toStdString()))));
}

void TestCrDoc::not_a_document_is_not_read() {
    QVERIFY(!read_cr_doc(J("[1,2]")));
    QVERIFY(!read_cr_doc(J(R"("text")")));
    QVERIFY(!read_cr_doc(Json()));
}

void TestCrDoc::read_keeps_rulers_only_when_array() {
    auto r = read_cr_doc(J(R"({"max_his":4,"rulers":"x","slow_chats":[{"cid":1}]})"));
    QVERIFY(r);
    QCOMPARE(r->max_his, std::int64_t(4));
    QVERIFY(!r->rulers);
    QCOMPARE(dump(r->slow_chats), std::string(R"([{"cid":1}])"));
    r = read_cr_doc(J(R"({"rulers":[]})"));
    QVERIFY(r && r->rulers && r->rulers->empty());
    QCOMPARE(r->max_his, std::int64_t(0));
}

void TestCrDoc::mix_data() {
    QTest::addColumn<QByteArray>("slow");
    QTest::addColumn<QByteArray>("dsts");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("vanished removed, new appended with 1 minute")
        << QByteArray(R"([{"cid":1},{"cid":2},{"cid":3}])")
        << QByteArray(R"([{"cid":2,"title":"B"},{"cid":4,"title":"D"}])")
        << QByteArray(R"([{"cid":2},{"cid":4,"title":"D","offset_minutes":1}])");
    QTest::newRow("a new destination in two plans gets one entry")
        << QByteArray("[]") << QByteArray(R"([{"cid":4,"title":"D"},{"cid":5,"title":"E"},{"cid":4,"title":"D"}])")
        << QByteArray(R"([{"cid":4,"title":"D","offset_minutes":1},{"cid":5,"title":"E","offset_minutes":1}])");
    QTest::newRow("remaining entries keep order, title and minutes")
        << QByteArray(R"([{"cid":3,"title":"old3","offset_minutes":7},{"cid":2,"title":"old2","offset_minutes":0}])")
        << QByteArray(R"([{"cid":2,"title":"new2"},{"cid":3,"title":"new3"}])")
        << QByteArray(R"([{"cid":3,"title":"old3","offset_minutes":7},{"cid":2,"title":"old2","offset_minutes":0}])");
    QTest::newRow("no destinations empties the list")
        << QByteArray(R"([{"cid":1,"offset_minutes":3}])") << QByteArray("[]") << QByteArray("[]");
    QTest::newRow("64-bit ids")
        << QByteArray(R"([{"cid":-1009007199254740993,"offset_minutes":2}])")
        << QByteArray(R"([{"cid":-1009007199254740993,"title":"x"},{"cid":-1009007199254740992,"title":"y"}])")
        << QByteArray(
               R"([{"cid":-1009007199254740993,"offset_minutes":2},{"cid":-1009007199254740992,"title":"y","offset_minutes":1}])");
}

void TestCrDoc::mix() {
    QFETCH(QByteArray, slow);
    QFETCH(QByteArray, dsts);
    QFETCH(QByteArray, expected);
    const Json got = ::mix(Json::parse(slow.toStdString()), Json::parse(dsts.toStdString()));
    QCOMPARE(QString::fromStdString(dump(got)), QString::fromStdString(dump(Json::parse(expected.toStdString()))));
}

void TestCrDoc::duplicates_over_plans() {
    const Json doc = J(R"({"rulers":[
        {"from_cid_packs":[{"cid":10,"title":"t1"},{"cid":20,"title":"u1"}]},
        {"from_cid_packs":[{"cid":20,"title":"u2"},{"cid":30,"title":"v"}]},
        {"from_cid_packs":[{"cid":10,"title":"t3"},"junk"]}]})");
    QCOMPARE(dump(get_from_cid_gt_1(doc)), std::string(R"([[10,"t3",2],[20,"u2",2]])"));
    QCOMPARE(
        dump(get_from_cid_gt_1(J(R"({"rulers":[{"from_cid_packs":[{"cid":1}]},{"from_cid_packs":[{"cid":2}]}]})"))),
        std::string("[]"));
}

void TestCrDoc::check_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("rows");
    const auto ok = static_cast<int>(CrCheck::Kind::Ok);
    const auto missing = static_cast<int>(CrCheck::Kind::MissingChats);
    const auto dup = static_cast<int>(CrCheck::Kind::DuplicateSources);
    QTest::newRow("no plans") << QByteArray(R"({"rulers":[]})") << ok << QByteArray("[]");
    QTest::newRow("same destination in two plans")
        << QByteArray(R"({"rulers":[{"from_cid_packs":[{"cid":1}],"to_cids":[[9,"d"]]},
                                    {"from_cid_packs":[{"cid":2}],"to_cids":[[9,"d"]]}]})")
        << ok << QByteArray("[]");
    QTest::newRow("one plan without destinations")
        << QByteArray(R"({"rulers":[{"from_cid_packs":[{"cid":1}],"to_cids":[[9,"d"]]},
                                    {"from_cid_packs":[{"cid":2}],"to_cids":[]}]})")
        << missing << QByteArray("[]");
    QTest::newRow("one plan without sources")
        << QByteArray(R"({"rulers":[{"from_cid_packs":[],"to_cids":[[9,"d"]]}]})") << missing << QByteArray("[]");
    QTest::newRow("shared source") << QByteArray(
                                          R"({"rulers":[{"from_cid_packs":[{"cid":1,"title":"a"}],"to_cids":[[9,"d"]]},
                                    {"from_cid_packs":[{"cid":1,"title":"b"}],"to_cids":[[8,"e"]]}]})")
                                   << dup << QByteArray(R"([[1,"b",2]])");
    QTest::newRow("missing chats win over a shared source")
        << QByteArray(R"({"rulers":[{"from_cid_packs":[{"cid":1}],"to_cids":[[9,"d"]]},
                                    {"from_cid_packs":[{"cid":1}],"to_cids":[]}]})")
        << missing << QByteArray("[]");
}

void TestCrDoc::check() {
    QFETCH(QByteArray, doc);
    QFETCH(int, kind);
    QFETCH(QByteArray, rows);
    const CrCheck c = check_cr_doc(Json::parse(doc.toStdString()));
    QCOMPARE(static_cast<int>(c.kind), kind);
    QCOMPARE(QString::fromStdString(dump(c.rows)), QString::fromStdString(dump(Json::parse(rows.toStdString()))));
}

void TestCrDoc::pack_text_data() {
    const std::int64_t now = 1700000000;
    const std::int64_t day = QDate(2024, 3, 7).startOfDay().toSecsSinceEpoch();
    QTest::addColumn<QByteArray>("pack");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("text");
    const QByteArray title16 =
        R"({"cid":5,"title":"一二三四五六七八九十甲乙丙丁戊己","start":{"tp":"url","url":"L"},"end":{"tp":"url"}})";
    QTest::newRow("16 characters cut") << title16 << true
                                       << QStringLiteral("一二三四五六七八九十甲乙丙丁戊**(5)  [L  -  ]");
    QTest::newRow("16 characters whole in the tooltip")
        << title16 << false << QStringLiteral("一二三四五六七八九十甲乙丙丁戊己(5)  [L  -  ]");
    QTest::newRow("15 characters not cut")
        << QByteArray(R"({"cid":5,"title":"abcdefghijklmno","start":{"tp":"url"},"end":{"tp":"url"}})") << true
        << QStringLiteral("abcdefghijklmno(5)  [  -  ]");
    QTest::newRow("emoji count as one character")
        << QByteArray(R"({"cid":1,"title":"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀","start":{"tp":"url"},"end":{"tp":"url"}})") << true
        << QStringLiteral("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀**(1)  [  -  ]");
    QTest::newRow("date boundaries, tp absent counts as date")
        << QByteArray(QStringLiteral(R"({"cid":-100,"title":"t","start":{"tp":"date","date":%1},"end":{"date":%1}})")
                          .arg(day)
                          .toUtf8())
        << true << QStringLiteral("t(-100)  [2024-03-07  -  2024-03-07]");
    QTest::newRow("missing boundaries: a year back and a year ahead")
        << QByteArray(R"({"cid":2,"title":"t"})") << true
        << QStringLiteral("t(2)  [%1  -  %2]").arg(date_of(now - 31536000), date_of(now + 31536000));
    QTest::newRow("missing date in date mode")
        << QByteArray(R"({"cid":2,"title":"t","start":{"tp":"date"},"end":{"tp":"date"}})") << true
        << QStringLiteral("t(2)  [%1  -  %2]").arg(date_of(now - 31536000), date_of(now + 31536000));
    QTest::newRow("not an object") << QByteArray("[1,\"x\"]") << true << QStringLiteral("错误的标题");
    QTest::newRow("placeholders in the title stay")
        << QByteArray(R"({"cid":3,"title":"%1 %2","start":{"tp":"url","url":"%3"},"end":{"tp":"url"}})") << true
        << QStringLiteral("%1 %2(3)  [%3  -  ]");
}

void TestCrDoc::pack_text() {
    QFETCH(QByteArray, pack);
    QFETCH(bool, cut);
    QFETCH(QString, text);
    QCOMPARE(::pack_text(Json::parse(pack.toStdString()), cut, 1700000000), text);
}

void TestCrDoc::plan_matches_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    QTest::newRow("pinyin initials of a source title") << QStringLiteral("zgxw") << true;
    QTest::newRow("upper-case initials do not match") << QStringLiteral("ZGXW") << false;
    QTest::newRow("part of a source id") << QStringLiteral("1234567") << true;
    QTest::newRow("source id, blank, title") << QStringLiteral("-1001234567890 中国") << true;
    QTest::newRow("destination title") << QStringLiteral("Tech") << true;
    QTest::newRow("destination with blank before the id") << QStringLiteral("Talk (777)") << true;
    QTest::newRow("destination without the blank") << QStringLiteral("Talk(777)") << false;
    QTest::newRow("nothing") << QStringLiteral("zzz") << false;
}

void TestCrDoc::plan_matches() {
    QFETCH(QString, needle);
    QFETCH(bool, found);
    const Json plan =
        J(R"({"from_cid_packs":[{"cid":-1001234567890,"title":"中国新闻"}],"to_cids":[[777,"Tech Talk"],5]})");
    QCOMPARE(::plan_matches(plan, needle), found);
}

void TestCrDoc::new_plan_from_template() {
    QCOMPARE(dump(new_plan(std::nullopt)), std::string(R"({"is_start":true,"is_desc":true})"));
    const Json tpl = plan_for_save(J(R"({"is_start":false,"exclude_keywords":["x"],"craw_types":[4],
        "always_download":true,"from_cid_packs":[{"cid":1}],"replace_ruler":[{"tp":"AddTail","from":"t"}],
        "no_send_empty_caption_msg":true,"to_cids":[[2,"b"]]})"));
    QCOMPARE(dump(new_plan(tpl)),
             std::string(R"({"is_start":false,"exclude_keywords":["x"],"include_keywords":[],"craw_types":[4],)"
                         R"("always_download":true,"from_cid_packs":[],"replace_ruler":[{"tp":"AddTail","from":"t"}],)"
                         R"("no_send_empty_caption_msg":true,"to_cids":[]})"));
}

void TestCrDoc::all_to_cids_skips_non_pairs() {
    const Json plans = J(R"([{"to_cids":[[1,"a"],7,[2]]},{"x":1},{"to_cids":[[3,"c"],[1,"a"]]}])");
    QCOMPARE(dump(::all_to_cids(plans)),
             std::string(R"([{"cid":1,"title":"a"},{"cid":3,"title":"c"},{"cid":1,"title":"a"}])"));
}

void TestCrDoc::clear_his_pairs_fills_missing_keys() {
    const Json cfg = J(R"({"rulers":[{"from_cid_packs":[{"cid":5,"title":"x"},{"title":"no id"},{"cid":6}]},
                                    {"from_cid_packs":[{"cid":5,"title":"x"}]}]})");
    QCOMPARE(dump(clear_his_pairs(cfg)), std::string(R"([[5,"x"],[0,"no id"],[6,""],[5,"x"]])"));
    QCOMPARE(dump(clear_his_pairs(J("[1]"))), std::string("[]"));
}

void TestCrDoc::status_texts() {
    QCOMPARE(crawler_status_text(QStringLiteral("on")), QStringLiteral("🟢 已启动"));
    QCOMPARE(crawler_status_text(QStringLiteral("off")), QStringLiteral("🚫 已停止"));
    QCOMPARE(crawler_status_text(QStringLiteral("?")), QStringLiteral("❓ 未知"));
    QCOMPARE(crawler_status_text(QStringLiteral("ON")), QStringLiteral("❓ 未知"));
    QCOMPARE(progress_button_text(J(R"({"send_progress_len":0})")), QStringLiteral("💡 查看爬取进度"));
    QCOMPARE(progress_button_text(J("{}")), QStringLiteral("💡 查看爬取进度"));
    QCOMPARE(progress_button_text(J(R"({"send_progress_len":3})")), QStringLiteral("💡 查看爬取进度 -> [3]"));
    QCOMPARE(upload_space_text(J(R"({"upload_space":1.5})")), QStringLiteral("1.50 m"));
    QCOMPARE(upload_space_text(J(R"({"upload_space":12})")), QStringLiteral("12.00 m"));
    QCOMPARE(sub_status_text(J("{}")), QStringLiteral("[♦️爬取已停止]"));
    QCOMPARE(sub_status_text(J(R"({"sub_craw_is_running":true})")), QString());
    QCOMPARE(stat_value_text(J(R"({"day_craw":12})"), "day_craw"), QStringLiteral("12"));
    QCOMPARE(stat_value_text(J("{}"), "day_craw"), QStringLiteral("0"));
}

void TestCrDoc::upload_space_as_text_data() {
    QTest::addColumn<QByteArray>("stats");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal text") << QByteArray(R"({"upload_space":"12.5"})") << QStringLiteral("12.50 m");
    QTest::newRow("whole number text") << QByteArray(R"({"upload_space":"30"})") << QStringLiteral("30.00 m");
    QTest::newRow("blanks around") << QByteArray(R"({"upload_space":" 0.25 "})") << QStringLiteral("0.25 m");
    QTest::newRow("not a number") << QByteArray(R"({"upload_space":"12 MB"})") << QStringLiteral("0.00 m");
    QTest::newRow("no infinity") << QByteArray(R"({"upload_space":"inf"})") << QStringLiteral("0.00 m");
    QTest::newRow("absent") << QByteArray("{}") << QStringLiteral("0.00 m");
}

void TestCrDoc::upload_space_as_text() {
    QFETCH(QByteArray, stats);
    QFETCH(QString, shown);
    QCOMPARE(upload_space_text(J(stats.constData())), shown);
}

QTEST_GUILESS_MAIN(TestCrDoc)
#include "test_cr_doc.moc"
