#include "options.h"

namespace {

bool take_int(const QStringList& args, int& i, int lo, int hi, int* out, QString* error) {
    const QString name = args[i];
    if (i + 1 >= args.size()) {
        *error = QStringLiteral("%1 needs a value").arg(name);
        return false;
    }
    bool ok = false;
    const int v = args[++i].toInt(&ok);
    if (!ok || v < lo || v > hi) {
        *error = QStringLiteral("%1: bad value '%2'").arg(name, args[i]);
        return false;
    }
    *out = v;
    return true;
}

} // namespace

QString options_usage() {
    return QStringLiteral("usage: tovrik-standin [--http-port N] [--ws-port M] [--data DIR] [--seed S] [--rate R] "
                          "[--test] [--exit-with-parent] [--fail-pings K]");
}

std::optional<StandinOptions> parse_options(const QStringList& args, QString* error) {
    StandinOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--http-port")) {
            if (!take_int(args, i, 0, 65535, &o.http_port, error))
                return std::nullopt;
        } else if (a == QLatin1String("--ws-port")) {
            if (!take_int(args, i, 0, 65535, &o.ws_port, error))
                return std::nullopt;
        } else if (a == QLatin1String("--fail-pings")) {
            if (!take_int(args, i, 0, 1000000, &o.fail_pings, error))
                return std::nullopt;
        } else if (a == QLatin1String("--data")) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("--data needs a value");
                return std::nullopt;
            }
            o.data_dir = args[++i];
        } else if (a == QLatin1String("--seed")) {
            bool ok = false;
            if (i + 1 < args.size())
                o.seed = args[++i].toULongLong(&ok);
            if (!ok) {
                *error = QStringLiteral("--seed needs a whole number");
                return std::nullopt;
            }
        } else if (a == QLatin1String("--rate")) {
            bool ok = false;
            if (i + 1 < args.size())
                o.rate = args[++i].toDouble(&ok);
            if (!ok || o.rate < 0 || o.rate > 1000) {
                *error = QStringLiteral("--rate needs a number from 0 to 1000");
                return std::nullopt;
            }
        } else if (a == QLatin1String("--test")) {
            o.test_routes = true;
        } else if (a == QLatin1String("--exit-with-parent")) {
            o.exit_with_parent = true;
        } else {
            *error = QStringLiteral("unknown argument '%1'").arg(a);
            return std::nullopt;
        }
    }
    return o;
}
