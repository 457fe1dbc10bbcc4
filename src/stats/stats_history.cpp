#include "stats/stats_history.h"

#include "account/w_td_login.h"
#include "buttonbot/wbb_log.h"
#include "buttonbot/wbb_manager.h"
#include "clone/wcc_manager.h"
#include "crawler/w_crawler.h"
#include "crawler/w_log.h"
#include "replace/wrt_log.h"
#include "replace/wrt_manager.h"
#include "shell/main_window.h"
#include "stats/stats_store.h"
#include "stats/w_stats_trend.h"

#include <QBoxLayout>
#include <QPointer>

namespace stats {

namespace {

// The chart goes right under the statistics, above the log lists.
void place_under_stats(QWidget* status_tab, QWidget* trend) {
    if (auto* lay = qobject_cast<QBoxLayout*>(status_tab->layout()))
        lay->insertWidget(1, trend);
}

} // namespace

void attach_stats_history(MainWindow& window, StatsStore& store) {
    struct Page {
        PushRouter::Bus bus;
        QWidget* host;
    };
    auto* crawler = window.page<WCrawler>();
    auto* replace = window.page<WRTManager>();
    auto* clone = window.page<WCCManager>();
    auto* bot = window.page<WBBManager>();
    auto* account = window.page<WTdLogin>();
    const Page pages[] = {
        {PushRouter::Bus::Crawler, crawler ? crawler->wLog : nullptr},
        {PushRouter::Bus::Replace, replace ? replace->wrt_log : nullptr},
        {PushRouter::Bus::Clone, clone ? clone->wcc_log : nullptr},
        {PushRouter::Bus::ButtonBot, bot ? bot->wbb_log : nullptr},
        {PushRouter::Bus::Login, account},
    };
    for (const Page& page : pages) {
        if (!page.host)
            continue;
        const Source source = *source_of(page.bus);
        auto* trend = new WStatsTrend(&store, source, page.host);
        place_under_stats(page.host, trend);
        QPointer<WStatsTrend> chart(trend);
        window.add_push_listener(page.bus, [&store, source, chart](PushRouter::Bus, const Json& inner) {
            if (store.record(source, inner) && chart)
                chart->on_recorded();
        });
    }
    if (!account)
        return;
    QPointer<WTdLogin> log(account);
    QObject::connect(&store, &StatsStore::note, account, [log](const QString& line) {
        if (log)
            log->on_ws_notify_str(Json(js::ss(line)));
    });
}

} // namespace stats
