// The proxy file: exact text, round trips, atomic writing and reading whatever lies on disk.

#include "proxy/proxy_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Json http_record(bool enabled, int port) {
    return Json{{"enabled", enabled}, {"tp", "http"},    {"server", "127.0.0.1"},
                {"port", port},       {"user_name", ""}, {"password", ""}};
}

Json mtp_record(const std::string& port) {
    return Json{{"enabled", false}, {"tp", "mtp"}, {"server", "mtp.example.org"}, {"port", port}, {"secret", "ee00ff"}};
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void write_all(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Documents are compared by their text with keys sorted (the file keeps keys sorted, not as built).
QString dump(const Json& j) {
    return js::qs(nlohmann::json::parse(j.dump()).dump());
}

mode_t mode_of(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

} // namespace

class TestProxyFile final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exact_text_http_and_mtp();
    void empty_list_is_flow_sequence();
    void non_ascii_is_escaped();
    void round_trip_data();
    void round_trip();
    void texts_quoted_as_a_standard_emitter_data();
    void texts_quoted_as_a_standard_emitter();
    void structure_as_a_standard_emitter();
    void plain_scalars_resolve_data();
    void plain_scalars_resolve();
    void only_mappings_are_records();
    void load_junk_data();
    void load_junk();
    void load_unreadable_file();
    void save_is_private_and_replaces();
    void save_failure_keeps_old_file();
};

void TestProxyFile::exact_text_http_and_mtp() {
    const auto text = proxy_file::yaml_from_records(Json::array({http_record(true, 443), mtp_record("443")}));
    QVERIFY(text);
    const QByteArray expected = "- enabled: true\n"
                                "  password: ''\n"
                                "  port: 443\n"
                                "  server: 127.0.0.1\n"
                                "  tp: http\n"
                                "  user_name: ''\n"
                                "- enabled: false\n"
                                "  port: '443'\n"
                                "  secret: ee00ff\n"
                                "  server: mtp.example.org\n"
                                "  tp: mtp\n";
    QCOMPARE(*text, expected);
}

void TestProxyFile::empty_list_is_flow_sequence() {
    const auto text = proxy_file::yaml_from_records(Json::array());
    QVERIFY(text);
    QCOMPARE(*text, QByteArray("[]\n"));
    QCOMPARE(dump(proxy_file::records_from_yaml(*text)), QStringLiteral("[]"));
    QVERIFY(!proxy_file::yaml_from_records(Json::object()));
}

void TestProxyFile::non_ascii_is_escaped() {
    Json r = http_record(false, 8080);
    r["server"] = "代理.example";
    r["password"] = "pä🔑ss";
    const auto text = proxy_file::yaml_from_records(Json::array({r}));
    QVERIFY(text);
    for (char c : *text)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, text->constData());
    QVERIFY(text->contains("server: \"\\u4EE3\\u7406.example\""));
    QCOMPARE(dump(proxy_file::records_from_yaml(*text)), dump(Json::array({r})));
}

void TestProxyFile::round_trip_data() {
    QTest::addColumn<QString>("records");
    auto row = [](const char* name, const Json& records) {
        QTest::newRow(name) << QString::fromStdString(records.dump());
    };
    row("http and mtp 443", Json::array({http_record(true, 443), mtp_record("443")}));
    row("socks5 with credentials", Json::array({Json{{"enabled", true},
                                                     {"tp", "socks5"},
                                                     {"server", "::1"},
                                                     {"port", 1080},
                                                     {"user_name", "bob: the 'builder'"},
                                                     {"password", "#not a comment \"x\""}}}));
    Json tricky = Json::array();
    for (const char* s : {"true",   "no",   "null", "~",   "1.5", "0x1F", "-12",  ".inf", "- a", "a: b", " lead",
                          "trail ", "x\ny", "[x]",  "{y}", "&a",  "*a",   "!tag", "%",    "@",   "`"}) {
        Json r = http_record(false, 1);
        r["user_name"] = s;
        r["password"] = std::string(s) + s;
        r["server"] = std::string("h ") + s;
        tricky.push_back(r);
    }
    tricky.push_back(mtp_record("0443"));
    tricky.push_back(mtp_record(""));
    row("texts that look like other things", tricky);
    Json words = Json::array();
    for (const char* s : {"true", "no", "null", "~", "1.5", "0x1F", "-12", ".inf", "", "'", "\"", "\t"})
        words.push_back(mtp_record(s));
    row("mtp ports of every shape", words);
    row("big port and negative", Json::array({http_record(false, -1), http_record(false, 2147483647)}));
}

void TestProxyFile::round_trip() {
    QFETCH(QString, records);
    const Json in = *js::parse(records.toStdString());
    const auto text = proxy_file::yaml_from_records(in);
    QVERIFY(text);
    QCOMPARE(dump(proxy_file::records_from_yaml(*text)), dump(in));
}

void TestProxyFile::texts_quoted_as_a_standard_emitter_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("date") << QByteArray("2024-01-01") << QByteArray("- password: '2024-01-01'\n");
    QTest::newRow("underscored int") << QByteArray("1_000") << QByteArray("- password: '1_000'\n");
    QTest::newRow("base 60 int") << QByteArray("12:30") << QByteArray("- password: '12:30'\n");
    QTest::newRow("base 60, three parts") << QByteArray("1:20:30") << QByteArray("- password: '1:20:30'\n");
    QTest::newRow("value key") << QByteArray("=") << QByteArray("- password: '='\n");
    QTest::newRow("binary") << QByteArray("0b1") << QByteArray("- password: '0b1'\n");
    QTest::newRow("hex") << QByteArray("0x1F") << QByteArray("- password: '0x1F'\n");
    QTest::newRow("signed int") << QByteArray("+1") << QByteArray("- password: '+1'\n");
    QTest::newRow("infinity") << QByteArray(".inf") << QByteArray("- password: '.inf'\n");
    QTest::newRow("tilde") << QByteArray("~") << QByteArray("- password: '~'\n");
    QTest::newRow("null word") << QByteArray("null") << QByteArray("- password: 'null'\n");
    QTest::newRow("yes word") << QByteArray("Yes") << QByteArray("- password: 'Yes'\n");
    QTest::newRow("off word") << QByteArray("off") << QByteArray("- password: 'off'\n");
    QTest::newRow("lone dash") << QByteArray("-") << QByteArray("- password: '-'\n");
    QTest::newRow("date and time") << QByteArray("2024-01-01 10:00:00")
                                   << QByteArray("- password: '2024-01-01 10:00:00'\n");
    QTest::newRow("merge key") << QByteArray("<<") << QByteArray("- password: '<<'\n");
    QTest::newRow("underscored real") << QByteArray("1_2.3") << QByteArray("- password: '1_2.3'\n");
    QTest::newRow("ISO timestamp") << QByteArray("2024-01-01T10:00:00Z")
                                   << QByteArray("- password: '2024-01-01T10:00:00Z'\n");
    QTest::newRow("exponent without dot stays plain") << QByteArray("1e5") << QByteArray("- password: 1e5\n");
    QTest::newRow("negative exponent stays plain") << QByteArray("1e-3") << QByteArray("- password: 1e-3\n");
    QTest::newRow("signed dot real stays plain") << QByteArray("+.5") << QByteArray("- password: +.5\n");
    QTest::newRow("0o octal stays plain") << QByteArray("0o17") << QByteArray("- password: 0o17\n");
    QTest::newRow("60 Chinese characters wrap")
        << QByteArray("中").repeated(60)
        << QByteArray(
               "- password: \"\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\\n "
               "   \\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\\n    "
               "\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\\n    "
               "\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\\n    "
               "\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\\u4E2D\"\n");
    QTest::newRow("emoji wrap")
        << QByteArray("😀").repeated(30)
        << QByteArray("- password: \"\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\\n "
                      "   \\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\\n "
                      "   \\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\\n "
                      "   \\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\\U0001F600\"\n");
    QTest::newRow("escapes and blanks wrap")
        << QByteArray("中文 ").repeated(20) + "end"
        << QByteArray("- password: \"\\u4E2D\\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 "
                      "\\u4E2D\\\n    \\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 "
                      "\\u4E2D\\u6587 \\u4E2D\\\n    \\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 "
                      "\\u4E2D\\u6587 \\u4E2D\\u6587 \\u4E2D\\\n    \\u6587 \\u4E2D\\u6587 \\u4E2D\\u6587 end\"\n");
    QTest::newRow("tabs wrap")
        << QByteArray("x\ty ").repeated(25)
        << QByteArray("- password: \"x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty "
                      "x\\t\\\n    y x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty x\\ty \"\n");
    QTest::newRow("plain text wraps at a blank")
        << QByteArray("a").repeated(70) + " " + QByteArray("b").repeated(30)
        << QByteArray("- password: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n    "
                      "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n");
    QTest::newRow("single quotes wrap")
        << QByteArray("word ").repeated(30)
        << QByteArray("- password: 'word word word word word word word word word word word word word word\n    word "
                      "word word word word word word word word word word word word word word word '\n");
    QTest::newRow("doubled quote") << QByteArray("it's ").repeated(20)
                                   << QByteArray(
                                          "- password: 'it''s it''s it''s it''s it''s it''s it''s it''s it''s it''s "
                                          "it''s it''s\n    it''s it''s it''s it''s it''s it''s it''s it''s '\n");
    QTest::newRow("line break")
        << "line1\nline2 " + QByteArray("z").repeated(90)
        << QByteArray("- password: 'line1\n\n    line2 "
                      "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz'\n");
    QTest::newRow("empty") << QByteArray("") << QByteArray("- password: ''\n");
    QTest::newRow("leading blank") << QByteArray(" lead") << QByteArray("- password: ' lead'\n");
    QTest::newRow("colon blank") << QByteArray("a: b") << QByteArray("- password: 'a: b'\n");
    QTest::newRow("dash blank") << QByteArray("- a") << QByteArray("- password: '- a'\n");
    QTest::newRow("hash after blank") << QByteArray("a #b") << QByteArray("- password: 'a #b'\n");
    QTest::newRow("document marker") << QByteArray("---") << QByteArray("- password: '---'\n");
    QTest::newRow("backslash") << QByteArray("\\") << QByteArray("- password: \\\n");
    QTest::newRow("latin-1") << QByteArray("é") << QByteArray("- password: \"\\xE9\"\n");
    QTest::newRow("next line") << QByteArray("\xc2\x85"
                                             "")
                               << QByteArray("- password: \"\\N\"\n");
    QTest::newRow("no-break space") << QByteArray("\xc2\xa0"
                                                  "")
                                    << QByteArray("- password: \"\\_\"\n");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf"
                                                   "")
                                     << QByteArray("- password: \"\\uFEFF\"\n");
    QTest::newRow("plain with dots") << QByteArray("1.2.3.4") << QByteArray("- password: 1.2.3.4\n");
}

void TestProxyFile::texts_quoted_as_a_standard_emitter() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, file);
    const Json records = Json::array({Json{{"password", text.toStdString()}}});
    const auto got = proxy_file::yaml_from_records(records);
    QVERIFY(got);
    QCOMPARE(*got, file);
    // And it reads back as the same text.
    QCOMPARE(dump(proxy_file::records_from_yaml(*got)), dump(records));
}

// Nested values, keys that cannot stand before ':' (empty, too long, on two lines) and reals written the
// shortest way, as a standard emitter lays them out.
void TestProxyFile::structure_as_a_standard_emitter() {
    const Json records =
        *js::parse(std::string(R"([{"a": [1, "x", []], "b": {}, "c": {"k": "v", "n": [{"x": 1}, [2, 3]]},
        "f": 0.1, "g": 1e+20, "h": -1.5e-07, "i": 1000000000000000.0, "i2": 1e+16, "j": 12345678901234567890,
        "": "empty key", "key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key key ": 1,
        "multi\nline": 2, "t": true, "z": null, "zero": 0.0, "neg": -0.0, "small": 0.0001, "smaller": 1e-05}])"));
    const auto got = proxy_file::yaml_from_records(records);
    QVERIFY(got);
    const QByteArray want = "- ? ''\n  : empty key\n  a:\n  - 1\n  - x\n  - []\n  b: {}\n  c:\n    k: v\n    n:\n"
                            "    - x: 1\n    - - 2\n      - 3\n  f: 0.1\n  g: 1.0e+20\n  h: -1.5e-07\n"
                            "  i: 1000000000000000.0\n  i2: 1.0e+16\n  j: 12345678901234567890\n"
                            "  ? 'key key key key key key key key key key key key key key key key key key key key\n"
                            "    key key key key key key key key key key key key key key key key key key key key '\n"
                            "  : 1\n  ? 'multi\n\n    line'\n  : 2\n  neg: -0.0\n  small: 0.0001\n  smaller: 1.0e-05\n"
                            "  t: true\n  z: null\n  zero: 0.0\n";
    QCOMPARE(*got, want);
}

void TestProxyFile::plain_scalars_resolve_data() {
    QTest::addColumn<QByteArray>("yaml");
    QTest::addColumn<QString>("expected");
    QTest::newRow("int") << QByteArray("- {port: 443}") << R"([{"port":443}])";
    QTest::newRow("quoted int") << QByteArray("- {port: '443'}") << R"([{"port":"443"}])";
    QTest::newRow("double quoted") << QByteArray("- {port: \"443\"}") << R"([{"port":"443"}])";
    QTest::newRow("booleans") << QByteArray("- {a: true, b: false, c: True}") << R"([{"a":true,"b":false,"c":true}])";
    QTest::newRow("null and empty") << QByteArray("- {a: null, b: ~, c: }") << R"([{"a":null,"b":null,"c":null}])";
    QTest::newRow("real") << QByteArray("- {a: 1.5}") << R"([{"a":1.5}])";
    QTest::newRow("text") << QByteArray("- {server: 1.2.3.4}") << R"([{"server":"1.2.3.4"}])";
    QTest::newRow("explicit str tag") << QByteArray("- {port: !!str 443}") << R"([{"port":"443"}])";
    QTest::newRow("block style") << QByteArray("- enabled: true\n  port: 7\n") << R"([{"enabled":true,"port":7}])";
    // YAML 1.1 forms: underscores, binary, octal with a leading 0, base 60; what is no number stays text.
    QTest::newRow("YAML 1.1 integers") << QByteArray("- {a: 1_000, b: 0b101, c: 017, d: 12:30, e: -0x1_F, f: +7, g: 0}")
                                       << R"([{"a":1000,"b":5,"c":15,"d":750,"e":-31,"f":7,"g":0}])";
    QTest::newRow("YAML 1.1 reals") << QByteArray("- {a: 1_2.5, b: 1:30.5, c: -.INF, d: 1.5e+2, e: 5.}")
                                    << R"([{"a":12.5,"b":90.5,"c":null,"d":150.0,"e":5.0}])";
    QTest::newRow("YAML 1.1 texts")
        << QByteArray("- {a: 1e5, b: 0o17, c: +.5, d: 2024-01-01, e: <<, f: =, g: 1.5e3, h: y, i: 0b}")
        << R"([{"a":"1e5","b":"0o17","c":"+.5","d":"2024-01-01","e":"<<","f":"=","g":"1.5e3","h":"y","i":"0b"}])";
    QTest::newRow("YAML 1.1 booleans") << QByteArray("- {a: yes, b: NO, c: On, d: off}")
                                       << R"([{"a":true,"b":false,"c":true,"d":false}])";
    QTest::newRow("explicit int tag on a text")
        << QByteArray("- {a: !!int x1, b: !!float 3, c: !!bool yes}") << R"([{"a":"x1","b":3.0,"c":true}])";
    QTest::newRow("alias reads as null") << QByteArray("- &a {x: 1}\n- *a\n- {y: *a}") << R"([{"x":1},{"y":null}])";
}

void TestProxyFile::plain_scalars_resolve() {
    QFETCH(QByteArray, yaml);
    QFETCH(QString, expected);
    QCOMPARE(dump(proxy_file::records_from_yaml(yaml)), expected);
}

void TestProxyFile::only_mappings_are_records() {
    const Json got = proxy_file::records_from_yaml("- 1\n- {tp: http}\n- [a]\n- text\n- {tp: mtp}\n");
    QCOMPARE(dump(got), QStringLiteral(R"([{"tp":"http"},{"tp":"mtp"}])"));
}

void TestProxyFile::load_junk_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank lines") << QByteArray("\n\n   \n");
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 7919 + 13) % 256));
    QTest::newRow("binary junk") << junk;
    QTest::newRow("nul bytes") << QByteArray("- {a: 1}\0\0\0", 11);
    QTest::newRow("scalar") << QByteArray("just a line\n");
    QTest::newRow("number") << QByteArray("42\n");
    QTest::newRow("sequence of scalars") << QByteArray("- 1\n- two\n- true\n");
    QTest::newRow("mapping") << QByteArray("tp: http\nport: 1\n");
    QTest::newRow("broken yaml") << QByteArray("- {tp: http\n- ]]]\n");
    QTest::newRow("invalid utf-8") << QByteArray("- {server: \"\xff\xfe\"}\n");
    QTest::newRow("deep nesting") << QByteArray(100000, '[');
    QTest::newRow("closed deep nesting") << QByteArray(200, '[') + QByteArray(200, ']');
    QTest::newRow("tab indentation") << QByteArray("-\n\tenabled: true\n");
}

void TestProxyFile::load_junk() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ui-proxy.yml"));
    write_all(path, content);
    QCOMPARE(dump(proxy_file::load(path)), QStringLiteral("[]"));
}

void TestProxyFile::load_unreadable_file() {
    QTemporaryDir dir;
    QCOMPARE(dump(proxy_file::load(dir.filePath(QStringLiteral("missing.yml")))), QStringLiteral("[]"));
    // A folder where the file should be.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ui-proxy.yml")));
    QCOMPARE(dump(proxy_file::load(dir.filePath(QStringLiteral("ui-proxy.yml")))), QStringLiteral("[]"));

    const QString path = dir.filePath(QStringLiteral("locked.yml"));
    write_all(path, "- {tp: http, port: 1}\n");
    QCOMPARE(proxy_file::load(path).size(), std::size_t(1));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    if (::geteuid() == 0)
        QSKIP("running as root: file permissions do not stop reading");
    QCOMPARE(dump(proxy_file::load(path)), QStringLiteral("[]"));
}

void TestProxyFile::save_is_private_and_replaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ui-proxy.yml"));
    write_all(path, "old content\n");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);

    const Json records = Json::array({http_record(true, 3128), mtp_record("8443")});
    QVERIFY(proxy_file::save(path, records));
    QCOMPARE(mode_of(path), mode_t(0600));
    QCOMPARE(dump(proxy_file::load(path)), dump(records));
    QCOMPARE(read_all(path), *proxy_file::yaml_from_records(records));
    // Nothing but the file is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ui-proxy.yml")});

    QVERIFY(proxy_file::save(path, Json::array()));
    QCOMPARE(read_all(path), QByteArray("[]\n"));
}

void TestProxyFile::save_failure_keeps_old_file() {
    QTemporaryDir dir;
    // The folder does not exist: nothing can be written.
    QVERIFY(!proxy_file::save(dir.filePath(QStringLiteral("no/such/ui-proxy.yml")), Json::array()));
    // A folder stands where the file should go: the rename fails and the temporary file is removed.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ui-proxy.yml")));
    QVERIFY(!proxy_file::save(dir.filePath(QStringLiteral("ui-proxy.yml")), Json::array({http_record(true, 1)})));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ui-proxy.yml"))).isDir());
}

QTEST_GUILESS_MAIN(TestProxyFile)
#include "test_proxy_file.moc"
