#include "link/http_req_cr.h"

namespace svc {

namespace {
constexpr const char* kBus = "cr_td_web_req";
Json env(const char* cmd, Json payload) {
    return envelope(kBus, cmd, std::move(payload));
}
} // namespace

JsonResult http_cr_get_td_cfg() {
    return do_post_result_json(env("GetCfg", 1));
}
bool http_cr_td_cfg_flush(const Json& doc) {
    return do_post_result_bool(env("FlushCfg", doc));
}
JsonResult http_cr_get_backup_files() {
    return do_post_result_json(env("GetBackupFiles", 1));
}
JsonResult http_cr_restore_cfg(const QString& file_name) {
    return do_post_result_json(env("RestoreCfg", file_name.toStdString()));
}
bool http_start_crawler() {
    return do_post_result_bool(env("StartService", 1));
}
bool http_stop_crawler() {
    return do_post_result_bool(env("StopService", 1));
}
bool http_cr_stop_service_only_craw() {
    return do_post_result_bool(env("StopServiceOnlyCraw", 1));
}
bool http_cr_manual_craw_to(const QString& url) {
    return do_post_result_bool(env("SetCrawTo", url.toStdString()));
}
bool http_cr_clear_craw_his(const Json& chat_ids) {
    return do_post_result_bool(env("ClearCrawHis", chat_ids));
}
bool http_cr_clear_send_his(const Json& chat_ids) {
    return do_post_result_bool(env("ClearSendHis", chat_ids));
}
JsonResult http_cr_get_send_progress() {
    return do_post_result_json(env("GetSendProgress", 1), 5.0);
}

TextResult http_test_regex_replace(const QString& body, const QString& regex_expr, const QString& replace_str) {
    Json p = Json::object();
    p["body"] = body.toStdString();
    p["regex_expr"] = regex_expr.toStdString();
    p["replace_str"] = replace_str.toStdString();
    return do_post_result_str(env("RegexReplace", p));
}

JsonResult http_test_replace_batch(const QString& body, const Json& rules) {
    Json p = Json::object();
    p["body"] = body.toStdString();
    p["list"] = rules;
    return do_post_result_json(env("TestReplaceBatch", p), 5.0);
}

TextResult http_send_message(ChatId cid, const QString& body) {
    Json p = Json::object();
    p["cid"] = cid;
    p["body"] = body.toStdString();
    return do_post_result_str(env("SendMessage", p));
}

} // namespace svc
