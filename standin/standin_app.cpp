#include "standin_app.h"

#include <QCoreApplication>
#include <QTimer>

StandinApp::StandinApp(const StandinOptions& opts, QObject* parent)
    : QObject(parent), opts_(opts), transport_(std::make_unique<Transport>(opts)) {
    transport_->set_request_handler([this](const Envelope& e) { return handle(e); });
    on("td_web_req", "StopProg", [](const Json&) {
        // The answer leaves first; the process ends a moment later.
        QTimer::singleShot(150, qApp, [] { QCoreApplication::quit(); });
        return Reply::ok();
    });
}

StandinApp::~StandinApp() = default;

void StandinApp::on(const char* bus, const char* command, Handler h) {
    handlers_[{bus, command}] = std::move(h);
}

bool StandinApp::start(QString* error) {
    return transport_->listen(error);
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
    if (it != handlers_.end())
        return it->second(env.payload);
    switch (spec->result) {
    case ResultKind::Boolean:
        return Reply::ok();
    case ResultKind::ErrorText:
        return Reply::text("");
    case ResultKind::Text:
        return Reply::text("");
    case ResultKind::JsonValue:
        return Reply::json(Json::object());
    }
    return Reply::ok();
}
