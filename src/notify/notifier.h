#pragma once
// Turns pushed objects and link changes into notices (NoticeRules), drops the kinds the user switched
// off, and delivers the rest: to the desktop's notification server, else through the fallback (the
// tray's message), else nowhere. Runs on the GUI thread and never waits.

#include "link/push_router.h"
#include "notify/notice_rules.h"
#include "shell/panel_settings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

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

    static bool enabled(const NotifySettings& s, notify::Kind kind);

Q_SIGNALS:
    // A notice went out (or could go nowhere); emitted once per notice that passed the settings.
    void delivered(const QString& summary, const QString& body, Notifier::Route route);

private:
    void deliver(const notify::Notice& n);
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
};
