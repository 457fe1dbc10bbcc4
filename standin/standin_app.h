#pragma once
// The whole stand-in: transport, files and the simulated account and services, wired to the command table.

#include "command_table.h"
#include "doc_store.h"
#include "options.h"
#include "reply.h"
#include "sim_env.h"
#include "transport.h"

#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AccountSim;
class ServiceSim;
class CloneSim;

class StandinApp final : public QObject {
    Q_OBJECT
public:
    explicit StandinApp(const StandinOptions& opts, QObject* parent = nullptr);
    ~StandinApp() override;
    Q_DISABLE_COPY_MOVE(StandinApp)

    // Prepares the data folder (seeding it on a first start) and starts listening.
    bool start(QString* error);
    Transport& transport() { return *transport_; }

    // Checks the command against the table, then runs its handler.
    Reply handle(const Envelope& env);

private:
    void on(const char* bus, const char* command, Handler h);
    void push_snapshot();

    StandinOptions opts_;
    std::unique_ptr<Transport> transport_;
    DocStore store_;
    std::unique_ptr<SimEnv> env_;
    std::unique_ptr<AccountSim> account_;
    std::vector<std::unique_ptr<ServiceSim>> services_;
    CloneSim* clone_ = nullptr;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
};
