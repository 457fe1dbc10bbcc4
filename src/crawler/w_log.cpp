#include "crawler/w_log.h"

#include "crawler/cr_status.h"
#include "crawler/dlg_cr_clear_his.h"
#include "link/http_req_cr.h"
#include "widgets/link_dialogs.h"
#include "widgets/send_progress.h"

#include <QCoreApplication>

ServiceStatusSetup cr_status_setup() {
    ServiceStatusSetup s;
    s.bus = "cr_td_ws_bus";
    s.status_caption = QCoreApplication::translate("w_log", "爬虫状态");
    s.sub_status = true;
    s.status_lost = QCoreApplication::translate("service_status", RT_UNKNOW);
    s.buttons = {
        {"btn_start", QCoreApplication::translate("w_log", "▶️ 启动爬虫服务"),
         QCoreApplication::translate("w_log", "启动爬虫服务，开始执行已保存的方案和替换规则；\n"
                                              "状态显示【已启动】表示正在执行；\n"
                                              "每次启动本程序后，都须点击此按钮，方案才会开始执行"),
         0, 0, [](QWidget*) { svc::http_start_crawler(); }, true},
        {"btn_stop", QCoreApplication::translate("w_log", "⏹️ 停止爬虫服务"),
         QCoreApplication::translate("w_log", "停止爬虫服务，停止执行方案和替换规则；\n"
                                              "状态显示【已停止】表示爬取已暂停，不会转发、爬取或下载任何内容"),
         0, 1, [](QWidget*) { svc::http_stop_crawler(); }},
        {"btn_progress", QCoreApplication::translate("service_status", TITLE_PROGRESS), QString(), 1, 0,
         [](QWidget* tab) {
             DlgCRSendProgress dlg(tab);
             dlg.load_data();
             dlg.exec();
         },
         false, progress_button_text},
        {"btn_stop_craw", QCoreApplication::translate("w_log", "⏹ 停止爬取"),
         QCoreApplication::translate("w_log",
                                     "停止所有方案的爬取，队列中已有的内容会继续发送；\n"
                                     "如需恢复爬取：先停止爬虫服务，等状态显示【已停止】后再启动，或者重启本程序"),
         1, 1, [](QWidget*) { svc::http_cr_stop_service_only_craw(); }},
        {"btn_craw_to", QCoreApplication::translate("w_log", "✋ 手动指定爬取进度"),
         QCoreApplication::translate("w_log", "通过消息链接手动指定爬取进度：从该消息之后继续爬取（不包含该消息）；\n"
                                              "该链接之后的发送记录会被清除；\n"
                                              "须先登录帐号"),
         2, 0,
         [](QWidget*) {
             if (auto url = dlg_url_craw_to())
                 svc::http_cr_manual_craw_to(*url);
         }},
        {"btn_clear_his", QCoreApplication::translate("w_log", "🧹 清除爬取历史"),
         QCoreApplication::translate("w_log", "清除爬取和发送历史，之前爬取过的消息可以再次爬取；\n"
                                              "不清除时，爬取过的消息不会再次爬取，以免重复"),
         2, 1,
         [](QWidget*) {
             if (auto ids = sel_cr_clear_his_chats())
                 svc::http_cr_clear_craw_his(*ids);
         }},
    };
    s.groups = {{QCoreApplication::translate("w_log", "爬虫统计"),
                 {{"day_craw", QT_TRANSLATE_NOOP("stat_fields", "24小时内分析消息"), false, "0"},
                  {"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时内转发消息"), false, "0"},
                  {"hour_craw", QT_TRANSLATE_NOOP("stat_fields", "1小时内分析消息"), false, "0"},
                  {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时内转发消息"), false, "0"}},
                 true},
                {QCoreApplication::translate("w_log", "缓冲区统计"),
                 {{"his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "历史缓冲区长度"), false, "0"},
                  {"send_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "发送缓冲区长度"), false, "0"},
                  {"upload_space", QT_TRANSLATE_NOOP("stat_fields", "下载目录大小"), false, "", megabytes_text},
                  {"err_count", QT_TRANSLATE_NOOP("stat_fields", "发送错误"), true, "0"}},
                 false,
                 true}};
    s.sub_status_text = sub_status_text;
    s.with_progress = true;
    StatusShape& shape = s.shape;
    shape.row_margins = QMargins(1, 1, 1, 1);
    shape.row_spacing = -1;
    shape.row_max_height = STATUS_PANEL_HEIGHT;
    shape.tab_spacing = 0;
    shape.align_top_left = true;
    shape.service_align_top_left = false;
    shape.status_row_margins = QMargins(1, 1, 1, 1);
    return s;
}

WLog::WLog(QWidget* parent) : WServiceLog(cr_status_setup(), parent) {}

void WLog::on_ws_notify_str(const Json& value) {
    push_all(value);
}

void WLog::on_ws_dispatch_stats(const Json& record) {
    show_stats(record);
}

void WLog::on_ws_dispatch_crawler_stats(bool running) {
    set_running(running);
}

void WLog::on_ws_dispatch_log(const Json& text, LogKind kind) {
    if (kind == LogKind::All)
        push_all(text);
    else
        push_err(text);
}

void WLog::on_ws_upload_progress(const Json& record) {
    notify_upload_progress(record);
}

void WLog::on_ws_download_progress(const Json& record) {
    notify_download_progress(record);
}
