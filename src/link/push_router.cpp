#include "link/push_router.h"

#include "link/push_log.h"

#include <exception>

const std::vector<PushRouter::BusKey>& PushRouter::bus_keys() {
    // The order in which a message's keys are looked at: the first present, non-null one wins.
    static const std::vector<BusKey> keys{{"button_bot_ws_bus", Bus::ButtonBot},
                                          {"replace_td_ws_bus", Bus::Replace},
                                          {"cc_td_ws_bus", Bus::Clone},
                                          {"cr_td_ws_bus", Bus::Crawler},
                                          {"td_login_ws_bus", Bus::Login}};
    return keys;
}

void PushRouter::set_receiver(Bus bus, Receiver r) {
    if (bus != Bus::None)
        receivers_[bus] = std::move(r);
}

void PushRouter::add_listener(Bus bus, Listener l, When when) {
    if (bus != Bus::None && l)
        listeners_.push_back({bus, when, std::move(l)});
}

void PushRouter::notify_listeners(const BusKey& k, When when, const Json& inner) const {
    for (const ListenerEntry& e : listeners_) {
        if (e.bus != k.bus || e.when != when)
            continue;
        try {
            e.listener(k.bus, inner);
        } catch (const std::exception& ex) {
            // A listener's failure stays with that listener.
            qCWarning(lcPush, "%s: listener failed: %s", k.key, ex.what());
        } catch (...) {
            qCWarning(lcPush, "%s: listener failed: unknown exception", k.key);
        }
    }
}

PushRouter::Bus PushRouter::route(const QString& text) const {
    auto msg = js::parse(text.toStdString());
    if (!msg)
        return Bus::None;
    return route(*msg);
}

PushRouter::Bus PushRouter::route(const Json& msg) const {
    if (!msg.is_object())
        return Bus::None;
    for (const BusKey& k : bus_keys()) {
        const Json* inner = js::member(msg, k.key);
        if (!inner || inner->is_null())
            continue;
        notify_listeners(k, When::BeforeReceiver, *inner);
        try {
            const auto r = receivers_.find(k.bus);
            if (r != receivers_.end() && r->second)
                r->second(*inner);
        } catch (const std::exception& ex) {
            // A message that does not fit is dropped without a word to the user; the next one is handled
            // normally.
            qCWarning(lcPush, "%s: message dropped: %s", k.key, ex.what());
        } catch (...) {
            qCWarning(lcPush, "%s: message dropped: unknown exception", k.key);
        }
        notify_listeners(k, When::AfterReceiver, *inner);
        return k.bus;
    }
    return Bus::None;
}
