// The push channel's quick JSON reader: whatever it accepts, the JSON library builds exactly alike (types,
// key order and duplicate keys included); whatever it is unsure of, it leaves to the library.

#include "link/quick_json.h"

#include <QRandomGenerator>
#include <QTest>
#include <string>

namespace {

// Equal down to the kind of every value: the library's own == takes 1 and 1u (and 1 and 1.0) as equal.
bool same(const Json& a, const Json& b) {
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !same(x.value(), y.value()))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (!same(a[k], b[k]))
                return false;
        }
        return true;
    }
    return a == b;
}

// What the library makes of `text`: the document, or a discarded value.
Json library(const std::string& text) {
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// A document of the kinds the quick reader takes, at most `depth` levels deep.
Json random_doc(QRandomGenerator& rng, int depth) {
    static const char* const texts[] = {
        "",  "a",        "flood 12",         "中文", "❗️ light", "q\"b\\s/", "t\tn\nr\r\b\f", "\x01\x1f",
        "😀", "\xc3\xa9", "\xf4\x8f\xbf\xbf", "LogX"};
    const int kind = static_cast<int>(rng.bounded(depth > 0 ? 8 : 6));
    switch (kind) {
    case 0:
        return Json(texts[rng.bounded(static_cast<int>(std::size(texts)))]);
    case 1:
        return Json(static_cast<std::int64_t>(rng.generate64() % 2000000000000000000ULL) - 1000000000000000000LL);
    case 2:
        return Json(rng.generate64() % 1000000000000000000ULL);
    case 3:
        return Json(rng.bounded(2) == 0);
    case 4:
        return Json(nullptr);
    case 5:
        return Json(static_cast<std::int64_t>(rng.bounded(20)) - 10);
    case 6: {
        Json a = Json::array();
        for (int k = static_cast<int>(rng.bounded(4)); k > 0; --k)
            a.push_back(random_doc(rng, depth - 1));
        return a;
    }
    default: {
        Json o = Json::object();
        for (int k = static_cast<int>(rng.bounded(4)); k > 0; --k)
            o[texts[rng.bounded(static_cast<int>(std::size(texts)))]] = random_doc(rng, depth - 1);
        return o;
    }
    }
}

} // namespace

class TestQuickJson final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accepted_as_the_library_reads_data();
    void accepted_as_the_library_reads();
    void left_to_the_library_data();
    void left_to_the_library();
    void generated_documents_and_their_mutations();
};

void TestQuickJson::accepted_as_the_library_reads_data() {
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("log line") << QByteArray(R"({"td_login_ws_bus":{"LogX":"flood 12345"}})");
    QTest::newRow("key order kept") << QByteArray(R"({"z":1,"a":2,"m":{"y":[],"b":{}}})");
    QTest::newRow("duplicate keys: first place, last value") << QByteArray(R"({"a":1,"b":2,"a":{"c":3}})");
    QTest::newRow("duplicate keys in a nested object") << QByteArray(R"({"o":{"k":"x","k":null}})");
    QTest::newRow("unsigned and signed integers")
        << QByteArray(R"([0,7,-7,-0,123456789012345678,-123456789012345678])");
    QTest::newRow("chat id") << QByteArray(R"({"chat":[-1001234567890,"t"]})");
    QTest::newRow("literals") << QByteArray("[true,false,null]");
    QTest::newRow("JSON's blanks everywhere") << QByteArray(" \t\n\r{ \"a\" : [ 1 , 2 ] , \"b\" :\n{ } }\r\n ");
    QTest::newRow("escapes") << QByteArray(R"(["q\" b\\ s\/ \b\f\n\r\t"])");
    QTest::newRow("unicode escapes") << QByteArray(R"(["\u4e2d\u6587 \u00e9 \u0000 \ud83d\ude00 \uFFFF"])");
    QTest::newRow("raw UTF-8") << QByteArray(
        "{\"\xe9\x94\xae\":\"\xe2\x9d\x97\xef\xb8\x8f \xf0\x9f\x98\x80 \xc3\xa9\"}");
    QTest::newRow("highest code point") << QByteArray("\"\xf4\x8f\xbf\xbf\"");
    QTest::newRow("DEL is no control character") << QByteArray("\"\x7f\"");
    QTest::newRow("scalar document") << QByteArray("42");
    QTest::newRow("empty containers") << QByteArray(R"({"a":{},"b":[],"c":""})");
    QTest::newRow("nested 64 deep") << QByteArray(64, '[') + QByteArray(64, ']');
}

void TestQuickJson::accepted_as_the_library_reads() {
    QFETCH(QByteArray, text);
    const std::string s = text.toStdString();
    Json quick = Json::object({{"left", "over"}});
    QVERIFY(js::quick_parse(s, quick));
    const Json lib = library(s);
    QVERIFY(!lib.is_discarded());
    QVERIFY2(same(quick, lib), (quick.dump() + " / " + lib.dump()).c_str());
    const auto fast = js::parse_fast(s);
    QVERIFY(fast && same(*fast, lib));
}

void TestQuickJson::left_to_the_library_data() {
    QTest::addColumn<QByteArray>("text");

    // Taken by the library, but not here.
    QTest::newRow("real number") << QByteArray(R"({"a":1.5})");
    QTest::newRow("exponent") << QByteArray("[1e3]");
    QTest::newRow("19 digits") << QByteArray("1234567890123456789");
    QTest::newRow("beyond 64 bits") << QByteArray("[-99999999999999999999]");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{}");
    QTest::newRow("nested 65 deep") << QByteArray(65, '[') + QByteArray(65, ']');
    // Refused by the library as well.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks only") << QByteArray(" \n");
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})");
    QTest::newRow("missing colon") << QByteArray(R"({"a" 1})");
    QTest::newRow("text after the document") << QByteArray("{} x");
    QTest::newRow("two documents") << QByteArray("{}{}");
    QTest::newRow("leading zero") << QByteArray("[01]");
    QTest::newRow("lone minus") << QByteArray("[-]");
    QTest::newRow("plus sign") << QByteArray("[+1]");
    QTest::newRow("raw control character") << QByteArray("[\"a\nb\"]");
    QTest::newRow("bad escape") << QByteArray(R"(["\x"])");
    QTest::newRow("short unicode escape") << QByteArray(R"(["\u12"])");
    QTest::newRow("lone high surrogate") << QByteArray(R"(["\ud83d"])");
    QTest::newRow("lone low surrogate") << QByteArray(R"(["\ude00"])");
    QTest::newRow("high surrogate and no low") << QByteArray(R"(["\ud83d\u0041"])");
    QTest::newRow("overlong UTF-8") << QByteArray("\"\xc0\xaf\"");
    QTest::newRow("encoded surrogate") << QByteArray("\"\xed\xa0\x80\"");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\"\xf4\x90\x80\x80\"");
    QTest::newRow("cut UTF-8") << QByteArray("\"\xe4\xb8\"");
    QTest::newRow("stray continuation byte") << QByteArray("\"\x80\"");
    QTest::newRow("unclosed string") << QByteArray("\"abc");
    QTest::newRow("single quotes") << QByteArray("{'a':1}");
    QTest::newRow("misspelt literal") << QByteArray("[tru]");
    QTest::newRow("comment") << QByteArray("{/* c */}");
}

void TestQuickJson::left_to_the_library() {
    QFETCH(QByteArray, text);
    const std::string s = text.toStdString();
    Json quick;
    QVERIFY(!js::quick_parse(s, quick));
    // The library's answer stands, whether a document or a refusal.
    const Json lib = library(s);
    const auto fast = js::parse_fast(s);
    QCOMPARE(fast.has_value(), !lib.is_discarded());
    if (fast)
        QVERIFY(same(*fast, lib));
}

void TestQuickJson::generated_documents_and_their_mutations() {
    // Documents dumped as the library writes them, then spoilt one byte at a time: whenever the quick
    // reader accepts a text, the library must accept it too and build the very same document.
    QRandomGenerator rng(20251218);
    static const char bytes[] = {'{', '}', '[', ']', '"', '\\', ',',    ':',    ' ',    '0',    '1',   '-',
                                 '.', 'e', 'u', 'n', 't', 'a',  '\x01', '\x80', '\xc3', '\xed', '\xf4'};
    int accepted = 0;
    int mutated_accepted = 0;
    for (int round = 0; round < 400; ++round) {
        const Json doc = random_doc(rng, 4);
        const std::string text = doc.dump();
        Json quick;
        QVERIFY2(js::quick_parse(text, quick), text.c_str());
        QVERIFY2(same(quick, library(text)), text.c_str());
        ++accepted;
        for (int m = 0; m < 20 && !text.empty(); ++m) {
            std::string spoilt = text;
            const auto at = static_cast<std::size_t>(rng.bounded(static_cast<quint32>(spoilt.size())));
            switch (rng.bounded(3)) {
            case 0:
                spoilt[at] = bytes[rng.bounded(static_cast<int>(sizeof bytes))];
                break;
            case 1:
                spoilt.insert(at, 1, bytes[rng.bounded(static_cast<int>(sizeof bytes))]);
                break;
            default:
                spoilt.erase(at, 1);
                break;
            }
            Json q;
            if (!js::quick_parse(spoilt, q))
                continue;
            ++mutated_accepted;
            const Json lib = library(spoilt);
            QVERIFY2(!lib.is_discarded() && same(q, lib), spoilt.c_str());
        }
    }
    QCOMPARE(accepted, 400);
    // The mutations must also reach texts the reader takes, or the comparison above says nothing.
    QVERIFY(mutated_accepted > 100);
}

QTEST_MAIN(TestQuickJson)
#include "test_quick_json.moc"
