#include "buttonbot/wbb_manager.h"

#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_log.h"

WBBManager::WBBManager(QWidget* parent) : QTabWidget(parent) {
    setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));
    wbb_log = new WBBLog(this);
    wbb_cfg = new WBBConfig(this, false);
    addTab(wbb_log, tr("机器人-服务状态"));
    addTab(wbb_cfg, wbb_cfg->caption());
    // Loaded once in its tab: moving a table of built rows into the tab would polish every row again.
    wbb_cfg->load_from_bo();
    wbb_log->set_token_source([cfg = wbb_cfg] { return cfg->token(); });
}

void WBBManager::on_ws_notify(const Json& inner) {
    if (js::present(inner, "DoUiReloadCfg")) {
        wbb_cfg->on_reload_pushed();
        return;
    }
    wbb_log->on_ws_notify(inner);
}

void WBBManager::notify_bo_disconnected() {
    wbb_log->notify_bo_disconnected();
}
