#pragma once
// The clone service page: the status tab and the plan editor tab.

#include "clone/wcc_log.h"
#include "link/json_util.h"
#include "shell/panel_page.h"

#include <QWidget>
#include <optional>

class QTabWidget;
class WCCConfig;

class WCCManager final : public QWidget, public PanelPage {
    Q_OBJECT
public:
    explicit WCCManager(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCManager)

    // Every message of the clone bus.
    void on_ws_notify(const Json& inner) override;
    // An account-wide log line; non-text values are ignored.
    void on_ws_notify_str(const Json& value) override;
    void notify_bo_disconnected() override;

    QTabWidget* tabs() const { return tabs_; }
    WCCLog* status_tab() const { return log_; }
    WCCConfig* editor() const { return cfg_; }

private:
    QTabWidget* tabs_ = nullptr;
    WCCLog* log_ = nullptr;
    WCCConfig* cfg_ = nullptr;
};

// The clear-history picker over the sources of the saved plans: the chosen source records, nothing on cancel.
std::optional<Json> sel_clear_his_chats();
