// The history's rules without database or widgets: which figures a pushed object gives, downsampling that
// keeps every low and high, the CSV text, the words for screen readers and the tooltip.

#include "stats/stats_rules.h"

#include <QTest>
#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace stats;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Values equal, NaN equal to NaN.
bool same_figures(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

bool has_point(const Line& line, Millis t, double v) {
    for (const Point& p : line)
        if (p.t_ms == t && p.v == v)
            return true;
    return false;
}

// A line as (seconds, value) pairs, for exact comparisons.
using Pairs = QList<QPair<qint64, double>>;
Pairs as_pairs(const Line& line) {
    Pairs out;
    for (const Point& p : line)
        out.append({p.t_ms / 1000, p.v});
    return out;
}

bool sorted_by_time(const Line& line) {
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i].t_ms < line[i - 1].t_ms)
            return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(stats::Source)

class TestStatsRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // A fixed zone without daylight saving, so that local times are known: UTC+8.
        qputenv("TZ", "CST-8");
        tzset();
    }

    void figures_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("has");
        QTest::addColumn<std::vector<double>>("figures");
        QTest::newRow("crawler, all fields")
            << Source::Crawler << R"({"Stats": {"day_craw": 120, "day_send": 30, "hour_craw": 5,
                "hour_send": 2, "his_buffer_len": 7, "send_buffer_len": 1, "upload_space": 3.5, "err_count": 4}})"
            << true << std::vector<double>{120, 30, 5, 2, 7, 1, 4};
        QTest::newRow("absent and null fields count 0")
            << Source::Clone << R"({"Stats": {"day_send": 9, "err_count": null}})" << true
            << std::vector<double>{0, 9, 0, 0, 0, 0, 0};
        QTest::newRow("a field that is not a number is a gap")
            << Source::ButtonBot << R"({"Stats": {"day_parse": "12", "err_count": true, "forward_buffer_len": 2.5}})"
            << true << std::vector<double>{kNaN, 0, 0, 0, 2.5, 0, kNaN};
        QTest::newRow("replace order: buffers before the error count")
            << Source::Replace << R"({"Stats": {"err_count": 1, "key_his_buffer_len": 8, "day_del": 3}})" << true
            << std::vector<double>{0, 3, 0, 0, 0, 0, 0, 0, 8, 1};
        QTest::newRow("no Stats") << Source::Crawler << R"({"LogX": "hello"})" << false << std::vector<double>{};
        QTest::newRow("Stats not an object")
            << Source::Replace << R"({"Stats": [1, 2]})" << false << std::vector<double>{};
        QTest::newRow("null Stats") << Source::Clone << R"({"Stats": null})" << false << std::vector<double>{};
        QTest::newRow("account request rate")
            << Source::Account << R"({"TdlibReqSpeed": 17})" << true << std::vector<double>{17};
        QTest::newRow("account message without a rate")
            << Source::Account << R"({"NetStatus": true})" << false << std::vector<double>{};
    }
    void figures() {
        QFETCH(Source, source);
        QFETCH(QString, inner);
        QFETCH(bool, has);
        QFETCH(std::vector<double>, figures);
        const auto got = figures_of(source, Json::parse(inner.toStdString()));
        QCOMPARE(got.has_value(), has);
        if (has) {
            QCOMPARE(got->size(), series_of(source).size());
            QVERIFY(same_figures(*got, figures));
        }
    }

    void split_at_gaps_data() {
        QTest::addColumn<std::vector<Millis>>("times");
        QTest::addColumn<Millis>("max_gap");
        QTest::addColumn<std::vector<int>>("run_sizes");
        QTest::newRow("empty") << std::vector<Millis>{} << Millis(10) << std::vector<int>{};
        QTest::newRow("one point") << std::vector<Millis>{5} << Millis(10) << std::vector<int>{1};
        QTest::newRow("no gap") << std::vector<Millis>{0, 10, 20, 30} << Millis(10) << std::vector<int>{4};
        QTest::newRow("a gap in the middle")
            << std::vector<Millis>{0, 10, 21, 30} << Millis(10) << std::vector<int>{2, 2};
        QTest::newRow("a lone point between gaps")
            << std::vector<Millis>{0, 5, 100, 200, 205} << Millis(10) << std::vector<int>{2, 1, 2};
    }
    void split_at_gaps() {
        QFETCH(std::vector<Millis>, times);
        QFETCH(Millis, max_gap);
        QFETCH(std::vector<int>, run_sizes);
        Line line;
        for (Millis t : times)
            line.push_back({t, double(t)});
        const std::vector<Line> runs = stats::split_at_gaps(line, max_gap);
        std::vector<int> sizes;
        Line joined;
        for (const Line& r : runs) {
            sizes.push_back(int(r.size()));
            joined.insert(joined.end(), r.begin(), r.end());
        }
        QCOMPARE(sizes, run_sizes);
        // Nothing lost, nothing reordered.
        QCOMPARE(joined.size(), line.size());
        for (std::size_t i = 0; i < line.size(); ++i)
            QCOMPARE(joined[i].t_ms, line[i].t_ms);
    }

    void gap_limit() {
        QCOMPARE(stats::gap_limit(ranges()[0].span_ms), Millis(5 * 60 * 1000));
        // Longer ranges: three of their slots, so that downsampled points of a steady stream never part.
        QCOMPARE(stats::gap_limit(ranges()[1].span_ms), 3 * ranges()[1].span_ms / kSlots);
        QCOMPARE(stats::gap_limit(ranges()[2].span_ms), 3 * ranges()[2].span_ms / kSlots);
    }

    void axis_scale_data() {
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("ticks");
        QTest::newRow("nothing") << 0.0 << 1.0 << 2;
        QTest::newRow("negative") << -3.0 << 1.0 << 2;
        QTest::newRow("NaN") << kNaN << 1.0 << 2;
        QTest::newRow("below one") << 0.4 << 1.0 << 2;
        QTest::newRow("one") << 1.0 << 2.0 << 3;
        QTest::newRow("four") << 4.0 << 5.0 << 6;
        QTest::newRow("five") << 5.0 << 6.0 << 4;
        QTest::newRow("nine") << 9.0 << 10.0 << 6;
        QTest::newRow("a hundred and twenty") << 120.0 << 150.0 << 4;
        QTest::newRow("a week of one per second") << 604800.0 << 800000.0 << 5;
    }
    void axis_scale() {
        QFETCH(double, highest);
        QFETCH(double, top);
        QFETCH(int, ticks);
        const AxisScale a = stats::axis_scale(highest);
        QCOMPARE(a.top, top);
        QCOMPARE(a.ticks, ticks);
    }

    void axis_labels_are_whole_and_distinct() {
        for (double highest = 0; highest < 5000; highest += highest < 30 ? 0.25 : 7) {
            const AxisScale a = stats::axis_scale(highest);
            QVERIFY2(a.top >= highest && a.ticks >= 2 && a.ticks <= 6, qPrintable(QString::number(highest)));
            const double step = a.top / (a.ticks - 1);
            QVERIFY2(step >= 1 && step == std::floor(step), qPrintable(QString::number(highest)));
        }
    }

    void downsample_keeps_lows_and_highs() {
        // A day at one object per second: a flat line at 50 with one spike, one dip and a gap of non-numbers.
        const Millis from = 1'800'000'000'000;
        std::vector<Bucket> in;
        for (Millis s = 0; s < 86400; ++s) {
            double v = 50;
            if (s == 43210)
                v = 9000;
            else if (s == 777)
                v = -4;
            else if (s >= 60000 && s < 60100)
                v = kNaN;
            in.push_back(as_bucket(Sample{from + s * 1000, {v, 1.0 * s}}));
        }
        const auto lines = downsample(in, 2, from, from + 86400 * 1000, 100);
        QCOMPARE(lines.size(), std::size_t(2));
        for (const Line& l : lines) {
            QVERIFY(l.size() <= 200);
            QVERIFY(sorted_by_time(l));
        }
        QVERIFY(has_point(lines[0], from + 43210 * 1000, 9000));
        QVERIFY(has_point(lines[0], from + 777 * 1000, -4));
        // The ramp keeps its first and last value, the ends of the range.
        QVERIFY(has_point(lines[1], from, 0));
        QVERIFY(has_point(lines[1], from + 86399 * 1000, 86399));
        // No NaN is ever drawn.
        for (const Point& p : lines[0])
            QVERIFY(!std::isnan(p.v));
    }

    void downsample_from_buckets_straddling_slots() {
        // Minute buckets, each with its low at :10 and its high at :50, drawn in slots of 90 s: a bucket's
        // low and high can fall into different slots, and each counts in the slot of its own time.
        std::vector<Bucket> in;
        for (int m = 0; m < 9; ++m) {
            Bucket b;
            b.start_ms = m * 60000;
            add_sample(b, Sample{m * 60000 + 10000, {double(m)}});
            add_sample(b, Sample{m * 60000 + 50000, {100.0 + m}});
            in.push_back(b);
        }
        QCOMPARE(as_pairs(downsample(in, 1, 0, 540000, 6)[0]), (Pairs{{10, 0},
                                                                      {50, 100},
                                                                      {130, 2},
                                                                      {170, 102},
                                                                      {190, 3},
                                                                      {230, 103},
                                                                      {310, 5},
                                                                      {350, 105},
                                                                      {370, 6},
                                                                      {410, 106},
                                                                      {490, 8},
                                                                      {530, 108}}));
        // Points outside the range are left out; a slot with one point gives that point once.
        QCOMPARE(as_pairs(downsample(in, 1, 120000, 240000, 4)[0]),
                 (Pairs{{130, 2}, {170, 102}, {190, 3}, {230, 103}}));
    }

    void merged_buckets_keep_the_earlier_of_equal_extremes() {
        Bucket a, b;
        add_sample(a, Sample{1000, {5}});
        add_sample(b, Sample{500, {5}});
        add_sample(b, Sample{700, {9}});
        merge_bucket(a, b);
        QCOMPARE(a.s[0].lo, 5.0);
        QCOMPARE(a.s[0].t_lo, Millis(500));
        QCOMPARE(a.s[0].hi, 9.0);
        QCOMPARE(a.s[0].t_hi, Millis(700));
    }

    void bucket_start_data() {
        QTest::addColumn<qint64>("t");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("start");
        QTest::newRow("inside") << qint64(65432) << qint64(10000) << qint64(60000);
        QTest::newRow("on the edge") << qint64(60000) << qint64(60000) << qint64(60000);
        QTest::newRow("before the epoch") << qint64(-1) << qint64(10000) << qint64(-10000);
    }
    void bucket_start() {
        QFETCH(qint64, t);
        QFETCH(qint64, width);
        QFETCH(qint64, start);
        QCOMPARE(stats::bucket_start(t, width), start);
    }

    void csv_text() {
        // 2026-12-18 09:30:05 at UTC+8.
        const Millis t0 = 1797557405000;
        const std::vector<Sample> rows{
            {t0, {120, 30, 5.25, 2, 0, 7, 1}},
            {t0 + 61500, {121, 30, kNaN, 2, 0, 6, 1}},
        };
        const QByteArray expected =
            QStringLiteral("时间,24小时内分析消息,24小时内转发消息,1小时内分析消息,1小时内转发消息,"
                           "历史缓冲区长度,发送缓冲区长度,发送错误\r\n"
                           "2026-12-18T09:30:05+08:00,120,30,5.25,2,0,7,1\r\n"
                           "2026-12-18T09:31:06+08:00,121,30,,2,0,6,1\r\n")
                .toUtf8();
        QCOMPARE(csv_of(series_of(Source::Crawler), rows), expected);
        // Only the header when nothing was recorded.
        QCOMPARE(csv_of(series_of(Source::Account), {}), QStringLiteral("时间,请求速度\r\n").toUtf8());
    }

    void figure_text_data() {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 120.0 << QStringLiteral("120");
        QTest::newRow("negative") << -3.0 << QStringLiteral("-3");
        QTest::newRow("large whole") << 12345678901.0 << QStringLiteral("12345678901");
        QTest::newRow("fraction") << 3.14159 << QStringLiteral("3.14159");
        QTest::newRow("not a number") << kNaN << QString();
    }
    void figure_text() {
        QFETCH(double, v);
        QFETCH(QString, text);
        QCOMPARE(stats::figure_text(v), text);
    }

    void description() {
        const std::vector<double> last{17};
        QCOMPARE(describe(series_of(Source::Account), &last, QStringLiteral("1小时")),
                 QStringLiteral("最近1小时的统计趋势。最新值：请求速度 17。"));
        const std::vector<double> bot{100, 80, 9, 8, 3, kNaN, 2};
        QCOMPARE(describe(series_of(Source::ButtonBot), &bot, QStringLiteral("24小时")),
                 QStringLiteral("最近24小时的统计趋势。最新值：24小时接收消息 100，24小时转发消息 80，1小时接收消息 9，"
                                "1小时转发消息 8，转发缓冲区长度 3，错误缓冲区长度 无数值，累计转发错误 2。"));
        QCOMPARE(describe(series_of(Source::Clone), nullptr, QStringLiteral("7天")),
                 QStringLiteral("最近7天的统计趋势。尚无记录。"));
    }

    void tooltip() {
        const Millis t0 = 1797557405000;
        QCOMPARE(tip_text(t0, {{QStringLiteral("请求速度"), 12}, {QStringLiteral("发送错误"), 0.5}}),
                 QStringLiteral("2026-12-18 09:30:05\n请求速度: 12\n发送错误: 0.5"));
    }

    void retention() {
        const Millis now = 1797557405000;
        QCOMPARE(retention_cut(now), now - 7LL * 24 * 3600 * 1000);
    }
};

QTEST_GUILESS_MAIN(TestStatsRules)
#include "test_stats_rules.moc"
