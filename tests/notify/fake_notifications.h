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
    void clear() { received_.clear(); }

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
    std::vector<Received> received_;
    uint next_id_ = 1;
};

} // namespace notify_test
