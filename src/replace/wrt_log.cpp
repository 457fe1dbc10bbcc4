#include "replace/wrt_log.h"

#include "link/http_req_replace.h"
#include "replace/dlg_rt_clear_his.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"

#include <QLabel>
#include <QPushButton>

namespace {
ServiceLogSetup rt_log_setup() {
    ServiceLogSetup s;
    s.status_unknown = RT_UNKNOW;
    s.start_tip = QStringLiteral("启动前请先配置好服务；\n若提示【请勿频繁进行启动】，请等待约半分钟后再启动；\n"
                                 "启动和停止之间至少间隔30秒");
    s.stop_tip = QStringLiteral("启动和停止之间至少间隔30秒");
    s.run_fields = {{"day_send", "24小时修改消息"},
                    {"day_del", "24小时删除消息"},
                    {"hour_send", "1小时修改消息"},
                    {"hour_del", "1小时删除消息"},
                    {"err_count", "错误累计", true}};
    s.buffer_fields = {{"now_buffer_len", "即时缓冲区长度"},
                       {"his_buffer_len", "历史缓冲区长度"},
                       {"album_buffer_len", "合辑缓冲区长度"},
                       {"del_buffer_len", "删除缓冲区长度"},
                       {"key_his_buffer_len", "搜索缓冲区长度"}};
    s.start = [] { svc::http_start_replace_td(); };
    s.stop = [] { svc::http_stop_replace_td(); };
    return s;
}
} // namespace

WRTLog::WRTLog(QWidget* parent) : WServiceLog(rt_log_setup(), parent) {
    btn_clear_his =
        add_service_button(QStringLiteral("🧹 清除爬取历史"),
                           QStringLiteral("若要在同一个群中多次替换或删除，每次执行完后请清除该群的爬取历史"), 2, 1);
    connect(btn_clear_his, &QPushButton::clicked, this, &WRTLog::on_clear_his);
}

void WRTLog::on_ws_notify(const Json& inner) {
    // The service sends one message name per object; should it send more, the first in this order wins.
    static const char* const all_log_keys[] = {"LogX", "LogXDetail", "LogShortStats", "LogHeartBeat", "Detail"};
    for (const char* key : all_log_keys) {
        if (js::present(inner, key)) {
            log_area->push_all(inner[key]);
            return;
        }
    }
    if (js::present(inner, "LogErr")) {
        log_area->push_err(inner["LogErr"]);
        return;
    }
    if (js::present(inner, "MyChats")) {
        set_all_my_chats(inner["MyChats"]);
        return;
    }
    if (js::present(inner, "ServiceIsRunning")) {
        lbl_status->setText(js::to_bool(inner["ServiceIsRunning"]) ? RT_START : RT_STOP);
        return;
    }
    if (js::present(inner, "Stats")) {
        const Json& stats = inner["Stats"];
        if (stats.is_object()) {
            grp_run->show_stats(stats);
            grp_buffer->show_stats(stats);
        }
    }
}

void WRTLog::on_ws_notify_str(const Json& value) {
    log_area->push_all(value);
}

void WRTLog::on_clear_his() {
    const std::optional<Json> ids = sel_rt_clear_his_chats();
    if (ids && ids->is_array() && !ids->empty())
        svc::http_clear_replace_td_craw_his(*ids);
}
