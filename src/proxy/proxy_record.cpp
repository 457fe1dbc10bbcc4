#include "proxy/proxy_record.h"

#include <QRegularExpression>

QString proxy_item_text(const Json& record) {
    const Json* port = js::member(record, "port");
    const QString port_text = port ? js::value_text(*port) : QString();
    return QStringLiteral("%1 %2 : %3 ")
        .arg(js::get_text(record, "tp").toUpper(), js::get_text(record, "server"), port_text);
}

QString proxy_kind(const Json& record) {
    const QString tp = js::get_text(record, "tp");
    if (tp == QStringLiteral("socks5") || tp == QStringLiteral("mtp"))
        return tp;
    return QStringLiteral("http");
}

std::optional<std::int64_t> whole_number(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[-+]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

bool valid_port(const QString& text) {
    const auto port = whole_number(text);
    return port && *port >= 1 && *port <= 65535;
}

QString port_field_text(const Json& record) {
    const Json* port = js::member(record, "port");
    if (!port || port->is_null())
        return QString::number(DEFAULT_PROXY_PORT);
    return js::value_text(*port);
}
