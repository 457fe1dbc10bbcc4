#include "replace/wrt_manager.h"

#include "replace/wrt_config.h"
#include "replace/wrt_log.h"

WRTManager::WRTManager(QWidget* parent) : QTabWidget(parent) {
    setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));
    wrt_log = new WRTLog(this);
    wrt_cfg = new WRTConfig(this, false);
    addTab(wrt_log, tr("批量替换-服务状态"));
    addTab(wrt_cfg, wrt_cfg->caption());
    // Loaded once in its tab: moving a table of built rows into the tab would polish every row again.
    wrt_cfg->load_from_bo();
}

void WRTManager::on_ws_notify(const Json& inner) {
    if (js::present(inner, "DoUiReloadCfg"))
        wrt_cfg->on_reload_pushed();
    wrt_log->on_ws_notify(inner);
}

void WRTManager::on_ws_notify_str(const Json& value) {
    wrt_log->on_ws_notify_str(value);
}

void WRTManager::notify_bo_disconnected() {
    wrt_log->notify_bo_disconnected();
}
