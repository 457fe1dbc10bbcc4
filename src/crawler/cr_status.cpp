#include "crawler/cr_status.h"

#include <QCoreApplication>

QString crawler_status_text(const QString& state) {
    if (state == QLatin1String("on"))
        return QCoreApplication::translate("service_status", RT_START);
    if (state == QLatin1String("off"))
        return QCoreApplication::translate("service_status", RT_STOP);
    return QCoreApplication::translate("service_status", RT_UNKNOW);
}

QString progress_button_text(const Json& stats) {
    const std::int64_t n = js::get_int(stats, "send_progress_len", 0);
    const QString title = QCoreApplication::translate("service_status", TITLE_PROGRESS);
    if (n > 0)
        return title + QStringLiteral(" -> [") + QString::number(n) + QLatin1Char(']');
    return title;
}

QString upload_space_text(const Json& stats) {
    return megabytes_text(stats, "upload_space");
}
