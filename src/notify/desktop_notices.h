#pragma once
// Sends notices to the desktop's notification server (org.freedesktop.Notifications on the session
// D-Bus), replaces and closes them, and hears when the user clicks one or the server closes one. Every
// call is asynchronous: nothing here waits for the server, and a server that is missing, fails or does not
// answer in time is reported through the send's failure callback, later, on the thread of this object.

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// The caption of a notice's default action, where a server shows it.
inline constexpr const char* NOTICE_DEFAULT_ACTION = QT_TRANSLATE_NOOP("DesktopNotices", "显示");

class DesktopNotices final : public QObject {
    Q_OBJECT
public:
    // Talks over the session bus.
    explicit DesktopNotices(QObject* parent = nullptr);
    // Talks over the given connection.
    DesktopNotices(const QDBusConnection& bus, QObject* parent);
    Q_DISABLE_COPY_MOVE(DesktopNotices)

    // The application's name and icon as every notice carries them; `desktop_entry` (the desktop file's
    // name without .desktop, which is also the installed icon's name) lets the server find both, and is
    // left out when empty.
    void set_app(const QString& name, const QImage& icon, const QString& desktop_entry = {});
    // `body` is plain text: it is escaped when the server reads markup. `replaces` is the id of a notice of
    // ours that this one takes the place of on screen (0: none). `on_failed` runs when no server took the
    // notice; `on_sent`, with the id the server gave it, when one did. The notice's default action (a
    // click on it) is reported by `clicked`.
    void send(const QString& summary, const QString& body, uint replaces, std::function<void(uint id)> on_sent,
              std::function<void()> on_failed);
    // Takes a notice of ours off the screen; nothing happens when the server has closed it already.
    void close(uint id);

    static const QString SERVICE;
    static const QString PATH;
    static const QString INTERFACE;

Q_SIGNALS:
    // The user clicked notice `id` (its default action).
    void clicked(uint id);
    // The server closed notice `id`: it expired, the user dismissed it, or close() asked for it.
    void closed(uint id);

private Q_SLOTS:
    void on_action_invoked(uint id, const QString& action);
    void on_notification_closed(uint id, uint reason);

private:
    struct Pending {
        QString summary;
        QString body;
        uint replaces = 0;
        std::function<void(uint)> on_sent;
        std::function<void()> on_failed;
    };
    void ask_capabilities();
    void notify(const Pending& p);

    QDBusConnection bus_;
    QString app_name_;
    QString desktop_entry_;
    QImage icon_;
    // Whether the server reads markup in bodies: unknown until it has told us its capabilities.
    enum class Markup { Unknown, Yes, No };
    Markup markup_ = Markup::Unknown;
    bool asking_ = false;
    std::vector<Pending> waiting_; // notices held while the capabilities are being asked for
};
