// Push flood: how many log messages per second the panel takes through its real path (worker thread,
// queued signal, routing, account-bus handler, the pages' log lists with clean-up on), beside what a bare
// WebSocket client only receives from the same stand-in; and the GUI event loop's latency while a
// 2,000 messages-per-second flood runs.

#include "account/w_td_login.h"
#include "common/standin_fixture.h"
#include "link/http_req.h"
#include "link/ws_wrapper.h"
#include "shell/main_window.h"
#include "shell/status_texts.h"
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
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs the event loop until `done` holds or the time is up; false on time-out.
bool spin_until(const std::function<bool()>& done, int timeout_ms) {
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

void flood(const Standin& s, int per_second, int batch, int total) {
    const QByteArray body = QStringLiteral(R"({"per_second": %1, "batch": %2, "total": %3})")
                                .arg(per_second)
                                .arg(batch)
                                .arg(total)
                                .toUtf8();
    s.control(QStringLiteral("POST"), QStringLiteral("/_test/flood"), body);
}

// Messages per second a bare client receives: frames only counted, nothing parsed.
double bare_rate(const Standin& s, int total, int batch) {
    QWebSocket ws;
    bool open = false;
    QObject::connect(&ws, &QWebSocket::connected, [&open] { open = true; });
    ws.open(s.ws_url());
    if (!spin_until([&] { return open; }, 10000))
        return 0;
    spin_until([&] { return s.clients() == 1; }, 5000);
    const int frames_expected = (total + batch - 1) / batch;
    int frames = 0;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&frames](const QString&) { ++frames; });
    QElapsedTimer t;
    t.start();
    flood(s, 1000000, batch, total);
    if (!spin_until([&] { return frames >= frames_expected; }, 120000))
        return 0;
    const double secs = t.nsecsElapsed() / 1e9;
    ws.close();
    spin_until([&] { return s.clients() == 0; }, 5000);
    return total / secs;
}

QString top_line(const QListWidget* l) {
    return l->count() ? l->item(0)->text() : QString();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::min<double>(v.size() - 1, p / 100.0 * v.size()));
    return v[i];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    svc::http_global_init();
    auto* worker = new WSWrapper();
    QApplication app(argc, argv);
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    if (!s.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    s.point_panel_here();

    constexpr int kTotal = 100000;
    constexpr int kBatch = 100;
    const double bare = bare_rate(s, kTotal, kBatch);

    worker->set_url(s.ws_url());
    // Counted on the GUI thread after the window's own slot has taken the same message.
    long long handled = 0;
    QObject::connect(
        worker, &WSWrapper::out_app_msg, &app, [&handled] { ++handled; }, Qt::QueuedConnection);
    MainWindow w(worker);
    // Every log list cleans up its unimportant lines, as the pages start.
    const auto boxes = w.findChildren<QCheckBox*>();
    int clean_boxes = 0;
    for (QCheckBox* b : boxes) {
        if (b->text() == QStringLiteral("自动清除不重要日志")) {
            b->setChecked(true);
            ++clean_boxes;
        }
    }
    w.start_push_thread();
    if (!spin_until([&] { return w.lbl_conn_to_service->text() == HAS_CONNECT && s.clients() == 1; }, 10000)) {
        std::fprintf(stderr, "the panel did not connect\n");
        return 1;
    }
    const QListWidget* account_log = w.wTdLogin->findChild<WLogList*>();
    if (!account_log) {
        std::fprintf(stderr, "no log list on the account page\n");
        return 1;
    }

    // ---- throughput ----
    const QString last = QStringLiteral("flood %1").arg(kTotal - 1);
    QElapsedTimer t;
    t.start();
    long long target = handled + kTotal;
    flood(s, 1000000, kBatch, kTotal);
    if (!spin_until([&] { return handled >= target; }, 300000) || top_line(account_log) != last) {
        std::fprintf(stderr, "the flood did not arrive\n");
        return 1;
    }
    const double panel = kTotal / (t.nsecsElapsed() / 1e9);

    // ---- latency under a 2,000 msg/s flood ----
    constexpr int kRate = 2000;
    constexpr int kSeconds = 10;
    constexpr int kTickMs = 10;
    std::vector<double> lateness;
    QElapsedTimer since;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(kTickMs);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        lateness.push_back(std::max(0.0, since.nsecsElapsed() / 1e6 - kTickMs));
        since.restart();
    });
    target = handled + kRate * kSeconds;
    flood(s, kRate, 20, kRate * kSeconds);
    since.start();
    probe.start();
    const bool arrived = spin_until([&] { return handled >= target; }, (kSeconds + 30) * 1000);
    probe.stop();

    std::printf("push flood, %d messages of %d per frame, LogX on the account bus\n", kTotal, kBatch);
    std::printf("  log lists with clean-up on:      %d\n", clean_boxes);
    std::printf("  bare QWebSocket client receives: %10.0f msg/s\n", bare);
    std::printf("  panel, real path:                %10.0f msg/s   (need >= 10000)\n", panel);
    std::printf("  panel / bare:                    %10.2f\n", bare > 0 ? panel / bare : 0.0);
    std::printf("GUI event-loop latency during a %d msg/s flood for %d s (%zu samples, %d ms timer)%s\n", kRate,
                kSeconds, lateness.size(), kTickMs, arrived ? "" : "  [flood did not finish]");
    std::printf("  p50 %.1f ms   p99 %.1f ms   max %.1f ms   (need p99 < 100)\n", percentile(lateness, 50),
                percentile(lateness, 99), percentile(lateness, 100));
    w.stop_worker();
    return 0;
}
