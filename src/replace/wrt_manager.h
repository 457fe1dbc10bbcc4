#pragma once
// Placeholder page until its own implementation lands: keeps the interface the main window uses.

#include "link/json_util.h"

#include <QWidget>

class WRTManager final : public QWidget {
    Q_OBJECT
public:
    explicit WRTManager(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTManager)
    // Every message of the replace bus.
    void on_ws_notify(const Json& inner);
    // An account-wide log line; non-text values are ignored.
    void on_ws_notify_str(const Json& value);
    void notify_bo_disconnected();
};
