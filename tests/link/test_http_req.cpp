// The request channel against the stand-in service: result kinds, time-outs, envelopes.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req.h"
#include "link/http_req_btn_bot.h"
#include "link/http_req_cc.h"
#include "link/http_req_cr.h"
#include "link/http_req_replace.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <vector>

namespace {

constexpr ChatId kBigId = -1001234567890123457LL;
constexpr std::int64_t kBigMsg = 9007199254740993LL; // not representable as a double

QString url_re(int port) {
    return QRegularExpression::escape(QStringLiteral("http://127.0.0.1:%1/req").arg(port));
}

// The request error text with a non-empty {e} and this port's address.
bool is_request_error(const QString& text, int port) {
    const QRegularExpression re(QStringLiteral("\\A--请求错误：(.+) \\n ref: %1 \\z").arg(url_re(port)),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

struct EnvelopeCase {
    const char* name;
    std::function<void()> send;
    Json expected;
};

Json env(const char* bus, const char* cmd, Json payload) {
    Json inner = Json::object();
    inner[cmd] = std::move(payload);
    Json e = Json::object();
    e[bus] = std::move(inner);
    return e;
}

const QString kUrl = QStringLiteral("https://t.me/c/123/45");
const QString kText = QStringLiteral("中文 \"q\" 😀");
const std::string kTextU8 = kText.toStdString();

std::vector<EnvelopeCase> envelope_cases() {
    using namespace svc;
    const Json pairs = Json::array({Json::array({kBigId, "群"}), Json::array({5, "b"})});
    const Json ids = Json::array({kBigId, 7});
    const Json doc = Json::object({{"rulers", Json::array({Json::object({{"is_start", true}, {"cid", kBigId}})})}});
    const Json rules = Json::array({Json::object({{"tp", "str"}, {"from", "a"}, {"to", "b"}})});
    const char* td = "td_web_req";
    const char* cr = "cr_td_web_req";
    const char* rt = "replace_td_web_req";
    const char* cc = "cc_td_web_req";
    const char* bb = "button_bot_web_req";
    return {
        {"DoLogin", [] { http_do_login(); }, env(td, "DoLogin", 1)},
        {"DoLogout", [] { http_do_logout(); }, env(td, "DoLogout", 1)},
        {"SendPhone", [] { http_send_phone(QStringLiteral("+86 138")); }, env(td, "SendPhone", "+86 138")},
        {"SendAuthCode", [] { http_send_authcode(QStringLiteral("01234")); }, env(td, "SendAuthCode", "01234")},
        {"SendPassword", [] { http_send_password(kText); }, env(td, "SendPassword", kTextU8)},
        {"GetAntConfig", [] { http_get_ant_cfg(); }, env(td, "GetAntConfig", 1)},
        {"FlushAntConfig", [doc] { http_flush_ant_cfg(doc); }, env(td, "FlushAntConfig", doc)},
        {"FlushUiProxies",
         [] {
             http_proxy_flush(Json::array({Json::object({{"port", 1080}})}));
         },
         env(td, "FlushUiProxies", Json::array({Json::object({{"port", 1080}})}))},
        {"GetMyChats", [] { http_get_my_chats(); }, env(td, "GetMyChats", true)},
        {"BatchExitChat", [pairs] { http_login_bat_del_chats(pairs); }, env(td, "BatchExitChat", pairs)},
        {"JoinChat", [] { http_login_join_chat(kUrl); }, env(td, "JoinChat", kUrl.toStdString())},
        {"JoinChatOfMsgLink", [] { http_login_join_chat_of_msg_url(kUrl); },
         env(td, "JoinChatOfMsgLink", kUrl.toStdString())},
        {"MsgUrl", [] { http_parse_msg_url(kUrl); }, env(td, "MsgUrl", kUrl.toStdString())},
        {"DispatchUrlMarkDown", [] { http_parse_msg_url_markdown(kUrl); },
         env(td, "DispatchUrlMarkDown", kUrl.toStdString())},
        {"ClearForwardHis", [ids] { http_clear_forward_his(ids); }, env(td, "ClearForwardHis", ids)},
        {"ReSendErrMsg", [] { http_resend_err_msg(); }, env(td, "ReSendErrMsg", 1)},
        {"TestMarkdown", [] { http_test_markdown(kText); }, env(td, "TestMarkdown", Json::object({{"body", kTextU8}}))},
        {"GetVersion", [] { http_get_version(); }, env(td, "GetVersion", 1)},
        // crawler
        {"cr GetCfg", [] { http_cr_get_td_cfg(); }, env(cr, "GetCfg", 1)},
        {"cr FlushCfg", [doc] { http_cr_td_cfg_flush(doc); }, env(cr, "FlushCfg", doc)},
        {"cr GetBackupFiles", [] { http_cr_get_backup_files(); }, env(cr, "GetBackupFiles", 1)},
        {"cr RestoreCfg", [] { http_cr_restore_cfg(QStringLiteral("b 1.json")); }, env(cr, "RestoreCfg", "b 1.json")},
        {"cr StartService", [] { http_start_crawler(); }, env(cr, "StartService", 1)},
        {"cr StopService", [] { http_stop_crawler(); }, env(cr, "StopService", 1)},
        {"cr StopServiceOnlyCraw", [] { http_cr_stop_service_only_craw(); }, env(cr, "StopServiceOnlyCraw", 1)},
        {"cr SetCrawTo", [] { http_cr_manual_craw_to(kUrl); }, env(cr, "SetCrawTo", kUrl.toStdString())},
        {"cr ClearCrawHis", [ids] { http_cr_clear_craw_his(ids); }, env(cr, "ClearCrawHis", ids)},
        {"cr ClearSendHis", [ids] { http_cr_clear_send_his(ids); }, env(cr, "ClearSendHis", ids)},
        {"cr GetSendProgress", [] { http_cr_get_send_progress(); }, env(cr, "GetSendProgress", 1)},
        {"cr RegexReplace", [] { http_test_regex_replace(kText, QStringLiteral("(\\d+)"), QStringLiteral("\\1")); },
         env(cr, "RegexReplace", Json::object({{"body", kTextU8}, {"regex_expr", "(\\d+)"}, {"replace_str", "\\1"}}))},
        {"cr TestReplaceBatch", [rules] { http_test_replace_batch(kText, rules); },
         env(cr, "TestReplaceBatch", Json::object({{"body", kTextU8}, {"list", rules}}))},
        {"cr SendMessage", [] { http_send_message(kBigId, kText); },
         env(cr, "SendMessage", Json::object({{"cid", kBigId}, {"body", kTextU8}}))},
        // replace
        {"rt GetCfg", [] { http_get_rt_td_cfg(); }, env(rt, "GetCfg", 1)},
        {"rt FlushCfg", [doc] { http_replace_td_cfg_flush(doc); }, env(rt, "FlushCfg", doc)},
        {"rt GetBackupFiles", [] { http_rt_get_backup_files(); }, env(rt, "GetBackupFiles", 1)},
        {"rt RestoreCfg", [] { http_rt_restore_cfg(QStringLiteral("x")); }, env(rt, "RestoreCfg", "x")},
        {"rt StartService", [] { http_start_replace_td(); }, env(rt, "StartService", 1)},
        {"rt StopService", [] { http_stop_replace_td(); }, env(rt, "StopService", 1)},
        {"rt ClearCrawHis", [ids] { http_clear_replace_td_craw_his(ids); }, env(rt, "ClearCrawHis", ids)},
        {"rt ClearReplaceHis", [ids] { http_clear_replace_td_replace_his(ids); }, env(rt, "ClearReplaceHis", ids)},
        // clone
        {"cc GetCfg", [] { http_cc_get_td_cfg(); }, env(cc, "GetCfg", 1)},
        {"cc FlushCfg", [doc] { http_cc_td_cfg_flush(doc); }, env(cc, "FlushCfg", doc)},
        {"cc GetBackupFiles", [] { http_cc_get_backup_files(); }, env(cc, "GetBackupFiles", 1)},
        {"cc RestoreCfg", [] { http_cc_restore_cfg(QStringLiteral("y")); }, env(cc, "RestoreCfg", "y")},
        {"cc GetThreadId", [] { http_cc_get_msg_url_thread_id(kUrl); }, env(cc, "GetThreadId", kUrl.toStdString())},
        {"cc GetMessageSender", [] { http_cc_get_msg_sender(kUrl); }, env(cc, "GetMessageSender", kUrl.toStdString())},
        {"cc StartService", [] { http_cc_start_service(); }, env(cc, "StartService", 1)},
        {"cc StopService", [] { http_cc_stop_service(); }, env(cc, "StopService", 1)},
        {"cc StopServiceOnlyCraw", [] { http_cc_stop_service_only_craw(); }, env(cc, "StopServiceOnlyCraw", 1)},
        {"cc SetCrawTo", [] { http_cc_manual_craw_to(kUrl); }, env(cc, "SetCrawTo", kUrl.toStdString())},
        {"cc ClearCrawHis",
         [] {
             http_cc_clear_td_craw_his(Json::array({Json::array({kBigId, 0})}));
         },
         env(cc, "ClearCrawHis", Json::array({Json::array({kBigId, 0})}))},
        {"cc ManualDiscussProgress",
         [] {
             http_cc_manual_discuss_progress(Json::array({"a", "b", ""}));
         },
         env(cc, "ManualDiscussProgress", Json::array({"a", "b", ""}))},
        {"cc DiscussLostChannel", [] { http_cc_get_lost_chan(); }, env(cc, "DiscussLostChannel", 1)},
        {"cc DiscussLostChannelData", [] { http_cc_get_lost_chan_data(kBigId); },
         env(cc, "DiscussLostChannelData", kBigId)},
        {"cc DiscussLostChannelDel", [] { http_cc_del_lost(kBigId, kBigMsg, -1002); },
         env(cc, "DiscussLostChannelDel", Json::array({kBigId, kBigMsg, -1002}))},
        {"cc DiscussLastLostChannel", [] { http_cc_get_last_lost_chan(); }, env(cc, "DiscussLastLostChannel", 1)},
        {"cc DiscussLastLostChannelData", [] { http_cc_get_last_lost_chan_data(kBigId); },
         env(cc, "DiscussLastLostChannelData", kBigId)},
        {"cc DiscussLastLostChannelDel", [] { http_cc_del_last_lost(kBigId, kBigMsg); },
         env(cc, "DiscussLastLostChannelDel", Json::array({kBigId, kBigMsg}))},
        {"cc DiscussLastLostChannelGen", [] { http_cc_gen_last_lost(kBigId, kBigMsg); },
         env(cc, "DiscussLastLostChannelGen", Json::array({kBigId, kBigMsg}))},
        {"cc DiscussLastLostUrlReSync", [] { http_cc_slave_url_re_sync(kBigId, kBigMsg, kUrl); },
         env(cc, "DiscussLastLostUrlReSync", Json::array({kBigId, kBigMsg, kUrl.toStdString()}))},
        {"cc GetSendProgress", [] { http_cc_get_send_progress(); }, env(cc, "GetSendProgress", 1)},
        {"cc SendContinue", [] { http_cc_send_continue(kBigId, 12); },
         env(cc, "SendContinue", Json::array({kBigId, 12}))},
        {"cc GetMessageUser", [] { http_cc_get_msg_user(kUrl); }, env(cc, "GetMessageUser", kUrl.toStdString())},
        {"cc GetMessageId", [] { http_cc_get_msg_url_msg_id(kUrl); }, env(cc, "GetMessageId", kUrl.toStdString())},
        // button bot
        {"bb GetCfg", [] { http_get_btn_bot_cfg(); }, env(bb, "GetCfg", 1)},
        {"bb FlushCfg", [doc] { http_btn_bot_cfg_flush(doc); }, env(bb, "FlushCfg", doc)},
        {"bb GetBackupFiles", [] { http_bb_get_backup_files(); }, env(bb, "GetBackupFiles", 1)},
        {"bb RestoreCfg", [] { http_bb_restore_cfg(QStringLiteral("z")); }, env(bb, "RestoreCfg", "z")},
        {"bb StartBot", [] { http_start_btn_bot(); }, env(bb, "StartBot", 1)},
        {"bb StopBot", [] { http_stop_btn_bot(); }, env(bb, "StopBot", 1)},
        {"StopProg", [] { http_app_exit(); }, env(td, "StopProg", true)},
    };
}

// JSON commands whose callers allow 5 s instead of 2 s.
std::vector<std::pair<const char*, std::function<svc::JsonResult()>>> slow_lookups() {
    using namespace svc;
    return {
        {"cc GetThreadId", [] { return http_cc_get_msg_url_thread_id(kUrl); }},
        {"cc GetMessageSender", [] { return http_cc_get_msg_sender(kUrl); }},
        {"cc GetMessageUser", [] { return http_cc_get_msg_user(kUrl); }},
        {"cc GetMessageId", [] { return http_cc_get_msg_url_msg_id(kUrl); }},
        {"cc GetSendProgress", [] { return http_cc_get_send_progress(); }},
        {"cr GetSendProgress", [] { return http_cr_get_send_progress(); }},
        {"cr TestReplaceBatch", [] { return http_test_replace_batch(QStringLiteral("x"), Json::array()); }},
    };
}

Json canned(int status, const char* body, int delay_ms = 0, int count = 1) {
    return Json::object({{"status", status}, {"body", body}, {"delay_ms", delay_ms}, {"count", count}});
}

} // namespace

class TestHttpReq final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void request_error_text_is_exact();
    void service_down();
    void ping_unanswered_fails();
    void error_status_with_text_body();
    void json_kind_data();
    void json_kind();
    void text_kind_data();
    void text_kind();
    void ping_bodies_data();
    void ping_bodies();
    void time_outs_data();
    void time_outs();
    void slow_lookups_wait_five_seconds_data();
    void slow_lookups_wait_five_seconds();
    void proxy_environment_is_ignored();
    void envelopes_data();
    void envelopes();

private:
    Standin s_;
};

void TestHttpReq::initTestCase() {
    QVERIFY(s_.start());
}

void TestHttpReq::init() {
    s_.point_panel_here();
    // Withdraw any canned answer a failed case left behind.
    s_.next_answer(Json::object({{"count", 0}}));
    s_.next_ping(Json::object({{"count", 0}}));
    s_.clear_journal();
}

void TestHttpReq::cleanup() {
    s_.point_panel_here();
}

void TestHttpReq::request_error_text_is_exact() {
    svc::set_host_port(4567);
    // The placeholders of {e} are not expanded a second time.
    QCOMPARE(svc::request_error_text(QStringLiteral("boom %2 %1")),
             QStringLiteral("--请求错误：boom %2 %1 \n ref: http://127.0.0.1:4567/req "));
    QCOMPARE(svc::host(), QStringLiteral("http://127.0.0.1:4567"));
}

void TestHttpReq::service_down() {
    const int port = tu::closed_port();
    QVERIFY(port > 0);
    svc::set_host_port(port);
    const Json e = svc::envelope("td_web_req", "DoLogin", 1);

    QVERIFY(!svc::http_ping_ok());
    QVERIFY(!svc::do_post_result_bool(e));
    auto err = svc::do_post_result_err(e);
    QVERIFY(err.has_value());
    QVERIFY(!err->trimmed().isEmpty());
    QVERIFY2(!err->startsWith(QStringLiteral("--请求错误")), qPrintable(*err));

    auto t = svc::do_post_result_str(e);
    QVERIFY(!t.ok);
    QVERIFY2(is_request_error(t.text, port), qPrintable(t.text));

    auto j = svc::do_post_result_json(e);
    QVERIFY(j.is_error());
    QVERIFY(!j.has_value() && !j.is_nothing() && !j.is_object());
    QVERIFY2(is_request_error(j.error_text(), port), qPrintable(j.error_text()));
    QCOMPARE(j.display_text(), j.error_text());

    // The command functions take the same road.
    QVERIFY(!svc::http_do_login());
    QVERIFY(svc::http_get_ant_cfg().is_error());
    QVERIFY(!svc::http_test_markdown(QStringLiteral("x")).ok);
    QVERIFY(svc::http_cc_td_cfg_flush(Json::object()).has_value());
}

void TestHttpReq::ping_unanswered_fails() {
    // Accepts TCP (the kernel's backlog does) and never answers: the ping gives up on its own.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    svc::set_host_port(silent.serverPort());
    QElapsedTimer t;
    t.start();
    QVERIFY(!svc::http_ping_ok());
    QVERIFY2(t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
}

void TestHttpReq::error_status_with_text_body() {
    s_.next_answer(Json::object({{"status", 500}, {"body", "oops"}, {"content_type", "text/plain"}, {"count", 4}}));
    const Json e = svc::envelope("td_web_req", "GetVersion", 1);
    QVERIFY(svc::do_post_result_bool(e));
    QCOMPARE(svc::do_post_result_err(e), std::optional<QString>());
    auto t = svc::do_post_result_str(e);
    QVERIFY(t.ok);
    QCOMPARE(t.text, QStringLiteral("oops"));
    auto j = svc::do_post_result_json(e);
    QVERIFY(j.is_error());
    QVERIFY2(is_request_error(j.error_text(), s_.http_port()), qPrintable(j.error_text()));
    // All four reached the service.
    QCOMPARE(s_.payloads("td_web_req", "GetVersion").size(), std::size_t(4));
}

void TestHttpReq::json_kind_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body_hex");
    QTest::addColumn<QString>("kind"); // value, nothing, error
    QTest::addColumn<QByteArray>("dump");

    QTest::newRow("object") << 200 << QByteArray(R"({"b":1,"a":[true]})").toHex() << "value"
                            << QByteArray(R"({"b":1,"a":[true]})");
    QTest::newRow("array") << 200 << QByteArray(R"([[-1001234567890123457,"t"]])").toHex() << "value"
                           << QByteArray(R"([[-1001234567890123457,"t"]])");
    QTest::newRow("string") << 200 << QByteArray("\"hello \xe4\xb8\xad\"").toHex() << "value"
                            << QByteArray("\"hello \xe4\xb8\xad\"");
    QTest::newRow("number") << 200 << QByteArray("9007199254740993").toHex() << "value"
                            << QByteArray("9007199254740993");
    QTest::newRow("false") << 200 << QByteArray("false").toHex() << "value" << QByteArray("false");
    QTest::newRow("null") << 200 << QByteArray("null").toHex() << "nothing" << QByteArray();
    QTest::newRow("null with blanks") << 200 << QByteArray(" null\n").toHex() << "nothing" << QByteArray();
    QTest::newRow("object under 404") << 404 << QByteArray(R"({"a":1})").toHex() << "value" << QByteArray(R"({"a":1})");
    QTest::newRow("empty body") << 200 << QByteArray() << "error" << QByteArray();
    QTest::newRow("two values") << 200 << QByteArray("1 2").toHex() << "error" << QByteArray();
    QTest::newRow("not utf-8") << 200 << QByteArray("\"\xff\"").toHex() << "error" << QByteArray();
    QTest::newRow("latin-1 outside a string") << 200 << QByteArray("[1]\xe9").toHex() << "error" << QByteArray();
}

void TestHttpReq::json_kind() {
    QFETCH(int, status);
    QFETCH(QByteArray, body_hex);
    QFETCH(QString, kind);
    QFETCH(QByteArray, dump);
    s_.next_answer(Json::object({{"status", status}, {"body_hex", body_hex.toStdString()}}));
    auto j = svc::do_post_result_json(svc::envelope("td_web_req", "GetVersion", 1));
    if (kind == QLatin1String("value")) {
        QVERIFY2(j.has_value(), qPrintable(j.error_text()));
        QCOMPARE(QByteArray::fromStdString(j.value().dump()), dump);
        QVERIFY(!j.is_error() && !j.is_nothing());
    } else if (kind == QLatin1String("nothing")) {
        QVERIFY(j.is_nothing());
        QVERIFY(!j.has_value() && !j.is_error());
        QVERIFY(j.display_text().isEmpty());
    } else {
        QVERIFY(j.is_error());
        QVERIFY2(is_request_error(j.error_text(), s_.http_port()), qPrintable(j.error_text()));
    }
}

void TestHttpReq::text_kind_data() {
    QTest::addColumn<QByteArray>("body_hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    QTest::newRow("utf-8") << QByteArray("\xe4\xb8\xad \xf0\x9f\x98\x80\n").toHex() << true << QStringLiteral("中 😀\n");
    QTest::newRow("empty") << QByteArray() << true << QString();
    QTest::newRow("json text kept as is") << QByteArray(R"({"a": 1})").toHex() << true << QStringLiteral(R"({"a": 1})");
    QTest::newRow("invalid byte") << QByteArray("ab\xff").toHex() << false << QString();
    QTest::newRow("cut sequence") << QByteArray("ab\xe4\xb8").toHex() << false << QString();
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80").toHex() << false << QString();
}

void TestHttpReq::text_kind() {
    QFETCH(QByteArray, body_hex);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    s_.next_answer(Json::object({{"body_hex", body_hex.toStdString()}, {"content_type", "text/plain"}}));
    auto t = svc::http_test_markdown(QStringLiteral("x"));
    QCOMPARE(t.ok, ok);
    if (ok)
        QCOMPARE(t.text, text);
    else
        QVERIFY2(is_request_error(t.text, s_.http_port()), qPrintable(t.text));
}

void TestHttpReq::ping_bodies_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("ok");

    QTest::newRow("pong") << 200 << "pong" << true;
    QTest::newRow("text around") << 200 << "xx pong yy" << true;
    QTest::newRow("capitals only") << 200 << "PONG" << false;
    QTest::newRow("404 pong") << 404 << "pong" << true;
    QTest::newRow("500 pong inside") << 500 << "error: pongs" << true;
    QTest::newRow("empty") << 200 << "" << false;
    QTest::newRow("ping") << 200 << "ping" << false;
    QTest::newRow("split word") << 200 << "po ng" << false;
}

void TestHttpReq::ping_bodies() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(bool, ok);
    s_.next_ping(Json::object({{"status", status}, {"body", body.toStdString()}, {"content_type", "text/plain"}}));
    QCOMPARE(svc::http_ping_ok(), ok);
    // The canned answer was used up; the stand-in's own answer follows.
    QVERIFY(svc::http_ping_ok());
}

void TestHttpReq::time_outs_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("timeout"); // 0: the kind's own
    QTest::addColumn<int>("delay_ms");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("min_ms"); // a failure takes at least this long, and less than min_ms + 600

    QTest::newRow("json 2.5 s fails at 2 s") << "json" << 0.0 << 2500 << false << 1950;
    QTest::newRow("json 2.5 s with 5 s") << "json" << 5.0 << 2500 << true << 0;
    QTest::newRow("text 0.8 s fails at 0.5 s") << "text" << 0.0 << 800 << false << 450;
    QTest::newRow("text 0.8 s with 2 s") << "text" << 2.0 << 800 << true << 0;
    QTest::newRow("bool 2.5 s") << "bool" << 0.0 << 2500 << true << 0;
    QTest::newRow("bool 3.5 s fails at 3 s") << "bool" << 0.0 << 3500 << false << 2950;
    QTest::newRow("err 2.5 s") << "err" << 0.0 << 2500 << true << 0;
}

void TestHttpReq::time_outs() {
    QFETCH(QString, kind);
    QFETCH(double, timeout);
    QFETCH(int, delay_ms);
    QFETCH(bool, ok);
    QFETCH(int, min_ms);
    s_.next_answer(canned(200, R"({"a":1})", delay_ms));
    const Json e = svc::envelope("td_web_req", "GetVersion", 1);
    QElapsedTimer t;
    t.start();
    bool got = false;
    QString error;
    if (kind == QLatin1String("json")) {
        auto r = timeout > 0 ? svc::do_post_result_json(e, timeout) : svc::do_post_result_json(e);
        got = r.is_object();
        error = r.error_text();
    } else if (kind == QLatin1String("text")) {
        auto r = timeout > 0 ? svc::do_post_result_str(e, timeout) : svc::do_post_result_str(e);
        got = r.ok && r.text == QLatin1String(R"({"a":1})");
        error = r.ok ? QString() : r.text;
    } else if (kind == QLatin1String("bool")) {
        got = svc::do_post_result_bool(e);
    } else {
        auto r = svc::do_post_result_err(e);
        got = !r.has_value();
        error = r.value_or(QString());
    }
    const qint64 ms = t.elapsed();
    QVERIFY2(got == ok, qPrintable(QStringLiteral("%1 ms: %2").arg(ms).arg(error)));
    if (ok) {
        // The stand-in's own wait may end a little early (coarse timer).
        QVERIFY2(ms >= delay_ms * 9 / 10, qPrintable(QString::number(ms)));
    } else {
        QVERIFY2(ms >= min_ms && ms < min_ms + 600, qPrintable(QString::number(ms)));
        if (kind != QLatin1String("bool"))
            QVERIFY2(is_request_error(error, s_.http_port()), qPrintable(error));
    }
}

void TestHttpReq::slow_lookups_wait_five_seconds_data() {
    QTest::addColumn<int>("index");
    const auto cases = slow_lookups();
    for (int i = 0; i < int(cases.size()); ++i)
        QTest::newRow(cases[std::size_t(i)].first) << i;
}

void TestHttpReq::slow_lookups_wait_five_seconds() {
    QFETCH(int, index);
    s_.next_answer(canned(200, R"({"thread_id":1})", 2200));
    auto r = slow_lookups()[std::size_t(index)].second();
    QVERIFY2(r.is_object(), qPrintable(r.error_text()));
}

void TestHttpReq::proxy_environment_is_ignored() {
    const int dead = tu::closed_port();
    const QByteArray proxy = QByteArrayLiteral("http://127.0.0.1:") + QByteArray::number(dead);
    const char* vars[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"};
    for (const char* v : vars)
        qputenv(v, proxy);
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    const auto restore = qScopeGuard([&] {
        for (const char* v : vars)
            qunsetenv(v);
    });
    QVERIFY(svc::http_ping_ok());
    QVERIFY(svc::http_do_login());
    QCOMPARE(svc::do_post_result_err(svc::envelope("td_web_req", "DoLogout", 1)), std::optional<QString>());
    auto j = svc::http_get_ant_cfg();
    QVERIFY2(j.is_object(), qPrintable(j.error_text()));
    QCOMPARE(s_.payloads("td_web_req", "DoLogin").size(), std::size_t(1));
    QCOMPARE(s_.payloads("td_web_req", "GetAntConfig").size(), std::size_t(1));
}

void TestHttpReq::envelopes_data() {
    QTest::addColumn<int>("index");
    const auto cases = envelope_cases();
    for (int i = 0; i < int(cases.size()); ++i)
        QTest::newRow(cases[std::size_t(i)].name) << i;
}

void TestHttpReq::envelopes() {
    QFETCH(int, index);
    const EnvelopeCase c = envelope_cases()[std::size_t(index)];
    c.send();
    const Json journal = s_.journal();
    QCOMPARE(journal.size(), std::size_t(1));
    // Compared as text so that 1, 1.0 and true, or a rounded 64-bit id, all differ.
    QCOMPARE(QString::fromStdString(journal[0].dump()), QString::fromStdString(c.expected.dump()));
    if (std::string(c.name) == "StopProg") {
        // The stand-in ends itself on this command; bring it back for whatever runs next.
        QTRY_VERIFY(!s_.running());
        QVERIFY(s_.start());
    }
}

QTEST_GUILESS_MAIN(TestHttpReq)
#include "test_http_req.moc"
