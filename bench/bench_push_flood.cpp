// Push flood: how many log messages per second the panel takes through its real path (worker thread,
// hand-over to the GUI thread, routing, account-bus handler, the pages' log lists with clean-up on),
// beside what a bare WebSocket client only receives from the same stand-in, for 100 messages a frame and
// for 1 message a frame; and the GUI event loop's latency while a 2,000 messages-per-second flood runs.

#include "bench_util.h"
#include "link/json_util.h"
#include "link/ws_wrapper.h"
#include "push_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using bench::percentile;

namespace {

using bench::bare_rate;
using bench::flood;
using bench::spin_until;

struct Throughput {
    int batch = 0;
    int total = 0;
    double bare = 0;
    double bare_parse = 0;
    double panel = 0;
};

} // namespace

int main(int argc, char** argv) {
    WSWrapper* worker = bench::prepare_process();
    QApplication app(argc, argv);
    bench::PushRun run(worker);
    if (!run.start_standin())
        return 1;
    const Standin& s = run.standin();

    std::vector<Throughput> cases{{100, 100000}, {1, 20000}};
    for (Throughput& c : cases) {
        c.bare = bare_rate(s, c.total, c.batch);
        c.bare_parse = bare_rate(s, c.total, c.batch, {}, true);
    }

    if (!run.start_panel())
        return 1;

    // ---- throughput ----
    for (Throughput& c : cases) {
        QElapsedTimer t;
        t.start();
        if (!run.deliver(1000000, c.batch, c.total)) {
            std::fprintf(stderr, "the flood did not arrive\n");
            return 1;
        }
        c.panel = c.total / (t.nsecsElapsed() / 1e9);
    }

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
    const long long target = run.handled() + kRate * kSeconds;
    flood(s, kRate, 20, kRate * kSeconds);
    since.start();
    probe.start();
    const bool arrived = spin_until([&] { return run.handled() >= target; }, (kSeconds + 30) * 1000);
    probe.stop();

    std::printf("push flood, LogX on the account bus, log lists with clean-up on: %d\n", run.clean_boxes());
    for (const Throughput& c : cases) {
        std::printf("%d messages of %d per frame\n", c.total, c.batch);
        std::printf("  bare QWebSocket client receives:          %10.0f msg/s   (the limit)\n", c.bare);
        std::printf("  bare client receives and parses:          %10.0f msg/s\n", c.bare_parse);
        std::printf("  panel, real path:                         %10.0f msg/s\n", c.panel);
        std::printf("  panel / bare:                             %10.2f   (goal >= 0.30 at 100 a frame)\n",
                    c.bare > 0 ? c.panel / c.bare : 0.0);
    }
    std::printf("GUI event-loop latency during a %d msg/s flood for %d s (%zu samples, %d ms timer)%s\n", kRate,
                kSeconds, lateness.size(), kTickMs, arrived ? "" : "  [flood did not finish]");
    std::printf("  p50 %.1f ms   p99 %.1f ms   max %.1f ms   (goal p99 < 16)\n", percentile(lateness, 50),
                percentile(lateness, 99), percentile(lateness, 100));
    run.stop();
    return 0;
}
