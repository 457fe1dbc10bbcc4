#include "stats/stats_history.h"

#include "account/w_td_login.h"
#include "buttonbot/wbb_manager.h"
#include "clone/wcc_manager.h"
#include "crawler/w_crawler.h"
#include "replace/wrt_manager.h"
#include "shell/main_window.h"
#include "stats/stats_store.h"
#include "stats/w_stats_trend.h"
#include "widgets/held_loads.h"
#include "widgets/service_status.h"

#include <QPointer>
#include <memory>

namespace stats {

namespace {

void attach_to_pages(MainWindow& window, StatsStore& store) {
    // Where each chart goes: under the statistics of a service's status tab, under the account's settings.
    struct Page {
        PushRouter::Bus bus;
        std::function<void(QWidget*)> place;
    };
    auto under_stats = [](QWidget* page) -> std::function<void(QWidget*)> {
        WServiceLog* tab = find_service_status(page);
        if (!tab)
            return nullptr;
        return [tab](QWidget* trend) { tab->set_trend_widget(trend); };
    };
    auto* account = window.page<WTdLogin>();
    const Page pages[] = {
        {PushRouter::Bus::Crawler, under_stats(window.page<WCrawler>())},
        {PushRouter::Bus::Replace, under_stats(window.page<WRTManager>())},
        {PushRouter::Bus::Clone, under_stats(window.page<WCCManager>())},
        {PushRouter::Bus::ButtonBot, under_stats(window.page<WBBManager>())},
        {PushRouter::Bus::Login,
         account ? std::function<void(QWidget*)>([account](QWidget* trend) { account->set_trend_widget(trend); })
                 : nullptr},
    };
    for (const Page& page : pages) {
        if (!page.place)
            continue;
        const Source source = *source_of(page.bus);
        auto chart = std::make_shared<QPointer<WStatsTrend>>();
        window.add_push_listener(page.bus, [&store, source, chart](PushRouter::Bus, const Json& inner) {
            if (store.record(source, inner) && *chart)
                (*chart)->on_recorded();
        });
        // Recording starts now; at start-up the charts are drawn once the window has been painted.
        HeldLoads::load_or_hold(&window, [&store, source, place = page.place, chart] {
            auto* trend = new WStatsTrend(&store, source);
            place(trend);
            *chart = trend;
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

} // namespace

void attach_stats_history(MainWindow& window, StatsStore& store) {
    // The pages built after the window's first paint get theirs as soon as they are built.
    window.when_pages_built([&window, &store] { attach_to_pages(window, store); });
}

} // namespace stats
