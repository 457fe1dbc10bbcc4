#pragma once
// What the crawler and the clone service share: they crawl source chats into a send buffer and send it on
// to destinations, keep day and hour counters, upload and download files, and remember per destination
// how far sending got. Crawling can stop alone while sending goes on.

#include "service_sim.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

// An upload or download that advances a little every tick and then completes.
class Transfer final {
public:
    // Starts a new transfer now and then; advances the one under way; returns the record to push, if any.
    std::optional<Json> step(Dice& d, bool download, const std::string& chat);
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool download_ = false;
    std::string file_;
    std::string chat_;
    double all_ = 0;
    double done_ = 0;
    int queue_ = 0;
};

// Per-destination sending state behind GetSendProgress: the same numbers for the same destination,
// moved on by the simulated sends.
class SendBook final {
public:
    struct Entry {
        std::int64_t last_msg_id = 0;
        std::int64_t last_msg_date = 0;
        std::string last_msg_title;
        bool is_stop = false;
        std::string last_err;
    };
    Entry& entry(const std::string& key, std::int64_t now);
    void sent(const std::string& key, std::int64_t msg_id, const std::string& title, std::int64_t now);
    void reset(const std::string& key);
    void resume(const std::string& key);

private:
    std::map<std::string, Entry> entries_;
};

class RelaySim : public ServiceSim {
    Q_OBJECT
public:
    // Where the counters stand when the stand-in starts, drawn from the seed so that every start shows the same.
    struct StartFigures {
        std::uint64_t seed_offset;
        std::int64_t day_craw_min, day_craw_max;
        std::int64_t hour_craw_min, hour_craw_max;
        std::int64_t crawled_per_sent;
        std::int64_t his_buffer_max;
        std::int64_t err_count_max;
        std::int64_t upload_space_min, upload_space_max; // hundredths of a megabyte
    };

    RelaySim(const Setup& setup, const StartFigures& start, SimEnv& env, QObject* parent);
    void register_commands(const Register& on) override;

protected:
    Json stats() const final;
    // Statistics of this service alone; they stand between the counters and the crawl state.
    virtual Json own_stats() const { return Json::object(); }
    // GetSendProgress: one record per destination, keyed as the service keys its destinations.
    virtual Json send_progress() const = 0;
    void on_started() override { sub_craw_ = true; }

    void count_crawled(std::int64_t n);
    // Takes one message off the send buffer for destination `key`. It fails when that destination is
    // stopped or at random (`fail_line` says how); otherwise it gets the next message id of `chat`
    // (`sent_line` tells). False when the buffer was empty.
    bool send_one(const std::string& key, ChatId chat, double fail_chance, const std::string& title,
                  const std::function<std::string()>& fail_line,
                  const std::function<std::string(std::int64_t id)>& sent_line);
    // Adds the GetSendProgress record of one destination, unless `out` has it already.
    void add_send_record(Json& out, const std::string& key, const Json& chat_key, const std::string& title) const;
    void log_heartbeat();
    // Moves the transfers on; a download record is pushed with the chance `download_share` (1 = always).
    void step_transfers(const std::string& src_title, const std::string& dst_title, double download_share,
                        double upload_mb);
    std::int64_t next_msg_id(ChatId chat);

    bool sub_craw_ = true;
    std::map<ChatId, std::int64_t> msg_ids_;
    std::int64_t his_buffer_ = 0;
    std::int64_t send_buffer_ = 0;
    // Looked up lazily, also from const reports.
    mutable SendBook sends_;

private:
    Reply stop_only_craw();
    Reply set_craw_to(const std::string& link);

    std::int64_t day_craw_ = 0, day_send_ = 0, hour_craw_ = 0, hour_send_ = 0, err_count_ = 0;
    double upload_space_ = 0;
    Transfer upload_, download_;
};
