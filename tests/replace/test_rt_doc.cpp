// The replace document without widgets: defaults, the written end boundary, the checks before saving,
// duplicate sources, titles and search matching.

#include "replace/rt_doc.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_editor.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {

Json parse(const char* text) {
    return *js::parse(std::string(text));
}

Json date_b(std::int64_t secs) {
    return Json{{"tp", "date"}, {"date", secs}, {"url", ""}};
}
Json url_b(const std::string& url) {
    return Json{{"tp", "url"}, {"date", 0}, {"url", url}};
}

std::int64_t day(int y, int m, int d) {
    return qdate_to_secs(QDate(y, m, d));
}

QStringList keys_of(const Json& obj) {
    QStringList out;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

} // namespace

class TestRtDoc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void new_plan_blank() {
        const Json p = rt::new_plan(std::nullopt);
        QCOMPARE(p.dump(), parse(R"({"sender_tps":[1,2,3],"src_tps":[1,2,3,4,5,6],"action":"Replace",
                                    "is_start":true,"from_cid":[0,""]})")
                               .dump());
    }

    void new_plan_from_template() {
        const Json tmpl = parse(R"({"is_start":false,"src_tps":[4],"sender_tps":[1],"from_cid":[-1001,"x"],
                                   "monitor_now_msg":true,"action":"Del","del_keywords":["a"]})");
        const Json p = rt::new_plan(tmpl);
        QCOMPARE(p["is_start"].dump(), std::string("true"));
        QCOMPARE(p["from_cid"].dump(), parse(R"([0,""])").dump());
        // Everything else comes from the template, in its order.
        QCOMPARE(keys_of(p), keys_of(tmpl));
        for (const char* k : {"src_tps", "sender_tps", "monitor_now_msg", "action", "del_keywords"})
            QCOMPARE(p[k].dump(), tmpl[k].dump());
    }

    void normalise_end_data() {
        QTest::addColumn<Json>("end");
        QTest::addColumn<bool>("replaced");
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        QTest::newRow("empty link") << url_b("") << true;
        QTest::newRow("link") << url_b("https://t.me/c/123/45") << false;
        QTest::newRow("date 20 years back") << date_b(now - 20 * 365 * 86400LL) << true;
        QTest::newRow("date 5 years back") << date_b(now - 5 * 365 * 86400LL) << false;
        QTest::newRow("date just inside ten years") << date_b(now - rt::STALE_END_SECS + 60) << false;
        QTest::newRow("date just past ten years") << date_b(now - rt::STALE_END_SECS - 60) << true;
        QTest::newRow("date ahead") << date_b(now + 86400 * 30) << false;
        QTest::newRow("empty kind") << Json{{"tp", ""}, {"date", now}, {"url", "x"}} << true;
        QTest::newRow("no kind") << Json{{"date", now}} << true;
        QTest::newRow("date 0") << date_b(0) << true;
    }
    void normalise_end() {
        QFETCH(Json, end);
        QFETCH(bool, replaced);
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        const Json out = rt::normalise_end(end, now);
        if (replaced)
            QCOMPARE(out.dump(), date_b(now + 86400).dump()); // not rounded to midnight; keys tp, date, url
        else
            QCOMPARE(out.dump(), end.dump());
    }

    // What a row not built yet reads back takes every date from the moment it is given, never from the clock.
    void filter_part_reads_at_the_moment_given() {
        const ClockPin elsewhere(day(2030, 6, 1));
        for (const std::int64_t now : {std::int64_t{1000000000}, std::int64_t{4102444800}}) {
            const Json defaults =
                rt::filter_part(parse(R"({"start":{"tp":"date"},"end":{"tp":"date","date":"x"}})"), now);
            QCOMPARE(defaults["start"].dump(),
                     date_b(qdate_to_secs(get_qdate(now - rt::START_DEFAULT_BACK_SECS))).dump());
            QCOMPARE(defaults["end"].dump(), date_b(qdate_to_secs(get_qdate(now + rt::END_DEFAULT_AHEAD_SECS))).dump());
            const Json open =
                rt::filter_part(parse(R"({"start":{"tp":"url","url":"u"},"end":{"tp":"url","url":""}})"), now);
            QCOMPARE(open["start"].dump(), url_b("u").dump());
            QCOMPARE(open["end"].dump(), date_b(now + rt::OPEN_END_AHEAD_SECS).dump());
            const Json stale = rt::filter_part(Json{{"end", date_b(now - rt::STALE_END_SECS - 86400)}}, now);
            QCOMPARE(stale["start"].dump(), url_b("").dump());
            QCOMPARE(stale["end"].dump(), date_b(now + rt::OPEN_END_AHEAD_SECS).dump());
        }
    }

    void action_part_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Json>("expected");
        QTest::newRow("delete drops rules")
            << "Del" << parse(R"({"action":"Del","del_keywords":["k1","k2"],"replaces":[],
                                                         "no_right_del":false})");
        QTest::newRow("replace drops keywords")
            << "Replace" << parse(R"({"action":"Replace","del_keywords":[],"replaces":[{"tp":"AddHead","from":"h"}],
                         "no_right_del":true})");
        QTest::newRow("unknown writes nothing") << "Move" << Json::object();
        QTest::newRow("none chosen writes nothing") << "" << Json::object();
    }
    void action_part() {
        QFETCH(QString, action);
        QFETCH(Json, expected);
        const Json out =
            rt::action_part(action, parse(R"(["k1","k2"])"), parse(R"([{"tp":"AddHead","from":"h"}])"), true);
        QCOMPARE(out.dump(), expected.dump());
    }

    void kept_action_part_data() {
        QTest::addColumn<Json>("plan");
        QTest::addColumn<Json>("kept");
        QTest::newRow("every key, in the written order")
            << parse(R"({"no_right_del":true,"replaces":[1],"x":0,"del_keywords":["k"],"action":"Move"})")
            << parse(R"({"action":"Move","del_keywords":["k"],"replaces":[1],"no_right_del":true})");
        QTest::newRow("absent keys stay absent, null stays null")
            << parse(R"({"action":"Move","replaces":null})") << parse(R"({"action":"Move","replaces":null})");
        QTest::newRow("not a plan") << parse("[1]") << Json::object();
    }
    void kept_action_part() {
        QFETCH(Json, plan);
        QFETCH(Json, kept);
        QCOMPARE(rt::kept_action_part(plan).dump(), kept.dump());
    }

    void verify_start_end_data() {
        QTest::addColumn<Json>("plan");
        QTest::addColumn<QString>("error");
        const Json end_open = url_b("");
        QTest::newRow("no start") << Json{{"end", end_open}} << "开始条件类型设置错误";
        QTest::newRow("unknown start kind")
            << Json{{"start", {{"tp", "link"}, {"url", "x"}}}, {"end", end_open}} << "开始条件类型设置错误";
        QTest::newRow("start date 0") << Json{{"start", date_b(0)}, {"end", end_open}} << "开始日期设置错误";
        QTest::newRow("start empty link") << Json{{"start", url_b("")}, {"end", end_open}} << "开始条件url设置错误";
        QTest::newRow("same day") << Json{{"start", date_b(day(2024, 3, 5))}, {"end", date_b(day(2024, 3, 5))}}
                                  << "无法继续，原因: 开始日期必须早于结束日期，参考:2024-03-05 - 2024-03-05！";
        QTest::newRow("end before start")
            << Json{{"start", date_b(day(2024, 3, 5))}, {"end", date_b(day(2023, 12, 31))}}
            << "无法继续，原因: 开始日期必须早于结束日期，参考:2024-03-05 - 2023-12-31！";
        QTest::newRow("dates in order") << Json{{"start", date_b(day(2024, 3, 5))}, {"end", date_b(day(2024, 3, 6))}}
                                        << QString();
        QTest::newRow("link start, earlier date end not compared")
            << Json{{"start", url_b("https://t.me/a/1")}, {"end", date_b(day(2000, 1, 1))}} << QString();
        QTest::newRow("date start, empty link end")
            << Json{{"start", date_b(day(2024, 3, 5))}, {"end", end_open}} << QString();
    }
    void verify_start_end() {
        QFETCH(Json, plan);
        QFETCH(QString, error);
        const std::optional<QString> got = rt::rt_filter_verify_start_end(plan);
        QCOMPARE(got.value_or(QString()), error);
        QCOMPARE(got.has_value(), !error.isEmpty());
    }

    void duplicates_data() {
        QTest::addColumn<Json>("doc");
        QTest::addColumn<Json>("rows");
        QTest::newRow("three of one, one other")
            << parse(R"({"rulers":[{"from_cid":[-1001,"first"]},{"from_cid":[-1002,"other"]},
                                  {"from_cid":[-1001,"second"]},{"from_cid":[-1001,"third"]}]})")
            << parse(R"([[-1001,"third",3]])");
        QTest::newRow("order of first occurrence")
            << parse(R"({"rulers":[{"from_cid":[7,"b"]},{"from_cid":[5,"a"]},{"from_cid":[5,"a2"]},
                                  {"from_cid":[7,"b2"]}]})")
            << parse(R"([[7,"b2",2],[5,"a2",2]])");
        QTest::newRow("plans without chat skipped")
            << parse(R"({"rulers":[{"is_start":true},{"from_cid":[9,"x"]},{"from_cid":[]},{"from_cid":[8,"y"]}]})")
            << Json::array();
        QTest::newRow("ids beyond 53 bits stay apart")
            << parse(R"({"rulers":[{"from_cid":[-1009007199254740993,"p"]},{"from_cid":[-1009007199254740992,"q"]},
                                  {"from_cid":[-1009007199254740993,"r"]}]})")
            << parse(R"([[-1009007199254740993,"r",2]])");
        QTest::newRow("no rulers") << Json::object() << Json::array();
    }
    void duplicates() {
        QFETCH(Json, doc);
        QFETCH(Json, rows);
        QCOMPARE(rt::get_from_cid_gt_1(doc).dump(), rows.dump());
    }

    void check_before_save_data() {
        QTest::addColumn<Json>("doc");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("text");
        using V = rt::SaveCheck::Verdict;
        const Json ok_start = date_b(day(2024, 1, 1));
        const Json end = url_b("");
        auto plan = [&](const Json& start, const Json& cid) {
            return Json{{"from_cid", cid}, {"start", start}, {"end", end}};
        };
        QTest::newRow("not an object") << Json::array() << int(V::Silent) << QString();
        QTest::newRow("valid") << Json{{"rulers", {plan(ok_start, Json::array({5, "a"}))}}} << int(V::Ok) << QString();
        QTest::newRow("no plans") << Json{{"rulers", Json::array()}} << int(V::Ok) << QString();
        QTest::newRow("bad start before missing chat")
            << Json{{"rulers", {plan(url_b(""), Json::array({0, ""}))}}} << int(V::Message) << "  开始条件url设置错误 ";
        QTest::newRow("chat id 0") << Json{{"rulers", {plan(ok_start, Json::array({0, ""}))}}} << int(V::Message)
                                   << QString::fromUtf8(rt::NO_SOURCE_TEXT);
        QTest::newRow("empty chat") << Json{{"rulers", {plan(ok_start, Json::array())}}} << int(V::Message)
                                    << QString::fromUtf8(rt::NO_CHATS_TEXT);
        QTest::newRow("plans top to bottom")
            << Json{{"rulers", {plan(ok_start, Json::array({0, ""})), plan(date_b(0), Json::array({5, "a"}))}}}
            << int(V::Message) << QString::fromUtf8(rt::NO_SOURCE_TEXT);
        QTest::newRow("a later plan's start")
            << Json{{"rulers", {plan(ok_start, Json::array({5, "a"})), plan(date_b(0), Json::array({6, "b"}))}}}
            << int(V::Message) << "  开始日期设置错误 ";
        QTest::newRow("duplicate sources")
            << Json{{"rulers", {plan(ok_start, Json::array({5, "a"})), plan(ok_start, Json::array({5, "a"}))}}}
            << int(V::Duplicates) << QString::fromUtf8(rt::DUPLICATE_INFO);
    }
    void check_before_save() {
        QFETCH(Json, doc);
        QFETCH(int, verdict);
        QFETCH(QString, text);
        const rt::SaveCheck c = rt::check_before_save(doc);
        QCOMPARE(int(c.verdict), verdict);
        QCOMPARE(c.text, text);
        if (c.verdict == rt::SaveCheck::Verdict::Duplicates)
            QCOMPARE(c.rows.dump(), parse(R"([[5,"a",2]])").dump());
    }

    void messages_exact() {
        // Blanks around the texts are part of them.
        QVERIFY(QString::fromUtf8(rt::NO_CHATS_TEXT).startsWith(QStringLiteral(" 您")) &&
                !QString::fromUtf8(rt::NO_CHATS_TEXT).startsWith("  "));
        QVERIFY(QString::fromUtf8(rt::NO_CHATS_TEXT).endsWith(QStringLiteral("！  ")));
        QVERIFY(
            QString::fromUtf8(rt::DUPLICATE_INFO).endsWith(QStringLiteral("（双击下方ID或群组标题可自动复制）：\n")));
        QCOMPARE(QString::fromUtf8(rt::DUPLICATE_INFO).count(QLatin1Char('\n')), 2);
    }

    void short_title_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("20 kept") << "12345678901234567890"
                                 << "12345678901234567890";
        QTest::newRow("21 cut") << "123456789012345678901"
                                << "12345678901234567890**";
        QTest::newRow("25 Chinese cut") << QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五")
                                        << QStringLiteral("一二三四五六七八九十一二三四五六七八九十**");
        const QString smile = QStringLiteral("😀");
        QTest::newRow("20 emoji kept") << smile.repeated(20) << smile.repeated(20);
        QTest::newRow("21 emoji cut whole") << smile.repeated(21) << smile.repeated(20) + QStringLiteral("**");
        QTest::newRow("empty") << QString() << QString();
    }
    void short_title() {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(rt::short_title(title), shown);
    }

    void chat_cell_text() {
        const js::ChatPair c{-1001234567890123, QStringLiteral("abcdefghijklmnopqrstuvwxy")};
        QCOMPARE(rt::chat_cell_text(c, false), QStringLiteral("abcdefghijklmnopqrst**(-1001234567890123)"));
        QCOMPARE(rt::chat_cell_text(c, true), QStringLiteral("abcdefghijklmnopqrst** (-1001234567890123)"));
        QCOMPARE(rt::chat_cell_text(js::ChatPair{0, QString()}, false), QStringLiteral("(0)"));
    }

    void plan_matches_data() {
        QTest::addColumn<Json>("plan");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("matches");
        const Json cn = parse(R"({"from_cid":[-100123,"中国新闻频道 ZG"]})");
        QTest::newRow("pinyin initials") << cn << "zgxw" << true;
        QTest::newRow("capital initials do not match the initials")
            << parse(R"({"from_cid":[1,"中国"]})") << "ZG" << false;
        QTest::newRow("capitals in the title") << cn << "ZG" << true;
        QTest::newRow("part of the id") << cn << "00123" << true;
        QTest::newRow("blank before id") << cn << "ZG (-100123)" << true;
        QTest::newRow("case-sensitive") << parse(R"({"from_cid":[1,"news"]})") << "News" << false;
        QTest::newRow("full title beyond 20 characters")
            << parse(R"({"from_cid":[1,"abcdefghijklmnopqrstuvwxyz"]})") << "xyz" << true;
        QTest::newRow("no chat") << parse(R"({"is_start":true})") << "" << false;
        // Only a two-element pair is a chat: a longer or shorter array is no source at all.
        QTest::newRow("three elements") << parse(R"({"from_cid":[1,"news",2]})") << "news" << false;
        QTest::newRow("one element") << parse(R"({"from_cid":[1]})") << "1" << false;
        QTest::newRow("an object") << parse(R"({"from_cid":{"0":1,"1":"news"}})") << "news" << false;
    }
    void plan_matches() {
        QFETCH(Json, plan);
        QFETCH(QString, needle);
        QFETCH(bool, matches);
        QCOMPARE(rt::plan_matches(plan, needle), matches);
    }

    void with_all_active() {
        const Json plans = parse(R"([{"is_start":true,"src_tps":[1]},{"src_tps":[2],"is_start":false}])");
        QCOMPARE(::with_all_active(plans, false).dump(),
                 parse(R"([{"is_start":false,"src_tps":[1]},{"src_tps":[2],"is_start":false}])").dump());
        QCOMPARE(::with_all_active(plans, true).dump(),
                 parse(R"([{"is_start":true,"src_tps":[1]},{"src_tps":[2],"is_start":true}])").dump());
    }

    void clear_his_elements_data() {
        QTest::addColumn<Json>("cfg");
        QTest::addColumn<Json>("elements");
        QTest::newRow("plans in order, empty where none")
            << parse(R"({"rulers":[{"from_cid":[5,"a"]},{"is_start":true},{"from_cid":[6,"b"]}]})")
            << parse(R"([[5,"a"],[],[6,"b"]])");
        QTest::newRow("not an object") << parse(R"("连接失败")") << Json::array();
        QTest::newRow("no rulers") << Json::object() << Json::array();
    }
    void clear_his_elements() {
        QFETCH(Json, cfg);
        QFETCH(Json, elements);
        QCOMPARE(rt::clear_his_elements(cfg).dump(), elements.dump());
    }

    void clear_his_texts_and_ids() {
        QCOMPARE(rt::clear_his_item_text(parse(R"([5,"a"])")), QStringLiteral("a (5)"));
        QCOMPARE(rt::clear_his_item_text(Json::array()), QString());
        QCOMPARE(rt::clear_his_item_text(parse(R"([5])")), QString());
        QCOMPARE(rt::chosen_chat_ids(parse(R"([[6,"b"],[],[-1009007199254740993,"c"]])")).dump(),
                 parse(R"([6,-1009007199254740993])").dump());
    }
};

QTEST_MAIN(TestRtDoc)
#include "test_rt_doc.moc"
