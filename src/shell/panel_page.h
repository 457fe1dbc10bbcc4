#pragma once
// What the main window tells each of its pages. A page is a QWidget that also implements this interface;
// the page table (shell/page_table.h) names it once, and the window, the navigation tree and the push
// router are all wired from that table.

#include "link/json_util.h"

#include <QtGlobal>

class PanelPage {
public:
    PanelPage() = default;
    virtual ~PanelPage() = default;
    Q_DISABLE_COPY_MOVE(PanelPage)

    // Every inner object of the page's bus, as pushed (only pages that have a bus get any).
    virtual void on_ws_notify(const Json& inner) { Q_UNUSED(inner) }
    // An account-wide log text (LogX, LogXDetail, MarkDown); a page without an account log ignores it.
    virtual void on_ws_notify_str(const Json& value) { Q_UNUSED(value) }
    // The push channel's link went down: the page shows its disconnected mark.
    virtual void notify_bo_disconnected() = 0;
    // The navigation tree is about to show the page.
    virtual void on_shown() {}
    // The service asked for a login step: a page that shows account data reloads it when shown next.
    virtual void on_login_step() {}
};
