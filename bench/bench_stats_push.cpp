// Recording under a push flood: the push benchmark's throughput (panel / bare client) with a `Stats` object
// on the crawler bus ahead of every frame, first with the pages alone, then with the statistics history
// recording those objects (one sample per 10 s kept, the extremes of all). The history must not lower the
// ratio. The rounds without the history are run twice, so that the drift of a long run shows beside the
// history's cost.

#include "bench_util.h"
#include "push_run.h"
#include "stats/stats_history.h"
#include "stats/stats_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using bench::median;

int main(int argc, char** argv) {
    WSWrapper* worker = bench::prepare_process();
    QApplication app(argc, argv);
    bench::PushRun run(worker);
    if (!run.start_standin())
        return 1;
    const QString bus = QStringLiteral("cr_td_ws_bus");
    constexpr int kTotal = 50000;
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
    // Rounds alternate, so that a drift of the machine's load hits every case alike; medians are shown.
    constexpr int kRounds = 3;
    std::vector<double> plain, pages_only, plain_later, pages_later, plain_after, recording;
    for (int i = 0; i < kRounds; ++i) {
        plain.push_back(measure({}));
        pages_only.push_back(measure(bus));
    }
    // The same again before the history is attached: what the process's own drift from round to round
    // is, so that a change after attaching is not taken for the history's cost.
    for (int i = 0; i < kRounds; ++i) {
        plain_later.push_back(measure({}));
        pages_later.push_back(measure(bus));
    }
    stats::StatsStore store(stats::StatsStore::default_path());
    stats::attach_stats_history(run.window(), store);
    for (int i = 0; i < kRounds; ++i) {
        plain_after.push_back(measure({}));
        recording.push_back(measure(bus));
    }
    QElapsedTimer drain;
    drain.start();
    store.flush();
    const double drain_ms = drain.nsecsElapsed() / 1e6;
    const auto rows = store.samples(stats::Source::Crawler, 0, store.now() + 1).size();

    auto line = [&](const char* what, const std::vector<double>& panel, double bare) {
        const double m = median(panel);
        std::printf("  %-34s panel %8.0f msg/s  bare %8.0f msg/s  ratio %.3f\n", what, m, bare,
                    bare > 0 ? m / bare : 0.0);
    };
    std::printf("push flood, %d LogX lines of %d per frame on the account bus, median of %d rounds\n", kTotal, kBatch,
                kRounds);
    line("push benchmark as it is:", plain, bare_plain);
    line("+ Stats every frame, no history:", pages_only, bare_stats);
    line("the same later, no Stats:", plain_later, bare_plain);
    line("the same later, + Stats:", pages_later, bare_stats);
    line("history attached, no Stats:", plain_after, bare_plain);
    line("+ Stats every frame, recorded:", recording, bare_stats);
    std::printf("  Stats objects recorded: %d, kept as %zu samples (one per 10 s); the writer drained the rest in "
                "%.1f ms after the floods\n",
                kRounds * kFrames, rows, drain_ms);
    run.stop();
    return rows > 0 && store.last_figures(stats::Source::Crawler) ? 0 : 1;
}
