#include "clone/wcc_log.h"

#include "clone/cc_doc.h"
#include "clone/dlg_lost.h"
#include "clone/dlg_manual_discuss.h"
#include "clone/wcc_manager.h"
#include "link/http_req_cc.h"
#include "widgets/glb_vars.h"
#include "widgets/link_dialogs.h"
#include "widgets/send_progress.h"

#include <QCoreApplication>

using namespace cc;

namespace {

QString count_caption(const char* base, const Json& stats, const char* key) {
    return QStringLiteral("%1 -> [%2]").arg(QCoreApplication::translate("wcc_log", base), stat_value_text(stats, key));
}

// Sizes and counts that the captions compute with must be numbers; absent ones count as 0.
bool number_or_absent(const Json& stats, const char* key) {
    const Json* v = js::member(stats, key);
    return !v || v->is_null() || v->is_number();
}

QString progress_caption(const Json& stats) {
    const Json* v = js::member(stats, "send_progress_len");
    const bool some = v && v->is_number() && v->get<double>() > 0;
    return some ? QStringLiteral("%1 -> [%2]")
                      .arg(QCoreApplication::translate("service_status", TITLE_PROGRESS), js::value_text(*v))
                : QCoreApplication::translate("service_status", TITLE_PROGRESS);
}

} // namespace

ServiceStatusSetup cc_status_setup() {
    ServiceStatusSetup s;
    s.bus = "cc_td_ws_bus";
    s.sub_status = true;
    s.buttons = {
        {"btn_start", QCoreApplication::translate("wcc_log", "▶️ 启动服务"),
         QCoreApplication::translate("wcc_log",
                                     "启动前请先配置好服务；\n如果服务提示【请勿频繁进行启动】，请等待半分钟后再启动"),
         0, 0, [](QWidget*) { svc::http_cc_start_service(); }, true},
        {"btn_stop", QCoreApplication::translate("wcc_log", "⏹️ 停止服务"),
         QCoreApplication::translate("wcc_log", "启动与停止之间至少间隔30秒"), 0, 1,
         [](QWidget*) { svc::http_cc_stop_service(); }},
        {"btn_progress", QCoreApplication::translate("service_status", TITLE_PROGRESS), QString(), 1, 0,
         [](QWidget*) { show_send_progress(); }, false, progress_caption},
        {"btn_stop_craw", QCoreApplication::translate("wcc_log", "⏹ 停止爬取"),
         QCoreApplication::translate("wcc_log", "所有方案停止爬取，但已在等待发送的内容会继续发送；\n"
                                                "直到停止服务并在提示【服务已停止】后重新启动，或重启程序后才恢复"),
         1, 1, [](QWidget*) { svc::http_cc_stop_service_only_craw(); }},
        {"btn_craw_to", QCoreApplication::translate("wcc_log", "✋ 手动指定爬取进度"),
         QCoreApplication::translate("wcc_log", "从指定的消息链接之后继续爬取（不包括该消息）；\n"
                                                "该链接之后的发送记录会被清除；须已登录帐号"),
         2, 0,
         [](QWidget*) {
             if (auto url = dlg_url_craw_to())
                 svc::http_cc_manual_craw_to(*url);
         }},
        {"btn_clear_his", QCoreApplication::translate("wcc_log", "🧹 清除爬取历史"),
         QCoreApplication::translate("wcc_log",
                                     "爬取过的消息不会再次爬取，以免重复；\n清除来源的爬取历史后，其消息可以重新爬取"),
         2, 1,
         [](QWidget*) {
             auto chosen = sel_clear_his_chats();
             if (chosen && chosen->is_array() && !chosen->empty())
                 svc::http_cc_clear_td_craw_his(cc_clear_his_pairs(*chosen));
         }},
        {"btn_discuss", QCoreApplication::translate("wcc_log", "✋ 手动指定讨论组消息同步"),
         QCoreApplication::translate("wcc_log", "用于发送后没有获取到正确id的讨论组消息；\n"
                                                "来源链接不能是正在爬取的那条消息；须已登录帐号"),
         3, 1,
         [](QWidget*) {
             if (auto triple = dlg_manual_discuss_step())
                 svc::http_cc_manual_discuss_progress(*triple);
         }},
        {"btn_lost_new_id", QCoreApplication::translate("wcc_log", LOST_NEW_ID),
         QCoreApplication::translate("wcc_log", "列出并处理讨论组克隆中发送后没有获取到主消息id的内容，"
                                                "可手动指定对应关系；须已登录帐号"),
         4, 0, [](QWidget*) { dlg_lost(); }, false,
         [](const Json& stats) { return count_caption(LOST_NEW_ID, stats, "not_found_discuss_new_id"); }},
        {"btn_lost_last", QCoreApplication::translate("wcc_log", LOST_LAST_MSG),
         QCoreApplication::translate("wcc_log", "列出同步失败的讨论组消息；\n在来源频道中回复一条新消息会触发其同步"),
         4, 1, [](QWidget*) { dlg_last_lost(); }, false,
         [](const Json& stats) { return count_caption(LOST_LAST_MSG, stats, "not_found_discuss_last_id"); }},
    };
    s.groups = {{QCoreApplication::translate("wcc_log", "运行统计"),
                 {{"day_craw", QT_TRANSLATE_NOOP("stat_fields", "24小时爬取消息")},
                  {"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时发送消息")},
                  {"hour_craw", QT_TRANSLATE_NOOP("stat_fields", "1小时爬取消息")},
                  {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时发送消息")}}},
                {QCoreApplication::translate("wcc_log", "缓冲区状态"),
                 {{"his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "历史缓冲区长度")},
                  {"send_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "发送缓冲区长度")},
                  {"upload_space", QT_TRANSLATE_NOOP("stat_fields", "下载目录大小"), false, "", megabytes_text},
                  {"err_count", QT_TRANSLATE_NOOP("stat_fields", "错误累计"), true}}}};
    s.accepts_stats = [](const Json& stats) {
        return number_or_absent(stats, "upload_space") && number_or_absent(stats, "send_progress_len");
    };
    s.sub_status_text = sub_status_text;
    s.with_progress = true;
    s.shape.service_min_width = 350;
    s.shape.service_max_width = 600;
    return s;
}

WCCLog::WCCLog(QWidget* parent) : WServiceLog(cc_status_setup(), parent) {}

void WCCLog::on_ws_notify_str(const Json& value) {
    push_all(value);
}

void WCCLog::on_ws_notify(const Json& inner) {
    static const char* const order[] = {"LogX",   "UploadProgress", "DownloadProgress", "LogXDetail",
                                        "LogErr", "MyChats",        "ServiceIsRunning", "Stats"};
    for (const char* key : order) {
        if (!js::present(inner, key))
            continue;
        const Json& v = inner[key];
        const std::string k = key;
        if (k == "LogX" || k == "LogXDetail") {
            push_all(v);
        } else if (k == "LogErr") {
            push_err(v);
        } else if (k == "UploadProgress") {
            if (v.is_object())
                notify_upload_progress(v);
        } else if (k == "DownloadProgress") {
            if (v.is_object())
                notify_download_progress(v);
        } else if (k == "MyChats") {
            if (v.is_array())
                set_all_my_chats(v);
        } else if (k == "ServiceIsRunning") {
            if (v.is_boolean())
                set_running(v.get<bool>());
        } else if (k == "Stats") {
            show_stats(v);
        }
        return;
    }
}
