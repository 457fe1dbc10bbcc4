#pragma once
// When the panel tells the user something through a desktop notice, what the notice says, which notice on
// screen it replaces and when a notice on screen no longer holds. Pure: it sees pushed objects, link
// changes, what the user asked for in the panel and times (monotonic milliseconds), and answers with
// notices; the D-Bus and tray code around it only delivers them.
//
// Every notice has a slot (slot_of): one per kind, the errors one per service. A notice replaces the one
// of its slot that is on screen, and a withdrawal takes that one away. Each kind keeps quiet for a minute
// after a notice (per service where a service is named); what comes meanwhile is counted, and the count
// rides on the next notice of that kind and service.

#include "link/json_util.h"
#include "link/push_router.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace notify {

// The kinds a user can switch on and off one by one.
enum class Kind { Link, Login, Stopped, Error };
inline constexpr std::array<Kind, 4> ALL_KINDS = {Kind::Link, Kind::Login, Kind::Stopped, Kind::Error};

struct Notice {
    Kind kind = Kind::Link;
    QString summary;
    QString body; // plain text; markup escaping is the deliverer's business
    // What the notice is about, and so what a click on it shows: a service's bus (its page), Login (the
    // account page), or None (the window as it is).
    PushRouter::Bus about = PushRouter::Bus::None;
    // Takes the notice of this slot off the screen instead of showing one (summary and body are empty).
    bool withdraw = false;

    bool operator==(const Notice& o) const {
        return kind == o.kind && summary == o.summary && body == o.body && about == o.about && withdraw == o.withdraw;
    }
};

// The slot of a notice: the same for every notice that replaces (or withdraws) the one before it.
int slot_of(const Notice& n);

// Fixed texts of the notices.
inline constexpr const char* LINK_DOWN = QT_TRANSLATE_NOOP("notice_rules", "后台服务已断开");
inline constexpr const char* LINK_BACK = QT_TRANSLATE_NOOP("notice_rules", "后台服务已重新连接");
inline constexpr const char* LOGIN_ASKED = QT_TRANSLATE_NOOP("notice_rules", "需要登录");
inline constexpr const char* ASK_PHONE_BODY = QT_TRANSLATE_NOOP("notice_rules", "请输入电话号码");
inline constexpr const char* ASK_AUTH_CODE_BODY = QT_TRANSLATE_NOOP("notice_rules", "请输入验证码");
inline constexpr const char* ASK_PASSWORD_BODY = QT_TRANSLATE_NOOP("notice_rules", "请输入二次验证密码");
// "{service} 已停止" (several services: their names joined by "、") and "{service} 报告错误".
QString stopped_summary(const QString& service);
QString stopped_summary(const QStringList& services);
QString error_summary(const QString& service);
// The counts of what the minute's quiet held back: "另有 N 条错误", "{service} 另有 N 次停止",
// "另有 N 次登录请求", "另有 N 次断开".
QString more_errors_line(std::int64_t n);
QString more_stops_line(const QString& service, std::int64_t n);
QString more_logins_line(std::int64_t n);
QString more_drops_line(std::int64_t n);

// How long the link must stay down without a break before it is worth a notice; how long a kind stays
// quiet after a notice (per service for errors and stops); how long stops are gathered into one notice;
// how long something the user asked for in the panel counts as "just asked".
inline constexpr std::int64_t LINK_GRACE_MS = 5000;
inline constexpr std::int64_t QUIET_MS = 60000;
inline constexpr std::int64_t STOP_GATHER_MS = 3000;
inline constexpr std::int64_t ASKED_MS = 30000;
// The longest error text a notice carries, in user-perceived characters.
inline constexpr int ERROR_TEXT_CHARS = 200;

// The first `n` whole characters of `text` (grapheme clusters: an emoji sequence or a letter with its
// combining marks is never split).
QString cut_chars(const QString& text, int n);
// Text made safe for a notice body that the notification server reads as markup: &, < and > become
// entities.
QString escape_markup(const QString& text);

class NoticeRules final {
public:
    NoticeRules();

    // The caption of a service's page (as the navigation tree shows it), used in its notices.
    void set_service_name(PushRouter::Bus bus, const QString& name);
    // Applied to a service's error texts before anything else (the button bot hides its token this way).
    using TextFilter = std::function<QString(const QString&)>;
    void set_text_filter(PushRouter::Bus bus, TextFilter filter);

    // One pushed inner object of `bus` at `now_ms`.
    std::vector<Notice> on_push(PushRouter::Bus bus, const Json& inner, std::int64_t now_ms);
    // A link state as the push channel reports it (repeats are normal: while down it says so every second).
    std::vector<Notice> on_link(bool up, std::int64_t now_ms);
    // Called at or after next_due(): the link-down notice once the grace has passed without a break, and
    // the stops gathered since the first of them.
    std::vector<Notice> on_tick(std::int64_t now_ms);
    // When on_tick has something to say; nullopt when nothing is pending.
    std::optional<std::int64_t> next_due() const;

    // The user asked this service to stop, in the panel: its stop within ASKED_MS is no news.
    void user_stops(PushRouter::Bus bus, std::int64_t now_ms);
    // The user asked the background service to stop, in the panel: neither the drop of the link within
    // ASKED_MS nor the services' stops before it are news, and after that drop the services' states start
    // afresh (a service found stopped when the service is back was not stopped behind the user's back).
    void user_stops_service(std::int64_t now_ms);

private:
    struct Service {
        PushRouter::Bus bus = PushRouter::Bus::None;
        QString name;
        TextFilter filter;
        std::optional<bool> running;            // last reported state
        std::optional<std::int64_t> last_error; // time of the last error notice
        std::int64_t held_errors = 0;           // errors that arrived since then without a notice
        std::optional<std::int64_t> last_stop;  // time of the last stopped notice that named it
        std::int64_t held_stops = 0;            // stops since then without a notice
        std::optional<std::int64_t> stop_asked; // when the user asked it to stop
    };
    Service* service(PushRouter::Bus bus);
    std::vector<Notice> on_login_bus(const Json& inner, std::int64_t now_ms);
    std::vector<Notice> on_running(Service& s, const Json& value, std::int64_t now_ms);
    std::optional<Notice> on_error(Service& s, const Json& value, std::int64_t now_ms);
    std::optional<Notice> link_down_due(std::int64_t now_ms);
    std::optional<Notice> stops_due(std::int64_t now_ms);
    Notice stopped_notice(const QString& body, PushRouter::Bus about) const;

    std::array<Service, 4> services_;

    // The link.
    bool ever_up_ = false;
    bool up_ = false;
    std::optional<std::int64_t> down_since_; // set while a drop has not been announced yet
    bool down_announced_ = false;
    bool link_shown_ = false;               // a link notice is on screen
    std::optional<std::int64_t> last_drop_; // time of the last drop notice
    std::int64_t held_drops_ = 0;           // drops since then without a notice
    std::optional<std::int64_t> service_stop_asked_;

    // The login: the step the notice on screen asks for (its place in the login's order), if any.
    std::optional<int> login_step_;
    std::optional<std::int64_t> last_login_;
    std::int64_t held_logins_ = 0;

    // Stopped services: those the notice on screen names (in the order they stopped), and those gathered
    // for the next one (indexes into services_).
    std::vector<std::size_t> stopped_shown_;
    std::vector<std::size_t> stopped_gathered_;
    std::optional<std::int64_t> gathered_due_;
};

} // namespace notify
