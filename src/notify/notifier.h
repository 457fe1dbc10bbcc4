#pragma once
// Turns pushed objects, link changes and what the user asked for into notices (NoticeRules), drops the
// kinds the user switched off, and delivers the rest: to the desktop's notification server, else through
// the fallback (the tray's message), else nowhere. A notice takes the place of the one of its slot on
// screen (the server's replaces id) and a withdrawal closes that one. Runs on the GUI thread and never
// waits.

#include "link/push_router.h"
#include "notify/notice_rules.h"
#include "shell/panel_settings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class DesktopNotices;

class Notifier final : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds.
    using Clock = std::function<std::int64_t()>;
    // Shows a notice some other way; false when it could not.
    using Fallback = std::function<bool(const notify::Notice&)>;
    enum class Route { Desktop, Fallback, Nowhere };
    Q_ENUM(Route)

    // Delivers through `desktop`, which the notifier takes as a child.
    explicit Notifier(DesktopNotices* desktop, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Notifier)

    notify::NoticeRules& rules() { return rules_; }
    void set_settings(const NotifySettings& s) { settings_ = s; }
    const NotifySettings& settings() const { return settings_; }
    void set_fallback(Fallback f) { fallback_ = std::move(f); }
    void set_clock(Clock c);

    void on_push(PushRouter::Bus bus, const Json& inner);
    void on_link(bool up);
    // The user asked, in the panel, for a service to stop, or for the background service to stop.
    void on_user_stops(PushRouter::Bus bus);
    void on_user_stops_service();

    static bool enabled(const NotifySettings& s, notify::Kind kind);

Q_SIGNALS:
    // A notice went out (or could go nowhere); emitted once per notice that passed the settings.
    void delivered(const QString& summary, const QString& body, Notifier::Route route);
    // The user clicked a notice on the desktop; `about` is what it was about (notify::Notice::about).
    void clicked(PushRouter::Bus about);

private:
    // What the notification server shows in one slot.
    struct Slot {
        uint id = 0;                        // our notice on screen, as the server numbered it; 0: none
        bool sending = false;               // a notice is on its way and has no id yet
        std::optional<notify::Notice> next; // what follows in this slot once it has
        PushRouter::Bus about = PushRouter::Bus::None;
    };
    void deliver_all(const std::vector<notify::Notice>& notices);
    void deliver(const notify::Notice& n);
    void send(int slot, const notify::Notice& n);
    void after_send(int slot);
    void forget(int slot);
    void on_closed(uint id);
    void on_clicked(uint id);
    void arm_timer();
    void on_timer();
    std::int64_t now() const;

    notify::NoticeRules rules_;
    NotifySettings settings_;
    DesktopNotices* desktop_;
    Fallback fallback_;
    Clock clock_;
    QElapsedTimer since_start_;
    QTimer timer_;
    std::map<int, Slot> slots_;
};
