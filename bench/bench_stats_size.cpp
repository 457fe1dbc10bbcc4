// The size of the statistics history on the disk. A day at a realistic rate: one `Stats` object a second
// from each of the four services and one request rate a second for the account, with counters that move
// as a busy service's do; the file (database and log) after the day, beside what one row per object took
// before (about 2.2 MB an hour). Then a flood: a service looping on its `Stats` as fast as the writer takes
// them, first within two minutes of wall time, then with figures all different in every 10 s bucket for
// seven days, far beyond the limit: the largest the file ever was, beside the limit (64 MB).

#include "stats/stats_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace stats;

namespace {

constexpr Millis kStart = 1797557405000; // a day's start on the test clock

double file_mb(const QString& path) {
    return (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size()) / (1024.0 * 1024.0);
}

// Counters as a busy service pushes them: day and hour counts growing by a few a second and reset at
// midnight and on the hour, queue lengths wandering, an error now and then.
class Service {
public:
    Service(Source source, unsigned seed) : source_(source), rnd_(seed), figures_(series_of(source).size()) {}
    std::vector<double> next(Millis t_ms) {
        const auto& series = series_of(source_);
        const bool new_hour = t_ms % kHourMs < 1000;
        const bool new_day = t_ms % (24 * kHourMs) < 1000;
        for (std::size_t i = 0; i < series.size(); ++i) {
            double& v = figures_[i];
            const std::string_view key = series[i].key;
            if (series[i].kind == Kind::Rate) {
                if ((key.substr(0, 4) == "day_" && new_day) || (key.substr(0, 5) == "hour" && new_hour))
                    v = 0;
                v += static_cast<double>(step_(rnd_));
            } else if (series[i].kind == Kind::Buffer) {
                v = std::clamp(v + static_cast<double>(step_(rnd_)) - 1.5, 0.0, 500.0);
            } else if (rare_(rnd_) == 0) {
                v += 1;
            }
        }
        return figures_;
    }
    Source source() const { return source_; }

private:
    Source source_;
    std::mt19937 rnd_;
    std::uniform_int_distribution<int> step_{0, 3};
    std::uniform_int_distribution<int> rare_{0, 599};
    std::vector<double> figures_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    // ---- a day at the realistic rate ----
    QTemporaryDir day_dir;
    const QString day_path = day_dir.filePath(QStringLiteral("stats.sqlite3"));
    double day_mb = 0;
    QElapsedTimer t;
    t.start();
    {
        Millis now = kStart;
        StatsStore store(day_path, [&now] { return now; });
        std::vector<Service> services;
        unsigned seed = 1;
        for (Source s : all_sources())
            services.emplace_back(s, seed++);
        for (Millis s = 0; s < 24 * 3600; ++s) {
            now = kStart + s * 1000;
            for (Service& svc : services)
                store.record_at(svc.source(), now, svc.next(now));
            // The writer commits about once a second; ten seconds at a time changes no row.
            if (s % 10 == 9)
                store.flush();
        }
        store.flush();
        day_mb = file_mb(day_path);
    }
    const double day_s = t.nsecsElapsed() / 1e9;
    std::printf("statistics history on the disk\n");
    std::printf("  a day, 5 sources x 1 object/s (432,000 objects):  %6.2f MB (need < 10; one row per object "
                "took about 53 MB)\n",
                day_mb);
    std::printf("  written in %.1f s on the test clock\n", day_s);

    // ---- a looping service, two minutes of wall time ----
    QTemporaryDir flood_dir;
    const QString flood_path = flood_dir.filePath(QStringLiteral("stats.sqlite3"));
    {
        StatsStore store(flood_path);
        Service svc(Source::Crawler, 99);
        QElapsedTimer wall;
        wall.start();
        long long objects = 0;
        while (wall.elapsed() < 120 * 1000) {
            for (int i = 0; i < 1000; ++i, ++objects)
                store.record_at(Source::Crawler, store.now(), svc.next(store.now()));
            store.flush();
        }
        std::printf("  a flood for 2 minutes of wall time: %lld objects, %.2f MB (one row per object wrote "
                    "973 MB in 2 minutes)\n",
                    objects, file_mb(flood_path));
    }

    // ---- figures all different in every bucket for a week, beyond the limit ----
    QTemporaryDir cap_dir;
    const QString cap_path = cap_dir.filePath(QStringLiteral("stats.sqlite3"));
    {
        Millis now = kStart;
        StoreLimits limits;
        StatsStore store(
            cap_path, [&now] { return now; }, limits);
        std::mt19937_64 rnd(3);
        std::uniform_real_distribution<double> any(0, 1e12);
        double largest = 0;
        const Millis buckets = 7 * 24 * 360;
        t.restart();
        for (Millis b = 0; b < buckets; ++b) {
            now = kStart + b * kSampleMs;
            for (Source s : all_sources()) {
                std::vector<double> v(series_of(s).size());
                for (double& x : v)
                    x = any(rnd);
                store.record_at(s, now, v);
                for (double& x : v)
                    x = any(rnd);
                store.record_at(s, now + kSampleMs / 2, std::move(v));
            }
            if (b % 10 == 9)
                store.flush();
            if (b % 1000 == 999)
                largest = std::max(largest, file_mb(cap_path));
        }
        store.flush();
        largest = std::max(largest, file_mb(cap_path));
        const auto kept = store.samples(Source::Crawler, 0, now + 1);
        std::printf("  a week of figures all different in every bucket: largest file %.2f MB of the %.0f MB limit; "
                    "%.1f days kept (of 7), in %.1f s\n",
                    largest, limits.max_bytes / (1024.0 * 1024.0),
                    kept.empty() ? 0.0 : (now - kept.front().t_ms) / (24.0 * kHourMs), t.nsecsElapsed() / 1e9);
        if (largest > limits.max_bytes / (1024.0 * 1024.0))
            return 1;
    }
    return day_mb < 10 ? 0 : 1;
}
