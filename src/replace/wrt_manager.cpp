#include "replace/wrt_manager.h"

#include "replace/wrt_config.h"
#include "replace/wrt_log.h"
#include "widgets/page_tabs.h"

WRTManager::WRTManager(QWidget* parent) : QTabWidget(parent) {
    wrt_log_ = new WRTLog(this);
    wrt_cfg_ = new WRTConfig(this, false);
    fill_service_tabs(this, wrt_log_, tr("批量替换-服务状态"), wrt_cfg_);
}

void WRTManager::on_ws_notify(const Json& inner) {
    if (js::present(inner, "DoUiReloadCfg"))
        wrt_cfg_->on_reload_pushed();
    wrt_log_->on_ws_notify(inner);
}

void WRTManager::on_ws_notify_str(const Json& value) {
    wrt_log_->on_ws_notify_str(value);
}

void WRTManager::notify_bo_disconnected() {
    wrt_log_->notify_bo_disconnected();
}
