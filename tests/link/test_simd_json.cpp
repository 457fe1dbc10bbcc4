// The push channel's JSON reader: whatever simdjson reads, the document comes out exactly as the JSON
// library builds it (types, key order, duplicate keys and reals included); the rest is the library's.

#include "link/simd_json.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstring>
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
    if (a.is_number_float()) // bit for bit: -0.0 is not 0.0
        return std::memcmp(a.get_ptr<const double*>(), b.get_ptr<const double*>(), sizeof(double)) == 0;
    return a == b;
}

// What the library makes of `text`: the document, or a discarded value.
Json library(const std::string& text) {
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

// A finite double of any magnitude, from random bits.
double random_real(QRandomGenerator& rng) {
    for (;;) {
        const quint64 bits = rng.generate64();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d))
            return d;
    }
}

// A random document, at most `depth` levels deep.
Json random_doc(QRandomGenerator& rng, int depth) {
    static const char* const texts[] = {
        "",  "a",        "flood 12",         "中文", "❗️ light", "q\"b\\s/", "t\tn\nr\r\b\f", "\x01\x1f",
        "😀", "\xc3\xa9", "\xf4\x8f\xbf\xbf", "LogX"};
    const int kind = static_cast<int>(rng.bounded(depth > 0 ? 9 : 7));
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
    case 6:
        return Json(rng.bounded(2) == 0 ? random_real(rng) : (rng.generateDouble() - 0.5) * 1000);
    case 7: {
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

class TestSimdJson final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_as_the_library_reads_data();
    void read_as_the_library_reads();
    void left_to_the_library_data();
    void left_to_the_library();
    void generated_numbers();
    void generated_documents_and_their_mutations();
};

void TestSimdJson::read_as_the_library_reads_data() {
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("log line") << QByteArray(R"({"td_login_ws_bus":{"LogX":"flood 12345"}})");
    QTest::newRow("key order kept") << QByteArray(R"({"z":1,"a":2,"m":{"y":[],"b":{}}})");
    QTest::newRow("duplicate keys: first place, last value") << QByteArray(R"({"a":1,"b":2,"a":{"c":3}})");
    QTest::newRow("duplicate keys in a nested object") << QByteArray(R"({"o":{"k":"x","k":null}})");
    QTest::newRow("duplicate key, object replaced whole") << QByteArray(R"({"o":{"a":1,"b":2},"o":{"b":3}})");
    QTest::newRow("unsigned and signed integers") << QByteArray(R"([0,7,-7,123456789012345678,-123456789012345678])");
    QTest::newRow("64-bit bounds") << QByteArray("[9223372036854775807,9223372036854775808,18446744073709551615,"
                                                 "-9223372036854775808]");
    QTest::newRow("chat id") << QByteArray(R"({"chat":[-1001234567890,"t"]})");
    QTest::newRow("reals") << QByteArray("[1.5,-0.0,0.1,1e3,1E-3,-2.5e+10,0e0]");
    QTest::newRow("reals hard to round") << QByteArray(
        "[9007199254740993.0,2.2250738585072011e-308,4.9e-324,1.7976931348623157e308,"
        "0.30000000000000001665,123456789012345678901234567890e-10]");
    QTest::newRow("dates are no minus zero") << QByteArray(R"({"t":"2026-01-05","n":-0.5,"m":-0e1})");
    QTest::newRow("literals") << QByteArray("[true,false,null]");
    QTest::newRow("JSON's blanks everywhere") << QByteArray(" \t\n\r{ \"a\" : [ 1 , 2 ] , \"b\" :\n{ } }\r\n ");
    QTest::newRow("escapes") << QByteArray(R"(["q\" b\\ s\/ \b\f\n\r\t"])");
    QTest::newRow("unicode escapes") << QByteArray(R"(["\u4e2d\u6587 \u00e9 \u0000 \ud83d\ude00 \uFFFF"])");
    QTest::newRow("escaped key") << QByteArray(R"({"\u0041\n":1,"A\n":2})");
    QTest::newRow("raw UTF-8") << QByteArray(
        "{\"\xe9\x94\xae\":\"\xe2\x9d\x97\xef\xb8\x8f \xf0\x9f\x98\x80 \xc3\xa9\"}");
    QTest::newRow("highest code point") << QByteArray("\"\xf4\x8f\xbf\xbf\"");
    QTest::newRow("DEL is no control character") << QByteArray("\"\x7f\"");
    QTest::newRow("scalar document") << QByteArray("42");
    QTest::newRow("empty containers") << QByteArray(R"({"a":{},"b":[],"c":""})");
    QTest::newRow("nested 1024 deep") << QByteArray(1024, '[') + QByteArray(1024, ']');
}

void TestSimdJson::read_as_the_library_reads() {
    QFETCH(QByteArray, text);
    const std::string s = text.toStdString();
    Json simd = Json::object({{"left", "over"}});
    QVERIFY(js::simd_parse(s, simd));
    const Json lib = library(s);
    QVERIFY(!lib.is_discarded());
    QVERIFY2(same(simd, lib), (simd.dump() + " / " + lib.dump()).c_str());
    const auto fast = js::parse_fast(s);
    QVERIFY(fast && same(*fast, lib));
}

void TestSimdJson::left_to_the_library_data() {
    QTest::addColumn<QByteArray>("text");

    // Taken by the library, but not by simdjson (or not read alike).
    QTest::newRow("minus zero") << QByteArray("[-0]");
    QTest::newRow("minus zero as a value") << QByteArray(R"({"a":-0,"b":"x"})");
    QTest::newRow("minus zero, blank after") << QByteArray("[1, -0 ]");
    QTest::newRow("beyond 64 bits") << QByteArray("[-99999999999999999999]");
    QTest::newRow("just beyond 64 bits") << QByteArray("18446744073709551616");
    QTest::newRow("nested 1025 deep") << QByteArray(1025, '[') + QByteArray(1025, ']');
    // Refused by the library as well.
    QTest::newRow("real too large") << QByteArray("[1e400]");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks only") << QByteArray(" \n");
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})");
    QTest::newRow("missing colon") << QByteArray(R"({"a" 1})");
    QTest::newRow("text after the document") << QByteArray("{} x");
    QTest::newRow("two documents") << QByteArray("{}{}");
    QTest::newRow("NUL after the document") << QByteArray("{}\0", 3);
    QTest::newRow("leading zero") << QByteArray("[01]");
    QTest::newRow("lone minus") << QByteArray("[-]");
    QTest::newRow("plus sign") << QByteArray("[+1]");
    QTest::newRow("point without digits") << QByteArray("[1.]");
    QTest::newRow("exponent without digits") << QByteArray("[1e]");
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
    QTest::newRow("invalid UTF-8 in a key") << QByteArray("{\"\xff\":1}");
    QTest::newRow("unclosed string") << QByteArray("\"abc");
    QTest::newRow("single quotes") << QByteArray("{'a':1}");
    QTest::newRow("misspelt literal") << QByteArray("[tru]");
    QTest::newRow("literal run on") << QByteArray("[truex]");
    QTest::newRow("comment") << QByteArray("{/* c */}");
    QTest::newRow("NaN") << QByteArray("[NaN]");
}

void TestSimdJson::left_to_the_library() {
    QFETCH(QByteArray, text);
    const std::string s = text.toStdString();
    Json simd;
    QVERIFY(!js::simd_parse(s, simd));
    // The library's answer stands, whether a document or a refusal.
    const Json lib = library(s);
    const auto fast = js::parse_fast(s);
    QCOMPARE(fast.has_value(), !lib.is_discarded());
    if (fast)
        QVERIFY(same(*fast, lib));
}

void TestSimdJson::generated_numbers() {
    // Numbers of every shape, many of them long or near the ends of the double range, each read exactly
    // as the library reads it.
    QRandomGenerator rng(20261218);
    int read_by_simdjson = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = "[";
        if (rng.bounded(2) == 0)
            text += '-';
        const int digits = 1 + static_cast<int>(rng.bounded(25));
        text += static_cast<char>('1' + rng.bounded(9));
        for (int k = 1; k < digits; ++k)
            text += static_cast<char>('0' + rng.bounded(10));
        if (rng.bounded(2) == 0) {
            text += '.';
            for (int k = static_cast<int>(rng.bounded(20)); k >= 0; --k)
                text += static_cast<char>('0' + rng.bounded(10));
        }
        if (rng.bounded(2) == 0)
            text += "e" + std::to_string(static_cast<int>(rng.bounded(700)) - 350);
        text += ']';
        const Json lib = library(text);
        Json simd;
        if (js::simd_parse(text, simd)) {
            ++read_by_simdjson;
            QVERIFY2(!lib.is_discarded() && same(simd, lib), (text + " / " + simd.dump()).c_str());
        }
        const auto fast = js::parse_fast(text);
        QVERIFY2(fast.has_value() == !lib.is_discarded() && (!fast || same(*fast, lib)), text.c_str());
    }
    QVERIFY(read_by_simdjson > 3000);
}

void TestSimdJson::generated_documents_and_their_mutations() {
    // Documents dumped as the library writes them, then spoilt one byte at a time: whenever simdjson
    // reads a text, the library must read it too and build the very same document; and parse_fast always
    // answers as the library does.
    QRandomGenerator rng(20251218);
    static const char bytes[] = {'{', '}', '[', ']', '"', '\\', ',',    ':',    ' ',    '0',    '1',   '-',
                                 '.', 'e', 'u', 'n', 't', 'a',  '\x01', '\x80', '\xc3', '\xed', '\xf4'};
    int accepted = 0;
    int mutated_accepted = 0;
    for (int round = 0; round < 400; ++round) {
        const Json doc = random_doc(rng, 4);
        const std::string text = doc.dump();
        Json simd;
        QVERIFY2(js::simd_parse(text, simd), text.c_str());
        QVERIFY2(same(simd, library(text)), text.c_str());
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
            const Json lib = library(spoilt);
            const auto fast = js::parse_fast(spoilt);
            QVERIFY2(fast.has_value() == !lib.is_discarded() && (!fast || same(*fast, lib)), spoilt.c_str());
            Json q;
            if (!js::simd_parse(spoilt, q))
                continue;
            ++mutated_accepted;
            QVERIFY2(!lib.is_discarded() && same(q, lib), spoilt.c_str());
        }
    }
    QCOMPARE(accepted, 400);
    // The mutations must also reach texts simdjson reads, or the comparison above says nothing.
    QVERIFY(mutated_accepted > 100);
}

QTEST_MAIN(TestSimdJson)
#include "test_simd_json.moc"
