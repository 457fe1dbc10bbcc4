#include "link/http_req_cc.h"

namespace svc {

namespace {
constexpr const char* kBus = "cc_td_web_req";
Json env(const char* cmd, Json payload) {
    return envelope(kBus, cmd, std::move(payload));
}
Json text(const QString& s) {
    return Json(s.toStdString());
}
} // namespace

JsonResult http_cc_get_td_cfg() {
    return do_post_result_json(env("GetCfg", 1));
}
std::optional<QString> http_cc_td_cfg_flush(const Json& doc) {
    return do_post_result_err(env("FlushCfg", doc));
}
JsonResult http_cc_get_backup_files() {
    return do_post_result_json(env("GetBackupFiles", 1));
}
JsonResult http_cc_restore_cfg(const QString& file_name) {
    return do_post_result_json(env("RestoreCfg", text(file_name)));
}
JsonResult http_cc_get_msg_url_thread_id(const QString& url) {
    return do_post_result_json(env("GetThreadId", text(url)), 5.0);
}
JsonResult http_cc_get_msg_sender(const QString& url) {
    return do_post_result_json(env("GetMessageSender", text(url)), 5.0);
}
bool http_cc_start_service() {
    return do_post_result_bool(env("StartService", 1));
}
bool http_cc_stop_service() {
    return do_post_result_bool(env("StopService", 1));
}
bool http_cc_stop_service_only_craw() {
    return do_post_result_bool(env("StopServiceOnlyCraw", 1));
}
bool http_cc_manual_craw_to(const QString& url) {
    return do_post_result_bool(env("SetCrawTo", text(url)));
}
bool http_cc_clear_td_craw_his(const Json& pairs) {
    return do_post_result_bool(env("ClearCrawHis", pairs));
}
bool http_cc_manual_discuss_progress(const Json& urls) {
    return do_post_result_bool(env("ManualDiscussProgress", urls));
}
JsonResult http_cc_get_lost_chan() {
    return do_post_result_json(env("DiscussLostChannel", 1));
}
JsonResult http_cc_get_lost_chan_data(ChatId cid) {
    return do_post_result_json(env("DiscussLostChannelData", cid));
}
JsonResult http_cc_del_lost(ChatId from_cid, std::int64_t master_id, ChatId to_cid) {
    return do_post_result_json(env("DiscussLostChannelDel", Json::array({from_cid, master_id, to_cid})));
}
JsonResult http_cc_get_last_lost_chan() {
    return do_post_result_json(env("DiscussLastLostChannel", 1));
}
JsonResult http_cc_get_last_lost_chan_data(ChatId cid) {
    return do_post_result_json(env("DiscussLastLostChannelData", cid));
}
JsonResult http_cc_del_last_lost(ChatId cid, std::int64_t master_id) {
    return do_post_result_json(env("DiscussLastLostChannelDel", Json::array({cid, master_id})));
}
bool http_cc_gen_last_lost(ChatId cid, std::int64_t master_id) {
    return do_post_result_bool(env("DiscussLastLostChannelGen", Json::array({cid, master_id})));
}
bool http_cc_slave_url_re_sync(ChatId cid, std::int64_t master_id, const QString& slave_url) {
    return do_post_result_bool(env("DiscussLastLostUrlReSync", Json::array({cid, master_id, slave_url.toStdString()})));
}
JsonResult http_cc_get_send_progress() {
    return do_post_result_json(env("GetSendProgress", 1), 5.0);
}
bool http_cc_send_continue(ChatId cid, std::int64_t tid) {
    return do_post_result_bool(env("SendContinue", Json::array({cid, tid})));
}
JsonResult http_cc_get_msg_user(const QString& url) {
    return do_post_result_json(env("GetMessageUser", text(url)), 5.0);
}
JsonResult http_cc_get_msg_url_msg_id(const QString& url) {
    return do_post_result_json(env("GetMessageId", text(url)), 5.0);
}

} // namespace svc
