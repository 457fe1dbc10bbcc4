#include "buttonbot/wbb_log.h"

#include "buttonbot/bb_doc.h"
#include "link/http_req_btn_bot.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"

#include <QLabel>

namespace {
ServiceLogSetup bb_log_setup() {
    ServiceLogSetup s;
    s.name_caption = QStringLiteral("机器人用户名");
    s.status_unknown = BB_UNKNOW;
    s.start_tip = QStringLiteral("启动前请先配置好机器人；\n若提示【请勿频繁进行启动】，请等待约半分钟后再启动；\n"
                                 "机器人通过HTTP访问Telegram，若需要代理，请在主工具栏的代理设置中设置HTTP代理");
    s.stop_tip = QStringLiteral("停止后，机器人不再进行任何工作");
    s.run_fields = {{"day_parse", "24小时接收消息"},
                    {"day_send", "24小时转发消息"},
                    {"hour_parse", "1小时接收消息"},
                    {"hour_send", "1小时转发消息"},
                    {"err_count", "累计转发错误", true}};
    s.buffer_fields = {{"forward_buffer_len", "转发缓冲区长度"}, {"err_buffer_len", "错误缓冲区长度", true}};
    s.start = [] { svc::http_start_btn_bot(); };
    s.stop = [] { svc::http_stop_btn_bot(); };
    return s;
}
} // namespace

WBBLog::WBBLog(QWidget* parent) : WServiceLog(bb_log_setup(), parent) {
    lbl_bot_name = lbl_name;
}

Json WBBLog::masked(const Json& value) const {
    if (!value.is_string() || !token_source_)
        return value;
    return js::ss(bb::mask_token(js::to_text(value), token_source_()));
}

void WBBLog::on_ws_notify(const Json& inner) {
    if (js::present(inner, "BotInfo")) {
        if (const auto text = bb::bot_info_text(inner["BotInfo"]))
            lbl_bot_name->setText(*text);
    }
    if (js::present(inner, "BotIsRunning"))
        lbl_status->setText(js::to_bool(inner["BotIsRunning"]) ? BB_START : BB_STOP);
    if (js::present(inner, "Stats") && inner["Stats"].is_object()) {
        grp_run->show_stats(inner["Stats"]);
        grp_buffer->show_stats(inner["Stats"]);
    }
    if (js::present(inner, "LogX"))
        log_area->push_all(masked(inner["LogX"]));
    if (js::present(inner, "Detail"))
        log_area->push_all(masked(inner["Detail"]));
    if (js::present(inner, "LogErr"))
        log_area->push_err(masked(inner["LogErr"]));
    if (js::present(inner, "BotChats"))
        set_all_bb_chats(inner["BotChats"]);
}
