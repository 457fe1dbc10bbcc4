#include "notify/notifier.h"

#include "notify/desktop_notices.h"

#include <algorithm>
#include <utility>

namespace {
// While something is pending the rules are asked at least this often, so that waits are measured on the
// notifier's clock rather than by the timer alone.
constexpr std::int64_t MAX_TICK_MS = 1000;
} // namespace

Notifier::Notifier(DesktopNotices* desktop, QObject* parent) : QObject(parent), desktop_(desktop) {
    desktop_->setParent(this);
    since_start_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Notifier::on_timer);
    connect(desktop_, &DesktopNotices::closed, this, &Notifier::on_closed);
    connect(desktop_, &DesktopNotices::clicked, this, &Notifier::on_clicked);
}

void Notifier::set_clock(Clock c) {
    clock_ = std::move(c);
    arm_timer();
}

std::int64_t Notifier::now() const {
    return clock_ ? clock_() : since_start_.elapsed();
}

bool Notifier::enabled(const NotifySettings& s, notify::Kind kind) {
    switch (kind) {
    case notify::Kind::Link:
        return s.link;
    case notify::Kind::Login:
        return s.login;
    case notify::Kind::Stopped:
        return s.stopped;
    case notify::Kind::Error:
        return s.errors;
    }
    return false;
}

void Notifier::on_push(PushRouter::Bus bus, const Json& inner) {
    deliver_all(rules_.on_push(bus, inner, now()));
    arm_timer();
}

void Notifier::on_link(bool up) {
    deliver_all(rules_.on_link(up, now()));
    arm_timer();
}

void Notifier::on_user_stops(PushRouter::Bus bus) {
    rules_.user_stops(bus, now());
}

void Notifier::on_user_stops_service() {
    rules_.user_stops_service(now());
}

void Notifier::arm_timer() {
    const auto due = rules_.next_due();
    if (!due) {
        timer_.stop();
        return;
    }
    const std::int64_t wait = std::clamp<std::int64_t>(*due - now(), 0, MAX_TICK_MS);
    timer_.start(static_cast<int>(wait));
}

void Notifier::on_timer() {
    deliver_all(rules_.on_tick(now()));
    arm_timer();
}

void Notifier::deliver_all(const std::vector<notify::Notice>& notices) {
    for (const notify::Notice& n : notices)
        deliver(n);
}

void Notifier::deliver(const notify::Notice& n) {
    // A withdrawal goes through whatever the settings say now: its notice may date from before.
    if (!n.withdraw && !enabled(settings_, n.kind))
        return;
    const int slot = notify::slot_of(n);
    Slot& s = slots_[slot];
    if (s.sending) {
        // Replacing or closing needs the id the server has not given yet; only the latest word counts.
        s.next = n;
        return;
    }
    if (n.withdraw) {
        if (s.id != 0)
            desktop_->close(s.id);
        forget(slot);
        return;
    }
    send(slot, n);
}

void Notifier::send(int slot, const notify::Notice& n) {
    Slot& s = slots_[slot];
    s.sending = true;
    desktop_->send(
        n.summary, n.body, s.id,
        [this, slot, n](uint id) {
            Slot& sent = slots_[slot];
            sent.id = id;
            sent.about = n.about;
            Q_EMIT delivered(n.summary, n.body, Route::Desktop);
            after_send(slot);
        },
        [this, slot, n] {
            forget(slot);
            const bool shown = fallback_ && fallback_(n);
            Q_EMIT delivered(n.summary, n.body, shown ? Route::Fallback : Route::Nowhere);
            after_send(slot);
        });
}

void Notifier::after_send(int slot) {
    Slot& s = slots_[slot];
    s.sending = false;
    if (auto next = std::exchange(s.next, std::nullopt))
        deliver(*next);
}

void Notifier::forget(int slot) {
    Slot& s = slots_[slot];
    s.id = 0;
    s.about = PushRouter::Bus::None;
}

void Notifier::on_closed(uint id) {
    for (auto& [slot, s] : slots_) {
        if (s.id == id && !s.sending)
            forget(slot);
    }
}

void Notifier::on_clicked(uint id) {
    for (const auto& [slot, s] : slots_) {
        if (s.id == id) {
            Q_EMIT clicked(s.about);
            return;
        }
    }
}
