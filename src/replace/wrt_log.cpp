#include "replace/wrt_log.h"

#include "link/http_req_replace.h"
#include "replace/dlg_rt_clear_his.h"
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

WRTLog::WRTLog(QWidget* parent) : QWidget(parent) {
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
    g->addWidget(new QLabel(QStringLiteral("服务状态"), grp_service), 0, 0);
    lbl_status = new QLabel(grp_service);
    lbl_status->setTextFormat(Qt::PlainText);
    lbl_status->setText(RT_UNKNOW);
    g->addWidget(lbl_status, 0, 1);
    btn_start = new QPushButton(QStringLiteral("▶️ 启动服务"), grp_service);
    btn_start->setToolTip(
        QStringLiteral("启动前请先配置好服务；\n若提示【请勿频繁进行启动】，请等待约半分钟后再启动；\n"
                       "启动和停止之间至少间隔30秒"));
    btn_stop = new QPushButton(QStringLiteral("⏹️ 停止服务"), grp_service);
    btn_stop->setToolTip(QStringLiteral("启动和停止之间至少间隔30秒"));
    btn_clear_his = new QPushButton(QStringLiteral("🧹 清除爬取历史"), grp_service);
    btn_clear_his->setToolTip(QStringLiteral("若要在同一个群中多次替换或删除，每次执行完后请清除该群的爬取历史"));
    for (QPushButton* b : {btn_start, btn_stop, btn_clear_his})
        b->setFixedWidth(BUTTON_WIDTH_SERVICE);
    g->addWidget(btn_start, 1, 0);
    g->addWidget(btn_stop, 1, 1);
    g->addWidget(btn_clear_his, 2, 1);
    top->addWidget(grp_service);

    grp_run = new WStatGroup(QStringLiteral("运行统计"),
                             {{"day_send", "24小时修改消息"},
                              {"day_del", "24小时删除消息"},
                              {"hour_send", "1小时修改消息"},
                              {"hour_del", "1小时删除消息"},
                              {"err_count", "错误累计", true}},
                             false, this);
    top->addWidget(grp_run);
    grp_buffer = new WStatGroup(QStringLiteral("缓冲区状态"),
                                {{"now_buffer_len", "即时缓冲区长度"},
                                 {"his_buffer_len", "历史缓冲区长度"},
                                 {"album_buffer_len", "合辑缓冲区长度"},
                                 {"del_buffer_len", "删除缓冲区长度"},
                                 {"key_his_buffer_len", "搜索缓冲区长度"}},
                                true, this);
    top->addWidget(grp_buffer);
    top->addStretch();
    lay->addLayout(top);

    log_area = new WLogArea(false, true, this);
    lay->addWidget(log_area, 1);

    connect(btn_start, &QPushButton::clicked, this, &WRTLog::on_start);
    connect(btn_stop, &QPushButton::clicked, this, &WRTLog::on_stop);
    connect(btn_clear_his, &QPushButton::clicked, this, &WRTLog::on_clear_his);
}

QListWidget* WRTLog::log_all() const {
    return log_area->log_all();
}
QListWidget* WRTLog::log_err() const {
    return log_area->log_err();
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

void WRTLog::notify_bo_disconnected() {
    lbl_status->setText(QStringLiteral("❓"));
}

void WRTLog::on_start() {
    log_area->clear();
    svc::http_start_replace_td();
}

void WRTLog::on_stop() {
    svc::http_stop_replace_td();
}

void WRTLog::on_clear_his() {
    const std::optional<Json> ids = sel_rt_clear_his_chats();
    if (ids && ids->is_array() && !ids->empty())
        svc::http_clear_replace_td_craw_his(*ids);
}
