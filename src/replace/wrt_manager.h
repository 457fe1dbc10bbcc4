#pragma once
// The replace service's page: the status tab and the configuration tab.

#include "link/json_util.h"
#include "shell/panel_page.h"

#include <QTabWidget>

class WRTConfig;
class WRTLog;

class WRTManager final : public QTabWidget, public PanelPage {
    Q_OBJECT
public:
    explicit WRTManager(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTManager)
    // Every message of the replace bus: a reload request first, then the status tab.
    void on_ws_notify(const Json& inner) override;
    // An account-wide log line; non-text values are ignored.
    void on_ws_notify_str(const Json& value) override;
    void notify_bo_disconnected() override;

    WRTLog* status_tab() const { return wrt_log_; }
    WRTConfig* config_tab() const { return wrt_cfg_; }

private:
    WRTLog* wrt_log_ = nullptr;
    WRTConfig* wrt_cfg_ = nullptr;
};
