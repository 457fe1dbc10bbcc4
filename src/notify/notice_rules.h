#pragma once
// When the panel tells the user something through a desktop notice, and what the notice says. Pure: it
// sees pushed objects, link changes and times (monotonic milliseconds), and answers with notices; the
// D-Bus and tray code around it only delivers them.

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

    bool operator==(const Notice& o) const { return kind == o.kind && summary == o.summary && body == o.body; }
};

// Fixed texts of the notices.
inline constexpr const char* LINK_DOWN = QT_TRANSLATE_NOOP("notice_rules", "后台服务已断开");
inline constexpr const char* LINK_BACK = QT_TRANSLATE_NOOP("notice_rules", "后台服务已重新连接");
inline constexpr const char* LOGIN_ASKED = QT_TRANSLATE_NOOP("notice_rules", "需要登录");
inline constexpr const char* ASK_PHONE_BODY = QT_TRANSLATE_NOOP("notice_rules", "请输入电话号码");
inline constexpr const char* ASK_AUTH_CODE_BODY = QT_TRANSLATE_NOOP("notice_rules", "请输入验证码");
inline constexpr const char* ASK_PASSWORD_BODY = QT_TRANSLATE_NOOP("notice_rules", "请输入二次验证密码");
// "{service} 已停止" and "{service} 报告错误".
QString stopped_summary(const QString& service);
QString error_summary(const QString& service);
// "另有 N 条错误".
QString more_errors_line(std::int64_t n);

// How long the link must stay down without a break before it is worth a notice, and how long one
// service's error notices stay quiet after one was sent.
inline constexpr std::int64_t LINK_GRACE_MS = 5000;
inline constexpr std::int64_t ERROR_QUIET_MS = 60000;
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
    // The caption of a service's page (as the navigation tree shows it), used in its notices.
    void set_service_name(PushRouter::Bus bus, const QString& name);
    // Applied to a service's error texts before anything else (the button bot hides its token this way).
    using TextFilter = std::function<QString(const QString&)>;
    void set_text_filter(PushRouter::Bus bus, TextFilter filter);

    // One pushed inner object of `bus` at `now_ms`.
    std::vector<Notice> on_push(PushRouter::Bus bus, const Json& inner, std::int64_t now_ms);
    // A link state as the push channel reports it (repeats are normal: while down it says so every second).
    std::optional<Notice> on_link(bool up, std::int64_t now_ms);
    // Called at or after next_due(): the link-down notice once the grace has passed without a break.
    std::optional<Notice> on_tick(std::int64_t now_ms);
    // When on_tick has something to say; nullopt when nothing is pending.
    std::optional<std::int64_t> next_due() const;

private:
    struct Service {
        QString name;
        TextFilter filter;
        std::optional<bool> running;             // last reported state
        std::optional<std::int64_t> last_notice; // time of the last error notice
        std::int64_t held = 0;                   // errors that arrived since then without a notice
    };
    Service* service(PushRouter::Bus bus);
    std::optional<Notice> on_running(Service& s, const Json& value);
    std::optional<Notice> on_error(Service& s, const Json& value, std::int64_t now_ms);

    std::array<Service, 4> services_;
    bool ever_up_ = false;
    bool up_ = false;
    std::optional<std::int64_t> down_since_; // set while a drop has not been announced yet
    bool down_announced_ = false;
};

} // namespace notify
