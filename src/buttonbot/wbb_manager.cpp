#include "buttonbot/wbb_manager.h"

#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_log.h"
#include "widgets/page_tabs.h"

WBBManager::WBBManager(QWidget* parent) : QTabWidget(parent) {
    wbb_log_ = new WBBLog(this);
    wbb_cfg_ = new WBBConfig(this, false);
    fill_service_tabs(this, wbb_log_, tr("机器人-服务状态"), wbb_cfg_);
    wbb_log_->set_token_source([cfg = wbb_cfg_] { return cfg->token(); });
}

void WBBManager::on_ws_notify(const Json& inner) {
    if (js::present(inner, "DoUiReloadCfg")) {
        wbb_cfg_->on_reload_pushed();
        return;
    }
    wbb_log_->on_ws_notify(inner);
}

void WBBManager::notify_bo_disconnected() {
    wbb_log_->notify_bo_disconnected();
}
