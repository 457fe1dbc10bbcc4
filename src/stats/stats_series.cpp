#include "stats/stats_series.h"

#include <cmath>
#include <limits>

namespace stats {

const std::vector<Series>& series_of(Source source) {
    static const std::vector<Series> crawler{
        {"day_craw", QT_TRANSLATE_NOOP("stat_fields", "24小时内分析消息"), Kind::Rate},
        {"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时内转发消息"), Kind::Rate},
        {"hour_craw", QT_TRANSLATE_NOOP("stat_fields", "1小时内分析消息"), Kind::Rate},
        {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时内转发消息"), Kind::Rate},
        {"his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "历史缓冲区长度"), Kind::Buffer},
        {"send_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "发送缓冲区长度"), Kind::Buffer},
        {"err_count", QT_TRANSLATE_NOOP("stat_fields", "发送错误"), Kind::Error},
    };
    static const std::vector<Series> replace{
        {"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时修改消息"), Kind::Rate},
        {"day_del", QT_TRANSLATE_NOOP("stat_fields", "24小时删除消息"), Kind::Rate},
        {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时修改消息"), Kind::Rate},
        {"hour_del", QT_TRANSLATE_NOOP("stat_fields", "1小时删除消息"), Kind::Rate},
        {"now_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "即时缓冲区长度"), Kind::Buffer},
        {"his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "历史缓冲区长度"), Kind::Buffer},
        {"album_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "合辑缓冲区长度"), Kind::Buffer},
        {"del_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "删除缓冲区长度"), Kind::Buffer},
        {"key_his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "搜索缓冲区长度"), Kind::Buffer},
        {"err_count", QT_TRANSLATE_NOOP("stat_fields", "错误累计"), Kind::Error},
    };
    static const std::vector<Series> clone{
        {"day_craw", QT_TRANSLATE_NOOP("stat_fields", "24小时爬取消息"), Kind::Rate},
        {"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时发送消息"), Kind::Rate},
        {"hour_craw", QT_TRANSLATE_NOOP("stat_fields", "1小时爬取消息"), Kind::Rate},
        {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时发送消息"), Kind::Rate},
        {"his_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "历史缓冲区长度"), Kind::Buffer},
        {"send_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "发送缓冲区长度"), Kind::Buffer},
        {"err_count", QT_TRANSLATE_NOOP("stat_fields", "错误累计"), Kind::Error},
    };
    static const std::vector<Series> button_bot{
        {"day_parse", QT_TRANSLATE_NOOP("stat_fields", "24小时接收消息"), Kind::Rate},
        {"day_send", QT_TRANSLATE_NOOP("stat_fields", "24小时转发消息"), Kind::Rate},
        {"hour_parse", QT_TRANSLATE_NOOP("stat_fields", "1小时接收消息"), Kind::Rate},
        {"hour_send", QT_TRANSLATE_NOOP("stat_fields", "1小时转发消息"), Kind::Rate},
        {"forward_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "转发缓冲区长度"), Kind::Buffer},
        {"err_buffer_len", QT_TRANSLATE_NOOP("stat_fields", "错误缓冲区长度"), Kind::Buffer},
        {"err_count", QT_TRANSLATE_NOOP("stat_fields", "累计转发错误"), Kind::Error},
    };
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
    if (v->is_number())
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
