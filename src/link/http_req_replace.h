#pragma once
// Commands of the replace service's request bus `replace_td_web_req`.

#include "link/http_req.h"

namespace svc {

JsonResult http_get_rt_td_cfg();
bool http_replace_td_cfg_flush(const Json& doc);
JsonResult http_rt_get_backup_files();
JsonResult http_rt_restore_cfg(const QString& file_name);
bool http_start_replace_td();
bool http_stop_replace_td();
bool http_clear_replace_td_craw_his(const Json& chat_ids);
bool http_clear_replace_td_replace_his(const Json& list);

} // namespace svc
