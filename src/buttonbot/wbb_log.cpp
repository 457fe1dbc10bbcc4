#include "buttonbot/wbb_log.h"

#include "buttonbot/bb_doc.h"
#include "link/http_req_btn_bot.h"
#include "widgets/stat_group.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"
#include "widgets/ui_consts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WBBLog::WBBLog(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);

    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(1);

    auto* grp_service = new QGroupBox(QStringLiteral("服务状态"), this);
    grp_service->setMinimumWidth(250);
    grp_service->setMaximumWidth(400);
    auto* g = new QGridLayout(grp_service);
    g->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("机器人用户名"), grp_service), 0, 0);
    lbl_bot_name = new QLabel(grp_service);
    lbl_bot_name->setTextFormat(Qt::PlainText);
    g->addWidget(lbl_bot_name, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("服务状态"), grp_service), 1, 0);
    lbl_status = new QLabel(grp_service);
    lbl_status->setTextFormat(Qt::PlainText);
    lbl_status->setText(BB_UNKNOW);
    g->addWidget(lbl_status, 1, 1);
    btn_start = new QPushButton(QStringLiteral("▶️ 启动服务"), grp_service);
    btn_start->setToolTip(
        QStringLiteral("启动前请先配置好机器人；\n若提示【请勿频繁进行启动】，请等待约半分钟后再启动；\n"
                       "机器人通过HTTP访问Telegram，若需要代理，请在主工具栏的代理设置中设置HTTP代理"));
    btn_stop = new QPushButton(QStringLiteral("⏹️ 停止服务"), grp_service);
    btn_stop->setToolTip(QStringLiteral("停止后，机器人不再进行任何工作"));
    btn_start->setFixedWidth(BUTTON_WIDTH_SERVICE);
    btn_stop->setFixedWidth(BUTTON_WIDTH_SERVICE);
    g->addWidget(btn_start, 2, 0);
    g->addWidget(btn_stop, 2, 1);
    top->addWidget(grp_service);

    grp_run = new WStatGroup(QStringLiteral("运行统计"),
                             {{"day_parse", "24小时接收消息"},
                              {"day_send", "24小时转发消息"},
                              {"hour_parse", "1小时接收消息"},
                              {"hour_send", "1小时转发消息"},
                              {"err_count", "累计转发错误", true}},
                             false, this);
    top->addWidget(grp_run);
    grp_buffer = new WStatGroup(QStringLiteral("缓冲区状态"),
                                {{"forward_buffer_len", "转发缓冲区长度"}, {"err_buffer_len", "错误缓冲区长度", true}},
                                true, this);
    top->addWidget(grp_buffer);
    top->addStretch();
    lay->addLayout(top);

    log_area = new WLogArea(false, true, this);
    lay->addWidget(log_area, 1);

    connect(btn_start, &QPushButton::clicked, this, &WBBLog::on_start);
    connect(btn_stop, &QPushButton::clicked, this, &WBBLog::on_stop);
}

QListWidget* WBBLog::log_all() const {
    return log_area->log_all();
}
QListWidget* WBBLog::log_err() const {
    return log_area->log_err();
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

void WBBLog::notify_bo_disconnected() {
    lbl_status->setText(QStringLiteral("❓"));
}

void WBBLog::on_start() {
    log_area->clear();
    svc::http_start_btn_bot();
}

void WBBLog::on_stop() {
    svc::http_stop_btn_bot();
}
