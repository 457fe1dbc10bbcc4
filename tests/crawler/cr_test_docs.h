#pragma once
// Small crawler documents shared by the crawler tests.

#include "link/json_util.h"

#include <initializer_list>
#include <string>

namespace crt {

inline Json J(const char* text) {
    return Json::parse(text);
}

// A complete plan: one pack per source id, one pair per destination id; titles "s{id}" and "d{id}".
inline Json plan(std::initializer_list<ChatId> sources, std::initializer_list<ChatId> dests, bool active = true) {
    Json packs = Json::array();
    for (ChatId id : sources)
        packs.push_back(Json{{"cid", id},
                             {"title", "s" + std::to_string(id)},
                             {"start", {{"tp", "url"}, {"url", "https://t.me/c/1/2"}}},
                             {"end", {{"tp", "url"}}}});
    Json to = Json::array();
    for (ChatId id : dests)
        to.push_back(Json::array({id, "d" + std::to_string(id)}));
    return Json{{"is_start", active}, {"from_cid_packs", packs}, {"to_cids", to}};
}

inline Json doc(std::initializer_list<Json> plans, std::int64_t max_his = 5) {
    Json rulers = Json::array();
    for (const Json& p : plans)
        rulers.push_back(p);
    return Json{{"max_his", max_his}, {"rulers", rulers}, {"slow_chats", Json::array()}};
}

// Many kinds of values at once: repeated packs, extra keys, codes as text, keys the editor drops.
// (Kept out of the test sources: moc misreads "//" inside raw strings.)
inline const char* const RICH = R"({
  "max_his": 321,
  "unknown_top": {"a": 1},
  "rulers": [
    {"is_start": true, "exclude_keywords": ["广告"], "include_keywords": [], "craw_types": ["1", 6, 9],
     "always_download": false, "forward_sender": false, "is_desc": true,
     "from_cid_packs": [{"cid": -1001000000001, "title": "新闻频道", "start": {"tp": "url", "url": "https://t.me/news/5"},
                         "end": {"tp": "url"}, "remark": {"kept": [1, 2]}},
                        {"cid": -1001000000001, "title": "重复"}],
     "replace_ruler": [{"tp": "ReplaceStr", "from": "@/*/ ", "to": "", "note": "extra"}],
     "no_send_empty_caption_msg": false, "to_cids": [[-1002000000002, "汇总群"]]},
    {"is_start": false, "exclude_keywords": [], "include_keywords": ["Linux"], "craw_types": [4],
     "always_download": true, "from_cid_packs": [{"cid": -1001000000003, "title": "Linux 中文社区",
       "start": {"tp": "date", "date": 1700000000}, "end": {"tp": "url", "url": ""}}],
     "replace_ruler": [], "no_send_empty_caption_msg": true,
     "to_cids": [[-1002000000002, "汇总群"], [12345, "联系人"]]}
  ],
  "slow_chats": [{"cid": -1002000000002, "title": "汇总群", "offset_minutes": 5, "x": true}],
  "phone": "+8613800000000", "req_limit": 3, "show_detail_log": false
})";

inline QString dumpq(const Json& j) {
    return QString::fromStdString(j.dump());
}

} // namespace crt
