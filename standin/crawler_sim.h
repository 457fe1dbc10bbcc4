#pragma once
// The crawler service: copies messages of source chats to destination chats, plan by plan.
// Its bus also carries the replace-rule tests of every editor.

#include "relay_sim.h"

class CrawlerSim final : public RelaySim {
    Q_OBJECT
public:
    explicit CrawlerSim(SimEnv& env, QObject* parent = nullptr);
    void register_commands(const Register& on) override;

protected:
    Json seed_document() const override;
    void tick() override;
    Json send_progress() const override;
};

// The report line of SendMessage.
std::string send_report(const ChatBook& chats, bool logged_in, const Json& payload);
