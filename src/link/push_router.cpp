#include "link/push_router.h"

void PushRouter::set_receiver(Bus bus, Receiver r) {
    switch (bus) {
    case Bus::ButtonBot:
        bb_ = std::move(r);
        break;
    case Bus::Replace:
        rt_ = std::move(r);
        break;
    case Bus::Clone:
        cc_ = std::move(r);
        break;
    case Bus::Crawler:
        cr_ = std::move(r);
        break;
    case Bus::Login:
        login_ = std::move(r);
        break;
    case Bus::None:
        break;
    }
}

void PushRouter::add_listener(Bus bus, Listener l) {
    if (bus != Bus::None && l)
        listeners_.emplace_back(bus, std::move(l));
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
    struct Entry {
        const char* key;
        Bus bus;
        const Receiver* receiver;
    };
    const Entry order[] = {{"button_bot_ws_bus", Bus::ButtonBot, &bb_},
                           {"replace_td_ws_bus", Bus::Replace, &rt_},
                           {"cc_td_ws_bus", Bus::Clone, &cc_},
                           {"cr_td_ws_bus", Bus::Crawler, &cr_},
                           {"td_login_ws_bus", Bus::Login, &login_}};
    for (const Entry& e : order) {
        const Json* inner = js::member(msg, e.key);
        if (!inner || inner->is_null())
            continue;
        try {
            if (*e.receiver)
                (*e.receiver)(*inner);
        } catch (...) {
            // A message that does not fit is dropped without a word; the next one is handled normally.
        }
        for (const auto& [bus, listener] : listeners_) {
            if (bus != e.bus)
                continue;
            try {
                listener(e.bus, *inner);
            } catch (...) {
                // A listener's failure stays with that listener.
            }
        }
        return e.bus;
    }
    return Bus::None;
}
