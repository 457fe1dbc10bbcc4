#pragma once
// A private session bus for one test process, and a notification server of our own on it that records
// every notice it is sent.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <set>
#include <vector>

namespace notify_test {

// Starts dbus-daemon with the session configuration and points DBUS_SESSION_BUS_ADDRESS at it. Call
// before the application object exists, so that the program's session bus is this one.
class PrivateBus final {
public:
    PrivateBus();
    ~PrivateBus();
    Q_DISABLE_COPY_MOVE(PrivateBus)
    bool ok() const { return pid_ > 0; }
    const QString& error() const { return error_; }

private:
    long pid_ = 0;
    QString error_;
};

struct Received {
    QString app_name;
    QString app_icon;
    QString summary;
    QString body;
    QVariantMap hints;
    int expire_timeout = 0;
    uint replaces_id = 0;
    QStringList actions;
    uint id = 0; // the id the server gave it (the replaced one's when it replaced one on screen)
};

// org.freedesktop.Notifications on a connection of its own (so that calls really travel through the bus).
class FakeNotifications final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit FakeNotifications(QObject* parent = nullptr);
    ~FakeNotifications() override;
    Q_DISABLE_COPY_MOVE(FakeNotifications)

    // Takes the service name on the bus; false when that failed.
    bool start();
    void stop();

    void set_capabilities(const QStringList& caps) { caps_ = caps; }
    // While held, Notify calls are recorded but answered only by release().
    void hold(bool on) { hold_ = on; }
    void release();
    int held_count() const { return static_cast<int>(held_.size()); }

    const std::vector<Received>& received() const { return received_; }
    // "summary|body" of every notice, in order.
    QStringList texts() const;
    // The ids CloseNotification was called with, in order.
    const std::vector<uint>& closed() const { return closed_; }
    // The notices on screen: shown and neither closed nor expired.
    const std::set<uint>& open() const { return open_; }
    // What every notice on screen says now, "summary|body", in the order of their ids.
    QStringList open_texts() const;
    void clear() {
        received_.clear();
        closed_.clear();
    }

    // As the server does when the user clicks notice `id` (its default action).
    void click(uint id, const QString& action = QStringLiteral("default"));
    // As the server does when notice `id` expires or the user dismisses it.
    void expire(uint id);

public Q_SLOTS:
    QStringList GetCapabilities();
    uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expire_timeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& spec_version);

private:
    QDBusConnection bus_;
    QStringList caps_{QStringLiteral("body"), QStringLiteral("body-markup")};
    bool hold_ = false;
    std::vector<QDBusMessage> held_;
    void emit_closed(uint id, uint reason);

    std::vector<Received> received_;
    std::vector<uint> closed_;
    std::set<uint> open_;
    std::map<uint, QString> shown_; // "summary|body" of each id, as last shown
    uint next_id_ = 1;
};

} // namespace notify_test
