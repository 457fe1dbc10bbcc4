#pragma once
// The crawler page: the status tab and the plan editor tab; dispatches the crawler bus.

#include "link/json_util.h"
#include "shell/panel_page.h"

#include <QWidget>

class QTabWidget;
class WLog;
class WRuler;

class WCrawler final : public QWidget, public PanelPage {
    Q_OBJECT
public:
    explicit WCrawler(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCrawler)

    // Every message of the crawler bus.
    void on_ws_receive(const Json& inner);
    void on_ws_notify(const Json& inner) override { on_ws_receive(inner); }
    // An account-wide log line (LogX, LogXDetail, MarkDown); non-text values are ignored.
    void on_ws_notify_str(const Json& value) override;
    void notify_bo_disconnected() override;
    void on_login_step() override { require_reload_config = true; }

    // Set at creation and by the main window when a login prompt arrives: the next switch to the
    // configuration tab reloads the configuration.
    bool require_reload_config = true;

    QTabWidget* tabs() const { return tabs_; }
    WLog* status_tab() const { return log_; }
    WRuler* editor() const { return ruler_; }

private:
    void on_tab_changed(int index);
    QTabWidget* tabs_ = nullptr;
    WLog* log_ = nullptr;
    WRuler* ruler_ = nullptr;
};
