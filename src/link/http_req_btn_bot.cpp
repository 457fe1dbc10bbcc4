#include "link/http_req_btn_bot.h"

namespace svc {

namespace {
constexpr const char* kBus = "button_bot_web_req";
Json env(const char* cmd, Json payload) {
    return envelope(kBus, cmd, std::move(payload));
}
} // namespace

JsonResult http_get_btn_bot_cfg() {
    return do_post_result_json(env("GetCfg", 1));
}
bool http_btn_bot_cfg_flush(const Json& doc) {
    return do_post_result_bool(env("FlushCfg", doc));
}
JsonResult http_bb_get_backup_files() {
    return do_post_result_json(env("GetBackupFiles", 1));
}
JsonResult http_bb_restore_cfg(const QString& file_name) {
    return do_post_result_json(env("RestoreCfg", file_name.toStdString()));
}
bool http_start_btn_bot() {
    return do_post_result_bool(env("StartBot", 1));
}
bool http_stop_btn_bot() {
    return do_post_result_bool(env("StopBot", 1));
}

} // namespace svc
