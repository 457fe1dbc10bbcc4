#pragma once
// Commands of the crawler's request bus `cr_td_web_req`. The replace-rule tests of every service travel here too.

#include "link/http_req.h"

namespace svc {

JsonResult http_cr_get_td_cfg();
bool http_cr_td_cfg_flush(const Json& doc);
JsonResult http_cr_get_backup_files();
JsonResult http_cr_restore_cfg(const QString& file_name);
bool http_start_crawler();
bool http_stop_crawler();
bool http_cr_stop_service_only_craw();
bool http_cr_manual_craw_to(const QString& url);
bool http_cr_clear_craw_his(const Json& chat_ids);
bool http_cr_clear_send_his(const Json& chat_ids);
JsonResult http_cr_get_send_progress();
// Rule tests.
TextResult http_test_regex_replace(const QString& body, const QString& regex_expr, const QString& replace_str);
JsonResult http_test_replace_batch(const QString& body, const Json& rules);
TextResult http_send_message(ChatId cid, const QString& body);

} // namespace svc
