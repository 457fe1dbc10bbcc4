#include "stats/stats_rules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace stats {

namespace {

AxisScale finish_scale(double want, double step) {
    // The smallest whole number of steps that reaches `want` (a hair of rounding is forgiven).
    const int steps = std::max(1, static_cast<int>(std::ceil(want / step - 1e-9)));
    return {step * steps, steps + 1};
}

} // namespace

const std::vector<Range>& ranges() {
    static const std::vector<Range> all{
        {QT_TRANSLATE_NOOP("stats_rules", "1小时"), kHourMs, 10 * 1000},
        {QT_TRANSLATE_NOOP("stats_rules", "24小时"), 24 * kHourMs, 60 * 1000},
        {QT_TRANSLATE_NOOP("stats_rules", "7天"), kKeepMs, 600 * 1000},
    };
    return all;
}

const std::vector<Millis>& bucket_widths() {
    static const std::vector<Millis> widths{10 * 1000, 60 * 1000, 600 * 1000};
    return widths;
}

void Extremes::add(Millis t, double v) {
    if (std::isnan(v))
        return;
    if (empty() || v < lo) {
        lo = v;
        t_lo = t;
    }
    if (std::isnan(hi) || v > hi) {
        hi = v;
        t_hi = t;
    }
}

void Extremes::merge(const Extremes& o) {
    if (o.empty())
        return;
    if (empty() || o.lo < lo || (o.lo == lo && o.t_lo < t_lo)) {
        lo = o.lo;
        t_lo = o.t_lo;
    }
    if (std::isnan(hi) || o.hi > hi || (o.hi == hi && o.t_hi < t_hi)) {
        hi = o.hi;
        t_hi = o.t_hi;
    }
}

Millis bucket_start(Millis t_ms, Millis width_ms) {
    Millis q = t_ms / width_ms;
    if (t_ms % width_ms < 0)
        --q;
    return q * width_ms;
}

void add_sample(Bucket& b, const Sample& sample) {
    if (b.s.size() < sample.v.size())
        b.s.resize(sample.v.size());
    for (std::size_t i = 0; i < sample.v.size(); ++i)
        b.s[i].add(sample.t_ms, sample.v[i]);
}

void merge_bucket(Bucket& into, const Bucket& from) {
    if (into.s.size() < from.s.size())
        into.s.resize(from.s.size());
    for (std::size_t i = 0; i < from.s.size(); ++i)
        into.s[i].merge(from.s[i]);
}

Bucket as_bucket(const Sample& sample) {
    Bucket b;
    b.start_ms = sample.t_ms;
    add_sample(b, sample);
    return b;
}

std::vector<Line> downsample(const std::vector<Bucket>& in, std::size_t n_series, Millis from_ms, Millis to_ms,
                             int n_slots) {
    std::vector<Line> lines(n_series);
    if (to_ms <= from_ms || n_slots < 1)
        return lines;
    const Millis span = to_ms - from_ms;
    for (std::size_t i = 0; i < n_series; ++i) {
        Line& line = lines[i];
        Extremes acc;
        Millis current = -1;
        auto close_slot = [&] {
            if (acc.empty())
                return;
            if (acc.t_lo == acc.t_hi) {
                line.push_back({acc.t_lo, acc.lo});
            } else if (acc.t_lo < acc.t_hi) {
                line.push_back({acc.t_lo, acc.lo});
                line.push_back({acc.t_hi, acc.hi});
            } else {
                line.push_back({acc.t_hi, acc.hi});
                line.push_back({acc.t_lo, acc.lo});
            }
            acc = Extremes{};
        };
        for (const Bucket& b : in) {
            if (i >= b.s.size() || b.s[i].empty())
                continue;
            const Extremes& e = b.s[i];
            // Each extreme counts in the slot of its own time, so that it is drawn where it happened, even
            // when its bucket straddles two slots.
            const bool lo_first = e.t_lo <= e.t_hi;
            const Point first = lo_first ? Point{e.t_lo, e.lo} : Point{e.t_hi, e.hi};
            const Point second = lo_first ? Point{e.t_hi, e.hi} : Point{e.t_lo, e.lo};
            for (const Point& p : {first, second}) {
                if (p.t_ms < from_ms || p.t_ms >= to_ms || !plausible(p.v))
                    continue;
                const Millis k = (p.t_ms - from_ms) * n_slots / span;
                if (k != current) {
                    close_slot();
                    current = k;
                }
                acc.add(p.t_ms, p.v);
            }
        }
        close_slot();
    }
    return lines;
}

Millis gap_limit(Millis span_ms) {
    return std::max<Millis>(5 * 60 * 1000, 3 * span_ms / kSlots);
}

std::vector<Line> split_at_gaps(const Line& line, Millis max_gap_ms) {
    std::vector<Line> runs;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i == 0 || line[i].t_ms - line[i - 1].t_ms > max_gap_ms)
            runs.emplace_back();
        runs.back().push_back(line[i]);
    }
    return runs;
}

AxisScale axis_scale(double highest, int max_steps) {
    max_steps = std::max(1, max_steps);
    if (std::isnan(highest))
        highest = 0;
    const double want = highest > 0 ? std::min(highest, kMaxFigure) * 1.05 : 1.0;
    double step = 1;
    while (step * max_steps < want) {
        if (step * 2 * max_steps >= want)
            return finish_scale(want, step * 2);
        if (step * 5 * max_steps >= want)
            return finish_scale(want, step * 5);
        step *= 10;
    }
    return finish_scale(want, step);
}

QString figure_text(double v) {
    if (std::isnan(v))
        return {};
    if (std::abs(v) < 9.0e15 && v == std::floor(v))
        return QString::number(static_cast<std::int64_t>(v));
    return QString::number(v, 'g', 6);
}

QString iso_local(Millis t_ms) {
    // Written with the local offset, so that the text names one instant wherever it is read.
    const int offset = QDateTime::fromMSecsSinceEpoch(t_ms).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(t_ms, Qt::OffsetFromUTC, offset).toString(Qt::ISODate);
}

namespace {

QByteArray csv_cell(const QString& text) {
    QByteArray b = text.toUtf8();
    if (b.contains(',') || b.contains('"') || b.contains('\n') || b.contains('\r')) {
        b.replace("\"", "\"\"");
        b = '"' + b + '"';
    }
    return b;
}

} // namespace

QByteArray csv_of(const std::vector<Series>& series, const std::vector<Sample>& rows) {
    QByteArray out = csv_cell(QCoreApplication::translate("stats_rules", "时间"));
    for (const Series& s : series)
        out += ',' + csv_cell(QCoreApplication::translate("stat_fields", s.caption));
    out += "\r\n";
    for (const Sample& row : rows) {
        out += csv_cell(iso_local(row.t_ms));
        for (std::size_t i = 0; i < series.size(); ++i)
            out += ',' + csv_cell(i < row.v.size() ? figure_text(row.v[i]) : QString());
        out += "\r\n";
    }
    return out;
}

QString describe(const std::vector<Series>& series, const std::vector<double>* last, const QString& range_caption) {
    const QString head = QCoreApplication::translate("stats_rules", "最近%1的统计趋势。").arg(range_caption);
    if (!last)
        return head + QCoreApplication::translate("stats_rules", "尚无记录。");
    QStringList parts;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double v = i < last->size() ? (*last)[i] : std::numeric_limits<double>::quiet_NaN();
        const QString caption = QCoreApplication::translate("stat_fields", series[i].caption);
        parts << (std::isnan(v) ? caption + QCoreApplication::translate("stats_rules", " 无数值")
                                : caption + QLatin1Char(' ') + figure_text(v));
    }
    return head + QCoreApplication::translate("stats_rules", "最新值：") +
           parts.join(QCoreApplication::translate("stats_rules", "，")) +
           QCoreApplication::translate("stats_rules", "。");
}

QString tip_text(Millis t_ms, const std::vector<TipRow>& rows) {
    QString out = QDateTime::fromMSecsSinceEpoch(t_ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const TipRow& r : rows)
        out += QLatin1Char('\n') + r.caption + QStringLiteral(": ") + figure_text(r.v);
    return out;
}

} // namespace stats
