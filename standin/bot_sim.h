#pragma once
// The button bot: logs in with its own token, takes posts of source chats and sends them on with URL buttons.

#include "service_sim.h"

class BotSim final : public ServiceSim {
    Q_OBJECT
public:
    explicit BotSim(SimEnv& env, QObject* parent = nullptr);
    void push_snapshot() override;

protected:
    Json seed_document() const override;
    Json stats() const override;
    void tick() override;
    void on_started() override;
    void on_stopped() override;
    std::string start_refusal() const override;

private:
    Json bot_info() const;
    Json chats() const;

    std::int64_t day_parse_ = 0, day_send_ = 0, hour_parse_ = 0, hour_send_ = 0, err_count_ = 0;
    std::int64_t forward_buffer_ = 0, err_buffer_ = 0;
    std::int64_t next_id_ = 0;
};

// "123456:ABC..." as Telegram issues bot tokens.
bool bot_token_ok(const std::string& token);
