#include "link/http_req.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace svc {

namespace {

int g_port = 3334;

UndeliveredHandler& undelivered_handler() {
    static UndeliveredHandler handler;
    return handler;
}

size_t collect_body(char* data, size_t size, size_t nmemb, void* user) {
    auto* body = static_cast<std::string*>(user);
    body->append(data, size * nmemb);
    return size * nmemb;
}

struct Answer {
    bool ok = false;  // an HTTP answer arrived
    std::string body; // its body
    QString error;    // the failure's message when !ok
};

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// One blocking HTTP exchange. The time-out covers connecting and answering alike.
Answer exchange(const QString& url, const std::string* post_body, double timeout_secs) {
    http_global_init();
    Answer a;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        a.error = QStringLiteral("curl_easy_init failed");
        return a;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    std::string u = url.toStdString();
    long ms = static_cast<long>(timeout_secs * 1000.0);
    if (ms < 1)
        ms = 1;
    std::unique_ptr<curl_slist, SlistDeleter> headers(curl_slist_append(nullptr, "Content-Type: application/json"));
    // Without this curl adds "Expect: 100-continue" to larger posts and waits for the server.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, u.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Loopback requests must never be diverted by a user's proxy environment.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.body);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    if (post_body) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, post_body->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_body->size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        a.error = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
        return a;
    }
    a.ok = true;
    return a;
}

// Strict UTF-8 decoding; nullopt when the bytes are not valid UTF-8.
std::optional<QString> decode_utf8(const std::string& bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dec.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (dec.hasError())
        return std::nullopt;
    return s;
}

std::string body_of(const Json& env) {
    return env.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString req_url() {
    return host() + QStringLiteral("/req");
}

// Every command goes out here: the one place that knows whether it reached the service.
Answer post(const Json& env, double timeout_secs) {
    std::string body = body_of(env);
    Answer a = exchange(req_url(), &body, timeout_secs);
    if (!a.ok) {
        // A copy: the handler may replace itself.
        const UndeliveredHandler handler = undelivered_handler();
        if (handler)
            handler();
    }
    return a;
}

} // namespace

// ---- JsonResult ----

JsonResult JsonResult::of(Json v) {
    if (v.is_null())
        return nothing();
    JsonResult r;
    r.kind_ = Kind::Value;
    r.value_ = std::move(v);
    return r;
}

JsonResult JsonResult::nothing() {
    return JsonResult();
}

JsonResult JsonResult::failure(QString error_text) {
    JsonResult r;
    r.kind_ = Kind::Error;
    r.error_ = std::move(error_text);
    return r;
}

QString JsonResult::display_text() const {
    switch (kind_) {
    case Kind::Value:
        return value_.is_string() ? js::to_text(value_)
                                  : QString::fromStdString(value_.dump(-1, ' ', false, Json::error_handler_t::replace));
    case Kind::Error:
        return error_;
    case Kind::Nothing:
        break;
    }
    return {};
}

// ---- transport ----

void http_global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString host() {
    return QStringLiteral("http://127.0.0.1:%1").arg(g_port);
}

void set_host_port(int port) {
    g_port = port;
}

QString request_error_text(const QString& e) {
    return QCoreApplication::translate("http_req", "--请求错误：%1 \n ref: %2 ").arg(e, req_url());
}

void set_undelivered_handler(UndeliveredHandler handler) {
    undelivered_handler() = std::move(handler);
}

QuietUndelivered::QuietUndelivered() : saved_(std::exchange(undelivered_handler(), UndeliveredHandler())) {}

QuietUndelivered::~QuietUndelivered() {
    undelivered_handler() = std::move(saved_);
}

bool http_ping_ok() {
    Answer a = exchange(host() + QStringLiteral("/ping"), nullptr, 0.3);
    return a.ok && a.body.find("pong") != std::string::npos;
}

Json envelope(const char* bus, const char* command, Json payload) {
    Json inner = Json::object();
    inner[command] = std::move(payload);
    Json env = Json::object();
    env[bus] = std::move(inner);
    return env;
}

bool do_post_result_bool(const Json& env) {
    return post(env, 3.0).ok;
}

std::optional<QString> do_post_result_err(const Json& env) {
    Answer a = post(env, 3.0);
    if (a.ok)
        return std::nullopt;
    return a.error;
}

TextResult do_post_result_str(const Json& env, double timeout_secs) {
    Answer a = post(env, timeout_secs);
    if (!a.ok)
        return {false, request_error_text(a.error)};
    auto text = decode_utf8(a.body);
    if (!text)
        return {false, request_error_text(QStringLiteral("the answer is not valid UTF-8"))};
    return {true, *text};
}

JsonResult do_post_result_json(const Json& env, double timeout_secs) {
    Answer a = post(env, timeout_secs);
    if (!a.ok)
        return JsonResult::failure(request_error_text(a.error));
    if (!decode_utf8(a.body))
        return JsonResult::failure(request_error_text(QStringLiteral("the answer is not valid UTF-8")));
    Json v = Json::parse(a.body, nullptr, false);
    if (v.is_discarded())
        return JsonResult::failure(request_error_text(QStringLiteral("the answer is not JSON")));
    return JsonResult::of(std::move(v));
}

// ---- td_web_req ----

namespace {
constexpr const char* kBus = "td_web_req";
Json text(const QString& s) {
    return Json(s.toStdString());
}
} // namespace

bool http_app_exit() {
    return do_post_result_bool(envelope(kBus, "StopProg", true));
}
bool http_do_login() {
    return do_post_result_bool(envelope(kBus, "DoLogin", 1));
}
bool http_do_logout() {
    return do_post_result_bool(envelope(kBus, "DoLogout", 1));
}
bool http_send_phone(const QString& phone) {
    return do_post_result_bool(envelope(kBus, "SendPhone", text(phone)));
}
bool http_send_authcode(const QString& code) {
    return do_post_result_bool(envelope(kBus, "SendAuthCode", text(code)));
}
bool http_send_password(const QString& password) {
    return do_post_result_bool(envelope(kBus, "SendPassword", text(password)));
}
JsonResult http_get_ant_cfg() {
    return do_post_result_json(envelope(kBus, "GetAntConfig", 1));
}
bool http_flush_ant_cfg(const Json& cfg) {
    return do_post_result_bool(envelope(kBus, "FlushAntConfig", cfg));
}
bool http_proxy_flush(const Json& proxies) {
    return do_post_result_bool(envelope(kBus, "FlushUiProxies", proxies));
}
bool http_get_my_chats() {
    return do_post_result_bool(envelope(kBus, "GetMyChats", true));
}
bool http_login_bat_del_chats(const Json& chat_pairs) {
    return do_post_result_bool(envelope(kBus, "BatchExitChat", chat_pairs));
}
bool http_login_join_chat(const QString& url) {
    return do_post_result_bool(envelope(kBus, "JoinChat", text(url)));
}
bool http_login_join_chat_of_msg_url(const QString& url) {
    return do_post_result_bool(envelope(kBus, "JoinChatOfMsgLink", text(url)));
}
bool http_parse_msg_url(const QString& url) {
    return do_post_result_bool(envelope(kBus, "MsgUrl", text(url)));
}
bool http_parse_msg_url_markdown(const QString& url) {
    return do_post_result_bool(envelope(kBus, "DispatchUrlMarkDown", text(url)));
}
bool http_clear_forward_his(const Json& list) {
    return do_post_result_bool(envelope(kBus, "ClearForwardHis", list));
}
bool http_resend_err_msg() {
    return do_post_result_bool(envelope(kBus, "ReSendErrMsg", 1));
}
TextResult http_test_markdown(const QString& body) {
    Json payload = Json::object();
    payload["body"] = body.toStdString();
    return do_post_result_str(envelope(kBus, "TestMarkdown", payload));
}
JsonResult http_get_version() {
    return do_post_result_json(envelope(kBus, "GetVersion", 1));
}

} // namespace svc
