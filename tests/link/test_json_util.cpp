// The never-throwing JSON helpers every page reads documents with, and the Python-style dump.

#include "link/json_util.h"

#include <QTest>
#include <limits>

class TestJsonUtil final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void py_dump_data();
    void py_dump();
    void py_dump_keeps_key_order();
    void py_dump_int64_limits();
    void py_dump_broken_utf8_data();
    void py_dump_broken_utf8();
    void to_int_loose_data();
    void to_int_loose();
    void chat_pair_data();
    void chat_pair();
    void make_pair_writes_array();
    void getters_default_on_wrong_type();
    void parse_never_throws_data();
    void parse_never_throws();
    void value_text_data();
    void value_text();
};

void TestJsonUtil::py_dump_data() {
    QTest::addColumn<QByteArray>("input"); // JSON text, parsed first
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("separators") << QByteArray(R"({"a":1,"b":[1,2,{"c":true}]})")
                                << QByteArray(R"({"a": 1, "b": [1, 2, {"c": true}]})");
    QTest::newRow("empty containers") << QByteArray(R"({"a":{},"b":[],"c":null})")
                                      << QByteArray(R"({"a": {}, "b": [], "c": null})");
    QTest::newRow("cjk") << QByteArray("\"\xe4\xb8\xad\xe6\x96\x87\"") << QByteArray(R"("\u4e2d\u6587")");
    QTest::newRow("emoji surrogate pair") << QByteArray("\"\xf0\x9f\x98\x80\"") << QByteArray(R"("\ud83d\ude00")");
    QTest::newRow("variation selector") << QByteArray("\"\xe2\x9c\x9d\xef\xb8\x8f\"")
                                        << QByteArray(R"("\u271d\ufe0f")");
    QTest::newRow("two-byte latin") << QByteArray("\"caf\xc3\xa9\"") << QByteArray(R"("caf\u00e9")");
    QTest::newRow("highest code point") << QByteArray("\"\xf4\x8f\xbf\xbf\"") << QByteArray(R"("\udbff\udfff")");
    QTest::newRow("escapes") << QByteArray(R"("q\" b\\ n\n r\r t\t b\b f\f /")")
                             << QByteArray(R"("q\" b\\ n\n r\r t\t b\b f\f /")");
    QTest::newRow("control and delete") << QByteArray(R"("\u0001\u001f\u007f~")")
                                        << QByteArray(R"("\u0001\u001f\u007f~")");
    QTest::newRow("non-ascii key") << QByteArray("{\"\xe9\x94\xae\":\"v\"}") << QByteArray(R"({"\u952e": "v"})");
    QTest::newRow("floats") << QByteArray("[1.5,1.0,-0.25]") << QByteArray("[1.5, 1.0, -0.25]");
    QTest::newRow("negative chat id") << QByteArray("[-1001234567890123,\"t\"]")
                                      << QByteArray(R"([-1001234567890123, "t"])");
    QTest::newRow("scalars") << QByteArray("[true,false,null,0]") << QByteArray("[true, false, null, 0]");
}

void TestJsonUtil::py_dump() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    auto j = js::parse(input);
    QVERIFY2(j.has_value(), input.constData());
    QCOMPARE(QByteArray::fromStdString(js::py_dump(*j)), expected);
    // What we write must read back as the same document.
    auto back = js::parse(js::py_dump(*j));
    QVERIFY(back.has_value());
    QCOMPARE(QByteArray::fromStdString(back->dump()), QByteArray::fromStdString(j->dump()));
}

void TestJsonUtil::py_dump_keeps_key_order() {
    Json j = Json::object();
    j["zeta"] = 1;
    j["alpha"] = 2;
    j["mid"] = Json::object({{"y", 1}, {"b", 2}});
    QCOMPARE(QByteArray::fromStdString(js::py_dump(j)),
             QByteArray(R"({"zeta": 1, "alpha": 2, "mid": {"y": 1, "b": 2}})"));
}

void TestJsonUtil::py_dump_int64_limits() {
    Json j = Json::array({std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::uint64_t>::max(), std::int64_t(-1001234567890123457)});
    QCOMPARE(QByteArray::fromStdString(js::py_dump(j)),
             QByteArray("[9223372036854775807, -9223372036854775808, 18446744073709551615, -1001234567890123457]"));
}

void TestJsonUtil::py_dump_broken_utf8_data() {
    // Strings built in memory can hold bytes that no parser would let through; the dump stays ASCII and
    // loses only the broken bytes.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("lead byte without tail") << QByteArray("a\xe4"
                                                          "b")
                                            << QByteArray(R"("a\ufffdb")");
    QTest::newRow("cut at the end") << QByteArray("a\xc3") << QByteArray(R"("a\ufffd")");
    QTest::newRow("stray continuation") << QByteArray("\x80"
                                                      "z")
                                        << QByteArray(R"("\ufffdz")");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QByteArray(R"("\ufffd\ufffd\ufffd\ufffd")");
    QTest::newRow("good after bad") << QByteArray("\xff\xe4\xb8\xad") << QByteArray(R"("\ufffd\u4e2d")");
}

void TestJsonUtil::py_dump_broken_utf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(js::py_dump(Json(bytes.toStdString()))), expected);
}

void TestJsonUtil::to_int_loose_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("has");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("int") << QByteArray("12") << true << qint64(12);
    QTest::newRow("negative int") << QByteArray("-3") << true << qint64(-3);
    QTest::newRow("big id") << QByteArray("-1001234567890123457") << true << qint64(-1001234567890123457LL);
    QTest::newRow("real truncated") << QByteArray("1.9") << true << qint64(1);
    QTest::newRow("decimal text") << QByteArray(R"("12")") << true << qint64(12);
    QTest::newRow("negative text") << QByteArray(R"("-3")") << true << qint64(-3);
    QTest::newRow("big text exact") << QByteArray(R"("9007199254740993")") << true << qint64(9007199254740993LL);
    QTest::newRow("text of a real") << QByteArray(R"("1.5")") << false << qint64(0);
    QTest::newRow("word") << QByteArray(R"("abc")") << false << qint64(0);
    QTest::newRow("empty text") << QByteArray(R"("")") << false << qint64(0);
    QTest::newRow("bool") << QByteArray("true") << false << qint64(0);
    QTest::newRow("null") << QByteArray("null") << false << qint64(0);
    QTest::newRow("array") << QByteArray("[1]") << false << qint64(0);
}

void TestJsonUtil::to_int_loose() {
    QFETCH(QByteArray, input);
    QFETCH(bool, has);
    QFETCH(qint64, expected);
    auto j = js::parse(input);
    QVERIFY(j.has_value());
    auto n = js::to_int_loose(*j);
    QCOMPARE(n.has_value(), has);
    if (has)
        QCOMPARE(qint64(*n), expected);
}

void TestJsonUtil::chat_pair_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("has");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("title");

    QTest::newRow("pair") << QByteArray(R"([123,"t"])") << true << qint64(123) << QStringLiteral("t");
    QTest::newRow("64-bit id") << QByteArray("[-1001234567890123457,\"\xe4\xb8\xad\"]") << true
                               << qint64(-1001234567890123457LL) << QStringLiteral("中");
    QTest::newRow("triple read as pair") << QByteArray(R"([7,"c",true])") << true << qint64(7) << QStringLiteral("c");
    QTest::newRow("number title") << QByteArray(R"([7,5])") << true << qint64(7) << QStringLiteral("5");
    QTest::newRow("one element") << QByteArray(R"([7])") << false << qint64(0) << QString();
    QTest::newRow("object") << QByteArray(R"({"id":7,"title":"t"})") << false << qint64(0) << QString();
    QTest::newRow("text") << QByteArray(R"("7")") << false << qint64(0) << QString();
}

void TestJsonUtil::chat_pair() {
    QFETCH(QByteArray, input);
    QFETCH(bool, has);
    QFETCH(qint64, id);
    QFETCH(QString, title);
    auto j = js::parse(input);
    QVERIFY(j.has_value());
    auto p = js::chat_pair(*j);
    QCOMPARE(p.has_value(), has);
    if (has) {
        QCOMPARE(qint64(p->id), id);
        QCOMPARE(p->title, title);
    }
}

void TestJsonUtil::make_pair_writes_array() {
    Json p = js::make_pair(-1001234567890123457LL, QStringLiteral("群 😀"));
    QVERIFY(p.is_array());
    QCOMPARE(QByteArray::fromStdString(js::py_dump(p)), QByteArray(R"([-1001234567890123457, "\u7fa4 \ud83d\ude00"])"));
}

void TestJsonUtil::getters_default_on_wrong_type() {
    auto j = js::parse(QByteArray(R"({"i":"x","b":1,"t":5,"a":{},"o":[],"n":null,"ok":42})"));
    QVERIFY(j.has_value());
    QCOMPARE(js::get_int(*j, "i", -7), -7);
    QCOMPARE(js::get_int(*j, "missing", 3), 3);
    QCOMPARE(js::get_int(*j, "ok"), 42);
    QCOMPARE(js::get_bool(*j, "b", true), true);
    QCOMPARE(js::get_text(*j, "t", QStringLiteral("d")), QStringLiteral("d"));
    QVERIFY(js::get_array(*j, "a").is_array());
    QVERIFY(js::get_array(*j, "a").empty());
    QVERIFY(js::get_object(*j, "o").is_object());
    QVERIFY(!js::present(*j, "n"));
    QVERIFY(js::present(*j, "ok"));
    QVERIFY(js::member(*j, "n") != nullptr);
    // Not an object at all.
    Json arr = Json::array({1});
    QCOMPARE(js::get_int(arr, "i", 9), 9);
    QVERIFY(js::member(arr, "i") == nullptr);
}

void TestJsonUtil::parse_never_throws_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("ok");

    QTest::newRow("object") << QByteArray(R"({"a":1})") << true;
    QTest::newRow("unclosed") << QByteArray("{") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("two values") << QByteArray("1 2") << false;
    QTest::newRow("trailing garbage") << QByteArray("{} x") << false;
    QTest::newRow("bad utf-8 in string") << QByteArray("\"\xff\"") << false;
    QTest::newRow("single quotes") << QByteArray("{'a':1}") << false;
}

void TestJsonUtil::parse_never_throws() {
    QFETCH(QByteArray, input);
    QFETCH(bool, ok);
    std::optional<Json> j;
    QVERIFY_THROWS_NO_EXCEPTION(j = js::parse(input));
    QCOMPARE(j.has_value(), ok);
}

void TestJsonUtil::value_text_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QByteArray(R"("a b")") << QStringLiteral("a b");
    QTest::newRow("int") << QByteArray("-1001234567890123457") << QStringLiteral("-1001234567890123457");
    QTest::newRow("true") << QByteArray("true") << QStringLiteral("True");
    QTest::newRow("null") << QByteArray("null") << QStringLiteral("None");
}

void TestJsonUtil::value_text() {
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    auto j = js::parse(input);
    QVERIFY(j.has_value());
    QCOMPARE(js::value_text(*j), expected);
}

QTEST_GUILESS_MAIN(TestJsonUtil)
#include "test_json_util.moc"
