#pragma once
// Placeholder page until its own implementation lands: keeps the interface the main window uses.

#include "link/json_util.h"

#include <QWidget>

class WBBManager final : public QWidget {
    Q_OBJECT
public:
    explicit WBBManager(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBManager)
    // Every message of the button bot bus.
    void on_ws_notify(const Json& inner);
    void notify_bo_disconnected();
};
