#include "clone/wcc_manager.h"

#include "clone/cc_doc.h"
#include "clone/dlg_lost.h"
#include "clone/dlg_manual_discuss.h"
#include "clone/wcc_config.h"
#include "link/http_req_cc.h"
#include "widgets/glb_vars.h"
#include "widgets/link_dialogs.h"
#include "widgets/log_list.h"
#include "widgets/send_progress.h"
#include "widgets/stat_group.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cc;

namespace {

QLabel* value_label(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* service_button(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFixedWidth(BUTTON_WIDTH_SERVICE);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QString count_caption(const char* base, const Json& count) {
    return QStringLiteral("%1 -> [%2]").arg(QString::fromUtf8(base), js::value_text(count));
}

} // namespace

// ---- WCCLog ----

WCCLog::WCCLog(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(1);

    auto* gb_service = new QGroupBox(QStringLiteral("服务状态"), this);
    gb_service->setMinimumWidth(350);
    gb_service->setMaximumWidth(600);
    auto* g = new QGridLayout(gb_service);
    g->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("服务状态"), gb_service), 0, 0);
    auto* status_bar = new QHBoxLayout();
    status_bar->setContentsMargins(0, 0, 0, 0);
    status_bar->setSpacing(1);
    lbl_status = value_label(gb_service);
    lbl_status->setText(QString::fromUtf8(RT_UNKNOW));
    lbl_sub_status = value_label(gb_service);
    status_bar->addWidget(lbl_status);
    status_bar->addWidget(lbl_sub_status);
    status_bar->addStretch();
    g->addLayout(status_bar, 0, 1);
    btn_start = service_button(
        QStringLiteral("▶️ 启动服务"),
        QStringLiteral("启动前请先配置好服务；\n如果服务提示【请勿频繁进行启动】，请等待半分钟后再启动"), gb_service);
    btn_stop =
        service_button(QStringLiteral("⏹️ 停止服务"), QStringLiteral("启动与停止之间至少间隔30秒"), gb_service);
    btn_progress = service_button(QString::fromUtf8(TITLE_PROGRESS), QString(), gb_service);
    btn_stop_craw = service_button(QStringLiteral("⏹ 停止爬陬"),
                                   QStringLiteral("所有方案停止爬取，但已在等待发送的内容会继续发送；\n"
                                                  "直到停止服务并在提示【服务已停止】后重新启动，或重启程序后才恢复"),
                                   gb_service);
    btn_craw_to = service_button(QStringLiteral("✋ 手动指定爬取进度"),
                                 QStringLiteral("从指定的消息链接之后继续爬取（不包括该消息）；\n"
                                                "该链接之后的发送记录会被清除；须已登录帐号"),
                                 gb_service);
    btn_clear_his = service_button(
        QStringLiteral("🧹 清除爬取历史"),
        QStringLiteral("爬取过的消息不会再次爬取，以免重复；\n清除来源的爬取历史后，其消息可以重新爬取"), gb_service);
    btn_discuss = service_button(QStringLiteral("✋ 手动指定讨论组消息同步"),
                                 QStringLiteral("用于发送后没有获取到正确id的讨论组消息；\n"
                                                "来源链接不能是正在爬取的那条消息；须已登录帐号"),
                                 gb_service);
    btn_lost_new_id = service_button(QString::fromUtf8(LOST_NEW_ID),
                                     QStringLiteral("列出并处理讨论组克隆中发送后没有获取到主消息id的内容，"
                                                    "可手动指定对应关系；须已登录帐号"),
                                     gb_service);
    btn_lost_last = service_button(QString::fromUtf8(LOST_LAST_MSG),
                                   QStringLiteral("列出同步失败的讨论组消息；\n在来源频道中回复一条新消息会触发其同步"),
                                   gb_service);
    g->addWidget(btn_start, 1, 0);
    g->addWidget(btn_stop, 1, 1);
    g->addWidget(btn_progress, 2, 0);
    g->addWidget(btn_stop_craw, 2, 1);
    g->addWidget(btn_craw_to, 3, 0);
    g->addWidget(btn_clear_his, 3, 1);
    g->addWidget(btn_discuss, 4, 1);
    g->addWidget(btn_lost_new_id, 5, 0);
    g->addWidget(btn_lost_last, 5, 1);
    top->addWidget(gb_service);

    auto* gb_stats = new WStatGroup(QStringLiteral("运行统计"),
                                    {{"day_craw", "24小时爬取消息"},
                                     {"day_send", "24小时发送消息"},
                                     {"hour_craw", "1小时爬取消息"},
                                     {"hour_send", "1小时发送消息"}},
                                    false, this);
    lbl_day_craw = gb_stats->value_label("day_craw");
    lbl_day_send = gb_stats->value_label("day_send");
    lbl_hour_craw = gb_stats->value_label("hour_craw");
    lbl_hour_send = gb_stats->value_label("hour_send");
    top->addWidget(gb_stats);

    auto* gb_buffer = new WStatGroup(QStringLiteral("缓冲区状态"),
                                     {{"his_buffer_len", "历史缓冲区长度"},
                                      {"send_buffer_len", "发送缓冲区长度"},
                                      {"upload_space", "下载目录大小"},
                                      {"err_count", "错误累计", true}},
                                     false, this);
    lbl_his_buffer = gb_buffer->value_label("his_buffer_len");
    lbl_send_buffer = gb_buffer->value_label("send_buffer_len");
    lbl_upload_space = gb_buffer->value_label("upload_space");
    lbl_err_count = gb_buffer->value_label("err_count");
    top->addWidget(gb_buffer);
    top->addStretch();
    lay->addLayout(top);

    logs = new WLogArea(/*with_progress=*/true, /*clean_up_at_start=*/true, this);
    lay->addWidget(logs, 1);

    connect(btn_start, &QPushButton::clicked, this, [this] {
        clear_log();
        svc::http_cc_start_service();
    });
    connect(btn_stop, &QPushButton::clicked, this, [] { svc::http_cc_stop_service(); });
    connect(btn_progress, &QPushButton::clicked, this, [] { show_send_progress(); });
    connect(btn_stop_craw, &QPushButton::clicked, this, [] { svc::http_cc_stop_service_only_craw(); });
    connect(btn_craw_to, &QPushButton::clicked, this, [] {
        if (auto url = dlg_url_craw_to())
            svc::http_cc_manual_craw_to(*url);
    });
    connect(btn_clear_his, &QPushButton::clicked, this, [] {
        auto chosen = sel_clear_his_chats();
        if (chosen && chosen->is_array() && !chosen->empty())
            svc::http_cc_clear_td_craw_his(cc_clear_his_pairs(*chosen));
    });
    connect(btn_discuss, &QPushButton::clicked, this, [] {
        if (auto triple = dlg_manual_discuss_step())
            svc::http_cc_manual_discuss_progress(*triple);
    });
    connect(btn_lost_new_id, &QPushButton::clicked, this, [] { dlg_lost(); });
    connect(btn_lost_last, &QPushButton::clicked, this, [] { dlg_last_lost(); });
}

void WCCLog::clear_log() {
    logs->clear();
}

void WCCLog::on_ws_notify_str(const Json& value) {
    if (value.is_string())
        logs->push_all(value);
}

void WCCLog::notify_bo_disconnected() {
    lbl_status->setText(QStringLiteral("❓"));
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
            if (v.is_string())
                logs->push_all(v);
        } else if (k == "LogErr") {
            if (v.is_string())
                logs->push_err(v);
        } else if (k == "UploadProgress") {
            if (v.is_object() && logs->log_all_widget())
                logs->log_all_widget()->notify_upload_progress(v);
        } else if (k == "DownloadProgress") {
            if (v.is_object() && logs->log_all_widget())
                logs->log_all_widget()->notify_download_progress(v);
        } else if (k == "MyChats") {
            if (v.is_array())
                set_all_my_chats(v);
        } else if (k == "ServiceIsRunning") {
            if (v.is_boolean())
                lbl_status->setText(QString::fromUtf8(v.get<bool>() ? RT_START : RT_STOP));
        } else if (k == "Stats") {
            on_stats(v);
        }
        return;
    }
}

void WCCLog::on_stats(const Json& stats) {
    if (!stats.is_object())
        return;
    auto field = [&stats](const char* key) -> Json {
        const Json* m = js::member(stats, key);
        return m && !m->is_null() ? *m : Json(0);
    };
    const Json upload = field("upload_space");
    const Json progress = field("send_progress_len");
    if (!upload.is_number() || !progress.is_number())
        return;
    lbl_day_craw->setText(js::value_text(field("day_craw")));
    lbl_day_send->setText(js::value_text(field("day_send")));
    lbl_hour_craw->setText(js::value_text(field("hour_craw")));
    lbl_hour_send->setText(js::value_text(field("hour_send")));
    lbl_his_buffer->setText(js::value_text(field("his_buffer_len")));
    lbl_send_buffer->setText(js::value_text(field("send_buffer_len")));
    lbl_upload_space->setText(QStringLiteral("%1 m").arg(upload.get<double>(), 0, 'f', 2));
    lbl_err_count->setText(js::value_text(field("err_count")));
    btn_lost_new_id->setText(count_caption(LOST_NEW_ID, field("not_found_discuss_new_id")));
    btn_lost_last->setText(count_caption(LOST_LAST_MSG, field("not_found_discuss_last_id")));
    const Json running = field("sub_craw_is_running");
    lbl_sub_status->setText(running.is_boolean() && running.get<bool>() ? QString()
                                                                        : QString::fromUtf8(RT_STOP_CRAW_SUB));
    const double n = progress.get<double>();
    btn_progress->setText(
        n > 0 ? QStringLiteral("%1 -> [%2]").arg(QString::fromUtf8(TITLE_PROGRESS), js::value_text(progress))
              : QString::fromUtf8(TITLE_PROGRESS));
}

// ---- WCCManager ----

WCCManager::WCCManager(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));
    wcc_log = new WCCLog(tabs);
    wcc_cfg = new WCCConfig(tabs);
    tabs->addTab(wcc_log, QStringLiteral("克隆-服务状态"));
    tabs->addTab(wcc_cfg, wcc_cfg->caption());
    lay->addWidget(tabs);
}

void WCCManager::on_ws_notify(const Json& inner) {
    if (!inner.is_object())
        return;
    if (js::present(inner, "DoUiReloadCfg"))
        wcc_cfg->on_reload_pushed();
    wcc_log->on_ws_notify(inner);
}

void WCCManager::on_ws_notify_str(const Json& value) {
    wcc_log->on_ws_notify_str(value);
}

void WCCManager::notify_bo_disconnected() {
    wcc_log->notify_bo_disconnected();
}

// ---- clear-history picker ----

std::optional<Json> sel_clear_his_chats() {
    PickerSource src;
    src.elements = [] {
        Json out = Json::array();
        const svc::JsonResult r = svc::http_cc_get_td_cfg();
        if (!r.is_object())
            return out;
        for (const auto& plan : js::get_array(r.value(), "rulers"))
            out.push_back(js::get_object(plan, "from_chat"));
        return out;
    };
    src.item_text = [](const Json& e) { return cc_clear_his_text(e); };
    src.identity = [](const Json& e) -> std::optional<std::string> {
        const CcPair p = cc_pair(e);
        return std::to_string(p.cid) + ":" + std::to_string(p.tid);
    };
    PickerOptions opt;
    opt.refresh_button = false;
    opt.large = true;
    return run_two_list_picker(src, opt);
}
