#pragma once
// Placeholder page until its own implementation lands: keeps the interface the main window uses.

#include "link/json_util.h"

#include <QWidget>

class WCCManager final : public QWidget {
    Q_OBJECT
public:
    explicit WCCManager(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCManager)
    // Every message of the clone bus.
    void on_ws_notify(const Json& inner);
    // An account-wide log line; non-text values are ignored.
    void on_ws_notify_str(const Json& value);
    void notify_bo_disconnected();
};
