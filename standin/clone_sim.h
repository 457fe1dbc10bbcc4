#pragma once
// The clone service: copies a channel, group or contact (with a discussion group or one topic) into
// destination chats or topics, and keeps the recovery lists for discussion content.

#include "lost_book.h"
#include "relay_sim.h"

class CloneSim final : public RelaySim {
    Q_OBJECT
public:
    explicit CloneSim(SimEnv& env, QObject* parent = nullptr);
    void register_commands(const Register& on) override;
    // Seeds the recovery lists from the stored plans; after init().
    void seed_lost();

protected:
    Json seed_document() const override;
    Json own_stats() const override;
    void tick() override;
    Json send_progress() const override;

private:
    Reply on_manual_discuss(const Json& triple);
    Reply on_resync(const Json& triple);

    LostBook lost_;
};

// Lookups on message links, answered as the clone service does.
Json thread_info(const std::string& link);
Json message_sender(const ChatBook& chats, const std::string& link, bool users_only);
Json message_id_info(const std::string& link);
