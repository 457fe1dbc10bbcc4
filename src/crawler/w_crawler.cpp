#include "crawler/w_crawler.h"

#include "crawler/w_log.h"
#include "crawler/w_ruler.h"
#include "widgets/page_tabs.h"

#include <QTabWidget>
#include <QVBoxLayout>

WCrawler::WCrawler(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    log_ = new WLog(tabs_);
    ruler_ = new WRuler(tabs_, false);
    fill_service_tabs(tabs_, log_, tr("爬虫-服务状态"), ruler_);
    tabs_->setCurrentIndex(0);
    lay->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, &WCrawler::on_tab_changed);
}

void WCrawler::on_tab_changed(int index) {
    if (tabs_->widget(index) != ruler_ || !require_reload_config)
        return;
    // As a pushed reload: unsaved edits are not dropped without asking.
    ruler_->on_reload_pushed();
    require_reload_config = false;
}

void WCrawler::on_ws_receive(const Json& inner) {
    const auto value = [&inner](const char* key) -> const Json* {
        const Json* v = js::member(inner, key);
        return v && !v->is_null() ? v : nullptr;
    };
    if (const Json* v = value("Stats")) {
        log_->on_ws_dispatch_stats(*v);
        return;
    }
    if (value("DoUiReloadCfg")) {
        ruler_->on_reload_pushed();
        return;
    }
    if (const Json* v = value("ServiceIsRunning")) {
        log_->on_ws_dispatch_crawler_stats(js::to_bool(*v));
        return;
    }
    if (value("UiCfg"))
        return;
    // A log line may come with a progress record in the same message, so these go on.
    if (const Json* v = value("LogX"); v && v->is_string() && !v->get_ref<const std::string&>().empty())
        log_->on_ws_dispatch_log(*v, WLog::LogKind::All);
    // "Markdown": the crawler page keeps no markdown list.
    if (const Json* v = value("LogErr")) {
        if (v->is_string() && !v->get_ref<const std::string&>().empty())
            log_->on_ws_dispatch_log(*v, WLog::LogKind::Err);
        return;
    }
    if (const Json* v = value("UploadProgress")) {
        log_->on_ws_upload_progress(*v);
        return;
    }
    if (const Json* v = value("DownloadProgress"))
        log_->on_ws_download_progress(*v);
}

void WCrawler::on_ws_notify_str(const Json& value) {
    log_->on_ws_notify_str(value);
}

void WCrawler::notify_bo_disconnected() {
    log_->notify_bo_disconnected();
}
