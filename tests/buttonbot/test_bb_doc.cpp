// The button bot document without widgets: ranges, new plans, the check before saving, texts, search
// matching and token masking.

#include "buttonbot/bb_doc.h"

#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {
Json parse(const char* text) {
    return *js::parse(std::string(text));
}
} // namespace

class TestBbDoc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clamp_data() {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<int>("shown");
        QTest::newRow("speed in range") << 20LL << 1 << 200 << 20;
        QTest::newRow("speed too high") << 500LL << 1 << 200 << 200;
        QTest::newRow("speed zero") << 0LL << 1 << 200 << 1;
        QTest::newRow("speed negative") << -7LL << 1 << 200 << 1;
        QTest::newRow("speed beyond 32 bits") << 4294967297LL << 1 << 200 << 200;
        QTest::newRow("buttons per row too high") << 9LL << 1 << 6 << 6;
        QTest::newRow("buttons per row lowest") << 1LL << 1 << 6 << 1;
    }
    void clamp() {
        QFETCH(qlonglong, value);
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(int, shown);
        QCOMPARE(bb::clamp_to(value, lo, hi), shown);
    }

    void new_plan() {
        QCOMPARE(bb::new_plan(std::nullopt).dump(), parse(R"({"is_start":true,"from_cids":[],"to_cids":[]})").dump());
        const Json tmpl = parse(R"({"is_start":false,"from_cids":[[1,"a"]],"buttons":[{"title":"t","url":"u"}],
                                   "row_button_count":3,"to_cids":[[2,"b"]],"split_album":true})");
        const Json want = parse(R"({"is_start":true,"from_cids":[],"buttons":[{"title":"t","url":"u"}],
                                   "row_button_count":3,"to_cids":[],"split_album":true})");
        QCOMPARE(bb::new_plan(tmpl).dump(), want.dump());
    }

    void check_before_save_data() {
        QTest::addColumn<Json>("doc");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        const QString refused =
            QStringLiteral("  您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！ ");
        QTest::newRow("not an object") << Json::array() << false << QString();
        QTest::newRow("complete") << parse(R"({"rulers":[{"from_cids":[[1,"a"]],"to_cids":[[2,"b"]]}]})") << true
                                  << QString();
        QTest::newRow("no destinations") << parse(R"({"rulers":[{"from_cids":[[1,"a"]],"to_cids":[]}]})") << false
                                         << refused;
        QTest::newRow("no sources") << parse(R"({"rulers":[{"from_cids":[],"to_cids":[[2,"b"]]}]})") << false
                                    << refused;
        QTest::newRow("keys absent") << parse(R"({"rulers":[{"is_start":true}]})") << false << refused;
        QTest::newRow("same source twice is fine") << parse(R"({"rulers":[{"from_cids":[[1,"a"]],"to_cids":[[2,"b"]]},
                                  {"from_cids":[[1,"a"]],"to_cids":[[3,"c"]]}]})")
                                                   << true << QString();
        QTest::newRow("no token is fine") << parse(R"({"rulers":[],"token":""})") << true << QString();
    }
    void check_before_save() {
        QFETCH(Json, doc);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        const bb::SaveCheck c = bb::check_before_save(doc);
        QCOMPARE(c.ok, ok);
        QCOMPARE(c.text, text);
    }

    void texts() {
        const js::ChatPair c{-1009007199254740993, QStringLiteral("频道")};
        QCOMPARE(bb::chat_item_text(c), QStringLiteral("频道(-1009007199254740993)"));
        QCOMPARE(bb::chat_display(c), QStringLiteral("频道 (-1009007199254740993)"));
        const Json button{{"title", "官网"}, {"url", "https://example.com"}};
        QCOMPARE(bb::button_item_text(button), QStringLiteral("官网\n -> https://example.com"));
    }

    void plan_matches_data() {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("prior");
        // Source 中国新闻 (1), destination 体育频道 (2).
        QTest::newRow("destination initials") << "typd" << true << false;
        QTest::newRow("source initials") << "zgxw" << true << false;
        QTest::newRow("destination title") << "体育" << true << true;
        QTest::newRow("id with blank") << "道 (2)" << true << true;
        QTest::newRow("item text form is not the display text") << "道(2)" << false << false;
        QTest::newRow("nothing") << "xyz" << false << false;
    }
    void plan_matches() {
        QFETCH(QString, needle);
        QFETCH(bool, next);
        QFETCH(bool, prior);
        const Json plan = parse(R"({"from_cids":[[1,"中国新闻"]],"to_cids":[[2,"体育频道"]]})");
        QCOMPARE(bb::plan_matches(plan, needle, true), next);
        QCOMPARE(bb::plan_matches(plan, needle, false), prior);
    }

    void bot_info_data() {
        QTest::addColumn<Json>("info");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("running") << parse(R"({"user_name":"demo_bot","is_start":true})") << "@demo_bot ✅" << true;
        QTest::newRow("stopped keeps the blank")
            << parse(R"({"user_name":"demo_bot","is_start":false})") << "@demo_bot " << true;
        QTest::newRow("no state") << parse(R"({"user_name":"demo_bot"})") << "@demo_bot " << true;
        QTest::newRow("not an object") << parse(R"("demo_bot")") << QString() << false;
    }
    void bot_info() {
        QFETCH(Json, info);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        const auto got = bb::bot_info_text(info);
        QCOMPARE(got.has_value(), shown);
        QCOMPARE(got.value_or(QString()), text);
    }

    void mask_token_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("shown");
        const QString tok = QStringLiteral("6123456789:AAE-secret_part_xyz");
        QTest::newRow("whole token") << "登录失败: " + tok + " Unauthorized" << tok << "登录失败: ****** Unauthorized";
        QTest::newRow("secret half") << "bad secret AAE-secret_part_xyz" << tok << "bad secret ******";
        QTest::newRow("bot id alone stays") << "bot 6123456789 started" << tok << "bot 6123456789 started";
        QTest::newRow("no token set") << "line 12345" << QString() << "line 12345";
        QTest::newRow("short token not masked") << "a b c"
                                                << "a"
                                                << "a b c";
    }
    void mask_token() {
        QFETCH(QString, line);
        QFETCH(QString, token);
        QFETCH(QString, shown);
        QCOMPARE(bb::mask_token(line, token), shown);
    }
};

QTEST_MAIN(TestBbDoc)
#include "test_bb_doc.moc"
