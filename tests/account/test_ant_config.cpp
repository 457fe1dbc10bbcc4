// Reading and building the account configuration document, without widgets.

#include "account/ant_config.h"

#include <QTest>

Q_DECLARE_METATYPE(Json)

class TestAntConfig final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_with_defaults_data();
    void reads_with_defaults();
    void non_object_reads_as_nothing_data();
    void non_object_reads_as_nothing();
    void round_trip_keeps_exactly_five_keys_in_order();
    void refusal_data();
    void refusal();
};

void TestAntConfig::reads_with_defaults_data() {
    QTest::addColumn<Json>("cfg");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("req_limit");
    QTest::addColumn<bool>("hide_phone");
    QTest::addColumn<QString>("api_id");
    QTest::addColumn<QString>("api_hash");

    QTest::newRow("empty object") << Json::object() << "" << 15 << false << ""
                                  << "";
    QTest::newRow("full") << Json{{"phone", "+8613912345678"},
                                  {"req_limit", 20},
                                  {"hide_phone", true},
                                  {"api_id", "123456"},
                                  {"api_hash", "abcdef"}}
                          << "+8613912345678" << 20 << true << "123456"
                          << "abcdef";
    QTest::newRow("req_limit above range") << Json{{"req_limit", 80}} << "" << 50 << false << ""
                                           << "";
    QTest::newRow("req_limit at top") << Json{{"req_limit", 50}} << "" << 50 << false << ""
                                      << "";
    QTest::newRow("req_limit zero") << Json{{"req_limit", 0}} << "" << 1 << false << ""
                                    << "";
    QTest::newRow("req_limit negative") << Json{{"req_limit", -7}} << "" << 1 << false << ""
                                        << "";
    QTest::newRow("req_limit huge") << Json{{"req_limit", 9007199254740993LL}} << "" << 50 << false << ""
                                    << "";
    QTest::newRow("req_limit as text") << Json{{"req_limit", "30"}} << "" << 30 << false << ""
                                       << "";
    QTest::newRow("req_limit as text above range") << Json{{"req_limit", "99"}} << "" << 50 << false << ""
                                                   << "";
    QTest::newRow("req_limit as text, not a number") << Json{{"req_limit", "3x"}} << "" << 15 << false << ""
                                                     << "";
    QTest::newRow("req_limit as text, a real") << Json{{"req_limit", "30.5"}} << "" << 15 << false << ""
                                               << "";
    QTest::newRow("req_limit null") << Json{{"req_limit", nullptr}} << "" << 15 << false << ""
                                    << "";
    QTest::newRow("hide_phone not boolean") << Json{{"hide_phone", 1}} << "" << 15 << false << ""
                                            << "";
    QTest::newRow("api_id as number") << Json{{"api_id", 2040}} << "" << 15 << false << "2040"
                                      << "";
    QTest::newRow("api_id as object") << Json{{"api_id", Json::object()}} << "" << 15 << false << ""
                                      << "";
    QTest::newRow("phone not text") << Json{{"phone", 8613912345678LL}} << "" << 15 << false << ""
                                    << "";
    QTest::newRow("other keys ignored") << Json{{"phone", "+1 555"}, {"extra", 1}} << "+1 555" << 15 << false << ""
                                        << "";
}

void TestAntConfig::reads_with_defaults() {
    QFETCH(Json, cfg);
    const auto c = ant_config_from_json(cfg);
    QVERIFY(c.has_value());
    QTEST(c->phone, "phone");
    QTEST(c->req_limit, "req_limit");
    QTEST(c->hide_phone, "hide_phone");
    QTEST(c->api_id, "api_id");
    QTEST(c->api_hash, "api_hash");
}

void TestAntConfig::non_object_reads_as_nothing_data() {
    QTest::addColumn<Json>("cfg");
    QTest::newRow("null") << Json();
    QTest::newRow("array") << Json::array({1, 2});
    QTest::newRow("text") << Json("--请求错误：refused \n ref: http://127.0.0.1:3334/req ");
    QTest::newRow("number") << Json(3);
}

void TestAntConfig::non_object_reads_as_nothing() {
    QFETCH(Json, cfg);
    QVERIFY(!ant_config_from_json(cfg).has_value());
}

void TestAntConfig::round_trip_keeps_exactly_five_keys_in_order() {
    AntConfig c;
    c.phone = QStringLiteral("+8613912345678");
    c.req_limit = 33;
    c.hide_phone = true;
    c.api_id = QStringLiteral("0123");
    c.api_hash = QStringLiteral("哈希 ");
    const Json j = ant_config_to_json(c);
    QCOMPARE(js::py_dump(j), std::string(R"({"phone": "+8613912345678", "req_limit": 33, "hide_phone": true, )"
                                         R"("api_id": "0123", "api_hash": "\u54c8\u5e0c "})"));
    // The id keeps its leading zero: it travels as text.
    QVERIFY(j.at("api_id").is_string());
    const auto back = ant_config_from_json(j);
    QVERIFY(back.has_value());
    QCOMPARE(back->api_hash, c.api_hash);
    QCOMPARE(back->api_id, c.api_id);

    const Json defaults = ant_config_to_json(AntConfig{});
    QCOMPARE(js::py_dump(defaults),
             std::string(R"({"phone": "", "req_limit": 15, "hide_phone": false, "api_id": "", "api_hash": ""})"));
}

void TestAntConfig::refusal_data() {
    QTest::addColumn<Json>("cfg");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty phone") << Json{{"phone", ""}, {"req_limit", 15}} << true;
    QTest::newRow("no phone key") << Json{{"req_limit", 15}} << true;
    QTest::newRow("a blank counts as a number") << Json{{"phone", " "}} << false;
    QTest::newRow("phone") << Json{{"phone", "+8613912345678"}} << false;
}

void TestAntConfig::refusal() {
    QFETCH(Json, cfg);
    QFETCH(bool, refused);
    const auto why = ant_config_refusal(cfg);
    QCOMPARE(why.has_value(), refused);
    if (refused)
        QCOMPARE(*why, QStringLiteral("还没有设置电话号码，无法保存"));
}

QTEST_GUILESS_MAIN(TestAntConfig)
#include "test_ant_config.moc"
