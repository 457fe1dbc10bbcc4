#pragma once
// The whole stand-in: transport, stores and simulations wired to the command table.

#include "command_table.h"
#include "options.h"
#include "reply.h"
#include "transport.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class StandinApp final : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<Reply(const Json& payload)>;

    explicit StandinApp(const StandinOptions& opts, QObject* parent = nullptr);
    ~StandinApp() override;
    Q_DISABLE_COPY_MOVE(StandinApp)

    // Prepares the data folder and starts listening.
    bool start(QString* error);
    Transport& transport() { return *transport_; }

    Reply handle(const Envelope& env);

  private:
    void on(const char* bus, const char* command, Handler h);

    StandinOptions opts_;
    std::unique_ptr<Transport> transport_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
};
