#pragma once
// What the four simulated services have in common: their configuration document with backups,
// switching on and off, a work tick while running, and the pushes that report it.

#include "sim_env.h"

#include <QObject>
#include <QTimer>
#include <map>
#include <optional>
#include <string>

class ServiceSim : public QObject {
    Q_OBJECT
  public:
    struct Setup {
        const char* req_bus;
        const char* push_bus;
        const char* doc_name;
        const char* start_command; // StartService or StartBot
        const char* stop_command;  // StopService or StopBot
        const char* running_key;   // ServiceIsRunning or BotIsRunning
        const char* display_name;  // for log lines
        bool flush_answers_empty;  // the clone service answers a good FlushCfg with an empty body
        bool needs_login;          // the button bot logs in with its own token
    };

    ServiceSim(const Setup& setup, SimEnv& env, QObject* parent);
    ~ServiceSim() override = default;
    Q_DISABLE_COPY_MOVE(ServiceSim)

    // Writes the seeded document on a first start (or when the stored one is unreadable).
    bool init(QString* error);
    virtual void register_commands(const Register& on);
    // Running state and statistics, for a freshly connected panel.
    virtual void push_snapshot();
    bool running() const { return running_; }
    // The account logged out: services that need it stop.
    void on_account_gone();

  protected:
    virtual Json seed_document() const = 0;
    virtual Json stats() const = 0;
    // One step of simulated work; called every tick while running.
    virtual void tick() = 0;
    virtual void on_started() {}
    virtual void on_stopped() {}
    // Extra checks before starting; a non-empty text refuses the start with that error line.
    virtual std::string start_refusal() const { return {}; }

    void push(const char* name, const Json& value);
    void log(const std::string& line) { push("LogX", line); }
    void log_err(const std::string& line) { push("LogErr", line); }
    Json document() const;
    void push_stats() { push("Stats", stats()); }
    void set_running(bool on);

    // Crawling services (crawler, clone): crawling can stop alone while sending goes on, and the
    // crawl position of a source can be set by a message link.
    Reply stop_only_craw();
    Reply set_craw_to(const std::string& link);
    std::int64_t next_msg_id(ChatId chat);

    Setup setup_;
    SimEnv& env_;
    bool running_ = false;
    int ticks_ = 0;
    bool sub_craw_ = true;
    std::map<ChatId, std::int64_t> msg_ids_;

  private:
    Reply on_flush(const Json& doc);
    Reply on_restore(const std::string& file);

    QTimer timer_;
};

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
