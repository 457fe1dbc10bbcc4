#include "stats/w_stats_trend.h"

#include "link/local_file.h"
#include "stats/stats_store.h"
#include "widgets/msgbox.h"
#include "widgets/plain_text.h"
#include "widgets/wait_cursor.h"

#include <QChart>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <iterator>

namespace stats {

namespace {

constexpr int kChartHeight = 230;
constexpr int kRedrawMs = 2000;
// Even without new objects the time axis moves on now and then.
constexpr Millis kSlideMs = 60 * 1000;

constexpr qreal kMarkerSize = 7;

// The colours of the lines other than the error count's red, one each: the chart theme's own five would
// repeat on pages with more series.
constexpr QRgb kLineColours[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0x9467bd, 0x8c564b,
                                 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};

// A value axis from 0 over the highest value of the lines, in whole steps.
void scale_axis(QValueAxis* axis, const std::vector<const Line*>& lines) {
    double top = 0;
    for (const Line* l : lines)
        for (const Point& p : *l)
            top = std::max(top, p.v);
    const AxisScale scale = axis_scale(top);
    axis->setRange(0, scale.top);
    axis->setTickCount(scale.ticks);
}

// The legend beside the chart: a swatch in the line's colour and its caption for every series, in columns
// of at most this many rows, so that every caption shows whatever the chart's height.
constexpr int kLegendRows = 5;

QWidget* legend_of(const std::vector<QLineSeries*>& lines, const QFont& font, QWidget* parent) {
    auto* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("trend_legend"));
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(4, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    const int swatch_h = QFontMetrics(font).height() / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i) % kLegendRows;
        const int column = 2 * (static_cast<int>(i) / kLegendRows);
        QPixmap swatch(2 * swatch_h, swatch_h);
        swatch.fill(lines[i]->pen().color());
        auto* mark = new QLabel(legend);
        mark->setPixmap(swatch);
        grid->addWidget(mark, row, column);
        auto* caption = new QLabel(lines[i]->name(), legend);
        caption->setTextFormat(Qt::PlainText);
        caption->setFont(font);
        grid->addWidget(caption, row, column + 1);
    }
    legend->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return legend;
}

} // namespace

TrendView::TrendView(QChart* chart, TipAt tip_at, QWidget* parent)
    : QChartView(chart, parent), tip_at_(std::move(tip_at)) {
    setMouseTracking(true);
}

void TrendView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    const QPointF pos = event->position();
    if (!chart()->plotArea().contains(pos) || chart()->series().isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const qreal x = chart()->mapToValue(pos, chart()->series().first()).x();
    const QString text = tip_at_(x);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), plain_tip(text), this);
}

WStatsTrend::WStatsTrend(StatsStore* store, Source source, QWidget* parent)
    : QWidget(parent), store_(store), source_(source) {
    // As high as its parts: a page's spare height goes to its log lists, not into gaps around the chart.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(5);
    cb_range_ = new QComboBox(this);
    for (const Range& r : ranges())
        cb_range_->addItem(QCoreApplication::translate("stats_rules", r.caption));
    cb_range_->setCurrentIndex(kDefaultRange);
    bar->addWidget(cb_range_);
    btn_export_ = new QPushButton(tr("导出CSV"), this);
    bar->addWidget(btn_export_);
    bar->addStretch();
    lay->addLayout(bar);

    build_chart();
    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(view_, 1);
    legend_ = legend_of(lines_, view_->chart()->legend()->font(), this);
    body->addWidget(legend_);
    lay->addLayout(body);

    redraw_ = new QTimer(this);
    redraw_->setInterval(kRedrawMs);
    connect(redraw_, &QTimer::timeout, this, [this] {
        if (isVisible() && (store_->generation(source_) != drawn_generation_ || store_->now() - to_ms_ >= kSlideMs))
            refresh();
    });
    redraw_->start();

    connect(cb_range_, &QComboBox::currentIndexChanged, this, [this] {
        update_description();
        refresh();
    });
    connect(btn_export_, &QPushButton::clicked, this, &WStatsTrend::export_csv);
    update_description();
}

void WStatsTrend::build_chart() {
    auto* chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    QFont small = chart->legend()->font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
    chart->legend()->setFont(small);
    // The chart's own legend shares the chart's height and cuts what does not fit: ours is beside it.
    chart->legend()->hide();

    axis_t_ = new QDateTimeAxis(chart);
    axis_t_->setLabelsFont(small);
    axis_t_->setTickCount(7);
    chart->addAxis(axis_t_, Qt::AlignBottom);
    axis_count_ = new QValueAxis(chart);
    axis_count_->setLabelsFont(small);
    axis_count_->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axis_count_, Qt::AlignLeft);

    std::size_t colours_used = 0;
    for (const Series& s : series_of(source_)) {
        auto* line = new QLineSeries(chart);
        line->setName(QCoreApplication::translate("stat_fields", s.caption));
        line->setMarkerSize(kMarkerSize);
        chart->addSeries(line);
        line->attachAxis(axis_t_);
        if (s.kind == Kind::Error) {
            if (!axis_err_) {
                axis_err_ = new QValueAxis(chart);
                axis_err_->setLabelsFont(small);
                axis_err_->setLabelFormat(QStringLiteral("%.0f"));
                axis_err_->setLabelsColor(Qt::red);
                chart->addAxis(axis_err_, Qt::AlignRight);
            }
            line->setPen(QPen(Qt::red, 2));
            line->attachAxis(axis_err_);
        } else {
            line->setPen(QPen(QColor(kLineColours[colours_used++ % std::size(kLineColours)]), 2));
            line->attachAxis(axis_count_);
        }
        lines_.push_back(line);
        parts_.push_back({line});
    }

    view_ = new TrendView(
        chart, [this](qreal x) { return tip_at(static_cast<Millis>(x)); }, this);
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setFixedHeight(kChartHeight);
    view_->setAccessibleName(tr("统计趋势"));
}

QLineSeries* WStatsTrend::part(std::size_t i, std::size_t k) {
    std::vector<QLineSeries*>& parts = parts_[i];
    while (parts.size() <= k) {
        QLineSeries* first = parts.front();
        auto* more = new QLineSeries(view_->chart());
        more->setPen(first->pen());
        more->setBrush(first->brush());
        more->setMarkerSize(first->markerSize());
        view_->chart()->addSeries(more);
        for (QAbstractAxis* axis : first->attachedAxes())
            more->attachAxis(axis);
        parts.push_back(more);
    }
    return parts[k];
}

const Range& WStatsTrend::range() const {
    const int i = std::clamp(cb_range_->currentIndex(), 0, static_cast<int>(ranges().size()) - 1);
    return ranges()[static_cast<std::size_t>(i)];
}

void WStatsTrend::on_recorded() {
    update_description();
}

void WStatsTrend::update_description() {
    const auto last = store_->last_figures(source_);
    view_->setAccessibleDescription(describe(series_of(source_), last ? &*last : nullptr,
                                             QCoreApplication::translate("stats_rules", range().caption)));
}

void WStatsTrend::refresh() {
    const Range& r = range();
    drawn_generation_ = store_->generation(source_);
    to_ms_ = store_->now();
    from_ms_ = to_ms_ - r.span_ms;
    const auto& series = series_of(source_);
    drawn_ =
        downsample(store_->buckets(source_, r.bucket_ms, from_ms_, to_ms_), series.size(), from_ms_, to_ms_, kSlots);
    const Millis max_gap = gap_limit(r.span_ms);
    std::vector<const Line*> counts, errors;
    for (std::size_t i = 0; i < series.size(); ++i) {
        // No line across a stretch without objects: it would show values nobody saw.
        const std::vector<Line> runs = split_at_gaps(drawn_[i], max_gap);
        for (std::size_t k = 0; k < std::max(runs.size(), parts_[i].size()); ++k) {
            QList<QPointF> pts;
            if (k < runs.size()) {
                pts.reserve(static_cast<qsizetype>(runs[k].size()));
                for (const Point& p : runs[k])
                    pts.append(QPointF(static_cast<qreal>(p.t_ms), p.v));
            }
            QLineSeries* line = part(i, k);
            line->replace(pts);
            // A line needs two points: a lone one is shown as a marker.
            line->setPointsVisible(pts.size() == 1);
        }
        (series[i].kind == Kind::Error ? errors : counts).push_back(&drawn_[i]);
    }
    axis_t_->setFormat(r.span_ms > 24 * kHourMs ? QStringLiteral("MM-dd HH:mm") : QStringLiteral("HH:mm"));
    axis_t_->setRange(QDateTime::fromMSecsSinceEpoch(from_ms_), QDateTime::fromMSecsSinceEpoch(to_ms_));
    scale_axis(axis_count_, counts);
    if (axis_err_)
        scale_axis(axis_err_, errors);
    drawn_once_ = true;
}

void WStatsTrend::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!drawn_once_ || store_->generation(source_) != drawn_generation_)
        refresh();
}

QString WStatsTrend::tip_at(Millis t_ms) const {
    // A series has a value under the pointer when one of its points is within two slots of it.
    const Millis reach = std::max<Millis>(1, 2 * (to_ms_ - from_ms_) / kSlots);
    const auto& series = series_of(source_);
    std::vector<TipRow> rows;
    for (std::size_t i = 0; i < drawn_.size() && i < series.size(); ++i) {
        const Line& line = drawn_[i];
        auto it = std::lower_bound(line.begin(), line.end(), t_ms, [](const Point& p, Millis t) { return p.t_ms < t; });
        const Point* best = nullptr;
        for (auto c : {it, it == line.begin() ? line.end() : std::prev(it)}) {
            if (c == line.end())
                continue;
            if (!best || std::abs(c->t_ms - t_ms) < std::abs(best->t_ms - t_ms))
                best = &*c;
        }
        if (best && std::abs(best->t_ms - t_ms) <= reach)
            rows.push_back({QCoreApplication::translate("stat_fields", series[i].caption), best->v});
    }
    if (rows.empty())
        return {};
    return tip_text(t_ms, rows);
}

bool WStatsTrend::write_csv(const QString& file, QString* error) const {
    const Range& r = range();
    const Millis to = drawn_once_ ? to_ms_ : store_->now();
    const Millis from = to - r.span_ms;
    // A file the user chose: a link there is followed, as any editor would.
    return local_file::replace(file, csv_of(series_of(source_), store_->samples(source_, from, to + 1)), error,
                               local_file::Mode::Usual, local_file::Link::Follow);
}

void WStatsTrend::export_csv() {
    const QString name = QStringLiteral("%1-stats-%2.csv")
                             .arg(QString::fromLatin1(file_tag(source_)),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
    QFileDialog dlg(this, tr("导出CSV"), QDir(QDir::homePath()).filePath(name), QStringLiteral("CSV (*.csv)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString file = dlg.selectedFiles().first();
    bool written = false;
    QString error;
    {
        // A week of objects is read and written in one go.
        WaitCursor wait;
        written = write_csv(file, &error);
    }
    if (!written)
        msgbox::warning(this, tr("导出CSV"), tr("无法写入文件：%1").arg(file) + QStringLiteral("\n") + error);
}

} // namespace stats
