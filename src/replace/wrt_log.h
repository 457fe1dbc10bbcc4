#pragma once
// The replace service's status tab: service state, statistics, buffer lengths and the two log lists.

#include "link/json_util.h"
#include "widgets/service_status.h"

// The data of this tab: its buttons, counters and texts.
ServiceStatusSetup rt_status_setup();

class WRTLog final : public WServiceLog {
    Q_OBJECT
public:
    explicit WRTLog(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTLog)

    // A message of the replace bus: only the first message name present is handled.
    void on_ws_notify(const Json& inner);
    // An account-wide log text goes to the all-log list; anything else is ignored.
    void on_ws_notify_str(const Json& value);
};
