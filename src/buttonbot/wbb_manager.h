#pragma once
// The button bot's page: the status tab and the configuration tab.

#include "link/json_util.h"
#include "shell/panel_page.h"

#include <QTabWidget>

class WBBConfig;
class WBBLog;

class WBBManager final : public QTabWidget, public PanelPage {
    Q_OBJECT
public:
    explicit WBBManager(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBManager)
    // Every message of the button bot bus: a reload request alone, or else the status tab.
    void on_ws_notify(const Json& inner) override;
    void notify_bo_disconnected() override;

    WBBLog* status_tab() const { return wbb_log_; }
    WBBConfig* config_tab() const { return wbb_cfg_; }

private:
    WBBLog* wbb_log_ = nullptr;
    WBBConfig* wbb_cfg_ = nullptr;
};
