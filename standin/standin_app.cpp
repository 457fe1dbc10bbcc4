#include "standin_app.h"

#include "account_sim.h"
#include "bot_sim.h"
#include "clone_sim.h"
#include "crawler_sim.h"
#include "replace_sim.h"

#include <QCoreApplication>
#include <QTimer>

StandinApp::StandinApp(const StandinOptions& opts, QObject* parent)
    : QObject(parent), opts_(opts), transport_(std::make_unique<Transport>(opts_)), store_(opts_.data_dir) {
    env_ = std::make_unique<SimEnv>(SimEnv{*transport_, store_, opts_, Dice(opts_.seed), nullptr});
    account_ = std::make_unique<AccountSim>(*env_);
    env_->account = account_.get();
    services_.push_back(std::make_unique<CrawlerSim>(*env_));
    services_.push_back(std::make_unique<ReplaceSim>(*env_));
    auto clone = std::make_unique<CloneSim>(*env_);
    clone_ = clone.get();
    services_.push_back(std::move(clone));
    services_.push_back(std::make_unique<BotSim>(*env_));

    transport_->set_request_handler([this](const Envelope& e) { return handle(e); });
    const Register reg = [this](const char* bus, const char* command, Handler h) { on(bus, command, std::move(h)); };
    on("td_web_req", "StopProg", [](const Json&) {
        // The answer leaves first; the process ends a moment later.
        QTimer::singleShot(150, qApp, [] { QCoreApplication::quit(); });
        return Reply::ok();
    });
    account_->register_commands(reg);
    for (auto& s : services_)
        s->register_commands(reg);

    connect(account_.get(), &AccountSim::logged_out, this, [this] {
        for (auto& s : services_)
            s->on_account_gone();
    });
    // A panel that connects learns the current state at once, as from the real service.
    if (opts_.rate > 0)
        connect(transport_.get(), &Transport::client_connected, this,
                [this] { QTimer::singleShot(100, this, [this] { push_snapshot(); }); });
}

StandinApp::~StandinApp() = default;

void StandinApp::on(const char* bus, const char* command, Handler h) {
    handlers_[{bus, command}] = std::move(h);
}

bool StandinApp::start(QString* error) {
    if (!store_.init(error) || !account_->init(error))
        return false;
    for (auto& s : services_)
        if (!s->init(error))
            return false;
    clone_->seed_lost();
    return transport_->listen(error);
}

void StandinApp::push_snapshot() {
    account_->push_snapshot();
    for (auto& s : services_)
        s->push_snapshot();
}

Reply StandinApp::handle(const Envelope& env) {
    if (!bus_known(env.bus))
        return Reply::bad("unknown bus key '" + env.bus + "'");
    const CommandSpec* spec = find_command(env.bus, env.command);
    if (!spec)
        return Reply::bad("unknown command '" + env.command + "' on " + env.bus);
    if (auto why = check_payload(*spec, env.payload))
        return Reply::bad(*why);
    auto it = handlers_.find({env.bus, env.command});
    if (it == handlers_.end())
        return Reply::text("command " + env.command + " is known but not simulated", 501);
    return it->second(env.payload);
}
