#pragma once
// The clone status tab ("克隆-服务状态"): service state with the clone's nine service buttons (the
// discussion synchronisation and the two recovery dialogs among them), statistics, buffer state, and the
// log lists with the progress bars.

#include "link/json_util.h"
#include "widgets/service_status.h"

namespace cc {
inline constexpr const char* LOST_NEW_ID = QT_TRANSLATE_NOOP("wcc_log", "讨论组消息-无新id");
inline constexpr const char* LOST_LAST_MSG = QT_TRANSLATE_NOOP("wcc_log", "讨论组消息-无法同步");
} // namespace cc

// The data of this tab: its buttons, counters and texts.
ServiceStatusSetup cc_status_setup();

class WCCLog final : public WServiceLog {
    Q_OBJECT
public:
    explicit WCCLog(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCLog)

    // A message of the clone bus: only the first message name present is handled.
    void on_ws_notify(const Json& inner);
    // An account-wide log text goes to the all-log list; anything else is ignored.
    void on_ws_notify_str(const Json& value);
};
