#pragma once
// What the four simulated services have in common: their configuration document with backups,
// switching on and off, a work tick while running, and the pushes that report it.

#include "sim_env.h"

#include <QObject>
#include <QTimer>
#include <functional>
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
    // A tick that found no active plan: says so now and then.
    void wait_for_plans();
    // ClearCrawHis with a list of chat ids: one line per chat, after `forget` dropped what the service
    // kept of it; ids that are not numbers are reported and skipped.
    Reply clear_chats(const Json& ids, const std::string& none_line, const std::string& done_prefix,
                      const std::function<void(ChatId)>& forget);

    Setup setup_;
    SimEnv& env_;
    bool running_ = false;
    int ticks_ = 0;

private:
    Reply on_flush(const Json& doc);
    Reply on_restore(const std::string& file);

    QTimer timer_;
};

// The plans of a service document (its "rulers"); an empty list when it has none.
const Json& rulers_of(const Json& doc);
