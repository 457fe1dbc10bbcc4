// The history inside the main window: a chart on every status page and on the account page, pushes
// recorded through the router's listeners, and the account log told about a database set aside.

#include "account/w_td_login.h"
#include "buttonbot/wbb_log.h"
#include "buttonbot/wbb_manager.h"
#include "clone/wcc_log.h"
#include "clone/wcc_manager.h"
#include "common/test_util.h"
#include "crawler/w_crawler.h"
#include "crawler/w_log.h"
#include "replace/wrt_log.h"
#include "replace/wrt_manager.h"
#include "shell/shell_fixture.h"
#include "stats/stats_history.h"
#include "stats/stats_store.h"
#include "stats/w_stats_trend.h"
#include "widgets/held_loads.h"
#include "widgets/log_list.h"
#include "widgets/service_status.h"

#include <QChartView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>

using namespace stats;

namespace {

WStatsTrend* trend_of(QWidget* page, Source source) {
    for (WStatsTrend* t : page->findChildren<WStatsTrend*>())
        if (t->source() == source)
            return t;
    return nullptr;
}

} // namespace

class TestStatsHistory : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<shell_test::WorkDir> work_;

private Q_SLOTS:
    void initTestCase() { svc::set_host_port(tu::closed_port()); }
    void init() { work_ = std::make_unique<shell_test::WorkDir>(); }
    void cleanup() { work_.reset(); }

    void every_page_has_its_chart() {
        StatsStore store(StatsStore::default_path());
        auto w = shell_test::make_window();
        attach_stats_history(*w, store);
        const std::pair<QWidget*, Source> pages[] = {
            {w->page<WCrawler>(), Source::Crawler}, {w->page<WRTManager>(), Source::Replace},
            {w->page<WCCManager>(), Source::Clone}, {w->page<WBBManager>(), Source::ButtonBot},
            {w->page<WTdLogin>(), Source::Account},
        };
        for (const auto& [page, source] : pages) {
            const auto charts = page->findChildren<WStatsTrend*>();
            QCOMPARE(charts.size(), 1);
            QCOMPARE(charts.first()->source(), source);
            QCOMPARE(charts.first()->view()->accessibleName(), QStringLiteral("统计趋势"));
        }
        // On the service pages it is the status tab's trend widget, not on the configuration tab.
        QVERIFY(w->page<WCrawler>()->status_tab()->isAncestorOf(trend_of(w->page<WCrawler>(), Source::Crawler)));
        QVERIFY(w->page<WRTManager>()->status_tab()->isAncestorOf(trend_of(w->page<WRTManager>(), Source::Replace)));
        QVERIFY(w->page<WCCManager>()->status_tab()->isAncestorOf(trend_of(w->page<WCCManager>(), Source::Clone)));
        QVERIFY(w->page<WBBManager>()->status_tab()->isAncestorOf(trend_of(w->page<WBBManager>(), Source::ButtonBot)));
        for (const auto& [page, source] : pages) {
            if (source == Source::Account)
                continue;
            QCOMPARE(find_service_status(page)->trend_widget(), static_cast<QWidget*>(trend_of(page, source)));
        }
        QCOMPARE(w->page<WTdLogin>()->trend_widget(),
                 static_cast<QWidget*>(trend_of(w->page<WTdLogin>(), Source::Account)));
    }

    void series_are_captioned_as_their_tab_shows_them() {
        // Every charted figure of a service is a counter of its status tab, under the same caption.
        const std::pair<Source, ServiceStatusSetup> services[] = {
            {Source::Crawler, cr_status_setup()},
            {Source::Replace, rt_status_setup()},
            {Source::Clone, cc_status_setup()},
            {Source::ButtonBot, bb_status_setup()},
        };
        for (const auto& [source, setup] : services) {
            const std::vector<StatCaption> shown = stat_captions(setup);
            for (const Series& s : series_of(source)) {
                const auto it =
                    std::find_if(shown.begin(), shown.end(), [&](const StatCaption& c) { return c.key == s.key; });
                QVERIFY2(it != shown.end(), s.key);
                QCOMPARE(QString::fromUtf8(s.caption), it->caption);
            }
        }
    }

    void chart_sits_between_the_statistics_and_the_logs() {
        StatsStore store(StatsStore::default_path());
        auto w = shell_test::make_window();
        attach_stats_history(*w, store);
        w->resize(1500, 1000);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const std::tuple<QWidget*, QWidget*, Source> tabs[] = {
            {w->page<WCrawler>(), w->page<WCrawler>()->status_tab(), Source::Crawler},
            {w->page<WRTManager>(), w->page<WRTManager>()->status_tab(), Source::Replace},
            {w->page<WCCManager>(), w->page<WCCManager>()->status_tab(), Source::Clone},
            {w->page<WBBManager>(), w->page<WBBManager>()->status_tab(), Source::ButtonBot},
            // The account page: under the settings and tools, above the account log.
            {w->page<WTdLogin>(), w->page<WTdLogin>(), Source::Account},
        };
        for (const auto& [page, tab, source] : tabs) {
            w->stack()->setCurrentWidget(page);
            WStatsTrend* trend = trend_of(tab, source);
            QTRY_VERIFY(trend->isVisible());
            const int top = trend->mapTo(tab, QPoint(0, 0)).y();
            const int bottom = top + trend->height();
            int boxes = 0, lists = 0;
            for (QGroupBox* box : tab->findChildren<QGroupBox*>()) {
                if (!box->isVisible() || trend->isAncestorOf(box))
                    continue;
                // A box around a log list (the account log) is a part of the logs.
                if (!box->findChildren<QListWidget*>().isEmpty()) {
                    QVERIFY2(box->mapTo(tab, QPoint(0, 0)).y() >= bottom, qPrintable(box->title()));
                    continue;
                }
                QVERIFY2(box->mapTo(tab, QPoint(0, box->height())).y() <= top, qPrintable(box->title()));
                ++boxes;
            }
            for (QListWidget* list : tab->findChildren<QListWidget*>()) {
                if (list->isVisible()) {
                    QVERIFY(list->mapTo(tab, QPoint(0, 0)).y() >= bottom);
                    ++lists;
                }
            }
            QVERIFY(boxes >= 2);
            QVERIFY(lists >= 1);
        }
    }

    void pushes_are_recorded_and_described() {
        StatsStore store(StatsStore::default_path());
        auto w = shell_test::make_window();
        attach_stats_history(*w, store);
        for (int i = 1; i <= 3; ++i) {
            Json stats = {{"day_send", 10 * i}, {"day_del", 2}, {"now_buffer_len", 4}, {"err_count", i - 1}};
            w->on_receive_handler(Json{{"replace_td_ws_bus", {{"Stats", stats}}}});
        }
        // A line without statistics on the same bus records nothing.
        w->on_receive_handler(Json{{"replace_td_ws_bus", {{"LogX", "a line"}}}});
        w->on_receive_handler(Json{{"td_login_ws_bus", {{"TdlibReqSpeed", 12}}}});
        // The pages still take their messages.
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lbl_req_speed"))->text().contains(QStringLiteral("12")));

        QCOMPARE(
            trend_of(w->page<WRTManager>(), Source::Replace)->view()->accessibleDescription(),
            QStringLiteral("最近24小时的统计趋势。最新值：24小时修改消息 30，24小时删除消息 2，1小时修改消息 0，"
                           "1小时删除消息 0，即时缓冲区长度 4，历史缓冲区长度 0，合辑缓冲区长度 0，删除缓冲区长度 0，"
                           "搜索缓冲区长度 0，错误累计 2。"));
        QCOMPARE(trend_of(w->page<WTdLogin>(), Source::Account)->view()->accessibleDescription(),
                 QStringLiteral("最近24小时的统计趋势。最新值：请求速度 12。"));
        QCOMPARE(trend_of(w->page<WCrawler>(), Source::Crawler)->view()->accessibleDescription(),
                 QStringLiteral("最近24小时的统计趋势。尚无记录。"));
        store.flush();
        // The three came within a 10 s bucket (two, should they straddle a bucket's end): the last of it is
        // its sample, and the buckets hold all three.
        const auto rows = store.samples(Source::Replace, 0, store.now() + 1);
        QVERIFY(rows.size() == 1 || rows.size() == 2);
        QCOMPARE(rows.back().v.front(), 30.0);
        Bucket all;
        for (const Bucket& b : store.buckets(Source::Replace, 10000, 0, store.now() + 1))
            merge_bucket(all, b);
        QCOMPARE(all.s.at(0).lo, 10.0);
        QCOMPARE(all.s.at(0).hi, 30.0);
        QCOMPARE(store.samples(Source::Account, 0, store.now() + 1).size(), std::size_t(1));
    }

    void at_start_up_charts_come_with_the_loads_and_pushes_are_recorded_meanwhile() {
        StatsStore store(StatsStore::default_path());
        auto* held = new HeldLoads();
        auto w = shell_test::make_window();
        attach_stats_history(*w, store);
        held->run_after_first_paint(w.get());
        QVERIFY(w->findChildren<WStatsTrend*>().isEmpty());
        Json stats = {{"day_send", 7}, {"day_del", 1}, {"now_buffer_len", 0}, {"err_count", 0}};
        w->on_receive_handler(Json{{"replace_td_ws_bus", {{"Stats", stats}}}});

        held->run();
        QCOMPARE(w->findChildren<WStatsTrend*>().size(), 5);
        // The chart drawn later shows what was recorded before it, and hears of what comes after.
        QVERIFY(trend_of(w->page<WRTManager>(), Source::Replace)
                    ->view()
                    ->accessibleDescription()
                    .contains(QStringLiteral("24小时修改消息 7")));
        stats["day_send"] = 9;
        w->on_receive_handler(Json{{"replace_td_ws_bus", {{"Stats", stats}}}});
        QVERIFY(trend_of(w->page<WRTManager>(), Source::Replace)
                    ->view()
                    ->accessibleDescription()
                    .contains(QStringLiteral("24小时修改消息 9")));
    }

    void set_aside_database_is_told_in_the_account_log() {
        QDir().mkpath(QStringLiteral("config"));
        {
            QFile f(StatsStore::default_path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        StatsStore store(StatsStore::default_path());
        auto w = shell_test::make_window();
        attach_stats_history(*w, store);
        QTRY_VERIFY(w->page<WTdLogin>()->findChild<WLogList*>()->count() > 0);
        const QString line = w->page<WTdLogin>()->findChild<WLogList*>()->item(0)->text();
        QVERIFY2(line.contains(QStringLiteral("统计历史数据库")) && line.contains(QStringLiteral("已移到")),
                 qPrintable(line));
        QVERIFY(store.usable());
    }

    // At start the store is opened before the window's pages exist: what it said then reaches the account
    // log once the log is there, and only once.
    void note_said_before_the_log_exists_reaches_it_once() {
        QDir().mkpath(QStringLiteral("config"));
        {
            QFile f(StatsStore::default_path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        StatsStore store(StatsStore::default_path());
        store.flush();
        QTRY_COMPARE(store.notes().size(), std::size_t(1));
        auto w = shell_test::make_window();
        attach_stats_history(*w, store);
        auto* log = w->page<WTdLogin>()->findChild<WLogList*>();
        QTRY_VERIFY(log->count() > 0);
        QTest::qWait(50);
        const QStringList lines = tu::item_texts(log).filter(QStringLiteral("统计历史数据库"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first(), store.notes().front());
    }
};

QTEST_MAIN(TestStatsHistory)
#include "test_stats_history.moc"
