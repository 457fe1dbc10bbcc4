// Drawing a week: a crawler history of seven days at one `Stats` object per second (604,800 rows), then
// the time from choosing "7天" to a drawn chart, beside the time to read those rows from the database alone.
// Also the time to write the week and the size of the file.

#include "bench_util.h"
#include "stats/stats_store.h"
#include "stats/w_stats_trend.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineSeries>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using bench::median;

using namespace stats;

namespace {

double ms_since(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/stats.sqlite3"));
    StatsStore store(path);

    // ---- a week at one object per second ----
    constexpr Millis kWeekS = 7 * 24 * 3600;
    const Millis now = store.now();
    const Millis start = now - kWeekS * 1000;
    QElapsedTimer t;
    t.start();
    std::uint32_t noise = 12345;
    for (Millis s = 0; s < kWeekS; ++s) {
        noise = noise * 1664525u + 1013904223u;
        const double wave = 500 + 400 * std::sin(static_cast<double>(s) / 7200.0);
        const double jitter = static_cast<double>(noise >> 24);
        std::vector<double> v{wave * 24 + jitter,
                              wave * 12,
                              wave + jitter,
                              wave / 2,
                              std::fmod(s, 300.0) + jitter,
                              (s % 86400 == 5000) ? 9000.0 : jitter / 4,
                              static_cast<double>(s / 3600)};
        store.record_at(Source::Crawler, start + s * 1000, std::move(v));
        if (s % 50000 == 0)
            store.flush();
    }
    store.flush();
    const double write_ms = ms_since(t);

    // ---- reading alone ----
    t.restart();
    const auto rows = store.samples(Source::Crawler, start, now + 1);
    const double read_rows_ms = ms_since(t);
    t.restart();
    const auto buckets = store.buckets(Source::Crawler, ranges()[2].bucket_ms, start, now + 1);
    const double read_buckets_ms = ms_since(t);

    // ---- choosing "7天" to a drawn chart ----
    WStatsTrend trend(&store, Source::Crawler);
    trend.resize(1400, 270);
    trend.show();
    QApplication::processEvents();
    std::vector<double> week, day;
    for (int rep = 0; rep < 7; ++rep) {
        for (int range : {2, 1}) {
            QElapsedTimer draw;
            draw.start();
            trend.range_box()->setCurrentIndex(range);
            QApplication::processEvents();
            const QPixmap drawn = trend.view()->grab();
            (range == 2 ? week : day).push_back(ms_since(draw));
            if (drawn.isNull())
                return 1;
        }
    }
    trend.range_box()->setCurrentIndex(2);
    std::size_t points = 0;
    for (std::size_t i = 0; i < trend.lines().size(); ++i)
        for (const QLineSeries* l : trend.parts(i))
            points += static_cast<std::size_t>(l->count());

    std::printf("statistics history, crawler, one Stats object per second for 7 days\n");
    std::printf("  rows written:                    %zu in %.0f ms (%.0f rows/s, batched by the writer)\n", rows.size(),
                write_ms, rows.size() / (write_ms / 1000));
    std::printf("  database file:                   %.1f MB\n",
                (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size()) / 1e6);
    std::printf("  read the %zu rows alone:     %8.1f ms\n", rows.size(), read_rows_ms);
    std::printf("  read the week's buckets alone:   %8.1f ms (%zu buckets of %lld s)\n", read_buckets_ms,
                buckets.size(), static_cast<long long>(ranges()[2].bucket_ms / 1000));
    std::printf("  \"7天\" chosen to a drawn chart:  %8.1f ms median, %.1f ms max of %zu (need < 100)\n", median(week),
                *std::max_element(week.begin(), week.end()), week.size());
    std::printf("  \"24小时\" chosen to a drawn chart:%8.1f ms median\n", median(day));
    std::printf("  points drawn for the week:       %zu over %zu lines\n", points, trend.lines().size());
    return 0;
}
