#pragma once
// Small crawler documents shared by the crawler tests.

#include "link/json_util.h"

#include <initializer_list>
#include <string>

namespace crt {

inline Json J(const char* text) { return Json::parse(text); }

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

inline QString dumpq(const Json& j) { return QString::fromStdString(j.dump()); }

} // namespace crt
