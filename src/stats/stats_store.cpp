#include "stats/stats_store.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <set>
#include <sqlite3.h>
#include <string>
#include <tuple>

namespace stats {

namespace {

// ---- blobs: little-endian 8-byte values ----

void put_u64(QByteArray& out, std::uint64_t v) {
    const std::uint64_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}
std::uint64_t get_u64(const unsigned char* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}
void put_double(QByteArray& out, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    put_u64(out, bits);
}
double get_double(const unsigned char* p) {
    const std::uint64_t bits = get_u64(p);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Figures: one double per series.
QByteArray figures_blob(const std::vector<double>& v) {
    QByteArray out;
    out.reserve(static_cast<int>(v.size() * 8));
    for (double x : v)
        put_double(out, x);
    return out;
}
std::vector<double> figures_from(const void* blob, int bytes) {
    const auto* p = static_cast<const unsigned char*>(blob);
    std::vector<double> v(static_cast<std::size_t>(bytes / 8));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = get_double(p + 8 * i);
    return v;
}

// Extremes: per series lo, hi (doubles), t_lo, t_hi (integers).
QByteArray extremes_blob(const std::vector<Extremes>& s) {
    QByteArray out;
    out.reserve(static_cast<int>(s.size() * 32));
    for (const Extremes& e : s) {
        put_double(out, e.lo);
        put_double(out, e.hi);
        put_u64(out, static_cast<std::uint64_t>(e.t_lo));
        put_u64(out, static_cast<std::uint64_t>(e.t_hi));
    }
    return out;
}
std::vector<Extremes> extremes_from(const void* blob, int bytes) {
    const auto* p = static_cast<const unsigned char*>(blob);
    std::vector<Extremes> s(static_cast<std::size_t>(bytes / 32));
    for (std::size_t i = 0; i < s.size(); ++i, p += 32) {
        s[i].lo = get_double(p);
        s[i].hi = get_double(p + 8);
        s[i].t_lo = static_cast<Millis>(get_u64(p + 16));
        s[i].t_hi = static_cast<Millis>(get_u64(p + 24));
    }
    return s;
}

// ---- small SQLite helpers ----

// A prepared statement that finalizes itself.
class Stmt final {
public:
    Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Stmt() { sqlite3_finalize(st_); }
    Q_DISABLE_COPY_MOVE(Stmt)

    bool ok() const { return rc_ == SQLITE_OK && st_; }
    sqlite3_stmt* get() const { return st_; }
    int rc() const { return rc_; }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_OK;
};

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

QString err_text(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

const char* const kSchema = R"sql(
CREATE TABLE sample(
  source INTEGER NOT NULL,
  t_ms INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  figures BLOB NOT NULL,
  PRIMARY KEY(source, t_ms, seq)
) WITHOUT ROWID;
CREATE TABLE rollup(
  source INTEGER NOT NULL,
  width_ms INTEGER NOT NULL,
  start_ms INTEGER NOT NULL,
  extremes BLOB NOT NULL,
  PRIMARY KEY(source, width_ms, start_ms)
) WITHOUT ROWID;
CREATE TABLE series(
  source INTEGER NOT NULL,
  position INTEGER NOT NULL,
  key TEXT NOT NULL,
  PRIMARY KEY(source, position)
);
)sql";

// Creates the tables of an empty database, with the series layout of the blobs for whoever reads it later.
bool create_schema(sqlite3* db) {
    if (exec(db, kSchema) != SQLITE_OK)
        return false;
    Stmt put(db, "INSERT INTO series(source, position, key) VALUES(?, ?, ?)");
    if (!put.ok())
        return false;
    for (Source src : all_sources()) {
        const auto& series = series_of(src);
        for (std::size_t i = 0; i < series.size(); ++i) {
            sqlite3_bind_int(put.get(), 1, static_cast<int>(src));
            sqlite3_bind_int(put.get(), 2, static_cast<int>(i));
            sqlite3_bind_text(put.get(), 3, series[i].key, -1, SQLITE_STATIC);
            if (sqlite3_step(put.get()) != SQLITE_DONE)
                return false;
            sqlite3_reset(put.get());
        }
    }
    return exec(db, "PRAGMA user_version = 1") == SQLITE_OK;
}

// What to do about a file that could not be opened: wait for another program's lock, set it aside (it
// is damaged, or not ours), or leave it as it is (read-only, unreachable, a full disk: it is not its fault).
enum class Trouble { Busy, Aside, Stay };

Trouble trouble_of(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Trouble::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Trouble::Aside;
    default:
        return Trouble::Stay;
    }
}

// Opens and checks the file, waiting up to `busy_ms` for a lock. nullptr, with the reason and what to do
// about it, when it cannot be used.
sqlite3* try_open(const QString& path, int busy_ms, QString* problem, Trouble* trouble) {
    sqlite3* db = nullptr;
    if (const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        *problem = db ? err_text(db) : QStringLiteral("out of memory");
        *trouble = trouble_of(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busy_ms);
    auto fail = [&](const QString& why, Trouble what) {
        *problem = why;
        *trouble = what;
        if (!sqlite3_get_autocommit(db))
            exec(db, "ROLLBACK");
        sqlite3_close_v2(db);
        return nullptr;
    };
    auto fail_rc = [&](int rc) { return fail(err_text(db), trouble_of(rc)); };
    int version = -1;
    {
        Stmt q(db, "PRAGMA user_version");
        const int rc = q.ok() ? sqlite3_step(q.get()) : q.rc();
        if (rc != SQLITE_ROW)
            return fail_rc(rc);
        version = sqlite3_column_int(q.get(), 0);
    }
    if (version > StatsStore::kSchemaVersion)
        return fail(QStringLiteral("schema version %1 is newer than this panel's %2")
                        .arg(version)
                        .arg(StatsStore::kSchemaVersion),
                    Trouble::Aside);
    // Everything is looked at before anything is changed, so that a file set aside stays as it was found.
    if (version == 0) {
        Stmt q(db, "SELECT count(*) FROM sqlite_master");
        const int rc = q.ok() ? sqlite3_step(q.get()) : q.rc();
        if (rc != SQLITE_ROW)
            return fail_rc(rc);
        if (sqlite3_column_int(q.get(), 0) != 0)
            return fail(QStringLiteral("holds tables of another program"), Trouble::Aside);
    } else {
        // The tables as this version writes them, and their first and last pages readable.
        for (const char* sql : {"SELECT source, t_ms, seq, figures FROM sample ORDER BY source DESC, t_ms DESC LIMIT 1",
                                "SELECT source, width_ms, start_ms, extremes FROM rollup ORDER BY source LIMIT 1",
                                "SELECT source, position, key FROM series LIMIT 1"}) {
            Stmt q(db, sql);
            if (!q.ok())
                return fail(err_text(db), q.rc() == SQLITE_ERROR ? Trouble::Aside : trouble_of(q.rc()));
            const int rc = sqlite3_step(q.get());
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                return fail_rc(rc);
        }
    }
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail(QStringLiteral("the file is read-only"), Trouble::Stay);
    {
        Stmt q(db, "PRAGMA journal_mode = WAL");
        const int rc = q.ok() ? sqlite3_step(q.get()) : q.rc();
        if (rc != SQLITE_ROW)
            return fail_rc(rc);
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        // The mode cannot change while another connection holds the file.
        if (!mode || std::strcmp(mode, "wal") != 0)
            return fail(QStringLiteral("cannot switch to WAL mode (locked?)"), Trouble::Busy);
    }
    if (const int rc = exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return fail_rc(rc);
    if (version == 0 && !create_schema(db))
        return fail_rc(sqlite3_extended_errcode(db));
    if (const int rc = exec(db, "COMMIT"); rc != SQLITE_OK)
        return fail_rc(rc);
    exec(db, "PRAGMA synchronous = NORMAL");
    return db;
}

// Renames the file and its journal companions to "<name>.bad-<time>"; the new name, or empty when it failed.
QString set_aside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".bad-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".bad-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFileInfo::exists(path) && !QFile::rename(path, aside))
        return {};
    // A journal left beside the fresh file would be played into it: its companions go along.
    for (const char* tail : {"-wal", "-shm", "-journal"}) {
        const QString from = path + QLatin1String(tail);
        if (QFileInfo::exists(from) && !QFile::rename(from, aside + QLatin1String(tail)))
            QFile::remove(from);
    }
    return aside;
}

bool is_damage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::int64_t pragma_int(sqlite3* db, const char* sql) {
    Stmt q(db, sql);
    return q.ok() && sqlite3_step(q.get()) == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : -1;
}

// The bytes the database's rows take: its pages less the free ones.
std::int64_t used_bytes(sqlite3* db) {
    return (pragma_int(db, "PRAGMA page_count") - pragma_int(db, "PRAGMA freelist_count")) *
           pragma_int(db, "PRAGMA page_size");
}

// Whether the database has grown to the pages it may have (max_page_count).
bool at_page_limit(sqlite3* db) {
    const std::int64_t count = pragma_int(db, "PRAGMA page_count");
    const std::int64_t most = pragma_int(db, "PRAGMA max_page_count");
    return count >= 0 && most > 0 && count + 1 >= most;
}

// What the write-ahead log may take of the whole limit.
std::int64_t wal_budget(std::int64_t max_bytes) {
    return std::clamp<std::int64_t>(max_bytes / 8, 64 * 1024, 4 * 1024 * 1024);
}

// The oldest and the newest time held (samples and buckets); oldest > newest when there is nothing.
std::pair<Millis, Millis> time_span(sqlite3* db) {
    Stmt q(db, "SELECT min(lo), max(hi) FROM (SELECT min(t_ms) AS lo, max(t_ms) AS hi FROM sample "
               "UNION ALL SELECT min(start_ms), max(start_ms) FROM rollup)");
    if (!q.ok() || sqlite3_step(q.get()) != SQLITE_ROW || sqlite3_column_type(q.get(), 0) == SQLITE_NULL)
        return {1, 0};
    return {sqlite3_column_int64(q.get(), 0), sqlite3_column_int64(q.get(), 1)};
}

// Removes the samples and buckets from before `cut`.
int delete_before(sqlite3* db, Millis cut) {
    for (const char* sql : {"DELETE FROM sample WHERE t_ms < ?", "DELETE FROM rollup WHERE start_ms < ?"}) {
        Stmt del(db, sql);
        if (!del.ok())
            return del.rc();
        sqlite3_bind_int64(del.get(), 1, cut);
        const int rc = sqlite3_step(del.get());
        if (rc != SQLITE_DONE)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace

// ---- writer statements and bucket cache ----

struct StatsStore::Prepared {
    explicit Prepared(sqlite3* db)
        : clear(db, "DELETE FROM sample WHERE source = ? AND t_ms >= ? AND t_ms < ?"),
          insert(db, "INSERT OR REPLACE INTO sample(source, t_ms, seq, figures) VALUES(?, ?, 0, ?)"),
          get_rollup(db, "SELECT extremes FROM rollup WHERE source = ? AND width_ms = ? AND start_ms = ?"),
          put_rollup(db, "INSERT OR REPLACE INTO rollup(source, width_ms, start_ms, extremes) VALUES(?, ?, ?, ?)") {}
    bool ok() const { return clear.ok() && insert.ok() && get_rollup.ok() && put_rollup.ok(); }

    Stmt clear;
    Stmt insert;
    Stmt get_rollup;
    Stmt put_rollup;
    // Buckets being filled, by (source, width, start); loaded from the database on first touch.
    std::map<std::tuple<int, Millis, Millis>, Bucket> open;
};

StatsStore::StatsStore(const QString& path, Clock clock, StoreLimits limits, QObject* parent)
    : QObject(parent), path_(path),
      clock_(clock ? std::move(clock) : [] { return static_cast<Millis>(QDateTime::currentMSecsSinceEpoch()); }),
      limits_(limits) {
    last_trim_ms_ = clock_();
    enqueue(Control::Trim, last_trim_ms_);
    writer_ = std::thread([this] { writer_loop(); });
}

StatsStore::~StatsStore() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
    sqlite3_close_v2(reader_);
}

QString StatsStore::default_path() {
    return QDir::current().absoluteFilePath(QStringLiteral("config/stats.sqlite3"));
}

void StatsStore::send_note(const QString& line) {
    // Kept, so that whoever connects later still hears about the opening.
    QMetaObject::invokeMethod(
        this,
        [this, line] {
            notes_.push_back(line);
            Q_EMIT note(line);
        },
        Qt::QueuedConnection);
}

bool StatsStore::stop_requested(Millis ms) {
    std::unique_lock<std::mutex> lock(mu_);
    return wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; });
}

sqlite3* StatsStore::open_checked() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QString problem;
    Trouble trouble = Trouble::Stay;
    // Another program may hold the file for a while: it is waited for, in a few attempts.
    QElapsedTimer waited;
    waited.start();
    for (Millis pause = 250;; pause = std::min<Millis>(2 * pause, 4000)) {
        const Millis left = limits_.open_wait_ms - waited.elapsed();
        if (sqlite3* db = try_open(path_, static_cast<int>(std::clamp<Millis>(left, 0, 1000)), &problem, &trouble))
            return db;
        if (trouble != Trouble::Busy || waited.elapsed() >= limits_.open_wait_ms ||
            stop_requested(std::min<Millis>(pause, limits_.open_wait_ms - waited.elapsed())))
            break;
    }
    const QString where = QDir::toNativeSeparators(path_);
    if (trouble == Trouble::Busy) {
        send_note(tr("⚠️ 统计历史数据库 %1 被其他程序占用（%2），等待 %3 "
                     "秒后仍无法使用，本次运行不记录统计历史")
                      .arg(where, problem)
                      .arg(limits_.open_wait_ms / 1000));
        return nullptr;
    }
    if (trouble == Trouble::Stay) {
        send_note(tr("⚠️ 统计历史数据库 %1 无法使用（%2），本次运行不记录统计历史")
                      .arg(where, problem));
        return nullptr;
    }
    const QString aside = set_aside(path_);
    if (aside.isEmpty()) {
        send_note(tr("⚠️ 统计历史数据库 %1 "
                     "无法使用（%2），也无法移开，本次运行不记录统计历史")
                      .arg(where, problem));
        return nullptr;
    }
    file_epoch_.fetch_add(1);
    QString again;
    sqlite3* db = try_open(path_, 1000, &again, &trouble);
    if (!db) {
        send_note(tr("⚠️ 统计历史数据库无法使用（%1），已移到 "
                     "%2；新建数据库也失败（%3），本次运行不记录统计历史")
                      .arg(problem, QDir::toNativeSeparators(aside), again));
        return nullptr;
    }
    send_note(tr("⚠️ 统计历史数据库无法使用（%1），已移到 %2，重新开始记录")
                  .arg(problem, QDir::toNativeSeparators(aside)));
    return db;
}

bool StatsStore::record(Source source, const Json& inner) {
    auto figures = figures_of(source, inner);
    if (!figures)
        return false;
    record_at(source, clock_(), std::move(*figures));
    return true;
}

void StatsStore::record_at(Source source, Millis t_ms, std::vector<double> figures) {
    last_[source] = figures;
    if (t_ms - last_trim_ms_ >= kHourMs) {
        last_trim_ms_ = t_ms;
        enqueue(Control::Trim, t_ms);
    }
    bool full = false;
    {
        std::lock_guard<std::mutex> lock(mu_);
        queue_.push_back({source, t_ms, std::move(figures)});
        full = queue_.size() >= kBatchMax;
    }
    // The writer wakes by itself every second; only a full queue calls it early.
    if (full)
        wake_.notify_one();
}

std::uint64_t StatsStore::enqueue(Control::Kind kind, Millis now_ms) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mu_);
        ticket = ++next_ticket_;
        controls_.push_back({kind, now_ms, ticket, queue_.size()});
    }
    wake_.notify_one();
    return ticket;
}

void StatsStore::wait_ticket(std::uint64_t ticket) {
    std::unique_lock<std::mutex> lock(mu_);
    done_.wait(lock, [&] { return done_ticket_ >= ticket; });
}

void StatsStore::flush() {
    wait_ticket(enqueue(Control::Flush, 0));
}

void StatsStore::trim(Millis now_ms) {
    wait_ticket(enqueue(Control::Trim, now_ms));
}

unsigned StatsStore::generation(Source source) const {
    return generation_[static_cast<std::size_t>(source)].load();
}

void StatsStore::writer_loop() {
    sqlite3* db = open_checked();
    if (db)
        apply_limits(db);
    usable_.store(db != nullptr);
    file_epoch_.fetch_add(1);
    auto st = db ? std::make_unique<Prepared>(db) : nullptr;
    PendingMap pending;
    bool told_failure = false;
    auto fold = [&pending](const Item& item) {
        Pending& p = pending[{static_cast<int>(item.source), bucket_start(item.t_ms, kSampleMs)}];
        const Sample sample{item.t_ms, item.figures};
        if (p.last.v.empty() || item.t_ms >= p.last.t_ms)
            p.last = sample;
        add_sample(p.extremes, sample);
    };
    for (;;) {
        std::vector<Item> items;
        std::deque<Control> controls;
        bool stopping = false;
        {
            std::unique_lock<std::mutex> lock(mu_);
            wake_.wait_for(lock, std::chrono::seconds(1),
                           [&] { return stop_ || !controls_.empty() || queue_.size() >= kBatchMax; });
            items.swap(queue_);
            controls.swap(controls_);
            stopping = stop_;
        }
        // In the order they were asked for: the objects queued before a trim are written before it.
        Outcome failed;
        std::size_t folded = 0;
        auto write_upto = [&](std::size_t end) {
            if (!db)
                return;
            for (; folded < end && folded < items.size(); ++folded)
                fold(items[folded]);
            if (failed.rc == SQLITE_OK && !pending.empty())
                failed = write_pending(db, *st, pending);
        };
        for (const Control& c : controls) {
            write_upto(c.items_before);
            if (db && failed.rc == SQLITE_OK && c.kind == Control::Trim) {
                const int rc = trim_rows(db, c.now_ms);
                if (rc != SQLITE_OK)
                    failed = {rc, err_text(db)};
            }
        }
        write_upto(items.size());
        if (db && failed.rc == SQLITE_OK) {
            told_failure = false;
        } else if (db) {
            // What could not be written waits for the next write, unless it has aged out meanwhile.
            const Millis cut = bucket_start(retention_cut(clock_()), kSampleMs);
            for (auto it = pending.begin(); it != pending.end();)
                it = it->first.second < cut ? pending.erase(it) : std::next(it);
            if (is_damage(failed.rc)) {
                // Damaged under our feet: set it aside and go on with a fresh file.
                st.reset();
                sqlite3_close_v2(db);
                db = open_checked();
                if (db)
                    apply_limits(db);
                usable_.store(db != nullptr);
                st = db ? std::make_unique<Prepared>(db) : nullptr;
            } else if (!told_failure) {
                told_failure = true;
                send_note(tr("⚠️ 统计历史写入失败（%1），这批统计暂未记录，稍后重试")
                              .arg(failed.message));
            }
        }
        if (!controls.empty()) {
            {
                std::lock_guard<std::mutex> lock(mu_);
                done_ticket_ = std::max(done_ticket_, controls.back().ticket);
            }
            done_.notify_all();
        }
        if (stopping)
            break;
    }
    st.reset();
    if (db)
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db);
}

StatsStore::Outcome StatsStore::write_pending(sqlite3* db, Prepared& st, PendingMap& pending, bool may_make_room) {
    if (!st.ok())
        return {sqlite3_extended_errcode(db), err_text(db)};
    int rc = exec(db, "BEGIN");
    if (rc != SQLITE_OK)
        return {rc, err_text(db)};
    std::set<std::tuple<int, Millis, Millis>> touched;
    std::set<int> sources;
    Millis newest = pending.begin()->second.last.t_ms;
    auto bucket_of = [&](int src, Millis width, Millis start) -> Bucket* {
        const auto key = std::make_tuple(src, width, start);
        auto it = st.open.find(key);
        if (it != st.open.end())
            return &it->second;
        Bucket b;
        b.start_ms = start;
        sqlite3_stmt* q = st.get_rollup.get();
        sqlite3_bind_int(q, 1, src);
        sqlite3_bind_int64(q, 2, width);
        sqlite3_bind_int64(q, 3, start);
        rc = sqlite3_step(q);
        if (rc == SQLITE_ROW)
            b.s = extremes_from(sqlite3_column_blob(q, 0), sqlite3_column_bytes(q, 0));
        sqlite3_reset(q);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return nullptr;
        rc = SQLITE_OK;
        return &st.open.emplace(key, std::move(b)).first->second;
    };
    auto step = [&rc](sqlite3_stmt* q) {
        rc = sqlite3_step(q);
        sqlite3_reset(q);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        return rc == SQLITE_OK;
    };
    for (const auto& [key, p] : pending) {
        const auto [src, start] = key;
        newest = std::max(newest, p.last.t_ms);
        // The bucket's sample is its last object: written over whatever the bucket held.
        sqlite3_stmt* clear = st.clear.get();
        sqlite3_bind_int(clear, 1, src);
        sqlite3_bind_int64(clear, 2, start);
        sqlite3_bind_int64(clear, 3, start + kSampleMs);
        if (!step(clear))
            break;
        const QByteArray blob = figures_blob(p.last.v);
        sqlite3_stmt* ins = st.insert.get();
        sqlite3_bind_int(ins, 1, src);
        sqlite3_bind_int64(ins, 2, p.last.t_ms);
        sqlite3_bind_blob(ins, 3, blob.constData(), static_cast<int>(blob.size()), SQLITE_STATIC);
        if (!step(ins))
            break;
        for (Millis width : bucket_widths()) {
            const Millis b_start = bucket_start(start, width);
            Bucket* b = bucket_of(src, width, b_start);
            if (!b)
                break;
            merge_bucket(*b, p.extremes);
            touched.emplace(src, width, b_start);
        }
        if (rc != SQLITE_OK)
            break;
        sources.insert(src);
    }
    for (const auto& key : touched) {
        if (rc != SQLITE_OK)
            break;
        const QByteArray blob = extremes_blob(st.open[key].s);
        sqlite3_stmt* put = st.put_rollup.get();
        sqlite3_bind_int(put, 1, std::get<0>(key));
        sqlite3_bind_int64(put, 2, std::get<1>(key));
        sqlite3_bind_int64(put, 3, std::get<2>(key));
        sqlite3_bind_blob(put, 4, blob.constData(), static_cast<int>(blob.size()), SQLITE_STATIC);
        step(put);
    }
    if (rc == SQLITE_OK)
        rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        // The reason is taken before anything else runs on the connection. SQLite may have rolled the
        // transaction back by itself (a full disk does that): a second rollback would only say "no
        // transaction is active".
        Outcome failed{sqlite3_extended_errcode(db), err_text(db)};
        if (failed.rc == SQLITE_OK)
            failed.rc = rc;
        if (!sqlite3_get_autocommit(db))
            exec(db, "ROLLBACK");
        st.open.clear();
        // The database's own limit reached: the oldest buckets make room, and the objects go in next time.
        if (may_make_room && (failed.rc & 0xff) == SQLITE_FULL && at_page_limit(db) &&
            drop_oldest(db, database_limit() * 3 / 4))
            return write_pending(db, st, pending, false);
        return failed;
    }
    pending.clear();
    // Keep only the buckets that objects still arriving can fall into.
    for (auto it = st.open.begin(); it != st.open.end();) {
        const Millis width = std::get<1>(it->first);
        if (std::get<2>(it->first) + 2 * width < newest)
            it = st.open.erase(it);
        else
            ++it;
    }
    for (int src : sources)
        generation_[static_cast<std::size_t>(src)].fetch_add(1);
    keep_within_limit(db);
    return {};
}

int StatsStore::trim_rows(sqlite3* db, Millis now_ms) {
    int rc = delete_before(db, retention_cut(now_ms));
    if (rc != SQLITE_OK)
        return rc;
    {
        Stmt del(db, "DELETE FROM rollup WHERE width_ms = ? AND start_ms < ?");
        if (!del.ok())
            return del.rc();
        sqlite3_bind_int64(del.get(), 1, bucket_widths().front());
        sqlite3_bind_int64(del.get(), 2, fine_bucket_cut(now_ms));
        rc = sqlite3_step(del.get());
        if (rc != SQLITE_DONE)
            return rc;
    }
    for (Source src : all_sources())
        generation_[static_cast<std::size_t>(src)].fetch_add(1);
    // Once an hour or so: the log goes back into the database and shrinks to its limit.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return SQLITE_OK;
}

std::int64_t StatsStore::database_limit() const {
    return std::max<std::int64_t>(limits_.max_bytes - wal_budget(limits_.max_bytes), 64 * 1024);
}

void StatsStore::apply_limits(sqlite3* db) const {
    const std::int64_t page = std::max<std::int64_t>(512, pragma_int(db, "PRAGMA page_size"));
    const std::int64_t wal = wal_budget(limits_.max_bytes);
    // The log is folded into the database at half its budget, and cut back to that size afterwards.
    exec(db, ("PRAGMA journal_size_limit = " + std::to_string(wal / 2)).c_str());
    exec(db, ("PRAGMA wal_autocheckpoint = " + std::to_string(std::max<std::int64_t>(8, wal / 2 / page))).c_str());
    // A hard stop that no flood can pass: a write beyond it fails, and the oldest buckets make room.
    exec(db, ("PRAGMA max_page_count = " + std::to_string(database_limit() / page)).c_str());
}

bool StatsStore::drop_oldest(sqlite3* db, std::int64_t keep_bytes) {
    bool dropped = false;
    for (int round = 0; round < 64 && used_bytes(db) > keep_bytes; ++round) {
        const auto [oldest, newest] = time_span(db);
        if (oldest > newest)
            break;
        // An eighth of what is kept at a time, oldest first, at least one sample bucket.
        if (delete_before(db, oldest + std::max<Millis>(kSampleMs, (newest - oldest) / 8)) != SQLITE_OK)
            break;
        dropped = true;
    }
    if (!dropped)
        return false;
    for (Source src : all_sources())
        generation_[static_cast<std::size_t>(src)].fetch_add(1);
    // The deletions went through the log: folded back at once, so that the log shrinks again.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
}

void StatsStore::keep_within_limit(sqlite3* db) {
    const std::int64_t limit = database_limit();
    if (used_bytes(db) > limit * 9 / 10)
        drop_oldest(db, limit * 3 / 4);
    // A file grown larger by an older version of the panel is made small once its rows fit.
    const std::int64_t page = pragma_int(db, "PRAGMA page_size");
    if (pragma_int(db, "PRAGMA page_count") * page > limit && used_bytes(db) <= limit * 3 / 4 &&
        exec(db, "VACUUM") == SQLITE_OK) {
        apply_limits(db);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

// ---- reading ----

sqlite3* StatsStore::reader() const {
    const unsigned epoch = file_epoch_.load();
    if (reader_ && reader_epoch_ == epoch)
        return reader_;
    sqlite3_close_v2(reader_);
    reader_ = nullptr;
    if (!usable_.load())
        return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 100);
    reader_ = db;
    reader_epoch_ = epoch;
    return reader_;
}

std::vector<Sample> StatsStore::samples(Source source, Millis from_ms, Millis to_ms) const {
    std::vector<Sample> out;
    sqlite3* db = reader();
    if (!db)
        return out;
    Stmt q(db, "SELECT t_ms, figures FROM sample WHERE source = ? AND t_ms >= ? AND t_ms < ? ORDER BY t_ms, seq");
    if (!q.ok())
        return out;
    sqlite3_bind_int(q.get(), 1, static_cast<int>(source));
    sqlite3_bind_int64(q.get(), 2, from_ms);
    sqlite3_bind_int64(q.get(), 3, to_ms);
    while (sqlite3_step(q.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(q.get(), 0),
                       figures_from(sqlite3_column_blob(q.get(), 1), sqlite3_column_bytes(q.get(), 1))});
    return out;
}

std::vector<Bucket> StatsStore::buckets(Source source, Millis width_ms, Millis from_ms, Millis to_ms) const {
    std::vector<Bucket> out;
    sqlite3* db = reader();
    if (!db)
        return out;
    Stmt q(db, "SELECT start_ms, extremes FROM rollup WHERE source = ? AND width_ms = ? AND start_ms >= ? AND "
               "start_ms < ? ORDER BY start_ms");
    if (!q.ok())
        return out;
    sqlite3_bind_int(q.get(), 1, static_cast<int>(source));
    sqlite3_bind_int64(q.get(), 2, width_ms);
    sqlite3_bind_int64(q.get(), 3, bucket_start(from_ms, width_ms));
    sqlite3_bind_int64(q.get(), 4, to_ms);
    while (sqlite3_step(q.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(q.get(), 0),
                       extremes_from(sqlite3_column_blob(q.get(), 1), sqlite3_column_bytes(q.get(), 1))});
    return out;
}

std::optional<std::vector<double>> StatsStore::last_figures(Source source) const {
    if (auto it = last_.find(source); it != last_.end())
        return it->second;
    sqlite3* db = reader();
    if (!db)
        return std::nullopt;
    Stmt q(db, "SELECT figures FROM sample WHERE source = ? ORDER BY t_ms DESC, seq DESC LIMIT 1");
    if (!q.ok())
        return std::nullopt;
    sqlite3_bind_int(q.get(), 1, static_cast<int>(source));
    if (sqlite3_step(q.get()) != SQLITE_ROW)
        return std::nullopt;
    return figures_from(sqlite3_column_blob(q.get(), 0), sqlite3_column_bytes(q.get(), 0));
}

} // namespace stats
