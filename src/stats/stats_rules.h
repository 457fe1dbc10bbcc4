#pragma once
// The rules of the statistics history that need neither a database nor a widget: how long rows are kept,
// how a range is cut into buckets and drawn from few points, the CSV export and the words a screen reader
// says for a chart.

#include "stats/stats_series.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace stats {

using Millis = std::int64_t; // milliseconds since the Unix epoch

constexpr Millis kHourMs = 3600LL * 1000;
// The history keeps one sample (the last object) of each source per this much time, however fast the
// objects come; the buckets keep the extremes of all of them.
constexpr Millis kSampleMs = 10 * 1000;
constexpr Millis kKeepMs = 7 * 24 * kHourMs;

// The largest figure taken for a real one: counters and queue lengths never come near it, and beyond it
// a double no longer holds every whole number. A figure that is not finite or lies beyond it is no value.
constexpr double kMaxFigure = 1e15;
inline bool plausible(double v) {
    return std::isfinite(v) && std::abs(v) <= kMaxFigure;
}

// Rows that arrived before this time are removed.
constexpr Millis retention_cut(Millis now_ms) {
    return now_ms - kKeepMs;
}
// The narrowest buckets serve the "1小时" range only: those from before this time are removed.
constexpr Millis fine_bucket_cut(Millis now_ms) {
    return now_ms - 2 * kHourMs;
}

// A range the charts offer: its caption, its length, and the width of the stored buckets it is drawn from.
struct Range {
    const char* caption;
    Millis span_ms;
    Millis bucket_ms;
};
// "1小时", "24小时", "7天", in this order.
const std::vector<Range>& ranges();
constexpr int kDefaultRange = 1; // "24小时"
// The bucket widths the history keeps, narrowest first.
const std::vector<Millis>& bucket_widths();

// One recorded object: its arrival time and its figures in the order of its source's series.
struct Sample {
    Millis t_ms = 0;
    std::vector<double> v;
};

// The lowest and the highest value of one series within a stretch of time, each with the time it was seen.
// Empty while no number has been added. Ties keep the earlier point.
struct Extremes {
    double lo = std::numeric_limits<double>::quiet_NaN();
    double hi = std::numeric_limits<double>::quiet_NaN();
    Millis t_lo = 0;
    Millis t_hi = 0;

    bool empty() const { return std::isnan(lo); }
    void add(Millis t, double v);
    void merge(const Extremes& o);
};

// The extremes of every series over [start_ms, start_ms + width).
struct Bucket {
    Millis start_ms = 0;
    std::vector<Extremes> s;
};

// The start of the bucket of the given width that holds `t_ms` (buckets are aligned to the epoch).
Millis bucket_start(Millis t_ms, Millis width_ms);
void add_sample(Bucket& b, const Sample& sample);
void merge_bucket(Bucket& into, const Bucket& from);
// A sample as a bucket of its own, so that raw rows and stored buckets are drawn alike.
Bucket as_bucket(const Sample& sample);

struct Point {
    Millis t_ms = 0;
    double v = 0;
};
using Line = std::vector<Point>;

// The lines of `n_series` series over [from_ms, to_ms), drawn from buckets (or samples as buckets) sorted by
// time: the range is cut into `n_slots` equal slots, and every slot gives each series its lowest and its
// highest value, at their own times and in time order, one point when both are the same point. So a spike
// or a dip stays visible however long the range, and a line holds at most 2 × `n_slots` points. Values that
// are not plausible() are left out.
std::vector<Line> downsample(const std::vector<Bucket>& in, std::size_t n_series, Millis from_ms, Millis to_ms,
                             int n_slots);
constexpr int kSlots = 200;

// A stretch longer than this without a point breaks a drawn line (the panel was closed, or nothing was
// pushed): five minutes at least, and three slots of a range of `span_ms` at least.
Millis gap_limit(Millis span_ms);
// The runs of a line between its gaps: where two neighbouring points lie more than `max_gap_ms` apart, one
// run ends and the next begins. No runs for an empty line.
std::vector<Line> split_at_gaps(const Line& line, Millis max_gap_ms);

// A value axis from 0 that holds `highest` with a little room above it, cut into at most `max_steps` equal
// steps of 1, 2 or 5 times a power of ten and never less than 1, so that whole-number tick labels are all
// different ("0 1 2", never "0 0 1 1 1"). `ticks` counts both ends. A highest of 0 (or none) gives 0 to 1;
// one that is not plausible() counts as kMaxFigure.
struct AxisScale {
    double top = 1;
    int ticks = 2;
};
AxisScale axis_scale(double highest, int max_steps = 5);

// A figure as text: whole numbers without decimals, others with up to six significant digits, NaN empty.
QString figure_text(double v);
// ISO 8601 local time with its offset, e.g. "2026-12-18T09:30:05+08:00".
QString iso_local(Millis t_ms);

// The CSV export: UTF-8, a header row ("时间" and the series captions), then one row per sample in
// time order: its ISO 8601 local time and each figure (figure_text). Lines end in CRLF; cells holding a
// comma, quote or line break are quoted.
QByteArray csv_of(const std::vector<Series>& series, const std::vector<Sample>& rows);

// The chart's accessible description: the range, then the last value of each series in words
// ("最近24小时的统计趋势。最新值：24小时内分析消息 120，…，发送错误 0。"), or that nothing was recorded yet.
QString describe(const std::vector<Series>& series, const std::vector<double>* last, const QString& range_caption);

// The tooltip under the pointer: the time, then one line "caption: value" per series that has a value there.
struct TipRow {
    QString caption;
    double v;
};
QString tip_text(Millis t_ms, const std::vector<TipRow>& rows);

} // namespace stats
