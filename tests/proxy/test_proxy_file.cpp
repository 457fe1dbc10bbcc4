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
