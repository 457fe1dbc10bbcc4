#pragma once
// What the push benchmarks share: the stand-in with spontaneous pushes off in a temporary working folder,
// the panel's main window (shown) on its push channel with every log list cleaning up, and floods of log lines
// on the account bus counted as the GUI thread takes them.

#include "account/w_td_login.h"
#include "common/standin_fixture.h"
#include "common/status_literals.h"
#include "link/http_req.h"
#include "link/json_util.h"
#include "link/ws_wrapper.h"
#include "shell/main_window.h"
#include "widgets/log_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <cstdio>
#include <functional>
#include <memory>

namespace bench {

// Runs the event loop until `done` holds or the time is up; false on time-out.
inline bool spin_until(const std::function<bool()>& done, int timeout_ms) {
    // A real event loop, as the program runs it; the condition is looked at every millisecond.
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeout_ms, &loop, [&loop] { loop.exit(1); });
    check.start();
    return loop.exec() == 0;
}

// Asks the stand-in for `total` LogX lines "flood 0", "flood 1", ... on the account bus; with `stats_bus`,
// every frame also starts with a `Stats` object on that bus.
inline void flood(const Standin& s, int per_second, int batch, int total, const QString& stats_bus = {}) {
    const QByteArray body = QStringLiteral(R"({"per_second": %1, "batch": %2, "total": %3, "stats_bus": "%4"})")
                                .arg(per_second)
                                .arg(batch)
                                .arg(total)
                                .arg(stats_bus)
                                .toUtf8();
    s.control(QStringLiteral("POST"), QStringLiteral("/_test/flood"), body);
}

// Messages per second a bare client receives: frames counted, and with `parse` each frame split and each
// message in it parsed as JSON too (what any client must do at least).
inline double bare_rate(const Standin& s, int total, int batch, const QString& stats_bus = {}, bool parse = false) {
    QWebSocket ws;
    bool open = false;
    QObject::connect(&ws, &QWebSocket::connected, [&open] { open = true; });
    ws.open(s.ws_url());
    if (!spin_until([&] { return open; }, 10000))
        return 0;
    spin_until([&] { return s.clients() == 1; }, 5000);
    const int frames_expected = (total + batch - 1) / batch;
    int frames = 0;
    long long parsed = 0;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString& frame) {
        ++frames;
        if (!parse)
            return;
        const auto outer = js::parse(frame.toStdString());
        if (!outer || !outer->is_array())
            return;
        for (const Json& m : *outer) {
            if (m.is_string() && js::parse(m.get_ref<const std::string&>()))
                ++parsed;
        }
    });
    QElapsedTimer t;
    t.start();
    flood(s, 1000000, batch, total, stats_bus);
    if (!spin_until([&] { return frames >= frames_expected; }, 120000))
        return 0;
    const double secs = t.nsecsElapsed() / 1e9;
    ws.close();
    spin_until([&] { return s.clients() == 0; }, 5000);
    // A `Stats` object leads every frame when a statistics bus is given.
    const long long messages = total + (stats_bus.isEmpty() ? 0 : frames_expected);
    if (parse && parsed != messages)
        return 0;
    return total / secs;
}

inline QString top_line(const QListWidget* l) {
    return l->count() ? l->item(0)->text() : QString();
}

// Before the QApplication: the platform (offscreen without a display), libcurl, and the push worker,
// which the program also makes before its application.
inline WSWrapper* prepare_process() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    svc::http_global_init();
    return new WSWrapper();
}

class PushRun final {
public:
    // After the QApplication; works in a temporary folder.
    explicit PushRun(WSWrapper* worker) : worker_(worker) { QDir::setCurrent(work_.path()); }
    Q_DISABLE_COPY_MOVE(PushRun)

    // Starts the stand-in and points the panel's requests at it; false (said on stderr) when it did not start.
    bool start_standin() {
        if (!standin_.start()) {
            std::fprintf(stderr, "the stand-in did not start\n");
            return false;
        }
        standin_.point_panel_here();
        return true;
    }

    // The main window on the stand-in's pushes, every log list cleaning up its unimportant lines as the
    // pages start; false (said on stderr) when the panel does not connect.
    bool start_panel() {
        worker_->set_url(standin_.ws_url());
        window_ = std::make_unique<MainWindow>(worker_);
        // Counted on the GUI thread right after the account bus's own handler has taken the message.
        window_->add_push_listener(PushRouter::Bus::Login, [this](PushRouter::Bus, const Json&) { ++handled_; });
        for (QCheckBox* b : window_->findChildren<QCheckBox*>()) {
            if (b->text() == QStringLiteral("自动清除不重要日志")) {
                b->setChecked(true);
                ++clean_boxes_;
            }
        }
        // Shown, on its start page, as a user has it: the account page's list lays out and paints.
        window_->resize(1200, 800);
        window_->show();
        window_->start_push_thread();
        if (!spin_until(
                [&] {
                    return window_->findChild<QLabel*>(QStringLiteral("lbl_conn_to_service"))->text() ==
                               lit::HAS_CONNECT &&
                           standin_.clients() == 1;
                },
                10000)) {
            std::fprintf(stderr, "the panel did not connect\n");
            return false;
        }
        account_log_ = window_->page<WTdLogin>()->findChild<WLogList*>();
        if (!account_log_) {
            std::fprintf(stderr, "no log list on the account page\n");
            return false;
        }
        return true;
    }

    // Floods `total` lines (and a `Stats` object per frame on `stats_bus`, when given) and waits until the
    // GUI thread has taken them all and the last line tops the account page's log.
    bool deliver(int per_second, int batch, int total, const QString& stats_bus = {}) {
        const long long frames = stats_bus.isEmpty() ? 0 : (total + batch - 1) / batch;
        const long long target = handled_ + total + frames;
        flood(standin_, per_second, batch, total, stats_bus);
        // The stand-in numbers each flood from 0.
        const QString last = QStringLiteral("flood %1").arg(total - 1);
        return spin_until([&] { return handled_ >= target; }, 300000) && top_line(account_log_) == last;
    }

    void stop() { window_->stop_worker(); }

    const Standin& standin() const { return standin_; }
    MainWindow& window() const { return *window_; }
    long long handled() const { return handled_; }
    int clean_boxes() const { return clean_boxes_; }

private:
    WSWrapper* worker_;
    QTemporaryDir work_;
    Standin standin_{QStringList{QStringLiteral("--rate"), QStringLiteral("0")}};
    std::unique_ptr<MainWindow> window_;
    long long handled_ = 0;
    int clean_boxes_ = 0;
    const QListWidget* account_log_ = nullptr;
};

} // namespace bench
