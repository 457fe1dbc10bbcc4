#include "stats/stats_history.h"

#include "account/w_td_login.h"
#include "shell/main_window.h"
#include "shell/page_table.h"
#include "stats/stats_store.h"
#include "stats/w_stats_trend.h"
#include "widgets/held_loads.h"
#include "widgets/service_status.h"

#include <QPointer>
#include <memory>
#include <vector>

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
    // Every service page of the page table whose bus has statistics, then the account's request rate.
    std::vector<Page> pages;
    for (const PageEntry& entry : page_table())
        if (entry.bus != PushRouter::Bus::None && source_of(entry.bus))
            if (auto place = under_stats(window.page_widget(entry.tag)))
                pages.push_back({entry.bus, std::move(place)});
    auto* account = window.page<WTdLogin>();
    if (account)
        pages.push_back({PushRouter::Bus::Login, [account](QWidget* trend) { account->set_trend_widget(trend); }});
    for (const Page& page : pages) {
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
    auto tell = [log](const QString& line) {
        if (log)
            log->on_ws_notify_str(Json(js::ss(line)));
    };
    // What the store said while the log did not exist yet (the opening at start), then what it says.
    for (const QString& line : store.notes())
        tell(line);
    QObject::connect(&store, &StatsStore::note, account, tell);
}

} // namespace

void attach_stats_history(MainWindow& window, StatsStore& store) {
    // The pages built after the window's first paint get theirs as soon as they are built.
    window.when_pages_built([&window, &store] { attach_to_pages(window, store); });
}

} // namespace stats
