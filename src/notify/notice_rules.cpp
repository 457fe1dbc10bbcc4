#include "notify/notice_rules.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace notify {

QString stopped_summary(const QString& service) {
    return service + QCoreApplication::translate("notice_rules", " 已停止");
}

QString error_summary(const QString& service) {
    return service + QCoreApplication::translate("notice_rules", " 报告错误");
}

QString more_errors_line(std::int64_t n) {
    return QCoreApplication::translate("notice_rules", "另有 %1 条错误").arg(n);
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

int service_index(PushRouter::Bus bus) {
    switch (bus) {
    case PushRouter::Bus::Crawler:
        return 0;
    case PushRouter::Bus::Replace:
        return 1;
    case PushRouter::Bus::Clone:
        return 2;
    case PushRouter::Bus::ButtonBot:
        return 3;
    case PushRouter::Bus::Login:
    case PushRouter::Bus::None:
        break;
    }
    return -1;
}

const Json* present_value(const Json& inner, const char* key) {
    const Json* v = js::member(inner, key);
    return v && !v->is_null() ? v : nullptr;
}

} // namespace

void NoticeRules::set_service_name(PushRouter::Bus bus, const QString& name) {
    if (Service* s = service(bus))
        s->name = name;
}

void NoticeRules::set_text_filter(PushRouter::Bus bus, TextFilter filter) {
    if (Service* s = service(bus))
        s->filter = std::move(filter);
}

NoticeRules::Service* NoticeRules::service(PushRouter::Bus bus) {
    const int i = service_index(bus);
    return i < 0 ? nullptr : &services_[static_cast<std::size_t>(i)];
}

std::vector<Notice> NoticeRules::on_push(PushRouter::Bus bus, const Json& inner, std::int64_t now_ms) {
    std::vector<Notice> out;
    if (bus == PushRouter::Bus::Login) {
        // The same order in which the main window looks at the three requests.
        const std::pair<const char*, const char*> asks[] = {
            {"AskAuthCode", ASK_AUTH_CODE_BODY}, {"AskPhone", ASK_PHONE_BODY}, {"AskPassword", ASK_PASSWORD_BODY}};
        for (const auto& [key, body] : asks) {
            if (present_value(inner, key)) {
                out.push_back({Kind::Login, QCoreApplication::translate("notice_rules", LOGIN_ASKED),
                               QCoreApplication::translate("notice_rules", body)});
                break;
            }
        }
        return out;
    }
    Service* s = service(bus);
    if (!s)
        return out;
    const char* running_key = bus == PushRouter::Bus::ButtonBot ? "BotIsRunning" : "ServiceIsRunning";
    if (const Json* v = present_value(inner, running_key)) {
        if (auto n = on_running(*s, *v))
            out.push_back(std::move(*n));
    }
    if (const Json* v = present_value(inner, "LogErr")) {
        if (auto n = on_error(*s, *v, now_ms))
            out.push_back(std::move(*n));
    }
    return out;
}

std::optional<Notice> NoticeRules::on_running(Service& s, const Json& value) {
    const bool running = js::to_bool(value);
    const bool was_running = s.running.value_or(false);
    s.running = running;
    if (was_running && !running)
        return Notice{Kind::Stopped, stopped_summary(s.name), QString()};
    return std::nullopt;
}

std::optional<Notice> NoticeRules::on_error(Service& s, const Json& value, std::int64_t now_ms) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        return std::nullopt;
    if (s.last_notice && now_ms - *s.last_notice < ERROR_QUIET_MS) {
        ++s.held;
        return std::nullopt;
    }
    QString text = js::qs(value.get_ref<const std::string&>());
    if (s.filter)
        text = s.filter(text);
    QString body = cut_chars(text, ERROR_TEXT_CHARS);
    if (s.held > 0)
        body += QLatin1Char('\n') + more_errors_line(s.held);
    s.held = 0;
    s.last_notice = now_ms;
    return Notice{Kind::Error, error_summary(s.name), body};
}

std::optional<Notice> NoticeRules::on_link(bool up, std::int64_t now_ms) {
    const bool was_up = up_;
    up_ = up;
    if (up) {
        ever_up_ = true;
        down_since_.reset();
        if (!down_announced_)
            return std::nullopt;
        down_announced_ = false;
        return Notice{Kind::Link, QCoreApplication::translate("notice_rules", LINK_BACK), QString()};
    }
    // Only a drop counts: a service that has never answered since the start was never connected.
    if (was_up && ever_up_ && !down_announced_)
        down_since_ = now_ms;
    return std::nullopt;
}

std::optional<Notice> NoticeRules::on_tick(std::int64_t now_ms) {
    if (!down_since_ || now_ms - *down_since_ < LINK_GRACE_MS)
        return std::nullopt;
    down_since_.reset();
    down_announced_ = true;
    return Notice{Kind::Link, QCoreApplication::translate("notice_rules", LINK_DOWN), QString()};
}

std::optional<std::int64_t> NoticeRules::next_due() const {
    if (!down_since_)
        return std::nullopt;
    return *down_since_ + LINK_GRACE_MS;
}

} // namespace notify
