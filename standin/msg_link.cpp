#include "msg_link.h"

#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The path of a t.me link, without leading slash, and its query; nullopt when it is no t.me link.
std::optional<std::pair<QString, QUrlQuery>> tme_path(const std::string& link) {
    QString s = QString::fromStdString(link).trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (!s.contains(QLatin1String("://")))
        s.prepend(QLatin1String("https://"));
    const QUrl url(s, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return std::nullopt;
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host = host.mid(4);
    if (host != QLatin1String("t.me") && host != QLatin1String("telegram.me"))
        return std::nullopt;
    QString path = url.path();
    while (path.startsWith(QLatin1Char('/')))
        path = path.mid(1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return std::make_pair(path, QUrlQuery(url));
}

std::optional<std::int64_t> positive(const QString& s) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (!digits.match(s).hasMatch())
        return std::nullopt;
    const std::int64_t v = s.toLongLong();
    if (v <= 0)
        return std::nullopt;
    return v;
}

bool valid_username(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{3,31}$"));
    return re.match(s).hasMatch();
}

} // namespace

std::uint64_t stable_hash(const std::string& s) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

ChatId chat_id_for_username(const std::string& username) {
    const std::uint64_t h = stable_hash(QString::fromStdString(username).toLower().toStdString());
    return -(1000000000000LL + static_cast<ChatId>(h % 9000000000ULL) + 1000000000LL);
}

std::optional<MsgLink> parse_msg_link(const std::string& link) {
    const auto tp = tme_path(link);
    if (!tp)
        return std::nullopt;
    const QStringList parts = tp->first.split(QLatin1Char('/'));
    MsgLink m;
    qsizetype i = 0;
    if (!parts.isEmpty() && parts[0] == QLatin1String("c")) {
        if (parts.size() < 3 || parts.size() > 4)
            return std::nullopt;
        const auto inner = positive(parts[1]);
        if (!inner || *inner > 999999999999LL)
            return std::nullopt;
        m.is_private = true;
        m.chat_id = -(1000000000000LL + *inner);
        i = 2;
    } else {
        if (parts.size() < 2 || parts.size() > 3 || !valid_username(parts[0]))
            return std::nullopt;
        m.username = parts[0].toStdString();
        m.chat_id = chat_id_for_username(m.username);
        i = 1;
    }
    const qsizetype rest = parts.size() - i;
    if (rest == 2) {
        const auto topic = positive(parts[i]);
        if (!topic)
            return std::nullopt;
        m.thread_id = *topic;
        ++i;
    }
    const auto msg = positive(parts[i]);
    if (!msg)
        return std::nullopt;
    m.msg_id = *msg;
    for (const char* key : {"thread", "comment"}) {
        const QString v = tp->second.queryItemValue(QLatin1String(key));
        if (v.isEmpty())
            continue;
        const auto t = positive(v);
        if (!t)
            return std::nullopt;
        m.thread_id = *t;
        m.is_comment = true;
    }
    return m;
}

std::optional<ChatLink> parse_chat_link(const std::string& link) {
    const QString s = QString::fromStdString(link).trimmed();
    if (s.startsWith(QLatin1Char('@'))) {
        if (!valid_username(s.mid(1)))
            return std::nullopt;
        return ChatLink{s.mid(1).toStdString(), {}};
    }
    const auto tp = tme_path(link);
    if (!tp)
        return std::nullopt;
    const QStringList parts = tp->first.split(QLatin1Char('/'));
    static const QRegularExpression hash(QStringLiteral("^[A-Za-z0-9_-]{6,64}$"));
    if (parts.size() == 1 && parts[0].startsWith(QLatin1Char('+'))) {
        if (!hash.match(parts[0].mid(1)).hasMatch())
            return std::nullopt;
        return ChatLink{{}, parts[0].mid(1).toStdString()};
    }
    if (parts.size() == 2 && parts[0] == QLatin1String("joinchat")) {
        if (!hash.match(parts[1]).hasMatch())
            return std::nullopt;
        return ChatLink{{}, parts[1].toStdString()};
    }
    if (parts.size() == 1 && valid_username(parts[0]))
        return ChatLink{parts[0].toStdString(), {}};
    return std::nullopt;
}

std::string message_link(ChatId chat, const std::string& username, std::int64_t msg_id, std::int64_t thread_id) {
    std::string base =
        username.empty() ? "https://t.me/c/" + std::to_string(-chat - 1000000000000LL) : "https://t.me/" + username;
    if (thread_id > 0)
        base += "/" + std::to_string(thread_id);
    return base + "/" + std::to_string(msg_id);
}
