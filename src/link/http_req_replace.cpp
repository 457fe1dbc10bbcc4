#include "link/http_req_replace.h"

namespace svc {

namespace {
constexpr const char* kBus = "replace_td_web_req";
Json env(const char* cmd, Json payload) {
    return envelope(kBus, cmd, std::move(payload));
}
} // namespace

JsonResult http_get_rt_td_cfg() {
    return do_post_result_json(env("GetCfg", 1));
}
bool http_replace_td_cfg_flush(const Json& doc) {
    return do_post_result_bool(env("FlushCfg", doc));
}
JsonResult http_rt_get_backup_files() {
    return do_post_result_json(env("GetBackupFiles", 1));
}
JsonResult http_rt_restore_cfg(const QString& file_name) {
    return do_post_result_json(env("RestoreCfg", file_name.toStdString()));
}
bool http_start_replace_td() {
    return do_post_result_bool(env("StartService", 1));
}
bool http_stop_replace_td() {
    return do_post_result_bool(env("StopService", 1));
}
bool http_clear_replace_td_craw_his(const Json& chat_ids) {
    return do_post_result_bool(env("ClearCrawHis", chat_ids));
}
bool http_clear_replace_td_replace_his(const Json& list) {
    return do_post_result_bool(env("ClearReplaceHis", list));
}

} // namespace svc
