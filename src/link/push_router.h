#pragma once
// Routes one pushed message text, by its bus key, to the receiver that owns that bus.

#include "link/json_util.h"

#include <QString>
#include <functional>

class PushRouter final {
public:
    using Receiver = std::function<void(const Json& inner)>;
    enum class Bus { None, ButtonBot, Replace, Clone, Crawler, Login };

    PushRouter() = default;
    Q_DISABLE_COPY_MOVE(PushRouter)

    void set_receiver(Bus bus, Receiver r);

    // Parses the text and hands the inner object of the first present, non-null bus key (button bot,
    // replace, clone, crawler, account, in that order) to its receiver. Everything, the receiver's own
    // work included, runs inside one guard: a failure drops this message only. Returns the bus taken.
    Bus route(const QString& text) const;
    Bus route(const Json& msg) const;

private:
    Receiver bb_, rt_, cc_, cr_, login_;
};
