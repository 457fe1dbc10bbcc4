#pragma once
// Commands of the button bot's request bus `button_bot_web_req`.

#include "link/http_req.h"

namespace svc {

JsonResult http_get_btn_bot_cfg();
bool http_btn_bot_cfg_flush(const Json& doc);
JsonResult http_bb_get_backup_files();
JsonResult http_bb_restore_cfg(const QString& file_name);
bool http_start_btn_bot();
bool http_stop_btn_bot();

} // namespace svc
