#include "stats/stats_series.h"

#include "buttonbot/wbb_log.h"
#include "clone/wcc_log.h"
#include "crawler/w_log.h"
#include "replace/wrt_log.h"
#include "stats/stats_rules.h"
#include "widgets/service_status.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace stats {

namespace {

bool starts_with(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The counters of a service's status tab that the history keeps, under the tab's own captions: the
// "day_"/"hour_" rates, then the "_buffer_len" queue lengths, then the error count, each in the tab's order.
// Anything else a tab shows (free space, say) is not charted.
std::vector<Series> charted(const ServiceStatusSetup& setup) {
    std::vector<Series> rates, buffers, errors;
    for (const StatGroupSetup& group : setup.groups)
        for (const StatField& f : group.fields) {
            const std::string_view key = f.key;
            if (key == "err_count")
                errors.push_back({f.key, f.label, Kind::Error});
            else if (ends_with(key, "_buffer_len"))
                buffers.push_back({f.key, f.label, Kind::Buffer});
            else if (starts_with(key, "day_") || starts_with(key, "hour_"))
                rates.push_back({f.key, f.label, Kind::Rate});
        }
    rates.insert(rates.end(), buffers.begin(), buffers.end());
    rates.insert(rates.end(), errors.begin(), errors.end());
    return rates;
}

} // namespace

const std::vector<Series>& series_of(Source source) {
    static const std::vector<Series> crawler = charted(cr_status_setup());
    static const std::vector<Series> replace = charted(rt_status_setup());
    static const std::vector<Series> clone = charted(cc_status_setup());
    static const std::vector<Series> button_bot = charted(bb_status_setup());
    static const std::vector<Series> account{
        {"TdlibReqSpeed", QT_TRANSLATE_NOOP("stat_fields", "请求速度"), Kind::Rate}};
    switch (source) {
    case Source::Crawler:
        return crawler;
    case Source::Replace:
        return replace;
    case Source::Clone:
        return clone;
    case Source::ButtonBot:
        return button_bot;
    case Source::Account:
        break;
    }
    return account;
}

const std::vector<Source>& all_sources() {
    static const std::vector<Source> all{Source::Crawler, Source::Replace, Source::Clone, Source::ButtonBot,
                                         Source::Account};
    return all;
}

std::optional<Source> source_of(PushRouter::Bus bus) {
    switch (bus) {
    case PushRouter::Bus::Crawler:
        return Source::Crawler;
    case PushRouter::Bus::Replace:
        return Source::Replace;
    case PushRouter::Bus::Clone:
        return Source::Clone;
    case PushRouter::Bus::ButtonBot:
        return Source::ButtonBot;
    case PushRouter::Bus::Login:
        return Source::Account;
    case PushRouter::Bus::None:
        break;
    }
    return std::nullopt;
}

const char* file_tag(Source source) {
    switch (source) {
    case Source::Crawler:
        return "crawler";
    case Source::Replace:
        return "replace";
    case Source::Clone:
        return "clone";
    case Source::ButtonBot:
        return "buttonbot";
    case Source::Account:
        break;
    }
    return "account";
}

namespace {

double figure(const Json* v) {
    if (!v || v->is_null())
        return 0;
    // A figure no counter can reach (1e308, infinity) is no value rather than a line off the chart.
    if (v->is_number() && plausible(v->get<double>()))
        return v->get<double>();
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::optional<std::vector<double>> figures_of(Source source, const Json& inner) {
    const auto& series = series_of(source);
    const Json* holder = &inner;
    if (source == Source::Account) {
        if (!js::present(inner, "TdlibReqSpeed"))
            return std::nullopt;
    } else {
        holder = js::member(inner, "Stats");
        if (!holder || !holder->is_object())
            return std::nullopt;
    }
    std::vector<double> out;
    out.reserve(series.size());
    for (const Series& s : series)
        out.push_back(figure(js::member(*holder, s.key)));
    return out;
}

} // namespace stats
