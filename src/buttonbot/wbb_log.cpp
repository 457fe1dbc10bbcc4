#include "buttonbot/wbb_log.h"

#include "buttonbot/bb_doc.h"
#include "link/http_req_btn_bot.h"
#include "widgets/glb_vars.h"

#include <QCoreApplication>
#include <QLabel>

ServiceStatusSetup bb_status_setup() {
    ServiceStatusSetup s;
    s.bus = "button_bot_ws_bus";
    s.name_caption = QCoreApplication::translate("wbb_log", "机器人用户名");
    s.buttons = {
        {"btn_start", QCoreApplication::translate("wbb_log", "▶️ 启动服务"),
         QCoreApplication::translate("wbb_log",
                                     "启动前请先配置好机器人；\n若提示【请勿频繁进行启动】，请等待约半分钟后再启动；\n"
                                     "机器人通过HTTP访问Telegram，若需要代理，请在主工具栏的代理设置中设置HTTP代理"),
         0, 0, [](QWidget*) { svc::http_start_btn_bot(); }, true},
        {"btn_stop", QCoreApplication::translate("wbb_log", "⏹️ 停止服务"),
         QCoreApplication::translate("wbb_log", "停止后，机器人不再进行任何工作"), 0, 1,
         [](QWidget*) { svc::http_stop_btn_bot(); }},
    };
    s.groups = {{QCoreApplication::translate("wbb_log", "运行统计"),
                 {{"day_parse", QT_TRANSLATE_NOOP("stat_fields", "24小时接收消息")},
                  {"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时转发消息")},
                  {"hour_parse", QT_TRANSLATE_NOOP("stat_fields", "1小时接收消息")},
                  {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时转发消息")},
                  {"err_count", QT_TRANSLATE_NOOP("stat_fields", "累计转发错误"), true}}},
                {QCoreApplication::translate("wbb_log", "缓冲区状态"),
                 {{"forward_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "转发缓冲区长度")},
                  {"err_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "错误缓冲区长度"), true}},
                 true}};
    s.shape.service_min_width = 250;
    s.shape.service_max_width = 400;
    return s;
}

WBBLog::WBBLog(QWidget* parent) : WServiceLog(bb_status_setup(), parent) {}

Json WBBLog::masked(const Json& value) const {
    if (!value.is_string() || !token_source_)
        return value;
    return js::ss(bb::mask_token(js::to_text(value), token_source_()));
}

void WBBLog::on_ws_notify(const Json& inner) {
    if (js::present(inner, "BotInfo")) {
        if (const auto text = bb::bot_info_text(inner["BotInfo"]))
            name_label()->setText(*text);
    }
    if (js::present(inner, "BotIsRunning"))
        set_running(js::to_bool(inner["BotIsRunning"]));
    if (js::present(inner, "Stats") && inner["Stats"].is_object())
        show_stats(inner["Stats"]);
    if (js::present(inner, "LogX"))
        push_all(masked(inner["LogX"]));
    if (js::present(inner, "Detail"))
        push_all(masked(inner["Detail"]));
    if (js::present(inner, "LogErr"))
        push_err(masked(inner["LogErr"]));
    if (js::present(inner, "BotChats"))
        set_all_bb_chats(inner["BotChats"]);
}
