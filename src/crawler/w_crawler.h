#pragma once
// Placeholder page until its own implementation lands: keeps the interface the main window uses.

#include "link/json_util.h"

#include <QWidget>

class WCrawler final : public QWidget {
    Q_OBJECT
public:
    explicit WCrawler(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCrawler)
    // Every message of the crawler bus.
    void on_ws_receive(const Json& inner);
    // An account-wide log line (LogX, LogXDetail, MarkDown); non-text values are ignored.
    void on_ws_notify_str(const Json& value);
    void notify_bo_disconnected();
    bool require_reload_config = true;
};
