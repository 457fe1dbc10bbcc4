// The stand-in's documents and request checks over HTTP: backup and restore, every command's answer kind,
// and malformed requests that must be refused without touching the data folder.

#include "command_table.h"
#include "common/standin_fixture.h"
#include "http_probe.h"
#include "ws_probe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Every file below the folder with a hash of its content, to see that nothing changed.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out.insert(QDir(dir).relativeFilePath(path), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return out;
}

Json body_json(const HttpAnswer& a) {
    return Json::parse(a.body.toStdString(), nullptr, false);
}

} // namespace

class TestStandinDocs final : public QObject {
    Q_OBJECT
private slots:
    void backup_restore_round_trip_data();
    void backup_restore_round_trip();
    void restore_refuses_foreign_names();
    void first_start_seeds_every_document();
    void every_command_answers_its_kind();
    void bad_requests_data();
    void bad_requests();
};

void TestStandinDocs::backup_restore_round_trip_data() {
    QTest::addColumn<QString>("req_bus");
    QTest::addColumn<QString>("push_bus");
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QByteArray>("flush_body");
    QTest::newRow("crawler") << "cr_td_web_req"
                             << "cr_td_ws_bus"
                             << "crawler" << QByteArray("ok");
    QTest::newRow("replace") << "replace_td_web_req"
                             << "replace_td_ws_bus"
                             << "replace" << QByteArray("ok");
    QTest::newRow("clone") << "cc_td_web_req"
                           << "cc_td_ws_bus"
                           << "clone" << QByteArray();
    QTest::newRow("button bot") << "button_bot_web_req"
                                << "button_bot_ws_bus"
                                << "buttonbot" << QByteArray("ok");
}

void TestStandinDocs::backup_restore_round_trip() {
    QFETCH(QString, req_bus);
    QFETCH(QString, push_bus);
    QFETCH(QString, doc);
    QFETCH(QByteArray, flush_body);
    const std::string bus = req_bus.toStdString();
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    WsProbe ws;
    QVERIFY(ws.open(s.ws_url()));
    QTRY_COMPARE(s.clients(), 1);

    const HttpAnswer seeded = req(s.http_port(), bus.c_str(), "GetCfg", 1);
    QCOMPARE(seeded.status, 200);
    QVERIFY(body_json(seeded).is_object());

    // Keys out of alphabetical order and ids beyond what a double holds exactly.
    const Json first = Json::parse(R"({"zeta": 1, "rulers": [{"to_cids": [[-1009876543210987, "大群 ⛳️"]],
        "is_start": true}], "alpha": 9007199254740993, "mid": {"b": 2, "a": 1}})");
    const Json second = Json::parse(R"({"rulers": [], "b": 2, "a": 1})");
    HttpAnswer a = req(s.http_port(), bus.c_str(), "FlushCfg", first);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, flush_body);
    a = req(s.http_port(), bus.c_str(), "FlushCfg", second);
    QCOMPARE(a.status, 200);
    QCOMPARE(req(s.http_port(), bus.c_str(), "GetCfg", 1).body, QByteArray::fromStdString(second.dump()));

    const Json list = body_json(req(s.http_port(), bus.c_str(), "GetBackupFiles", 1));
    QVERIFY(list.is_array());
    QCOMPARE(list.size(), size_t(2));
    const QRegularExpression name(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-%1\\.json$").arg(doc));
    for (const Json& e : list) {
        QVERIFY(e.is_array() && e.size() == 2);
        QVERIFY2(name.match(QString::fromStdString(e[0].get<std::string>())).hasMatch(), e.dump().c_str());
        QVERIFY(e[1].is_number_integer() && e[1].get<std::int64_t>() > 0);
    }
    // Newest first, which is also the panel's order (by name, descending), even when both saves fall within
    // the same second: the backup taken by the second save holds the first document.
    QVERIFY(list[0][0].get<std::string>() > list[1][0].get<std::string>());
    const std::string newest = list[0][0].get<std::string>();
    const HttpAnswer restored = req(s.http_port(), bus.c_str(), "RestoreCfg", newest);
    QCOMPARE(restored.status, 200);
    QCOMPARE(restored.body, QByteArray::fromStdString(first.dump()));
    QCOMPARE(body_json(restored)["alpha"].get<std::uint64_t>(), std::uint64_t(9007199254740993ULL));
    QCOMPARE(body_json(restored)["rulers"][0]["to_cids"][0][0].get<std::int64_t>(), std::int64_t(-1009876543210987));
    QTRY_VERIFY(ws.has(push_bus.toUtf8().constData(), "DoUiReloadCfg"));
    QCOMPARE(req(s.http_port(), bus.c_str(), "GetCfg", 1).body, QByteArray::fromStdString(first.dump()));

    // The older backup still holds the seeded document; restoring put the second one aside too.
    const Json after = body_json(req(s.http_port(), bus.c_str(), "GetBackupFiles", 1));
    QCOMPARE(after.size(), size_t(3));
    const HttpAnswer oldest = req(s.http_port(), bus.c_str(), "RestoreCfg", after[2][0]);
    QCOMPARE(oldest.body, seeded.body);

    // A restart serves what was stored last, byte for byte the same JSON.
    s.stop();
    QVERIFY(s.start());
    QCOMPARE(req(s.http_port(), bus.c_str(), "GetCfg", 1).body, seeded.body);
}

void TestStandinDocs::restore_refuses_foreign_names() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    req(s.http_port(), "replace_td_web_req", "FlushCfg", Json{{"rulers", Json::array()}});
    const Json list = body_json(req(s.http_port(), "replace_td_web_req", "GetBackupFiles", 1));
    QCOMPARE(list.size(), size_t(1));
    const std::string replace_backup = list[0][0].get<std::string>();
    for (const std::string& bad : {replace_backup, std::string("../replace.json"), std::string("crawler.json"),
                                   std::string("20260101-000000-crawler.json"), std::string("")}) {
        const HttpAnswer a = req(s.http_port(), "cr_td_web_req", "RestoreCfg", bad);
        QCOMPARE(a.status, 400);
        QVERIFY(!a.body.trimmed().isEmpty());
    }
}

void TestStandinDocs::first_start_seeds_every_document() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0"), QStringLiteral("--seed"), QStringLiteral("7")});
    QVERIFY(s.start());
    const Json cr = body_json(req(s.http_port(), "cr_td_web_req", "GetCfg", 1));
    QVERIFY(cr["rulers"].size() >= 2);
    for (const char* key : {"max_his", "rulers", "phone", "req_limit", "slow_chats", "show_detail_log"})
        QVERIFY2(cr.contains(key), key);
    const Json& plan = cr["rulers"][0];
    for (const char* key : {"is_start", "exclude_keywords", "include_keywords", "craw_types", "always_download",
                            "from_cid_packs", "replace_ruler", "no_send_empty_caption_msg", "to_cids"})
        QVERIFY2(plan.contains(key), key);
    const Json rt = body_json(req(s.http_port(), "replace_td_web_req", "GetCfg", 1));
    QVERIFY(rt["rulers"].size() >= 2);
    QVERIFY(rt["rulers"][0]["from_cid"].is_array());
    const Json cc = body_json(req(s.http_port(), "cc_td_web_req", "GetCfg", 1));
    QVERIFY(cc["rulers"].size() >= 2);
    QVERIFY(cc["rulers"][0]["from_chat"].is_object());
    QVERIFY(cc["rulers"][0]["to_chats"][0].is_object());
    const Json bb = body_json(req(s.http_port(), "button_bot_web_req", "GetCfg", 1));
    QVERIFY(!bb["token"].get<std::string>().empty());
    QVERIFY(bb["rulers"].size() >= 1);
    QVERIFY(bb["rulers"][0]["buttons"].size() >= 1);
    const Json ant = body_json(req(s.http_port(), "td_web_req", "GetAntConfig", 1));
    QCOMPARE(ant.size(), size_t(5));
    // Every destination of the saved plans has one send-progress record, and some have stopped.
    const Json progress = body_json(req(s.http_port(), "cc_td_web_req", "GetSendProgress", 1));
    QVERIFY(progress.is_object() && !progress.empty());
    for (const auto& rec : progress.items())
        QVERIFY(rec.value()["chat_key"].is_array() && rec.value()["chat_key"].size() == 2);
    const Json lost = body_json(req(s.http_port(), "cc_td_web_req", "DiscussLostChannel", 1));
    QVERIFY(lost.is_array() && !lost.empty());
}

void TestStandinDocs::every_command_answers_its_kind() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    const std::map<std::string, Json> payloads = {
        {"RegexReplace", {{"body", "abc"}, {"regex_expr", "b"}, {"replace_str", "x"}}},
        {"TestReplaceBatch", {{"body", "abc"}, {"list", Json::array()}}},
        {"SendMessage", {{"cid", -1001234567890}, {"body", "hi"}}},
        {"TestMarkdown", {{"body", "**b**"}}},
        {"ManualDiscussProgress", Json::array({"https://t.me/c/1/2", "https://t.me/c/3/4", ""})},
        {"DiscussLostChannelDel", Json::array({-1001234567890, 5, -1009876543210})},
        {"DiscussLastLostUrlReSync", Json::array({-1001234567890, 5, "https://t.me/c/1234567890/9"})},
        {"ClearCrawHis", Json::array()},
    };
    int checked = 0;
    for (const CommandSpec& spec : command_specs()) {
        const std::string cmd = spec.command;
        if (cmd == "StopProg" || cmd == "RestoreCfg")
            continue; // covered elsewhere: one ends the process, the other needs a backup name
        Json payload;
        switch (spec.payload) {
        case PayloadKind::Flag:
            payload = 1;
            break;
        case PayloadKind::Text:
            payload = "https://t.me/c/1234567890/55";
            break;
        case PayloadKind::Array:
            payload = Json::array();
            break;
        case PayloadKind::Object:
            payload = Json::object();
            break;
        case PayloadKind::ChatId:
            payload = -1001234567890;
            break;
        case PayloadKind::Pair:
            payload = Json::array({-1001234567890, 0});
            break;
        case PayloadKind::Triple:
            payload = Json::array({-1001234567890, 1, 2});
            break;
        }
        if (auto it = payloads.find(cmd); it != payloads.end())
            payload = it->second;
        const HttpAnswer a = req(s.http_port(), spec.bus, spec.command, payload);
        const std::string where =
            std::string(spec.bus) + " " + cmd + ": " + std::to_string(a.status) + " " + a.body.toStdString();
        QVERIFY2(a.status == 200, where.c_str());
        switch (spec.result) {
        case ResultKind::JsonValue:
            QVERIFY2(!body_json(a).is_discarded(), where.c_str());
            break;
        case ResultKind::Text:
            QVERIFY2(!a.body.isEmpty() && QString::fromUtf8(a.body).toUtf8() == a.body, where.c_str());
            break;
        case ResultKind::ErrorText:
            QVERIFY2(a.body.isEmpty(), where.c_str());
            break;
        case ResultKind::Boolean:
            break;
        }
        ++checked;
    }
    QVERIFY(checked > 60);
    QVERIFY(s.running());
}

void TestStandinDocs::bad_requests_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not json") << QByteArray("not json");
    QTest::newRow("invalid utf-8") << QByteArray("{\"td_web_req\":{\"SendPhone\":\"\xff\xfe\"}}");
    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("empty body") << QByteArray();
    QTest::newRow("two buses") << QByteArray(R"({"td_web_req":{"DoLogin":1},"cr_td_web_req":{"GetCfg":1}})");
    QTest::newRow("two commands") << QByteArray(R"({"cr_td_web_req":{"GetCfg":1,"FlushCfg":{}}})");
    QTest::newRow("command not an object") << QByteArray(R"({"cr_td_web_req":"GetCfg"})");
    QTest::newRow("unknown bus") << QByteArray(R"({"nope_req":{"GetCfg":1}})");
    QTest::newRow("push bus as request bus") << QByteArray(R"({"cr_td_ws_bus":{"GetCfg":1}})");
    QTest::newRow("unknown command") << QByteArray(R"({"cr_td_web_req":{"Explode":1}})");
    QTest::newRow("command of another bus") << QByteArray(R"({"replace_td_web_req":{"GetThreadId":"x"}})");
    QTest::newRow("flush with array") << QByteArray(R"({"cr_td_web_req":{"FlushCfg":[1,2]}})");
    QTest::newRow("clone flush with text") << QByteArray(R"({"cc_td_web_req":{"FlushCfg":"text"}})");
    QTest::newRow("flush with null") << QByteArray(R"({"replace_td_web_req":{"FlushCfg":null}})");
    QTest::newRow("bot flush with number") << QByteArray(R"({"button_bot_web_req":{"FlushCfg":5}})");
    QTest::newRow("restore outside") << QByteArray(R"({"cr_td_web_req":{"RestoreCfg":"../account.json"}})");
    QTest::newRow("restore by number") << QByteArray(R"({"cr_td_web_req":{"RestoreCfg":1}})");
    QTest::newRow("phone as number") << QByteArray(R"({"td_web_req":{"SendPhone":13812345678}})");
    QTest::newRow("flag as text") << QByteArray(R"({"td_web_req":{"DoLogin":"yes"}})");
    QTest::newRow("chat id as text") << QByteArray(R"({"cc_td_web_req":{"DiscussLostChannelData":"abc"}})");
    QTest::newRow("chat id as real") << QByteArray(R"({"cc_td_web_req":{"DiscussLastLostChannelData":1.5}})");
    QTest::newRow("triple of two") << QByteArray(R"({"cc_td_web_req":{"DiscussLostChannelDel":[1,2]}})");
    QTest::newRow("triple of wrong types") << QByteArray(R"({"cc_td_web_req":{"DiscussLostChannelDel":["a",2,3]}})");
    QTest::newRow("links not texts") << QByteArray(R"({"cc_td_web_req":{"ManualDiscussProgress":[1,2,3]}})");
    QTest::newRow("clear pairs malformed") << QByteArray(R"({"cc_td_web_req":{"ClearCrawHis":[[1]]}})");
    QTest::newRow("regex body number") << QByteArray(R"({"cr_td_web_req":{"RegexReplace":{"body":1}}})");
    QTest::newRow("batch list object") << QByteArray(
        R"({"cr_td_web_req":{"TestReplaceBatch":{"body":"x","list":{}}}})");
    QTest::newRow("account phone number") << QByteArray(R"({"td_web_req":{"FlushAntConfig":{"phone":5}}})");
    QTest::newRow("huge number") << QByteArray(R"({"cc_td_web_req":{"DiscussLostChannelData":99999999999999999999}})");
    QTest::newRow("deep nesting") << QByteArray(20000, '[') + QByteArray(20000, ']');
}

void TestStandinDocs::bad_requests() {
    QFETCH(QByteArray, body);
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    const auto before = snapshot(s.data_dir());
    QVERIFY(!before.isEmpty());
    const HttpAnswer a = http_post(s.http_port(), QStringLiteral("/req"), body);
    QCOMPARE(a.status, 400);
    // One clear line.
    const QByteArray text = a.body.trimmed();
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.contains('\n'), text.constData());
    QCOMPARE(snapshot(s.data_dir()), before);
    // Still serving.
    QCOMPARE(s.control(QStringLiteral("GET"), QStringLiteral("/ping")), QByteArray("pong"));
}

QTEST_MAIN(TestStandinDocs)
#include "test_standin_docs.moc"
