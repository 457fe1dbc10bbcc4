#include "notify/notifier.h"

#include "notify/desktop_notices.h"

#include <algorithm>

namespace {
// While a drop is pending the rules are asked at least this often, so that the grace is measured on the
// notifier's clock rather than by the timer alone.
constexpr std::int64_t MAX_TICK_MS = 1000;
} // namespace

Notifier::Notifier(DesktopNotices* desktop, QObject* parent) : QObject(parent), desktop_(desktop) {
    desktop_->setParent(this);
    since_start_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Notifier::on_timer);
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
    for (const notify::Notice& n : rules_.on_push(bus, inner, now()))
        deliver(n);
}

void Notifier::on_link(bool up) {
    if (auto n = rules_.on_link(up, now()))
        deliver(*n);
    arm_timer();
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
    if (auto n = rules_.on_tick(now()))
        deliver(*n);
    arm_timer();
}

void Notifier::deliver(const notify::Notice& n) {
    if (!enabled(settings_, n.kind))
        return;
    const QString summary = n.summary;
    const QString body = n.body;
    desktop_->send(
        summary, body, [this, summary, body] { Q_EMIT delivered(summary, body, Route::Desktop); },
        [this, n] {
            const bool shown = fallback_ && fallback_(n);
            Q_EMIT delivered(n.summary, n.body, shown ? Route::Fallback : Route::Nowhere);
        });
}
