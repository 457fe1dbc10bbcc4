#include "fake_notifications.h"

#include <QDBusConnectionInterface>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace notify_test {

namespace {
const QString SERVICE = QStringLiteral("org.freedesktop.Notifications");
const QString PATH = QStringLiteral("/org/freedesktop/Notifications");
const QString CONNECTION = QStringLiteral("fake-notification-server");
} // namespace

PrivateBus::PrivateBus() {
    // --fork: the daemon detaches once it listens, after printing its address and pid.
    FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>&1", "r");
    if (!out) {
        error_ = QStringLiteral("cannot run dbus-daemon");
        return;
    }
    char line[1024];
    std::string address;
    std::string pid;
    if (fgets(line, sizeof line, out))
        address = line;
    if (fgets(line, sizeof line, out))
        pid = line;
    pclose(out);
    while (!address.empty() && (address.back() == '\n' || address.back() == '\r'))
        address.pop_back();
    pid_ = std::strtol(pid.c_str(), nullptr, 10);
    if (pid_ <= 0 || address.rfind("unix:", 0) != 0) {
        error_ = QStringLiteral("dbus-daemon did not start: ") + QString::fromStdString(address);
        pid_ = 0;
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

PrivateBus::~PrivateBus() {
    if (pid_ > 0)
        kill(static_cast<pid_t>(pid_), SIGTERM);
}

FakeNotifications::FakeNotifications(QObject* parent)
    : QObject(parent), bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, CONNECTION)) {}

FakeNotifications::~FakeNotifications() {
    stop();
    QDBusConnection::disconnectFromBus(CONNECTION);
}

bool FakeNotifications::start() {
    if (!bus_.isConnected())
        return false;
    if (!bus_.registerObject(PATH, this, QDBusConnection::ExportAllSlots))
        return false;
    return bus_.registerService(SERVICE);
}

void FakeNotifications::stop() {
    release();
    bus_.unregisterService(SERVICE);
    bus_.unregisterObject(PATH);
}

void FakeNotifications::release() {
    std::vector<QDBusMessage> held;
    held.swap(held_);
    for (const QDBusMessage& m : held) {
        // The held notices were recorded in order; each gets its id now.
        for (Received& r : received_) {
            if (r.id == 0) {
                r.id = r.replaces_id != 0 && open_.count(r.replaces_id) ? r.replaces_id : next_id_++;
                open_.insert(r.id);
                shown_[r.id] = r.summary + QLatin1Char('|') + r.body;
                bus_.send(m.createReply(QVariant::fromValue(r.id)));
                break;
            }
        }
    }
}

QStringList FakeNotifications::open_texts() const {
    QStringList out;
    for (uint id : open_)
        out << shown_.at(id);
    return out;
}

void FakeNotifications::click(uint id, const QString& action) {
    QDBusMessage signal = QDBusMessage::createSignal(PATH, SERVICE, QStringLiteral("ActionInvoked"));
    signal << id << action;
    bus_.send(signal);
}

void FakeNotifications::expire(uint id) {
    if (open_.erase(id))
        emit_closed(id, 1);
}

void FakeNotifications::emit_closed(uint id, uint reason) {
    QDBusMessage signal = QDBusMessage::createSignal(PATH, SERVICE, QStringLiteral("NotificationClosed"));
    signal << id << reason;
    bus_.send(signal);
}

QStringList FakeNotifications::texts() const {
    QStringList out;
    for (const Received& r : received_)
        out << r.summary + QLatin1Char('|') + r.body;
    return out;
}

QStringList FakeNotifications::GetCapabilities() {
    return caps_;
}

uint FakeNotifications::Notify(const QString& app_name, uint replaces_id, const QString& app_icon,
                               const QString& summary, const QString& body, const QStringList& actions,
                               const QVariantMap& hints, int expire_timeout) {
    received_.push_back({app_name, app_icon, summary, body, hints, expire_timeout, replaces_id, actions, 0});
    if (hold_) {
        setDelayedReply(true);
        held_.push_back(message());
        return 0;
    }
    // A notice that replaces one still on screen keeps its id; otherwise it is a new one.
    const uint id = replaces_id != 0 && open_.count(replaces_id) ? replaces_id : next_id_++;
    received_.back().id = id;
    open_.insert(id);
    shown_[id] = summary + QLatin1Char('|') + body;
    return id;
}

void FakeNotifications::CloseNotification(uint id) {
    closed_.push_back(id);
    if (open_.erase(id))
        emit_closed(id, 3);
}

QString FakeNotifications::GetServerInformation(QString& vendor, QString& version, QString& spec_version) {
    vendor = QStringLiteral("test");
    version = QStringLiteral("1");
    spec_version = QStringLiteral("1.2");
    return QStringLiteral("fake");
}

} // namespace notify_test
