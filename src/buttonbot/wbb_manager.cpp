#include "buttonbot/wbb_manager.h"

#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_log.h"

WBBManager::WBBManager(QWidget* parent) : QTabWidget(parent) {
    setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));
    wbb_log_ = new WBBLog(this);
    wbb_cfg_ = new WBBConfig(this, false);
    addTab(wbb_log_, tr("机器人-服务状态"));
    addTab(wbb_cfg_, wbb_cfg_->caption());
    // Loaded once in its tab: moving a table of built rows into the tab would polish every row again.
    wbb_cfg_->load_from_bo();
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
