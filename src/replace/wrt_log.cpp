#include "replace/wrt_log.h"

#include "link/http_req_replace.h"
#include "replace/dlg_rt_clear_his.h"
#include "widgets/glb_vars.h"

#include <QCoreApplication>

ServiceStatusSetup rt_status_setup() {
    ServiceStatusSetup s;
    s.bus = "replace_td_ws_bus";
    s.buttons = {
        {"btn_start", QCoreApplication::translate("wrt_log", "▶️ 启动服务"),
         QCoreApplication::translate("wrt_log",
                                     "启动前请先配置好服务；\n若提示【请勿频繁进行启动】，请等待约半分钟后再启动；\n"
                                     "启动和停止之间至少间隔30秒"),
         0, 0, [](QWidget*) { svc::http_start_replace_td(); }, true},
        {"btn_stop", QCoreApplication::translate("wrt_log", "⏹️ 停止服务"),
         QCoreApplication::translate("wrt_log", "启动和停止之间至少间隔30秒"), 0, 1,
         [](QWidget*) { svc::http_stop_replace_td(); }},
        {"btn_clear_his", QCoreApplication::translate("wrt_log", "🧹 清除爬取历史"),
         QCoreApplication::translate("wrt_log", "若要在同一个群中多次替换或删除，每次执行完后请清除该群的爬取历史"), 1,
         1,
         [](QWidget*) {
             const std::optional<Json> ids = sel_rt_clear_his_chats();
             if (ids && ids->is_array() && !ids->empty())
                 svc::http_clear_replace_td_craw_his(*ids);
         }},
    };
    s.groups = {{QCoreApplication::translate("wrt_log", "运行统计"),
                 {{"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时修改消息")},
                  {"day_del", QT_TRANSLATE_NOOP("stat_fields", "24小时删除消息")},
                  {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时修改消息")},
                  {"hour_del", QT_TRANSLATE_NOOP("stat_fields", "1小时删除消息")},
                  {"err_count", QT_TRANSLATE_NOOP("stat_fields", "错误累计"), true}}},
                {QCoreApplication::translate("wrt_log", "缓冲区状态"),
                 {{"now_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "即时缓冲区长度")},
                  {"his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "历史缓冲区长度")},
                  {"album_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "合辑缓冲区长度")},
                  {"del_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "删除缓冲区长度")},
                  {"key_his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "搜索缓冲区长度")}},
                 true}};
    s.shape.service_min_width = 250;
    s.shape.service_max_width = 400;
    return s;
}

WRTLog::WRTLog(QWidget* parent) : WServiceLog(rt_status_setup(), parent) {}

void WRTLog::on_ws_notify(const Json& inner) {
    // The service sends one message name per object; should it send more, the first in this order wins.
    static const char* const all_log_keys[] = {"LogX", "LogXDetail", "LogShortStats", "LogHeartBeat", "Detail"};
    for (const char* key : all_log_keys) {
        if (js::present(inner, key)) {
            push_all(inner[key]);
            return;
        }
    }
    if (js::present(inner, "LogErr")) {
        push_err(inner["LogErr"]);
        return;
    }
    if (js::present(inner, "MyChats")) {
        set_all_my_chats(inner["MyChats"]);
        return;
    }
    if (js::present(inner, "ServiceIsRunning")) {
        set_running(js::to_bool(inner["ServiceIsRunning"]));
        return;
    }
    if (js::present(inner, "Stats"))
        show_stats(inner["Stats"]);
}

void WRTLog::on_ws_notify_str(const Json& value) {
    push_all(value);
}
