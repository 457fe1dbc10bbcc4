#pragma once
// The replace service: edits or deletes, in bulk, the messages of chats the account controls.

#include "service_sim.h"

class ReplaceSim final : public ServiceSim {
    Q_OBJECT
public:
    explicit ReplaceSim(SimEnv& env, QObject* parent = nullptr);
    void register_commands(const Register& on) override;

protected:
    Json seed_document() const override;
    Json stats() const override;
    void tick() override;

private:
    std::int64_t day_send_ = 0, day_del_ = 0, hour_send_ = 0, hour_del_ = 0, err_count_ = 0;
    std::int64_t now_buffer_ = 0, his_buffer_ = 0, album_buffer_ = 0, del_buffer_ = 0, key_his_buffer_ = 0;
    std::int64_t next_id_ = 0;
};
