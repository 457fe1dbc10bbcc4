#pragma once
// The statistics history: every recorded object, and buckets of their extremes, in an SQLite database
// (config/stats.sqlite3 in the working folder). Recording only queues; a writer thread of its own writes
// in batches, so that a flood of pushes costs the GUI thread a queue append each. Reading (the charts, the
// export) runs on the caller's thread over a connection of its own; the database is in WAL mode, so that
// reading and writing never wait for each other.
//
// A file that cannot be used (not a database, damaged, locked by another program, written by a newer panel
// or holding tables of its own) is renamed aside and a fresh one is started; note() tells about it.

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

class StatsStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kSchemaVersion = 1;
    using Clock = std::function<Millis()>;

    // Opens (or creates) the database; never throws and never waits for a lock. `clock` gives the arrival
    // time of what record() takes (the wall clock unless a test says otherwise).
    explicit StatsStore(const QString& path, Clock clock = {}, QObject* parent = nullptr);
    // Writes what is still queued, then stops the writer.
    ~StatsStore() override;
    Q_DISABLE_COPY_MOVE(StatsStore)

    // The usual place: config/stats.sqlite3 under the working folder.
    static QString default_path();

    // A pushed inner object of the source's bus: its figures (figures_of) are queued with the time now.
    // Returns false when the object carries none.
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
    bool usable() const { return usable_.load(); }
    QString path() const { return path_; }

Q_SIGNALS:
    // A line for the account log: a database was set aside, or the history cannot be kept. Emitted on the
    // store's thread, after the constructor has returned.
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

    // The writer wakes early once this many objects wait.
    static constexpr std::size_t kBatchMax = 4096;

    // Opens the file and checks it; on failure renames it aside and starts afresh. The result is a checked,
    // open connection or nullptr.
    sqlite3* open_checked();
    void send_note(const QString& line);
    void writer_loop(sqlite3* db);
    // One transaction with items [begin, end); an SQLite result code.
    int write_batch(sqlite3* db, Prepared& st, const std::vector<Item>& items, std::size_t begin, std::size_t end);
    int trim_rows(sqlite3* db, Millis now_ms);
    sqlite3* reader() const;
    std::uint64_t enqueue(Control::Kind kind, Millis now_ms);
    void wait_ticket(std::uint64_t ticket);

    QString path_;
    Clock clock_;
    std::atomic<bool> usable_{false};
    // Touched by the GUI thread only.
    std::map<Source, std::vector<double>> last_;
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
