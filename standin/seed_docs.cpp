#include "seed_docs.h"

#include <set>

namespace seed {

namespace {

Json pair_of(const ChatInfo& c) {
    return Json::array({c.id, c.title});
}

// Distinct chats of the given kinds, drawn without repeats.
std::vector<ChatInfo> draw(const ChatBook& book, Dice& d, std::initializer_list<ChatKind> kinds, std::size_t n,
                           std::set<ChatId>& used) {
    std::vector<ChatInfo> pool = book.of_kinds(kinds);
    std::vector<ChatInfo> out;
    for (int guard = 0; out.size() < n && guard < 1000 && !pool.empty(); ++guard) {
        const ChatInfo& c = d.pick(pool);
        if (used.insert(c.id).second)
            out.push_back(c);
    }
    return out;
}

Json date_boundary(std::int64_t t) {
    return {{"tp", "date"}, {"date", t}, {"url", ""}};
}
Json url_boundary(const std::string& url) {
    return {{"tp", "url"}, {"date", 0}, {"url", url}};
}

std::string link_of(const ChatInfo& c, std::int64_t msg) {
    if (!c.username.empty())
        return "https://t.me/" + c.username + "/" + std::to_string(msg);
    return "https://t.me/c/" + std::to_string(-c.id - 1000000000000LL) + "/" + std::to_string(msg);
}

} // namespace

Json crawler_doc(const ChatBook& book, std::uint64_t s, std::int64_t now) {
    Dice d(s + 101);
    std::set<ChatId> sources;
    Json rulers = Json::array();
    Json slow = Json::array();
    std::set<ChatId> slow_seen;
    const std::vector<Json> rule_sets = {
        Json::array({{{"tp", "ReplaceStr"}, {"from", "@/*/ "}, {"to", ""}},
                     {{"tp", "AddTail"}, {"from", "\n\n来源: [TovrikTG](https://t.me/tovrik)"}}}),
        Json::array({{{"tp", "ReplaceStr"}, {"from", "电话/?//?/"}, {"to", "电话**"}}}),
        Json::array(),
        Json::array({{{"tp", "AddHead"}, {"from", "**转载** "}},
                     {{"tp", "ReplaceStr"}, {"from", "https://t.me//**/\n"}, {"to", "\n"}}}),
    };
    const int plans = 4;
    for (int i = 0; i < plans; ++i) {
        Json packs = Json::array();
        for (const ChatInfo& c : draw(book, d, {ChatKind::Channel, ChatKind::Group}, 1 + i % 3, sources)) {
            Json pack = {{"cid", c.id}, {"title", c.title}};
            pack["start"] =
                i % 2 ? date_boundary(now - 86400 * d.range(1, 60)) : url_boundary(link_of(c, d.range(10, 900)));
            pack["end"] = {{"tp", "url"}};
            packs.push_back(pack);
        }
        std::set<ChatId> none;
        Json to = Json::array();
        for (const ChatInfo& c :
             draw(book, d, {ChatKind::Channel, ChatKind::Group, ChatKind::Contact}, 1 + i % 2, none)) {
            to.push_back(pair_of(c));
            if (slow_seen.insert(c.id).second)
                slow.push_back({{"cid", c.id}, {"title", c.title}, {"offset_minutes", i == 1 ? 5 : 0}});
        }
        Json craw_types = i == 2 ? Json::array({4}) : Json::array({1, 6, 5, 3, 4});
        rulers.push_back({{"is_start", i != 3},
                          {"exclude_keywords", i == 0 ? Json::array({"广告", "推广/*/链接"}) : Json::array()},
                          {"include_keywords", i == 2 ? Json::array({"Linux", "开源"}) : Json::array()},
                          {"craw_types", craw_types},
                          {"always_download", i == 1},
                          {"from_cid_packs", packs},
                          {"replace_ruler", rule_sets[static_cast<std::size_t>(i) % rule_sets.size()]},
                          {"no_send_empty_caption_msg", i == 2},
                          {"to_cids", to}});
    }
    return {{"max_his", 500},  {"rulers", rulers},   {"phone", ""},
            {"req_limit", 10}, {"slow_chats", slow}, {"show_detail_log", true}};
}

Json replace_doc(const ChatBook& book, std::uint64_t s, std::int64_t now) {
    Dice d(s + 202);
    std::set<ChatId> used;
    Json rulers = Json::array();
    const auto chats = draw(book, d, {ChatKind::Channel, ChatKind::Group}, 3, used);
    for (std::size_t i = 0; i < chats.size(); ++i) {
        const bool del = i == 1;
        Json plan = {
            {"is_start", i != 2},
            {"src_tps", i == 0 ? Json::array({1, 2, 3, 4, 5, 6}) : Json::array({4})},
            {"sender_tps", i == 0 ? Json::array({1, 2, 3}) : Json::array({1})},
            {"from_cid", pair_of(chats[i])},
            {"monitor_now_msg", i == 0},
            {"filter_text_type", i == 2 ? "Text" : "All"},
            {"start",
             i == 0 ? url_boundary(link_of(chats[i], d.range(1, 50))) : date_boundary(now - 86400 * d.range(10, 200))},
            {"end", date_boundary(now + 86400)},
            {"action", del ? "Del" : "Replace"},
            {"del_keywords", del ? Json::array({"广告", "限时优惠"}) : Json::array()},
            {"replaces", del ? Json::array()
                             : Json::array({{{"tp", "ReplaceStr"}, {"from", "旧网址/**/.com"}, {"to", "新网址"}},
                                            {{"tp", "AddTail"}, {"from", "\n#已整理"}}})},
            {"no_right_del", false}};
        rulers.push_back(plan);
    }
    return {{"rulers", rulers}, {"show_detail_log", true}};
}

Json clone_doc(const ChatBook& book, std::uint64_t s, std::int64_t now) {
    Dice d(s + 303);
    std::set<ChatId> used;
    Json rulers = Json::array();
    Json slow = Json::array();
    const auto channels = draw(book, d, {ChatKind::Channel}, 2, used);
    const auto forums = draw(book, d, {ChatKind::Forum}, 1, used);
    std::vector<ChatInfo> sources = channels;
    sources.insert(sources.end(), forums.begin(), forums.end());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const ChatInfo& src = sources[i];
        const bool channel = src.kind == ChatKind::Channel;
        Json from = {{"cid", src.id}, {"title", src.title}, {"is_channel", channel}};
        std::int64_t topic = 0;
        if (!channel) {
            topic = d.range(2, 400);
            const std::int64_t msg = topic + d.range(1, 300);
            from["url"] = "https://t.me/c/" + std::to_string(-src.id - 1000000000000LL) + "/" + std::to_string(topic) +
                          "/" + std::to_string(msg);
            from["tid"] = topic;
            from["remark"] = "公告话题";
        }
        Json to = Json::array();
        for (const ChatInfo& c :
             draw(book, d, {ChatKind::Channel, ChatKind::Group, ChatKind::Forum}, 1 + i % 2, used)) {
            Json rec = {{"cid", c.id}, {"title", c.title}, {"is_channel", c.kind == ChatKind::Channel}};
            if (c.kind == ChatKind::Forum) {
                const std::int64_t tid = d.range(2, 99);
                rec["url"] = "https://t.me/c/" + std::to_string(-c.id - 1000000000000LL) + "/" + std::to_string(tid) +
                             "/" + std::to_string(tid + 5);
                rec["tid"] = tid;
                rec["remark"] = "转存话题";
            }
            to.push_back(rec);
            slow.push_back(Json::array({rec, i == 0 ? 3 : 0}));
        }
        Json start = !channel ? Json(from["url"]) : Json();
        rulers.push_back({{"is_start", i != 1},
                          {"src_tps", Json::array({1, 6, 2, 5, 3, 4})},
                          {"exclude_keywords", Json::array()},
                          {"include_keywords", Json::array()},
                          {"from_chat", from},
                          {"craw_topic_or_discuss", i == 0 || !channel},
                          {"discuss_src_tps", channel && i == 0 ? Json::array({3, 4}) : Json::array()},
                          {"always_download", false},
                          {"start", channel ? date_boundary(now - 86400 * 30) : url_boundary(start.get<std::string>())},
                          {"end", url_boundary("")},
                          {"filter_sender",
                           {{"is_all", i != 2},
                            {"is_bot", false},
                            {"is_admin", i == 2},
                            {"is_anonymous", false},
                            {"is_sel", false},
                            {"senders", Json::array()}}},
                          {"stop_on_craw_err", false},
                          {"replaces", Json::array({{{"tp", "ReplaceStr"}, {"from", "t.me//*/ "}, {"to", ""}}})},
                          {"no_send_empty_caption_msg", false},
                          {"to_chats", to},
                          {"stop_on_send_err", i == 0}});
    }
    return {{"rulers", rulers}, {"slow_chats", slow}, {"show_detail_log", true}};
}

Json button_bot_doc(const Json& bot_chats, std::uint64_t s) {
    Dice d(s + 404);
    Json rulers = Json::array();
    if (bot_chats.size() >= 4) {
        for (std::size_t i = 0; i < 2; ++i) {
            const Json& src = bot_chats[i * 2];
            const Json& dst = bot_chats[i * 2 + 1];
            rulers.push_back({{"is_start", i == 0},
                              {"from_cids", Json::array({src})},
                              {"buttons", Json::array({{{"title", "🌐 官网"}, {"url", "https://example.com"}},
                                                       {{"title", "📢 频道"}, {"url", "https://t.me/tovrik"}},
                                                       {{"title", "💬 讨论"}, {"url", "https://t.me/tovrik_chat"}}})},
                              {"row_button_count", i == 0 ? 2 : 3},
                              {"to_cids", Json::array({dst})},
                              {"split_album", i == 1}});
        }
    }
    const std::string token = std::to_string(d.range(6000000000LL, 6999999999LL)) + ":AAE-standin-demo-token";
    return {{"rulers", rulers}, {"token", token}, {"speed_limit", 20}, {"show_detail_log", true}};
}

Json account_doc() {
    return {{"phone", ""}, {"req_limit", 15}, {"hide_phone", false}, {"api_id", ""}, {"api_hash", ""}};
}

} // namespace seed
