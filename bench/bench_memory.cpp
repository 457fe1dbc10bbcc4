// Memory: the panel's resident memory after 1,000,000 pushed log lines against what it was after the
// first 10,000. Lines travel the real path (stand-in, worker thread, routing, account bus, log lists).

#include "bench_util.h"
#include "push_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Peak resident memory so far (VmHWM), in MB.
double peak_mb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    WSWrapper* worker = bench::prepare_process();
    QApplication app(argc, argv);
    bench::PushRun run(worker);
    if (!run.start_standin() || !run.start_panel())
        return 1;

    // Sent in rounds of 5,000, each drained before the next, so that what is measured is what the panel
    // keeps, not a backlog of messages still queued for the GUI thread (a flood faster than the GUI thread
    // queues every pending message, and the allocator keeps that memory afterwards).
    constexpr int kFirst = 10000;
    constexpr int kTotal = 1000000;
    constexpr int kRound = 5000;
    auto send_round = [&run](int count) { return run.deliver(200000, 100, count); };

    if (!send_round(kFirst))
        return 1;
    const double after_first = bench::rss_mb();
    QElapsedTimer t;
    t.start();
    int sent = kFirst;
    while (sent < kTotal) {
        const int n = std::min(kRound, kTotal - sent);
        if (!send_round(n)) {
            std::fprintf(stderr, "round lost after %d lines\n", sent);
            return 1;
        }
        sent += n;
    }
    const double after_all = bench::rss_mb();
    std::printf("memory, %d log lines pushed (LogX on the account bus, every log list cleaning up)\n", sent);
    std::printf("  RSS after the first %d: %8.1f MB\n", kFirst, after_first);
    std::printf("  RSS after all %d:    %8.1f MB\n", sent, after_all);
    std::printf("  growth:                     %8.1f MB   (need <= 20)\n", after_all - after_first);
    std::printf("  peak RSS:                   %8.1f MB   [%.0f lines/s]\n", peak_mb(),
                (sent - kFirst) / (t.nsecsElapsed() / 1e9));
    run.stop();
    return 0;
}
