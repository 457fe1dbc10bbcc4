#pragma once
// Small measuring helpers the benchmarks share.

#include <QFile>
#include <QList>
#include <unistd.h>

namespace bench {

// The process's resident memory now, in MB.
inline double rss_mb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    if (parts.size() < 2)
        return 0;
    return parts[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace bench
