#include "notify/notice_rules.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace notify {

QString stopped_summary(const QString& service) {
    return service + QCoreApplication::translate("notice_rules", " 已停止");
}

QString stopped_summary(const QStringList& services) {
    return stopped_summary(services.join(QCoreApplication::translate("notice_rules", "、")));
}

QString error_summary(const QString& service) {
    return service + QCoreApplication::translate("notice_rules", " 报告错误");
}

QString more_errors_line(std::int64_t n) {
    return QCoreApplication::translate("notice_rules", "另有 %1 条错误").arg(n);
}

QString more_stops_line(const QString& service, std::int64_t n) {
    return QCoreApplication::translate("notice_rules", "%1 另有 %2 次停止").arg(service).arg(n);
}

QString more_logins_line(std::int64_t n) {
    return QCoreApplication::translate("notice_rules", "另有 %1 次登录请求").arg(n);
}

QString more_drops_line(std::int64_t n) {
    return QCoreApplication::translate("notice_rules", "另有 %1 次断开").arg(n);
}

QString cut_chars(const QString& text, int n) {
    if (n <= 0)
        return {};
    if (text.size() <= n) // never more clusters than UTF-16 units
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0) {
        if (++count == n)
            return text.left(finder.position());
    }
    return text;
}

QString escape_markup(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

namespace {

using Bus = PushRouter::Bus;

int service_index(Bus bus) {
    switch (bus) {
    case Bus::Crawler:
        return 0;
    case Bus::Replace:
        return 1;
    case Bus::Clone:
        return 2;
    case Bus::ButtonBot:
        return 3;
    case Bus::Login:
    case Bus::None:
        break;
    }
    return -1;
}

const Json* present_value(const Json& inner, const char* key) {
    const Json* v = js::member(inner, key);
    return v && !v->is_null() ? v : nullptr;
}

Notice withdrawal(Kind kind, Bus about = Bus::None) {
    return Notice{kind, QString(), QString(), about, true};
}

bool within(const std::optional<std::int64_t>& since, std::int64_t now_ms, std::int64_t span_ms) {
    return since && now_ms - *since < span_ms;
}

void erase_value(std::vector<std::size_t>& v, std::size_t value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

bool holds(const std::vector<std::size_t>& v, std::size_t value) {
    return std::find(v.begin(), v.end(), value) != v.end();
}

} // namespace

int slot_of(const Notice& n) {
    if (n.kind == Kind::Error)
        return 10 + service_index(n.about);
    return static_cast<int>(n.kind);
}

NoticeRules::NoticeRules() {
    const Bus buses[] = {Bus::Crawler, Bus::Replace, Bus::Clone, Bus::ButtonBot};
    for (Bus bus : buses)
        services_[static_cast<std::size_t>(service_index(bus))].bus = bus;
}

void NoticeRules::set_service_name(Bus bus, const QString& name) {
    if (Service* s = service(bus))
        s->name = name;
}

void NoticeRules::set_text_filter(Bus bus, TextFilter filter) {
    if (Service* s = service(bus))
        s->filter = std::move(filter);
}

NoticeRules::Service* NoticeRules::service(Bus bus) {
    const int i = service_index(bus);
    return i < 0 ? nullptr : &services_[static_cast<std::size_t>(i)];
}

std::vector<Notice> NoticeRules::on_push(Bus bus, const Json& inner, std::int64_t now_ms) {
    if (bus == Bus::Login)
        return on_login_bus(inner, now_ms);
    std::vector<Notice> out;
    Service* s = service(bus);
    if (!s)
        return out;
    const char* running_key = bus == Bus::ButtonBot ? "BotIsRunning" : "ServiceIsRunning";
    if (const Json* v = present_value(inner, running_key)) {
        for (Notice& n : on_running(*s, *v, now_ms))
            out.push_back(std::move(n));
    }
    if (const Json* v = present_value(inner, "LogErr")) {
        if (auto n = on_error(*s, *v, now_ms))
            out.push_back(std::move(*n));
    }
    return out;
}

std::vector<Notice> NoticeRules::on_login_bus(const Json& inner, std::int64_t now_ms) {
    std::vector<Notice> out;
    // The window stops at LoginSuccess: a request in the same object is not looked at.
    if (const Json* v = present_value(inner, "LoginSuccess")) {
        if (v->is_string() && !v->get_ref<const std::string&>().empty()) {
            held_logins_ = 0; // answered, whatever was asked meanwhile
            if (login_step_) {
                login_step_.reset();
                out.push_back(withdrawal(Kind::Login, Bus::Login));
            }
        }
        return out;
    }
    // In the order in which the main window looks at them; `step` is the request's place in a login.
    const struct {
        const char* key;
        const char* body;
        int step;
    } asks[] = {
        {"AskAuthCode", ASK_AUTH_CODE_BODY, 1}, {"AskPhone", ASK_PHONE_BODY, 0}, {"AskPassword", ASK_PASSWORD_BODY, 2}};
    for (const auto& ask : asks) {
        if (!present_value(inner, ask.key))
            continue;
        // A login going on to its next step brings the notice on screen up to date at once; anything else
        // within the quiet minute is counted.
        const bool next_step = login_step_ && ask.step > *login_step_;
        if (within(last_login_, now_ms, QUIET_MS) && !next_step) {
            ++held_logins_;
            return out;
        }
        QString body = QCoreApplication::translate("notice_rules", ask.body);
        if (held_logins_ > 0)
            body += QLatin1Char('\n') + more_logins_line(held_logins_);
        held_logins_ = 0;
        last_login_ = now_ms;
        login_step_ = ask.step;
        out.push_back({Kind::Login, QCoreApplication::translate("notice_rules", LOGIN_ASKED), body, Bus::Login});
        break;
    }
    return out;
}

std::vector<Notice> NoticeRules::on_running(Service& s, const Json& value, std::int64_t now_ms) {
    std::vector<Notice> out;
    const bool running = js::to_bool(value);
    const bool was_running = s.running.value_or(false);
    s.running = running;
    const auto index = static_cast<std::size_t>(&s - services_.data());
    if (running) {
        // A stop that is over no longer needs telling; it is counted all the same.
        if (holds(stopped_gathered_, index)) {
            erase_value(stopped_gathered_, index);
            ++s.held_stops;
        }
        if (stopped_gathered_.empty())
            gathered_due_.reset();
        if (holds(stopped_shown_, index)) {
            erase_value(stopped_shown_, index);
            if (stopped_shown_.empty())
                out.push_back(withdrawal(Kind::Stopped, s.bus));
        }
        return out;
    }
    if (!was_running)
        return out;
    if (s.stop_asked && now_ms - *s.stop_asked <= ASKED_MS) {
        s.stop_asked.reset();
        return out;
    }
    if (within(s.last_stop, now_ms, QUIET_MS)) {
        ++s.held_stops;
        return out;
    }
    if (!holds(stopped_gathered_, index))
        stopped_gathered_.push_back(index);
    if (!gathered_due_)
        gathered_due_ = now_ms + STOP_GATHER_MS;
    return out;
}

std::optional<Notice> NoticeRules::on_error(Service& s, const Json& value, std::int64_t now_ms) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        return std::nullopt;
    if (within(s.last_error, now_ms, QUIET_MS)) {
        ++s.held_errors;
        return std::nullopt;
    }
    QString text = js::qs(value.get_ref<const std::string&>());
    if (s.filter)
        text = s.filter(text);
    QString body = cut_chars(text, ERROR_TEXT_CHARS);
    if (s.held_errors > 0)
        body += QLatin1Char('\n') + more_errors_line(s.held_errors);
    s.held_errors = 0;
    s.last_error = now_ms;
    return Notice{Kind::Error, error_summary(s.name), body, s.bus};
}

std::vector<Notice> NoticeRules::on_link(bool up, std::int64_t now_ms) {
    std::vector<Notice> out;
    const bool was_up = up_;
    up_ = up;
    if (up) {
        ever_up_ = true;
        down_since_.reset();
        if (!down_announced_)
            return out;
        down_announced_ = false;
        link_shown_ = true;
        // In the place of the drop's notice, which no longer holds.
        out.push_back({Kind::Link, QCoreApplication::translate("notice_rules", LINK_BACK), QString()});
        return out;
    }
    // Only a drop counts: a service that has never answered since the start was never connected.
    if (!was_up || !ever_up_ || down_announced_)
        return out;
    if (service_stop_asked_ && now_ms - *service_stop_asked_ <= ASKED_MS) {
        service_stop_asked_.reset();
        for (Service& s : services_)
            s.running.reset();
        stopped_gathered_.clear();
        gathered_due_.reset();
        if (link_shown_) { // "back" from an earlier drop
            link_shown_ = false;
            out.push_back(withdrawal(Kind::Link));
        }
        return out;
    }
    down_since_ = now_ms;
    return out;
}

std::optional<Notice> NoticeRules::link_down_due(std::int64_t now_ms) {
    if (!down_since_ || now_ms - *down_since_ < LINK_GRACE_MS)
        return std::nullopt;
    down_since_.reset();
    if (within(last_drop_, now_ms, QUIET_MS)) {
        ++held_drops_;
        // Not announced, so not "back" either; a "back" on screen from the drop before is no longer so.
        if (!link_shown_)
            return std::nullopt;
        link_shown_ = false;
        return withdrawal(Kind::Link);
    }
    down_announced_ = true;
    link_shown_ = true;
    last_drop_ = now_ms;
    const QString body = held_drops_ > 0 ? more_drops_line(held_drops_) : QString();
    held_drops_ = 0;
    return Notice{Kind::Link, QCoreApplication::translate("notice_rules", LINK_DOWN), body};
}

Notice NoticeRules::stopped_notice(const QString& body, Bus about) const {
    QStringList names;
    for (std::size_t i : stopped_shown_)
        names << services_[i].name;
    return Notice{Kind::Stopped, stopped_summary(names), body, about};
}

std::optional<Notice> NoticeRules::stops_due(std::int64_t now_ms) {
    if (!gathered_due_ || now_ms < *gathered_due_)
        return std::nullopt;
    gathered_due_.reset();
    if (stopped_gathered_.empty())
        return std::nullopt;
    QStringList counts;
    for (std::size_t i : stopped_gathered_) {
        Service& s = services_[i];
        s.last_stop = now_ms;
        if (s.held_stops > 0)
            counts << more_stops_line(s.name, s.held_stops);
        s.held_stops = 0;
        if (!holds(stopped_shown_, i))
            stopped_shown_.push_back(i);
    }
    const Bus about = services_[stopped_gathered_.front()].bus;
    stopped_gathered_.clear();
    return stopped_notice(counts.join(QLatin1Char('\n')), about);
}

std::vector<Notice> NoticeRules::on_tick(std::int64_t now_ms) {
    std::vector<Notice> out;
    if (auto n = link_down_due(now_ms))
        out.push_back(std::move(*n));
    if (auto n = stops_due(now_ms))
        out.push_back(std::move(*n));
    return out;
}

std::optional<std::int64_t> NoticeRules::next_due() const {
    std::optional<std::int64_t> due;
    if (down_since_)
        due = *down_since_ + LINK_GRACE_MS;
    if (gathered_due_ && (!due || *gathered_due_ < *due))
        due = gathered_due_;
    return due;
}

void NoticeRules::user_stops(Bus bus, std::int64_t now_ms) {
    if (Service* s = service(bus))
        s->stop_asked = now_ms;
}

void NoticeRules::user_stops_service(std::int64_t now_ms) {
    service_stop_asked_ = now_ms;
    for (Service& s : services_)
        s.stop_asked = now_ms;
}

} // namespace notify
