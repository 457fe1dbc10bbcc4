#pragma once
// The crawler service: copies messages of source chats to destination chats, plan by plan.
// Its bus also carries the replace-rule tests of every editor.

#include "service_sim.h"

#include <map>

class CrawlerSim final : public ServiceSim {
    Q_OBJECT
  public:
    explicit CrawlerSim(SimEnv& env, QObject* parent = nullptr);
    void register_commands(const Register& on) override;

  protected:
    Json seed_document() const override;
    Json stats() const override;
    void tick() override;

  private:
    Json send_progress() const;
    std::int64_t day_craw_ = 0, day_send_ = 0, hour_craw_ = 0, hour_send_ = 0;
    std::int64_t his_buffer_ = 0, send_buffer_ = 0, err_count_ = 0;
    double upload_space_ = 0;
    Transfer upload_, download_;
    // Looked up lazily, also from const reports.
    mutable SendBook sends_;
};

// The report line of SendMessage.
std::string send_report(const ChatBook& chats, bool logged_in, const Json& payload);
