// The stand-in's demo login over the push channel, and services that follow the account's state.

#include "common/standin_fixture.h"
#include "http_probe.h"
#include "ws_probe.h"

#include <QtTest>

namespace {

const char* const ACC = "td_login_ws_bus";

bool any_log_contains(const WsProbe& ws, const char* bus, const char* name, const QString& part) {
    for (const Json& v : ws.values(bus, name))
        if (v.is_string() && QString::fromStdString(v.get<std::string>()).contains(part))
            return true;
    return false;
}

} // namespace

class TestStandinLogin final : public QObject {
    Q_OBJECT
private slots:
    void login_sequence_with_wrong_answers();
    void services_follow_login();
    void running_services_push_activity();
};

void TestStandinLogin::login_sequence_with_wrong_answers() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    WsProbe ws;
    QVERIFY(ws.open(s.ws_url()));
    QTRY_COMPARE(s.clients(), 1);
    const int port = s.http_port();

    QCOMPARE(req(port, "td_web_req", "DoLogin", 1).status, 200);
    QTRY_COMPARE(ws.values(ACC, "AskPhone").size(), size_t(1));

    req(port, "td_web_req", "SendPhone", "13812345678"); // no country prefix
    QTRY_COMPARE(ws.values(ACC, "AskPhone").size(), size_t(2));
    QVERIFY(any_log_contains(ws, ACC, "LogX", QStringLiteral("手机号格式错误")));

    req(port, "td_web_req", "SendPhone", "+86 138 1234 5678");
    QTRY_COMPARE(ws.values(ACC, "AskAuthCode").size(), size_t(1));

    req(port, "td_web_req", "SendAuthCode", "54321");
    QTRY_COMPARE(ws.values(ACC, "AskAuthCode").size(), size_t(2));
    QVERIFY(any_log_contains(ws, ACC, "LogX", QStringLiteral("验证码错误")));
    QVERIFY(!ws.has(ACC, "AskPassword"));

    req(port, "td_web_req", "SendAuthCode", "12345");
    QTRY_COMPARE(ws.values(ACC, "AskPassword").size(), size_t(1));

    req(port, "td_web_req", "SendPassword", "not-it");
    QTRY_COMPARE(ws.values(ACC, "AskPassword").size(), size_t(2));
    QVERIFY(!ws.has(ACC, "LoginSuccess"));

    req(port, "td_web_req", "SendPassword", "demo");
    QTRY_VERIFY(ws.has(ACC, "MyChatsFull"));
    QCOMPARE(ws.last(ACC, "LoginSuccess")->get<std::string>(), std::string("+86 138****5678"));
    QCOMPARE(ws.last(ACC, "CrawlerPhoneStar")->get<std::string>(), std::string("+86 138****5678"));
    QCOMPARE(ws.last(ACC, "NetStatus")->get<bool>(), true);

    const Json chats = *ws.last(ACC, "MyChats");
    const Json full = *ws.last(ACC, "MyChatsFull");
    QVERIFY(chats.size() >= 200);
    QCOMPARE(full.size(), chats.size());
    bool wide_id = false, chinese = false, english = false, channel = false, not_channel = false;
    for (size_t i = 0; i < chats.size(); ++i) {
        QVERIFY(chats[i].is_array() && chats[i].size() == 2);
        QVERIFY(full[i].is_array() && full[i].size() == 3);
        QCOMPARE(full[i][0].get<std::int64_t>(), chats[i][0].get<std::int64_t>());
        const std::int64_t id = chats[i][0].get<std::int64_t>();
        wide_id |= id < -(std::int64_t(1) << 32) || id > (std::int64_t(1) << 32);
        const QString title = QString::fromStdString(chats[i][1].get<std::string>());
        chinese |= title.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")));
        english |= title.contains(QRegularExpression(QStringLiteral("^[A-Za-z]")));
        (full[i][2].get<bool>() ? channel : not_channel) = true;
    }
    QVERIFY(wide_id && chinese && english && channel && not_channel);

    // The account configuration remembers the number, and a restart keeps the session.
    QCOMPARE(Json::parse(req(port, "td_web_req", "GetAntConfig", 1).body.toStdString())["phone"].get<std::string>(),
             std::string("+8613812345678"));
    s.stop();
    QVERIFY(s.start());
    WsProbe again;
    QVERIFY(again.open(s.ws_url()));
    QTRY_COMPARE(s.clients(), 1);
    req(s.http_port(), "td_web_req", "DoLogin", 1);
    QTRY_VERIFY(again.has(ACC, "LoginSuccess"));
    QCOMPARE(again.last(ACC, "LoginSuccess")->get<std::string>(), std::string("+86 138****5678"));
    QVERIFY(!again.has(ACC, "AskPhone"));

    req(s.http_port(), "td_web_req", "DoLogout", 1);
    QTRY_VERIFY(again.has(ACC, "Logout"));
}

void TestStandinLogin::services_follow_login() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    WsProbe ws;
    QVERIFY(ws.open(s.ws_url()));
    QTRY_COMPARE(s.clients(), 1);
    const int port = s.http_port();

    // Logged out: the crawler refuses with an error line, the bot (own token) starts.
    req(port, "cr_td_web_req", "StartService", 1);
    QTRY_VERIFY(ws.has("cr_td_ws_bus", "LogErr"));
    QCOMPARE(ws.last("cr_td_ws_bus", "ServiceIsRunning")->get<bool>(), false);
    req(port, "button_bot_web_req", "StartBot", 1);
    QTRY_VERIFY(ws.has("button_bot_ws_bus", "BotInfo"));
    QCOMPARE(ws.last("button_bot_ws_bus", "BotIsRunning")->get<bool>(), true);
    QVERIFY(ws.last("button_bot_ws_bus", "BotInfo")->at("is_start").get<bool>());
    QVERIFY(!ws.last("button_bot_ws_bus", "BotChats")->empty());

    for (const auto& [cmd, value] : std::vector<std::pair<const char*, const char*>>{
             {"DoLogin", nullptr}, {"SendPhone", "+12025550123"}, {"SendAuthCode", "12345"}, {"SendPassword", "demo"}})
        req(port, "td_web_req", cmd, value ? Json(value) : Json(1));
    QTRY_VERIFY(ws.has(ACC, "LoginSuccess"));
    QCOMPARE(ws.last(ACC, "LoginSuccess")->get<std::string>(), std::string("+1 202****0123"));

    req(port, "cr_td_web_req", "StartService", 1);
    QTRY_COMPARE(ws.last("cr_td_ws_bus", "ServiceIsRunning")->get<bool>(), true);
    QTRY_VERIFY(ws.has("cr_td_ws_bus", "Stats"));
    const Json stats = *ws.last("cr_td_ws_bus", "Stats");
    for (const char* key : {"day_craw", "day_send", "hour_craw", "hour_send", "his_buffer_len", "send_buffer_len",
                            "upload_space", "err_count", "sub_craw_is_running", "send_progress_len"})
        QVERIFY2(stats.contains(key), key);
    QCOMPARE(stats["sub_craw_is_running"].get<bool>(), true);
    QVERIFY(stats["send_progress_len"].get<std::int64_t>() > 0);

    const size_t before = ws.values("cr_td_ws_bus", "Stats").size();
    req(port, "cr_td_web_req", "StopServiceOnlyCraw", 1);
    QTRY_VERIFY(ws.values("cr_td_ws_bus", "Stats").size() > before);
    QCOMPARE(ws.last("cr_td_ws_bus", "Stats")->at("sub_craw_is_running").get<bool>(), false);

    // Logging out stops what needs the account; the bot keeps running.
    req(port, "td_web_req", "DoLogout", 1);
    QTRY_VERIFY(ws.has(ACC, "Logout"));
    QTRY_COMPARE(ws.last("cr_td_ws_bus", "ServiceIsRunning")->get<bool>(), false);
    QCOMPARE(ws.last("button_bot_ws_bus", "BotIsRunning")->get<bool>(), true);
}

void TestStandinLogin::running_services_push_activity() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("25")});
    QVERIFY(s.start());
    WsProbe ws;
    QVERIFY(ws.open(s.ws_url()));
    QTRY_COMPARE(s.clients(), 1);
    const int port = s.http_port();
    // A panel that connects is told the state at once.
    QTRY_VERIFY(ws.has(ACC, "Version"));
    QVERIFY(!ws.last(ACC, "Version")->at("current_version").get<std::string>().empty());
    QTRY_VERIFY(ws.has(ACC, "DiskFree"));
    for (const auto& [cmd, value] : std::vector<std::pair<const char*, const char*>>{{"DoLogin", nullptr},
                                                                                     {"SendPhone", "+8613912345678"},
                                                                                     {"SendAuthCode", "12345"},
                                                                                     {"SendPassword", "demo"}})
        req(port, "td_web_req", cmd, value ? Json(value) : Json(1));
    QTRY_VERIFY(ws.has(ACC, "MyChats"));
    req(port, "cr_td_web_req", "StartService", 1);
    req(port, "replace_td_web_req", "StartService", 1);
    req(port, "cc_td_web_req", "StartService", 1);
    req(port, "button_bot_web_req", "StartBot", 1);

    auto completed = [&](const char* bus, const char* name) {
        for (const Json& v : ws.values(bus, name))
            if (v.is_object() && v.value("is_complete", false))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(completed("cr_td_ws_bus", "UploadProgress"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(completed("cc_td_ws_bus", "DownloadProgress"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(ws.has("replace_td_ws_bus", "LogHeartBeat"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(ws.has("replace_td_ws_bus", "LogXDetail") && ws.has("replace_td_ws_bus", "Detail"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(ws.has("button_bot_ws_bus", "Detail"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(ws.has(ACC, "TdlibReqSpeed"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(any_log_contains(ws, "cr_td_ws_bus", "LogX", QStringLiteral("⛳️")), 20000);
    for (const char* bus : {"cr_td_ws_bus", "replace_td_ws_bus", "cc_td_ws_bus", "button_bot_ws_bus"})
        QTRY_VERIFY_WITH_TIMEOUT(ws.values(bus, "Stats").size() >= 3, 20000);
    const Json cc = *ws.last("cc_td_ws_bus", "Stats");
    for (const char* key : {"day_craw", "day_send", "hour_craw", "hour_send", "his_buffer_len", "send_buffer_len",
                            "upload_space", "err_count", "not_found_discuss_new_id", "not_found_discuss_last_id",
                            "sub_craw_is_running", "send_progress_len"})
        QVERIFY2(cc.contains(key), key);
    // Every pushed message carries exactly one bus key.
    for (const Json& m : ws.messages)
        QVERIFY(m.is_object() && m.size() == 1);
}

QTEST_MAIN(TestStandinLogin)
#include "test_standin_login.moc"
