#include "notify/desktop_notices.h"

#include "notify/notice_rules.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

// How long a call may wait for the server before it counts as failed.
constexpr int CALL_TIMEOUT_MS = 5000;
constexpr int ICON_SIZE = 64;

// The "image-data" hint: (iiibiiay) width, height, row stride, alpha, bits per sample, channels, data.
struct ImageData {
    QImage image; // Format_RGBA8888
};

QDBusArgument& operator<<(QDBusArgument& arg, const ImageData& d) {
    const QImage& img = d.image;
    arg.beginStructure();
    arg << img.width() << img.height() << static_cast<int>(img.bytesPerLine()) << true << 8 << 4
        << QByteArray(reinterpret_cast<const char*>(img.constBits()), static_cast<int>(img.sizeInBytes()));
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, ImageData&) {
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(ImageData)

const QString DesktopNotices::SERVICE = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotices::PATH = QStringLiteral("/org/freedesktop/Notifications");
const QString DesktopNotices::INTERFACE = QStringLiteral("org.freedesktop.Notifications");

DesktopNotices::DesktopNotices(QObject* parent) : DesktopNotices(QDBusConnection::sessionBus(), parent) {}

DesktopNotices::DesktopNotices(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus) {
    qDBusRegisterMetaType<ImageData>();
    // Whichever server owns the name: the bus follows a server that comes or goes later.
    bus_.connect(SERVICE, PATH, INTERFACE, QStringLiteral("ActionInvoked"), this,
                 SLOT(on_action_invoked(uint, QString)));
    bus_.connect(SERVICE, PATH, INTERFACE, QStringLiteral("NotificationClosed"), this,
                 SLOT(on_notification_closed(uint, uint)));
}

void DesktopNotices::set_app(const QString& name, const QImage& icon, const QString& desktop_entry) {
    app_name_ = name;
    desktop_entry_ = desktop_entry;
    icon_ = icon.isNull() ? QImage()
                          : icon.scaled(ICON_SIZE, ICON_SIZE, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGBA8888);
}

void DesktopNotices::send(const QString& summary, const QString& body, uint replaces,
                          std::function<void(uint id)> on_sent, std::function<void()> on_failed) {
    Pending p{summary, body, replaces, std::move(on_sent), std::move(on_failed)};
    if (!bus_.isConnected()) {
        if (p.on_failed)
            p.on_failed();
        return;
    }
    if (markup_ != Markup::Unknown) {
        notify(p);
        return;
    }
    waiting_.push_back(std::move(p));
    ask_capabilities();
}

void DesktopNotices::ask_capabilities() {
    if (asking_)
        return;
    asking_ = true;
    const QDBusMessage msg =
        QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(msg, CALL_TIMEOUT_MS), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        asking_ = false;
        const QDBusPendingReply<QStringList> reply = *w;
        if (!reply.isError())
            markup_ = reply.value().contains(QStringLiteral("body-markup")) ? Markup::Yes : Markup::No;
        // Without an answer the notices are tried all the same; each fails on its own if no server is there.
        std::vector<Pending> held;
        held.swap(waiting_);
        for (const Pending& p : held)
            notify(p);
    });
}

void DesktopNotices::notify(const Pending& p) {
    QDBusMessage msg = QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, QStringLiteral("Notify"));
    QVariantMap hints;
    if (!icon_.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData{icon_}));
    if (!desktop_entry_.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), desktop_entry_);
    // A server that reads markup would take outside text for markup: escape it unless the server said it
    // shows bodies as they are.
    const QString body = markup_ == Markup::No ? p.body : notify::escape_markup(p.body);
    // The default action is what a click on the notice does; its caption shows where a server lists
    // actions.
    const QStringList actions{QStringLiteral("default"),
                              QCoreApplication::translate("DesktopNotices", NOTICE_DEFAULT_ACTION)};
    msg << app_name_ << p.replaces << desktop_entry_ << p.summary << body << actions << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(msg, CALL_TIMEOUT_MS), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [on_sent = p.on_sent, on_failed = p.on_failed](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    if (on_failed)
                        on_failed();
                } else if (on_sent) {
                    on_sent(reply.value());
                }
            });
}

void DesktopNotices::close(uint id) {
    if (id == 0 || !bus_.isConnected())
        return;
    QDBusMessage msg = QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, QStringLiteral("CloseNotification"));
    msg << id;
    // Nobody waits for the answer: a notice the server no longer has is as good as closed.
    bus_.send(msg);
}

void DesktopNotices::on_action_invoked(uint id, const QString& action) {
    if (action == QLatin1String("default"))
        Q_EMIT clicked(id);
}

void DesktopNotices::on_notification_closed(uint id, uint) {
    Q_EMIT closed(id);
}
