#pragma once
// The button bot's status tab: bot name, state, statistics, buffer lengths and the two log lists.

#include "link/json_util.h"
#include "widgets/service_status.h"

#include <functional>

// The data of this tab: its buttons, counters and texts.
ServiceStatusSetup bb_status_setup();

class WBBLog final : public WServiceLog {
    Q_OBJECT
public:
    explicit WBBLog(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBLog)

    // A message of the button bot bus: every message name present is handled, in a fixed order.
    void on_ws_notify(const Json& inner);
    // Where the current bot token comes from, so that log lines never show it.
    void set_token_source(std::function<QString()> source) { token_source_ = std::move(source); }

private:
    // A text line with the token masked; anything else as it came (the log lists ignore it).
    Json masked(const Json& value) const;
    std::function<QString()> token_source_;
};
