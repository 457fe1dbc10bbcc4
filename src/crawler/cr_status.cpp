#include "crawler/cr_status.h"

#include <QRegularExpression>

QString crawler_status_text(const QString& state) {
    if (state == QLatin1String("on"))
        return QStringLiteral("🟢 已启动");
    if (state == QLatin1String("off"))
        return QStringLiteral("🚫 已停止");
    return QStringLiteral("❓ 未知");
}

QString sub_status_text(const Json& stats) {
    return js::get_bool(stats, "sub_craw_is_running", false) ? QString() : QStringLiteral("[♦️爬取已停止]");
}

QString progress_button_text(const Json& stats) {
    const std::int64_t n = js::get_int(stats, "send_progress_len", 0);
    const QString title = QString::fromUtf8(TITLE_PROGRESS);
    if (n > 0)
        return title + QStringLiteral(" -> [") + QString::number(n) + QLatin1Char(']');
    return title;
}

QString upload_space_text(const Json& stats) {
    double size = js::get_double(stats, "upload_space", 0.0);
    // The size may come as decimal text ("12.5"): the same size.
    if (const Json* v = js::member(stats, "upload_space"); v && v->is_string()) {
        static const QRegularExpression decimal(QStringLiteral("^\\s*[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*$"));
        const QString text = js::to_text(*v);
        size = decimal.match(text).hasMatch() ? text.trimmed().toDouble() : 0.0;
    }
    return QString::number(size, 'f', 2) + QStringLiteral(" m");
}

QString stat_value_text(const Json& stats, const char* key) {
    const Json* v = js::member(stats, key);
    if (!v || v->is_null())
        return QStringLiteral("0");
    if (v->is_string())
        return js::to_text(*v);
    return js::value_text(*v);
}
