#pragma once
// The statistics history in an SQLite database (config/stats.sqlite3 in the working folder): for every
// source, the last object of each 10 s bucket, and buckets of the extremes of all objects (10 s, 1 min,
// 10 min). Recording only queues; a writer thread of its own opens the file and writes in batches, so that
// a flood of pushes costs the GUI thread a queue append each, and the file grows with time, not with the
// rate of the pushes. Reading (the charts, the export) runs on the caller's thread over a connection of
// its own; the database is in WAL mode, so that reading and writing never wait for each other.
//
// The file stays within StoreLimits::max_bytes (the database and its write-ahead log together): when it
// nears the limit the oldest buckets go first. A file that is locked by another program is waited for; a
// file that is damaged (not a database, corrupt, written by a newer panel or holding tables of its own) is
// renamed aside and a fresh one is started. note() tells about it, and about writes that fail (with the
// reason, a full disk say); the objects of a failed write are written with the next one.

#include "stats/stats_rules.h"

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;

namespace stats {

struct StoreLimits {
    // How long a file locked by another program is waited for at start, before the run goes without
    // history (the file is left as it is).
    Millis open_wait_ms = 20000;
    // The database and its write-ahead log together stay under this size.
    std::int64_t max_bytes = 64LL * 1024 * 1024;
};

class StatsStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSchemaVersion = 1;
    using Clock = std::function<Millis()>;

    // Starts the writer, which opens (or creates) the database; never throws and never waits. `clock`
    // gives the arrival time of what record() takes (the wall clock unless a test says otherwise).
    explicit StatsStore(const QString& path, Clock clock = {}, StoreLimits limits = {}, QObject* parent = nullptr);
    // Writes what is still queued, then stops the writer.
    ~StatsStore() override;
    Q_DISABLE_COPY_MOVE(StatsStore)

    // The usual place: config/stats.sqlite3 under the working folder.
    static QString default_path();

    // A pushed inner object of the source's bus: its figures (figures_of) are queued with the time now.
    // Returns false when the object carries none. Of the objects of one source within one 10 s bucket, the
    // last is kept as a sample; the extremes of all of them are kept in the buckets.
    bool record(Source source, const Json& inner);
    void record_at(Source source, Millis t_ms, std::vector<double> figures);
    // Blocks until everything queued before it is committed.
    void flush();
    // Removes what arrived before retention_cut(now_ms); the writer also does it by itself at start and
    // every hour. Blocks until done.
    void trim(Millis now_ms);

    // Reading, in time order, over [from_ms, to_ms).
    std::vector<Sample> samples(Source source, Millis from_ms, Millis to_ms) const;
    std::vector<Bucket> buckets(Source source, Millis width_ms, Millis from_ms, Millis to_ms) const;
    // The figures last recorded for the source: this run's, else the newest in the database.
    std::optional<std::vector<double>> last_figures(Source source) const;
    // Counts commits that touched the source; a chart redraws when it moves.
    unsigned generation(Source source) const;

    Millis now() const { return clock_(); }
    // True once the writer has opened the database (after a flush() the opening is over).
    bool usable() const { return usable_.load(); }
    QString path() const { return path_; }
    // The lines note() has said so far, oldest first: what was said before anyone listened.
    const std::vector<QString>& notes() const { return notes_; }

Q_SIGNALS:
    // A line for the account log: a database was set aside, the history cannot be kept, a write failed.
    // Emitted on the store's thread, after the constructor has returned.
    void note(const QString& line);

private:
    struct Item {
        Source source;
        Millis t_ms;
        std::vector<double> figures;
    };
    struct Control {
        enum Kind { Flush, Trim } kind;
        Millis now_ms = 0;
        std::uint64_t ticket = 0;
        // Objects queued before it: the writer takes them first.
        std::size_t items_before = 0;
    };
    struct Prepared;
    // One source's objects within one 10 s bucket that are not written yet.
    struct Pending {
        Sample last;
        Bucket extremes;
    };
    using PendingMap = std::map<std::pair<int, Millis>, Pending>;
    // An SQLite result code with its message, taken when it happened.
    struct Outcome {
        int rc = 0;
        QString message;
    };

    // The writer wakes early once this many objects wait.
    static constexpr std::size_t kBatchMax = 4096;

    // Opens the file and checks it, waiting for a lock held by another program up to open_wait_ms; a
    // damaged file is renamed aside and a fresh one started. A checked, open connection or nullptr.
    sqlite3* open_checked();
    // Whether the writer was asked to stop, waiting up to `ms` for it.
    bool stop_requested(Millis ms);
    void send_note(const QString& line);
    void writer_loop();
    // One transaction with the pending objects, which it empties on success.
    Outcome write_pending(sqlite3* db, Prepared& st, PendingMap& pending, bool may_make_room = true);
    int trim_rows(sqlite3* db, Millis now_ms);
    // The limits on this connection: the database's pages, the log's size.
    void apply_limits(sqlite3* db) const;
    // Drops the oldest buckets while the database holds more than `keep_bytes`; whether it dropped any.
    bool drop_oldest(sqlite3* db, std::int64_t keep_bytes);
    // Keeps the database within its limit (a look at two counters when it is far from it).
    void keep_within_limit(sqlite3* db);
    std::int64_t database_limit() const;
    sqlite3* reader() const;
    std::uint64_t enqueue(Control::Kind kind, Millis now_ms);
    void wait_ticket(std::uint64_t ticket);

    QString path_;
    Clock clock_;
    StoreLimits limits_;
    std::atomic<bool> usable_{false};
    // Touched by the GUI thread only.
    std::map<Source, std::vector<double>> last_;
    std::vector<QString> notes_;
    Millis last_trim_ms_ = 0;
    mutable sqlite3* reader_ = nullptr;
    mutable unsigned reader_epoch_ = 0;
    // Moves whenever the file was set aside, so that the reader opens the new one.
    std::atomic<unsigned> file_epoch_{0};

    std::mutex mu_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Item> queue_;
    std::deque<Control> controls_;
    std::uint64_t next_ticket_ = 0;
    std::uint64_t done_ticket_ = 0;
    bool stop_ = false;
    std::array<std::atomic<unsigned>, 8> generation_{};
    std::thread writer_;
};

} // namespace stats
