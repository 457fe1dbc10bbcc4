#include "widgets/held_loads.h"

#include "link/http_req.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
HeldLoads* g_holding = nullptr;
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
    if (g_holding)
        g_holding->held_.emplace_back(page, std::move(load));
    else
        load();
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
