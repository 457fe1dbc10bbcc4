// Recording under a push flood: the push benchmark's throughput (panel / bare client) with a `Stats` object
// on the crawler bus ahead of every frame, first with the pages alone, then with the statistics history
// recording every one of those objects. The history must not lower the ratio.

#include "push_run.h"
#include "stats/stats_history.h"
#include "stats/stats_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    WSWrapper* worker = bench::prepare_process();
    QApplication app(argc, argv);
    bench::PushRun run(worker);
    if (!run.start_standin())
        return 1;
    const QString bus = QStringLiteral("cr_td_ws_bus");
    constexpr int kTotal = 100000;
    constexpr int kBatch = 100;
    constexpr int kFrames = kTotal / kBatch;
    const double bare_plain = bench::bare_rate(run.standin(), kTotal, kBatch);
    const double bare_stats = bench::bare_rate(run.standin(), kTotal, kBatch, bus);
    if (!run.start_panel())
        return 1;

    auto measure = [&](const QString& stats_bus) {
        QElapsedTimer t;
        t.start();
        if (!run.deliver(1000000, kBatch, kTotal, stats_bus)) {
            std::fprintf(stderr, "the flood did not arrive\n");
            return 0.0;
        }
        return kTotal / (t.nsecsElapsed() / 1e9);
    };
    const double plain = measure({});
    const double pages_only = measure(bus);

    stats::StatsStore store(stats::StatsStore::default_path());
    stats::attach_stats_history(run.window(), store);
    const double recording = measure(bus);
    QElapsedTimer drain;
    drain.start();
    store.flush();
    const double drain_ms = drain.nsecsElapsed() / 1e6;
    const auto rows = store.samples(stats::Source::Crawler, 0, store.now() + 1).size();

    auto ratio = [](double panel, double bare) { return bare > 0 ? panel / bare : 0.0; };
    std::printf("push flood, %d LogX lines of %d per frame on the account bus\n", kTotal, kBatch);
    std::printf("  push benchmark as it is:        panel %9.0f msg/s  bare %9.0f msg/s  ratio %.2f\n", plain,
                bare_plain, ratio(plain, bare_plain));
    std::printf("  + Stats every frame, no history: panel %9.0f msg/s  bare %9.0f msg/s  ratio %.2f\n", pages_only,
                bare_stats, ratio(pages_only, bare_stats));
    std::printf("  + Stats every frame, recorded:   panel %9.0f msg/s  bare %9.0f msg/s  ratio %.2f\n", recording,
                bare_stats, ratio(recording, bare_stats));
    std::printf("  Stats objects recorded: %zu of %d; writer drained the rest in %.1f ms after the flood\n", rows,
                kFrames, drain_ms);
    run.stop();
    return rows == static_cast<std::size_t>(kFrames) ? 0 : 1;
}
