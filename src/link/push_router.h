#pragma once
// Routes one pushed message text, by its bus key, to the receiver that owns that bus.

#include "link/json_util.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class PushRouter final {
public:
    using Receiver = std::function<void(const Json& inner)>;
    enum class Bus { None, ButtonBot, Replace, Clone, Crawler, Login };
    // Something other than the bus's page that wants to see its pushed objects (notifications, the
    // statistics history). Listeners run after the receiver, in the order they were added, each in a guard
    // of its own, so that a failing listener costs neither the page nor the other listeners.
    using Listener = std::function<void(Bus bus, const Json& inner)>;
    // A listener that must not wait for the receiver (a receiver may run a modal prompt before it returns,
    // as the account bus does) runs before it instead, with the same guard.
    enum class When { AfterReceiver, BeforeReceiver };

    PushRouter() = default;
    Q_DISABLE_COPY_MOVE(PushRouter)

    // A bus key of the pushed messages and the bus it names.
    struct BusKey {
        const char* key;
        Bus bus;
    };
    // Every bus key, in the order in which a message's keys are looked at.
    static const std::vector<BusKey>& bus_keys();

    void set_receiver(Bus bus, Receiver r);
    void add_listener(Bus bus, Listener l, When when = When::AfterReceiver);

    // Parses the text and hands the inner object of the first present, non-null bus key (button bot,
    // replace, clone, crawler, account, in that order) to its receiver. Everything, the receiver's own
    // work included, runs inside one guard: a failure drops this message only. Returns the bus taken.
    Bus route(const QString& text) const;
    Bus route(const Json& msg) const;

private:
    std::map<Bus, Receiver> receivers_;
    struct ListenerEntry {
        Bus bus;
        When when;
        Listener listener;
    };
    void notify_listeners(const BusKey& k, When when, const Json& inner) const;

    std::vector<ListenerEntry> listeners_;
};
