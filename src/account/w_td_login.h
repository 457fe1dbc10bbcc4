#pragma once
// Placeholder page until its own implementation lands: keeps the interface the main window uses.

#include "link/json_util.h"

#include <QWidget>

class WTdLogin final : public QWidget {
    Q_OBJECT
public:
    explicit WTdLogin(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WTdLogin)
    // Fetches the account configuration when require_reload_config is set.
    void reload_if_necessary();
    void set_phone(const QString& phone);
    // An account-wide log line; non-text values are ignored.
    void on_ws_notify_str(const Json& value);
    void notify_bo_disconnected();
    bool require_reload_config = true;
};
