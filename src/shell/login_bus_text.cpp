#include "shell/login_bus_text.h"

#include "shell/status_texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cmath>

QString py_number_text(const Json& v) {
    if (v.is_number_integer() || v.is_number_unsigned())
        return QString::fromStdString(v.dump());
    const double d = v.get<double>();
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Python keeps ".0" on whole reals and switches to exponent form from 1e16 on.
    if (d == std::trunc(d) && std::fabs(d) < 1e16)
        return QString::number(d, 'f', 1);
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

namespace {

// The status bar's figures stay short whatever is pushed: no label can widen the window.
constexpr qsizetype kMostChars = 24;

QString bounded(QString text) {
    if (text.size() > kMostChars)
        text = text.left(kMostChars - 1) + QChar(0x2026);
    return text;
}

// A number with `decimals` decimals; from 1e15 on (a size no disk has) in exponent form.
QString fixed_or_exponent(double v, int decimals) {
    if (std::isfinite(v) && std::fabs(v) >= 1e15)
        return QString::number(v, 'g', 6);
    return QString::number(v, 'f', decimals);
}

} // namespace

std::optional<QString> req_speed_text(const Json& speed) {
    QString shown;
    if (speed.is_number())
        shown = py_number_text(speed);
    else if (speed.is_string())
        shown = bounded(js::qs(speed.get_ref<const std::string&>()));
    else
        return std::nullopt;
    return QCoreApplication::translate("login_bus_text", "⛳️ 请求速度: %1 次/分钟 ").arg(shown);
}

std::optional<DiskFreeView> disk_free_view(const Json& disk) {
    if (!disk.is_object())
        return std::nullopt;
    const Json zero = 0;
    const Json* f = js::member(disk, "free_g");
    const Json* t = js::member(disk, "total_g");
    if (!f)
        f = &zero;
    if (!t)
        t = &zero;
    if (!f->is_number() || !t->is_number())
        return std::nullopt;

    QString total;
    if (t->is_number_integer() || t->is_number_unsigned()) {
        total = QString::fromStdString(t->dump());
    } else {
        const double td = t->get<double>();
        if (!std::isfinite(td))
            return std::nullopt; // a whole number cannot be made of it
        total = fixed_or_exponent(std::trunc(td), 0);
        if (total == QStringLiteral("-0"))
            total = QStringLiteral("0");
    }
    const double free = f->get<double>();
    DiskFreeView v;
    v.text = QCoreApplication::translate("login_bus_text", "  💾 磁盘可用空间: %1 G / 总空间: %2 G")
                 .arg(fixed_or_exponent(free, 2), total);
    v.low = free < 4;
    return v;
}

std::optional<QString> short_local_time(std::int64_t secs) {
    // Only the years 1 to 9999 can be shown in this form.
    if (secs < -62135596800LL || secs >= 253402300800LL)
        return std::nullopt;
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
    if (!dt.isValid())
        return std::nullopt;
    const QDate d = dt.date();
    const QTime t = dt.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

std::optional<QString> account_retry_text(const Json& until) {
    if (!until.is_number())
        return std::nullopt;
    const double secs = until.is_number_float() ? until.get<double>() : 0.0;
    if (until.is_number_float() && std::isnan(secs))
        return std::nullopt;
    const bool limited = until.is_number_float() ? secs > 0 : js::to_int(until) > 0;
    if (!limited)
        return QCoreApplication::translate("status", ACCOUNT_RETRY_FALSE);
    std::int64_t whole = 0;
    if (until.is_number_float()) {
        if (secs >= 253402300800.0)
            return std::nullopt;
        whole = static_cast<std::int64_t>(std::floor(secs));
    } else if (until.is_number_unsigned() && until.get<std::uint64_t>() > 253402300800ULL) {
        return std::nullopt;
    } else {
        whole = until.get<std::int64_t>();
    }
    auto dt = short_local_time(whole);
    if (!dt)
        return std::nullopt;
    return QCoreApplication::translate("login_bus_text", "%1 将在 %2 恢复访问")
        .arg(QCoreApplication::translate("status", ACCOUNT_RETRY_TRUE), *dt);
}

std::optional<QString> version_title(const Json& version) {
    if (!version.is_object())
        return std::nullopt;
    auto text_of = [](const Json& obj, const char* key) -> std::optional<QString> {
        const Json* m = js::member(obj, key);
        if (!m || m->is_null())
            return QString();
        if (!m->is_string())
            return std::nullopt;
        return js::qs(m->get_ref<const std::string&>());
    };
    const auto ver = text_of(version, "current_version");
    const auto new_ver = text_of(version, "new_version");
    if (!ver || !new_ver)
        return std::nullopt;
    if (ver->isEmpty())
        return QCoreApplication::translate("status", WINDOW_TITLE);
    return QCoreApplication::translate("status", WINDOW_TITLE) + *ver + QStringLiteral("            ") + *new_ver;
}
