#include "crawler/w_log.h"

#include "crawler/cr_status.h"
#include "crawler/w_stats_panel.h"
#include "widgets/log_list.h"

#include <QVBoxLayout>

WLog::WLog(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    stats = new WStatsPanel(this);
    stats->setMaximumHeight(STATUS_PANEL_HEIGHT);
    lay->addWidget(stats);

    logs = new WLogArea(true, true, this);
    lay->addWidget(logs);

    connect(stats, &WStatsPanel::starting, this, &WLog::clear_logs);
}

void WLog::on_ws_notify_str(const Json& value) {
    logs->push_all(value);
}

void WLog::notify_bo_disconnected() {
    stats->set_crawler_status(QStringLiteral("?"));
}

void WLog::on_ws_dispatch_stats(const Json& record) {
    stats->on_ws_stats(record);
}

void WLog::on_ws_dispatch_crawler_stats(bool running) {
    stats->set_crawler_status(running ? QStringLiteral("on") : QStringLiteral("off"));
}

void WLog::on_ws_dispatch_log(const Json& text, LogKind kind) {
    if (kind == LogKind::All)
        logs->push_all(text);
    else
        logs->push_err(text);
}

void WLog::on_ws_upload_progress(const Json& record) {
    if (WCCLogAll* all = logs->log_all_widget())
        all->notify_upload_progress(record);
}

void WLog::on_ws_download_progress(const Json& record) {
    if (WCCLogAll* all = logs->log_all_widget())
        all->notify_download_progress(record);
}

void WLog::clear_logs() {
    logs->clear();
}
