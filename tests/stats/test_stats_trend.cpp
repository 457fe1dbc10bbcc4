// The chart of a page's statistics: what it says to screen readers, what it draws for each range, its
// tooltip and the CSV export through the file dialog.

#include "common/test_util.h"
#include "stats/stats_store.h"
#include "stats/w_stats_trend.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace stats;

namespace {

constexpr Millis kNow = 1797557405000; // 2026-12-18 09:30:05 at UTC+8
constexpr Millis kMinute = 60 * 1000;

std::vector<double> bot_figures(double day_parse, double err) {
    return {day_parse, 80, 9, 8, 3, 0, err};
}

double highest(const QLineSeries* line) {
    double top = -1;
    for (const QPointF& p : line->points())
        top = std::max(top, p.y());
    return top;
}

double earliest(const QLineSeries* line) {
    double first = 1e18;
    for (const QPointF& p : line->points())
        first = std::min(first, p.x());
    return first;
}

} // namespace

class TestStatsTrend : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    Millis now_ = kNow;
    std::unique_ptr<StatsStore> store_;

private Q_SLOTS:
    void initTestCase() {
        qputenv("TZ", "CST-8");
        tzset();
    }
    void init() {
        now_ = kNow;
        store_.reset();
        QFile::remove(dir_.filePath(QStringLiteral("stats.sqlite3")));
        store_ = std::make_unique<StatsStore>(dir_.filePath(QStringLiteral("stats.sqlite3")), [this] { return now_; });
    }
    void cleanup() { store_.reset(); }

    void layout_and_names() {
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        QCOMPARE(trend.view()->accessibleName(), QStringLiteral("统计趋势"));
        QCOMPARE(trend.range_box()->count(), 3);
        QCOMPARE(trend.range_box()->itemText(0), QStringLiteral("1小时"));
        QCOMPARE(trend.range_box()->itemText(1), QStringLiteral("24小时"));
        QCOMPARE(trend.range_box()->itemText(2), QStringLiteral("7天"));
        QCOMPARE(trend.range_box()->currentText(), QStringLiteral("24小时"));
        QCOMPARE(trend.export_button()->text(), QStringLiteral("导出CSV"));
        QStringList names;
        for (QLineSeries* l : trend.lines())
            names << l->name();
        QCOMPARE(names, (QStringList{QStringLiteral("24小时接收消息"), QStringLiteral("24小时转发消息"),
                                     QStringLiteral("1小时接收消息"), QStringLiteral("1小时转发消息"),
                                     QStringLiteral("转发缓冲区长度"), QStringLiteral("错误缓冲区长度"),
                                     QStringLiteral("累计转发错误")}));
    }

    void description_follows_the_pushes() {
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        QCOMPARE(trend.view()->accessibleDescription(), QStringLiteral("最近24小时的统计趋势。尚无记录。"));
        for (int i = 1; i <= 3; ++i) {
            now_ += 1000;
            QVERIFY(store_->record(Source::ButtonBot,
                                   Json{{"Stats", {{"day_parse", 100 * i}, {"day_send", 80}, {"err_count", i}}}}));
            trend.on_recorded();
        }
        QCOMPARE(trend.view()->accessibleDescription(),
                 QStringLiteral("最近24小时的统计趋势。最新值：24小时接收消息 300，24小时转发消息 80，1小时接收消息 0，"
                                "1小时转发消息 0，转发缓冲区长度 0，错误缓冲区长度 0，累计转发错误 3。"));
        trend.range_box()->setCurrentIndex(0);
        QVERIFY(trend.view()->accessibleDescription().startsWith(QStringLiteral("最近1小时的统计趋势。最新值：")));
    }

    void each_range_draws_its_own_stretch() {
        // A spike three days ago, quiet since.
        store_->record_at(Source::ButtonBot, kNow - 3 * 24 * 3600 * 1000LL, bot_figures(5000, 1));
        for (Millis t = kNow - 20 * kMinute; t <= kNow; t += kMinute)
            store_->record_at(Source::ButtonBot, t, bot_figures(10, 1));
        store_->flush();
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        trend.refresh();
        QCOMPARE(highest(trend.lines()[0]), 10.0);
        QVERIFY(earliest(trend.lines()[0]) >= double(kNow - 24 * 3600 * 1000LL));
        trend.range_box()->setCurrentIndex(2);
        QCOMPARE(highest(trend.lines()[0]), 5000.0);
        QCOMPARE(trend.shown_to() - trend.shown_from(), 7 * 24 * 3600 * 1000LL);
        for (QLineSeries* l : trend.lines())
            QVERIFY(l->count() <= 2 * kSlots);
        trend.range_box()->setCurrentIndex(0);
        QCOMPARE(highest(trend.lines()[0]), 10.0);
        QVERIFY(earliest(trend.lines()[0]) >= double(kNow - 3600 * 1000LL));
    }

    void new_objects_are_drawn_while_shown() {
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        trend.show();
        QVERIFY(QTest::qWaitForWindowExposed(&trend));
        QCOMPARE(trend.lines()[0]->count(), 0);
        store_->record_at(Source::ButtonBot, kNow - 5000, bot_figures(42, 0));
        store_->flush();
        QTRY_COMPARE(highest(trend.lines()[0]), 42.0);
    }

    void legend_shows_every_series_whole() {
        // The replace page has the most series; the chart keeps its compact height.
        WStatsTrend trend(store_.get(), Source::Replace);
        trend.resize(1200, 260);
        trend.show();
        QVERIFY(QTest::qWaitForWindowExposed(&trend));
        QCOMPARE(trend.lines().size(), std::size_t(10));
        const QRect whole = trend.rect();
        for (QLineSeries* line : trend.lines()) {
            QLabel* caption = nullptr;
            for (QLabel* l : trend.legend()->findChildren<QLabel*>())
                if (l->text() == line->name())
                    caption = l;
            QVERIFY2(caption && caption->isVisible(), qPrintable(line->name()));
            const QRect at(caption->mapTo(&trend, QPoint(0, 0)), caption->size());
            QVERIFY2(whole.contains(at), qPrintable(line->name()));
            QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(line->name()));
            QVERIFY2(caption->height() >= caption->fontMetrics().height(), qPrintable(line->name()));
        }
        // Each line in a colour of its own.
        QSet<QRgb> colours;
        for (QLineSeries* line : trend.lines())
            colours.insert(line->pen().color().rgb());
        QCOMPARE(colours.size(), int(trend.lines().size()));
        // Beside the chart, not over it.
        QVERIFY(trend.legend()->mapTo(&trend, QPoint(0, 0)).x() >=
                trend.view()->mapTo(&trend, QPoint(trend.view()->width(), 0)).x());
    }

    void value_axes_have_whole_distinct_ticks() {
        // Counts of 0 and 1 only: the axis reads 0, 1, 2 rather than 0, 0, 1, 1, 1.
        store_->record_at(Source::ButtonBot, kNow - 10 * kMinute, {1, 0, 1, 0, 1, 0, 1});
        store_->record_at(Source::ButtonBot, kNow - 5 * kMinute, {0, 1, 0, 1, 0, 1, 0});
        store_->flush();
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        trend.refresh();
        const auto axes = trend.view()->chart()->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 2);
        for (QAbstractAxis* a : axes) {
            auto* axis = qobject_cast<QValueAxis*>(a);
            QVERIFY(axis);
            QVERIFY(axis->max() >= 1);
            const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
            QVERIFY2(step >= 1 && step == std::floor(step), qPrintable(QString::number(step)));
        }
    }

    void a_lone_point_is_drawn() {
        // One object twelve hours ago: its error count must be seen, though it makes no line.
        store_->record_at(Source::ButtonBot, kNow - 12 * 3600 * 1000LL, bot_figures(0, 5));
        store_->flush();
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        trend.resize(900, 300);
        trend.show();
        QVERIFY(QTest::qWaitForWindowExposed(&trend));
        trend.refresh();
        QCOMPARE(trend.lines().back()->count(), 1);
        const QImage shot = trend.view()->grab().toImage();
        const QRect plot = trend.view()->mapFromScene(trend.view()->chart()->plotArea()).boundingRect();
        int red = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    ++red;
            }
        QVERIFY2(red >= 9, qPrintable(QString::number(red)));
    }

    void a_gap_breaks_the_line() {
        // Ten minutes recorded, half an hour with nothing (the panel was closed), then ten minutes more.
        for (Millis t = kNow - 50 * kMinute; t <= kNow - 40 * kMinute; t += kMinute)
            store_->record_at(Source::ButtonBot, t, bot_figures(100, 1));
        for (Millis t = kNow - 10 * kMinute; t <= kNow; t += kMinute)
            store_->record_at(Source::ButtonBot, t, bot_figures(10, 2));
        store_->flush();
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        for (int range : {0, 1}) {
            trend.range_box()->setCurrentIndex(range);
            for (std::size_t i = 0; i < trend.lines().size(); ++i) {
                const auto& parts = trend.parts(i);
                QVERIFY(parts.size() >= 2);
                QCOMPARE(parts[0], trend.lines()[i]);
                QVERIFY2(parts[0]->count() > 0 && parts[1]->count() > 0, qPrintable(trend.lines()[i]->name()));
                for (const QPointF& p : parts[0]->points())
                    QVERIFY(p.x() <= double(kNow - 40 * kMinute));
                for (const QPointF& p : parts[1]->points())
                    QVERIFY(p.x() >= double(kNow - 10 * kMinute));
                for (std::size_t k = 2; k < parts.size(); ++k)
                    QCOMPARE(parts[k]->count(), 0);
            }
        }
        // Once the half hour is filled, one line again; the second part is emptied.
        for (Millis t = kNow - 39 * kMinute; t < kNow - 10 * kMinute; t += kMinute)
            store_->record_at(Source::ButtonBot, t, bot_figures(50, 1));
        store_->flush();
        trend.refresh();
        QCOMPARE(trend.parts(0)[1]->count(), 0);
        QVERIFY(trend.parts(0)[0]->count() > 0);
        QCOMPARE(highest(trend.parts(0)[0]), 100.0);
    }

    void tooltip_names_the_values_under_the_pointer() {
        store_->record_at(Source::ButtonBot, kNow - 30 * kMinute, bot_figures(12, 2));
        store_->flush();
        WStatsTrend trend(store_.get(), Source::ButtonBot);
        trend.range_box()->setCurrentIndex(0);
        const QString tip = trend.tip_at(kNow - 30 * kMinute + 2000);
        QVERIFY2(tip.startsWith(QStringLiteral("2026-12-18 09:00:07\n")), qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("\n24小时接收消息: 12\n")), qPrintable(tip));
        QVERIFY2(tip.endsWith(QStringLiteral("\n累计转发错误: 2")), qPrintable(tip));
        QCOMPARE(trend.tip_at(kNow - 5 * kMinute), QString());
    }

    void export_writes_the_shown_range() {
        store_->record_at(Source::Account, kNow - 2 * 3600 * 1000LL, {5});
        store_->record_at(Source::Account, kNow - 30 * kMinute, {17});
        store_->record_at(Source::Account, kNow - kMinute + 500, {12.5});
        store_->flush();
        WStatsTrend trend(store_.get(), Source::Account);
        trend.range_box()->setCurrentIndex(0);
        const QString file = dir_.filePath(QStringLiteral("out.csv"));
        tu::when_modal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("导出CSV"));
            dlg->selectFile(file);
            static_cast<QDialog*>(dlg)->accept(); // "保存", as the user presses it
        });
        trend.export_button()->click();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("时间,请求速度\r\n"
                                                                "2026-12-18T09:00:05+08:00,17\r\n"
                                                                "2026-12-18T09:29:05+08:00,12.5\r\n"));
    }

    void cancelled_export_writes_nothing() {
        store_->record_at(Source::Account, kNow - kMinute, {3});
        store_->flush();
        WStatsTrend trend(store_.get(), Source::Account);
        const auto csv_files = [] {
            return QDir::home().entryList({QStringLiteral("*.csv")}, QDir::Files) +
                   QDir::current().entryList({QStringLiteral("*.csv")}, QDir::Files);
        };
        const QStringList before = csv_files();
        bool asked = false;
        tu::when_modal([&asked](QWidget* w) {
            asked = qobject_cast<QFileDialog*>(w) != nullptr;
            qobject_cast<QDialog*>(w)->reject();
        });
        trend.export_button()->click();
        QVERIFY(asked);
        QCOMPARE(csv_files(), before);
    }
};

QTEST_MAIN(TestStatsTrend)
#include "test_stats_trend.moc"
