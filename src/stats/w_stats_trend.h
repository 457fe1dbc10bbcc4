#pragma once
// A page's statistics over time: the range choice ("1小时", "24小时", "7天") and "导出CSV" above a compact
// chart of the page's figures from the statistics history. The lines are drawn from the stored buckets,
// downsampled to a few hundred points; the error count has an axis of its own on the right.

#include "stats/stats_rules.h"

#include <QChartView>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLineSeries;
class QPushButton;
class QTimer;
class QDateTimeAxis;
class QValueAxis;

namespace stats {

class StatsStore;

// The chart view: a tooltip with the time and the values under the pointer.
class TrendView final : public QChartView {
    Q_OBJECT
public:
    using TipAt = std::function<QString(qreal x)>;
    TrendView(QChart* chart, TipAt tip_at, QWidget* parent);
    Q_DISABLE_COPY_MOVE(TrendView)

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TipAt tip_at_;
};

class WStatsTrend final : public QWidget {
    Q_OBJECT
public:
    WStatsTrend(StatsStore* store, Source source, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WStatsTrend)

    // A new object of this source was recorded: the description follows at once, the lines at the next
    // redraw (every two seconds while the chart is shown and something changed).
    void on_recorded();
    // Reads the shown range from the history and draws it now.
    void refresh();
    // "导出CSV": asks for a file, then writes the shown range to it.
    void export_csv();
    // Writes the objects recorded in the shown range as CSV; false (nothing written, an old file left as
    // it was, the reason in `error`) on failure.
    bool write_csv(const QString& file, QString* error = nullptr) const;
    // The tooltip text for the pointer at time `t_ms`; empty when nothing is drawn near it.
    QString tip_at(Millis t_ms) const;

    Source source() const { return source_; }
    QComboBox* range_box() const { return cb_range_; }
    QPushButton* export_button() const { return btn_export_; }
    TrendView* view() const { return view_; }
    // The first part of each series' line, which carries its caption; a line broken by gaps goes on in
    // further parts (`parts`).
    const std::vector<QLineSeries*>& lines() const { return lines_; }
    // Every part of series `i`, in time order; the parts after the drawn runs are empty.
    const std::vector<QLineSeries*>& parts(std::size_t i) const { return parts_.at(i); }
    // Beside the chart: a swatch and the caption of every series.
    QWidget* legend() const { return legend_; }
    // The shown range, [from, to), as last drawn.
    Millis shown_from() const { return from_ms_; }
    Millis shown_to() const { return to_ms_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_chart();
    // Part `k` of series `i`, made like the first when the line has not had that many parts yet.
    QLineSeries* part(std::size_t i, std::size_t k);
    void update_description();
    const Range& range() const;

    StatsStore* store_;
    Source source_;
    QComboBox* cb_range_ = nullptr;
    QPushButton* btn_export_ = nullptr;
    TrendView* view_ = nullptr;
    QWidget* legend_ = nullptr;
    QDateTimeAxis* axis_t_ = nullptr;
    QValueAxis* axis_count_ = nullptr;
    QValueAxis* axis_err_ = nullptr;
    std::vector<QLineSeries*> lines_;
    std::vector<std::vector<QLineSeries*>> parts_;
    std::vector<Line> drawn_;
    Millis from_ms_ = 0;
    Millis to_ms_ = 0;
    unsigned drawn_generation_ = 0;
    bool drawn_once_ = false;
    QTimer* redraw_ = nullptr;
};

} // namespace stats
