#pragma once
// The synchronous request channel to the background service: a ping, four posting functions with their
// result kinds, and one function per command of the account bus `td_web_req`.

#include "link/json_util.h"

#include <QString>
#include <functional>
#include <optional>

namespace svc {

// ---- result kinds ----

// Text kind: the body, or the request error text when the request failed. `ok` tells which.
struct TextResult {
    bool ok = false;
    QString text;
};

// JSON kind: a parsed value, nothing (the service answered JSON null) or the request error text.
class JsonResult {
public:
    static JsonResult of(Json v);
    static JsonResult nothing();
    static JsonResult failure(QString error_text);

    bool has_value() const { return kind_ == Kind::Value; }
    bool is_nothing() const { return kind_ == Kind::Nothing; }
    bool is_error() const { return kind_ == Kind::Error; }
    bool is_object() const { return has_value() && value_.is_object(); }
    bool is_array() const { return has_value() && value_.is_array(); }
    // The value; a null JSON value unless has_value().
    const Json& value() const { return value_; }
    // The request error text; empty unless is_error().
    const QString& error_text() const { return error_; }
    // What a caller that shows the answer as text shows: a string value as is, another value dumped,
    // the error text for a failure, empty for nothing.
    QString display_text() const;

private:
    enum class Kind { Value, Nothing, Error };
    Kind kind_ = Kind::Nothing;
    Json value_;
    QString error_;
};

// ---- transport ----

// Called once at program start, before any thread exists.
void http_global_init();

// The base address of the service, "http://127.0.0.1:3334" unless a test pointed it elsewhere.
QString host();
// Test hook: point HOST at another loopback port.
void set_host_port(int port);

// The request error text for a failure message {e}.
QString request_error_text(const QString& e);

bool http_ping_ok();

// Told of every command that did not reach the service (refused, timed out, broken link), whatever its
// kind; an answer of any content counts as delivered. Requests are made on the GUI thread, and so is the
// call. An empty handler (the default) tells nobody.
using UndeliveredHandler = std::function<void()>;
void set_undelivered_handler(UndeliveredHandler handler);
// While one lives, a command that does not reach the service tells nobody: for requests the program makes
// by itself, which the user did not ask for.
class QuietUndelivered final {
public:
    QuietUndelivered();
    ~QuietUndelivered();
    Q_DISABLE_COPY_MOVE(QuietUndelivered)

private:
    UndeliveredHandler saved_;
};

Json envelope(const char* bus, const char* command, Json payload);

bool do_post_result_bool(const Json& env);
std::optional<QString> do_post_result_err(const Json& env);
TextResult do_post_result_str(const Json& env, double timeout_secs = 0.5);
JsonResult do_post_result_json(const Json& env, double timeout_secs = 2.0);

// ---- td_web_req ----

bool http_app_exit();
bool http_do_login();
bool http_do_logout();
bool http_send_phone(const QString& phone);
bool http_send_authcode(const QString& code);
bool http_send_password(const QString& password);
JsonResult http_get_ant_cfg();
bool http_flush_ant_cfg(const Json& cfg);
bool http_proxy_flush(const Json& proxies);
bool http_get_my_chats();
bool http_login_bat_del_chats(const Json& chat_pairs);
bool http_login_join_chat(const QString& url);
bool http_login_join_chat_of_msg_url(const QString& url);
bool http_parse_msg_url(const QString& url);
bool http_parse_msg_url_markdown(const QString& url);
// Offered for completeness; no page sends them.
bool http_clear_forward_his(const Json& list);
bool http_resend_err_msg();
TextResult http_test_markdown(const QString& body);
JsonResult http_get_version();

} // namespace svc
