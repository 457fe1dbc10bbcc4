#pragma once
// Commands of the clone service's request bus `cc_td_web_req`.

#include "link/http_req.h"

#include <optional>

namespace svc {

JsonResult http_cc_get_td_cfg();
// Nothing on success (any answer), the failure's message otherwise.
std::optional<QString> http_cc_td_cfg_flush(const Json& doc);
JsonResult http_cc_get_backup_files();
JsonResult http_cc_restore_cfg(const QString& file_name);
JsonResult http_cc_get_msg_url_thread_id(const QString& url);
JsonResult http_cc_get_msg_sender(const QString& url);
bool http_cc_start_service();
bool http_cc_stop_service();
bool http_cc_stop_service_only_craw();
bool http_cc_manual_craw_to(const QString& url);
bool http_cc_clear_td_craw_his(const Json& pairs);
bool http_cc_manual_discuss_progress(const Json& urls);
JsonResult http_cc_get_lost_chan();
JsonResult http_cc_get_lost_chan_data(ChatId cid);
JsonResult http_cc_del_lost(ChatId from_cid, std::int64_t master_id, ChatId to_cid);
JsonResult http_cc_get_last_lost_chan();
JsonResult http_cc_get_last_lost_chan_data(ChatId cid);
JsonResult http_cc_del_last_lost(ChatId cid, std::int64_t master_id);
bool http_cc_gen_last_lost(ChatId cid, std::int64_t master_id);
bool http_cc_slave_url_re_sync(ChatId cid, std::int64_t master_id, const QString& slave_url);
JsonResult http_cc_get_send_progress();
// Offered for completeness; no page sends them.
bool http_cc_send_continue(ChatId cid, std::int64_t tid);
JsonResult http_cc_get_msg_user(const QString& url);
JsonResult http_cc_get_msg_url_msg_id(const QString& url);

} // namespace svc
