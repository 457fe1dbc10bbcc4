#pragma once
// Small measuring helpers the benchmarks share.

#include <QFile>
#include <QList>
#include <algorithm>
#include <unistd.h>
#include <vector>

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

// The value below which `p` per cent of `v` lies (p 50 the median, 100 the maximum); 0 for no values.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(
        std::min<double>(static_cast<double>(v.size() - 1), p / 100.0 * static_cast<double>(v.size())));
    return v[i];
}

inline double median(const std::vector<double>& v) {
    return percentile(v, 50);
}

} // namespace bench
