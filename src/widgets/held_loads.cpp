#include "widgets/held_loads.h"

#include "link/http_req.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

namespace {
HeldLoads* g_holding = nullptr;
// Where the next held load goes in (see HoldAt); none: at the end.
std::optional<std::size_t> g_insert_at;
} // namespace

HeldLoads::HeldLoads() {
    Q_ASSERT(!g_holding);
    g_holding = this;
}

HeldLoads::~HeldLoads() {
    if (g_holding == this)
        g_holding = nullptr;
}

void HeldLoads::load_or_hold(QObject* page, std::function<void()> load) {
    if (!g_holding) {
        load();
        return;
    }
    auto& held = g_holding->held_;
    if (!g_insert_at) {
        held.emplace_back(page, std::move(load));
        return;
    }
    const std::size_t at = std::min(*g_insert_at, held.size());
    held.emplace(held.begin() + static_cast<std::ptrdiff_t>(at), page, std::move(load));
    g_insert_at = at + 1;
}

std::size_t HeldLoads::held_count() {
    return g_holding ? g_holding->held_.size() : 0;
}

HeldLoads::HoldAt::HoldAt(std::size_t at) {
    g_insert_at = at;
}

HeldLoads::HoldAt::~HoldAt() {
    g_insert_at.reset();
}

void HeldLoads::run_after_first_paint(QWidget* window) {
    setParent(window);
    window->installEventFilter(this);
    QTimer::singleShot(kLatestMs, this, &HeldLoads::run);
}

bool HeldLoads::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Once the event loop is back: the paint reaches the screen first.
        QTimer::singleShot(0, this, &HeldLoads::run);
    }
    return QObject::eventFilter(watched, event);
}

void HeldLoads::run() {
    if (done_)
        return;
    if (before_run_)
        std::exchange(before_run_, {})();
    done_ = true;
    if (g_holding == this)
        g_holding = nullptr;
    {
        svc::QuietUndelivered quiet;
        for (auto& [page, load] : held_) {
            if (page)
                load();
        }
    }
    held_.clear();
    Q_EMIT loaded();
}
