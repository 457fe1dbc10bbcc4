// The history database: recording and reading back (across a restart too), retention, and files that
// cannot be used set aside with a fresh database in their place.

#include "stats/stats_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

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
            QVERIFY(store.usable());
            QVERIFY(store.record(Source::Crawler, crawler_stats(100, 0)));
            now += 1500;
            QVERIFY(store.record(Source::Crawler, crawler_stats(130, 2)));
            QVERIFY(!store.record(Source::Crawler, Json{{"LogX", "not statistics"}}));
            QVERIFY(store.record(Source::Account, Json{{"TdlibReqSpeed", 21}}));
            store.flush();
            const auto rows = store.samples(Source::Crawler, kNow, kNow + 60000);
            QCOMPARE(rows.size(), std::size_t(2));
            QCOMPARE(rows[1].t_ms, kNow + 1500);
            QVERIFY(rows[1].v == (std::vector<double>{130, 3, 2, 1, 40, 5, 2}));
        }
        // A new run on the same file sees the history, and goes on adding to it.
        now += 60000;
        StatsStore again(path(), [&now] { return now; });
        QVERIFY(again.usable());
        QVERIFY(again.last_figures(Source::Crawler) == std::optional(std::vector<double>{130, 3, 2, 1, 40, 5, 2}));
        QVERIFY(again.last_figures(Source::Account) == std::optional(std::vector<double>{21}));
        QVERIFY(!again.last_figures(Source::Clone).has_value());
        QVERIFY(again.record(Source::Crawler, crawler_stats(90, 2)));
        again.flush();
        const auto rows = again.samples(Source::Crawler, kNow, now + 1);
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].v[0], 100.0);
        QCOMPARE(rows[2].v[0], 90.0);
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
        QCOMPARE(store.samples(Source::Replace, start, start + 60000).size(), std::size_t(5000));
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
            QCOMPARE(b.size(), std::size_t(2));
            QVERIFY(b[0].start_ms >= retention_cut(kNow));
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
        QTest::newRow("locked by another program") << QStringLiteral("locked") << QString();
    }
    void unusable_file_is_set_aside() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QDir().mkpath(dir_.filePath(QStringLiteral("config")));
        sqlite3* holder = nullptr;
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
            QVERIFY(run_sql(path(), "CREATE TABLE t(x);"));
            QCOMPARE(sqlite3_open(QFile::encodeName(path()).constData(), &holder), SQLITE_OK);
            QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        const QByteArray original = read_file(path());

        StatsStore store(path(), [] { return kNow; });
        QSignalSpy notes(&store, &StatsStore::note);
        QVERIFY(store.usable());
        QTRY_COMPARE(notes.count(), 1);
        const QString line = notes.at(0).at(0).toString();
        QVERIFY2(line.contains(QStringLiteral("已移到")) && line.contains(reason), qPrintable(line));

        // The old file kept as it was, under a name of its own.
        const QStringList aside =
            entries(dir_.filePath(QStringLiteral("config")), QStringLiteral("stats.sqlite3.bad-"));
        QVERIFY2(!aside.isEmpty(), qPrintable(QDir(dir_.filePath(QStringLiteral("config"))).entryList().join(',')));
        if (kind != QLatin1String("locked"))
            QCOMPARE(read_file(dir_.filePath(QStringLiteral("config/") + aside.first())), original);
        QVERIFY(line.contains(aside.first()));

        // A fresh database in its place that works.
        store.record_at(Source::Account, kNow, {9});
        store.flush();
        QCOMPARE(store.samples(Source::Account, kNow, kNow + 1).size(), std::size_t(1));
        if (holder) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
    }

    void good_file_is_kept_without_a_note() {
        {
            StatsStore first(path(), [] { return kNow; });
        }
        StatsStore store(path(), [] { return kNow; });
        QSignalSpy notes(&store, &StatsStore::note);
        store.flush();
        QCoreApplication::processEvents();
        QCOMPARE(notes.count(), 0);
        QVERIFY(entries(dir_.filePath(QStringLiteral("config")), QStringLiteral("stats.sqlite3.bad-")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStatsStore)
#include "test_stats_store.moc"
