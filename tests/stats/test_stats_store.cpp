// The history database: recording and reading back (across a restart too), retention, and files that
// cannot be used set aside with a fresh database in their place.

#include "common/full_disk.h"
#include "stats/stats_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <sqlite3.h>
#include <thread>

using namespace stats;

namespace {

constexpr Millis kNow = 1797557405000; // 2026-12-18

Json crawler_stats(int day_craw, int err) {
    Json inner = Json::object();
    inner["Stats"] = {{"day_craw", day_craw}, {"day_send", 3},        {"hour_craw", 2},      {"hour_send", 1},
                      {"his_buffer_len", 40}, {"send_buffer_len", 5}, {"upload_space", 1.5}, {"err_count", err}};
    return inner;
}

// Names in the folder that start with `prefix`.
QStringList entries(const QString& dir, const QString& prefix) {
    return QDir(dir).entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
}

QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs SQL on a connection of the test's own; false on failure.
bool run_sql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The database and its log together.
qint64 file_bytes(const QString& path) {
    return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

// Another program holding the file with an exclusive lock until release() (or the end).
class Holder final {
public:
    explicit Holder(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &db_);
        ok_ = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr,
                           nullptr, nullptr) == SQLITE_OK;
    }
    ~Holder() { release(); }
    Q_DISABLE_COPY_MOVE(Holder)
    bool ok() const { return ok_; }
    void release() {
        if (!db_)
            return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

} // namespace

class TestStatsStore : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath(QStringLiteral("config/stats.sqlite3")); }

private Q_SLOTS:
    void init() { QDir(dir_.filePath(QStringLiteral("config"))).removeRecursively(); }

    void records_and_reads_back_across_a_restart() {
        Millis now = kNow;
        {
            StatsStore store(path(), [&now] { return now; });
            store.flush();
            QVERIFY(store.usable());
            QVERIFY(store.record(Source::Crawler, crawler_stats(100, 0)));
            now += 1500;
            QVERIFY(store.record(Source::Crawler, crawler_stats(130, 2)));
            QVERIFY(!store.record(Source::Crawler, Json{{"LogX", "not statistics"}}));
            QVERIFY(store.record(Source::Account, Json{{"TdlibReqSpeed", 21}}));
            store.flush();
            // Both objects fall into one 10 s bucket: its sample is the last of them.
            const auto rows = store.samples(Source::Crawler, kNow, kNow + 60000);
            QCOMPARE(rows.size(), std::size_t(1));
            QCOMPARE(rows[0].t_ms, kNow + 1500);
            QVERIFY(rows[0].v == (std::vector<double>{130, 3, 2, 1, 40, 5, 2}));
        }
        // A new run on the same file sees the history, and goes on adding to it.
        now += 60000;
        StatsStore again(path(), [&now] { return now; });
        again.flush();
        QVERIFY(again.usable());
        QVERIFY(again.last_figures(Source::Crawler) == std::optional(std::vector<double>{130, 3, 2, 1, 40, 5, 2}));
        QVERIFY(again.last_figures(Source::Account) == std::optional(std::vector<double>{21}));
        QVERIFY(!again.last_figures(Source::Clone).has_value());
        QVERIFY(again.record(Source::Crawler, crawler_stats(90, 2)));
        again.flush();
        const auto rows = again.samples(Source::Crawler, kNow, now + 1);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].v[0], 130.0);
        QCOMPARE(rows[1].v[0], 90.0);
        // The ten-second bucket of the first run holds both its objects' extremes.
        const auto buckets = again.buckets(Source::Crawler, 10000, kNow - 10000, kNow + 10000);
        QCOMPARE(buckets.size(), std::size_t(1));
        QCOMPARE(buckets[0].s[0].lo, 100.0);
        QCOMPARE(buckets[0].s[0].hi, 130.0);
        QCOMPARE(buckets[0].s[0].t_hi, kNow + 1500);
        QCOMPARE(buckets[0].s[6].hi, 2.0);
        QCOMPARE(again.buckets(Source::Crawler, 60000, kNow - 3600000, now + 1).size(), std::size_t(2));
    }

    void buckets_merge_objects_of_many_batches() {
        // Objects of one minute bucket written in several batches, some in the same millisecond: the bucket
        // holds the extremes of all of them, and no object is lost.
        StatsStore store(path(), [] { return kNow; });
        const Millis start = bucket_start(kNow, 60000);
        const unsigned before = store.generation(Source::Replace);
        int n = 0;
        for (int batch = 0; batch < 5; ++batch) {
            for (int i = 0; i < 1000; ++i, ++n) {
                std::vector<double> v(series_of(Source::Replace).size(), 1.0);
                v[0] = (n == 2345) ? 777 : (n == 4321 ? -5 : n % 50);
                store.record_at(Source::Replace, start + (n / 100), std::move(v));
            }
            store.flush();
        }
        QVERIFY(store.generation(Source::Replace) != before);
        // One sample for the bucket: the last object.
        const auto rows = store.samples(Source::Replace, start, start + 60000);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].t_ms, start + 49);
        QCOMPARE(rows[0].v[0], 49.0);
        const auto b = store.buckets(Source::Replace, 60000, start, start + 60000);
        QCOMPARE(b.size(), std::size_t(1));
        QCOMPARE(b[0].s[0].hi, 777.0);
        QCOMPARE(b[0].s[0].t_hi, start + 23);
        QCOMPARE(b[0].s[0].lo, -5.0);
        QCOMPARE(b[0].s[0].t_lo, start + 43);
    }

    void retention_removes_old_rows() {
        StatsStore store(path(), [] { return kNow; });
        const Millis day = 24 * kHourMs;
        for (Millis t : {kNow - 8 * day, kNow - 7 * day - 1000, kNow - 6 * day, kNow - 1000})
            store.record_at(Source::Clone, t, std::vector<double>(7, double(t / day)));
        store.flush();
        QCOMPARE(store.samples(Source::Clone, 0, kNow).size(), std::size_t(4));
        store.trim(kNow);
        const auto rows = store.samples(Source::Clone, 0, kNow);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].t_ms, kNow - 6 * day);
        for (Millis width : bucket_widths()) {
            const auto b = store.buckets(Source::Clone, width, 0, kNow);
            // The 10 s buckets serve the last hour only: the one of six days ago went too.
            QCOMPARE(b.size(), std::size_t(width == bucket_widths().front() ? 1 : 2));
            QVERIFY(b[0].start_ms >= (width == bucket_widths().front() ? fine_bucket_cut(kNow) : retention_cut(kNow)));
        }
    }

    void unusable_file_is_set_aside_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a database") << QStringLiteral("garbage") << QStringLiteral("file is not a database");
        QTest::newRow("damaged header") << QStringLiteral("damaged") << QString();
        QTest::newRow("written by a newer panel") << QStringLiteral("newer") << QStringLiteral("schema version 2");
        QTest::newRow("tables of another program")
            << QStringLiteral("foreign") << QStringLiteral("tables of another program");
        QTest::newRow("truncated") << QStringLiteral("truncated") << QString();
    }
    void unusable_file_is_set_aside() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));
        if (kind == QLatin1String("garbage")) {
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("this is no database at all\n").repeated(200));
        } else if (kind == QLatin1String("damaged")) {
            {
                StatsStore first(path(), [] { return kNow; });
                first.record_at(Source::Crawler, kNow, std::vector<double>(7, 1.0));
            }
            QFile f(path());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(16)); // page size and format bytes of the header
            f.write(QByteArray(40, '\xee'));
        } else if (kind == QLatin1String("newer")) {
            QVERIFY(run_sql(path(), "CREATE TABLE t(x); PRAGMA user_version = 2;"));
        } else if (kind == QLatin1String("foreign")) {
            QVERIFY(run_sql(path(), "CREATE TABLE notes(x TEXT); INSERT INTO notes VALUES('mine');"));
        } else {
            {
                StatsStore first(path(), [] { return kNow; });
                for (int i = 0; i < 3000; ++i)
                    first.record_at(Source::Crawler, kNow - i * kSampleMs, std::vector<double>(7, i));
            }
            QVERIFY(QFileInfo(path()).size() > 16384);
            QVERIFY(QFile::resize(path(), QFileInfo(path()).size() / 2));
        }
        const QByteArray original = read_file(path());

        StatsStore store(path(), [] { return kNow; });
        QSignalSpy notes(&store, &StatsStore::note);
        store.flush();
        QVERIFY(store.usable());
        QTRY_COMPARE(notes.count(), 1);
        const QString line = notes.at(0).at(0).toString();
        QVERIFY2(line.contains(QStringLiteral("已移到")) && line.contains(reason), qPrintable(line));

        // The old file kept as it was, under a name of its own.
        const QStringList aside =
            entries(dir_.filePath(QStringLiteral("config")), QStringLiteral("stats.sqlite3.bad-"));
        QVERIFY2(!aside.isEmpty(), qPrintable(QDir(dir_.filePath(QStringLiteral("config"))).entryList().join(',')));
        QCOMPARE(read_file(dir_.filePath(QStringLiteral("config/") + aside.first())), original);
        QVERIFY(line.contains(aside.first()));

        // A fresh database in its place that works.
        store.record_at(Source::Account, kNow, {9});
        store.flush();
        QCOMPARE(store.samples(Source::Account, kNow, kNow + 1).size(), std::size_t(1));
    }

    void one_sample_per_bucket_whatever_the_rate() {
        // A flood: a hundred objects a second for a minute. Six samples, the last of each bucket, and the
        // buckets hold the extremes of all of them.
        StatsStore store(path(), [] { return kNow; });
        const Millis start = bucket_start(kNow, 60000);
        for (int i = 0; i < 6000; ++i) {
            std::vector<double> v(series_of(Source::Clone).size(), 0.0);
            v[0] = i == 1234 ? 1e6 : i;
            store.record_at(Source::Clone, start + 10 * i, std::move(v));
        }
        store.flush();
        const auto rows = store.samples(Source::Clone, start, start + 60000);
        QCOMPARE(rows.size(), std::size_t(6));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            QCOMPARE(rows[k].t_ms, start + 10000 * Millis(k + 1) - 10);
            QCOMPARE(rows[k].v[0], 999.0 + 1000.0 * k);
        }
        const auto tens = store.buckets(Source::Clone, 10000, start, start + 60000);
        QCOMPARE(tens.size(), std::size_t(6));
        QCOMPARE(tens[1].s[0].hi, 1e6);
        QCOMPARE(tens[1].s[0].t_hi, start + 12340);
        QCOMPARE(store.buckets(Source::Clone, 60000, start, start + 60000).at(0).s[0].lo, 0.0);
    }

    void flood_cannot_grow_the_file_past_its_limit() {
        // Objects with figures all different, one per bucket, as fast as they come: far more than the limit
        // holds. The file stays under it, the newest are kept and the oldest went first.
        StoreLimits limits;
        limits.max_bytes = 512 * 1024;
        StatsStore store(
            path(), [] { return kNow; }, limits);
        std::mt19937_64 rnd(7);
        std::uniform_real_distribution<double> any(0, 1e12);
        const Millis first = kNow - 6 * 24 * kHourMs;
        const int n = 40000;
        qint64 largest = 0;
        for (int i = 0; i < n; ++i) {
            std::vector<double> v(series_of(Source::Crawler).size());
            for (double& x : v)
                x = any(rnd);
            store.record_at(Source::Crawler, first + Millis(i) * kSampleMs, std::move(v));
            // The writer writes every second or so: a few buckets at a time.
            if (i % 25 == 24)
                store.flush();
            if (i % 100 == 99)
                largest = std::max(largest, file_bytes(path()));
        }
        store.flush();
        QVERIFY2(largest <= limits.max_bytes, qPrintable(QString::number(largest)));
        const Millis last = first + Millis(n - 1) * kSampleMs;
        QCOMPARE(store.samples(Source::Crawler, last, last + 1).size(), std::size_t(1));
        QVERIFY(store.samples(Source::Crawler, first, first + kHourMs).empty());
        // Far from empty: most of the limit still holds history.
        QVERIFY(store.samples(Source::Crawler, first, last + 1).size() > 500);
    }

    void lock_held_for_a_while_is_waited_for() {
        {
            StatsStore first(path(), [] { return kNow; });
            first.record_at(Source::Account, kNow - 60000, {7});
        }
        auto holder = std::make_unique<Holder>(path());
        QVERIFY(holder->ok());
        std::thread later([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            holder->release();
        });
        QElapsedTimer waited;
        waited.start();
        StatsStore store(path(), [] { return kNow; });
        QSignalSpy notes(&store, &StatsStore::note);
        // The window goes on meanwhile: nothing here waits for the file.
        QVERIFY(waited.elapsed() < 500);
        store.record_at(Source::Account, kNow, {8});
        store.flush();
        later.join();
        QVERIFY(store.usable());
        QVERIFY(waited.elapsed() >= 1400);
        // The same file, with its history, and nothing set aside or said.
        QCOMPARE(store.samples(Source::Account, kNow - 60000, kNow + 1).size(), std::size_t(2));
        QVERIFY(entries(dir_.filePath(QStringLiteral("config")), QStringLiteral("stats.sqlite3.bad-")).isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(notes.count(), 0);
    }

    void lock_held_for_good_leaves_the_file_alone() {
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));
        Holder holder(path());
        QVERIFY(holder.ok());
        StoreLimits limits;
        limits.open_wait_ms = 1500;
        StatsStore store(
            path(), [] { return kNow; }, limits);
        QSignalSpy notes(&store, &StatsStore::note);
        store.flush();
        QVERIFY(!store.usable());
        QTRY_COMPARE(notes.count(), 1);
        QVERIFY2(notes.at(0).at(0).toString().contains(QStringLiteral("被其他程序占用")),
                 qPrintable(notes.at(0).at(0).toString()));
        QVERIFY(entries(dir_.filePath(QStringLiteral("config")), QStringLiteral("stats.sqlite3.bad-")).isEmpty());
        holder.release();
        QVERIFY(run_sql(path(), "SELECT * FROM t"));
    }

    void full_disk_is_told_with_its_reason_and_nothing_is_lost() {
        tu::FullDisk disk;
        const QString file = disk.file_path(QStringLiteral("stats.sqlite3"));
        StatsStore store(file, [] { return kNow; });
        QSignalSpy notes(&store, &StatsStore::note);
        store.record_at(Source::Account, kNow - 3600 * 1000, {1});
        store.flush();
        QVERIFY(store.usable());
        disk.fill();
        for (int i = 0; i < 2000; ++i)
            store.record_at(Source::Account, kNow - Millis(i) * kSampleMs, {double(i)});
        store.flush();
        QTRY_COMPARE(notes.count(), 1);
        const QString line = notes.at(0).at(0).toString();
        const char* reason = disk.is_tmpfs() ? sqlite3_errstr(SQLITE_FULL) : sqlite3_errstr(SQLITE_IOERR);
        QVERIFY2(line.contains(QString::fromUtf8(reason)) && !line.contains(QStringLiteral("no transaction")),
                 qPrintable(line));
        // With room again, what waited is written.
        disk.release();
        store.record_at(Source::Account, kNow, {5000});
        store.flush();
        QCOMPARE(store.samples(Source::Account, kNow - 2000 * kSampleMs, kNow + 1).size(), std::size_t(2000));
    }

    void good_file_is_kept_without_a_note() {
        {
            StatsStore first(path(), [] { return kNow; });
        }
        StatsStore store(path(), [] { return kNow; });
        QSignalSpy notes(&store, &StatsStore::note);
        store.flush();
        QVERIFY(store.usable());
        QCoreApplication::processEvents();
        QCOMPARE(notes.count(), 0);
        QVERIFY(entries(dir_.filePath(QStringLiteral("config")), QStringLiteral("stats.sqlite3.bad-")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStatsStore)
#include "test_stats_store.moc"
