#pragma once
// The large crawler document the editor benchmarks load: 500 plans, each with 5 source packs, 5
// destinations, 5 rules and keywords, with chat ids that need all 64 bits.

#include "crawler/cr_doc.h"

#include <string>

namespace bench_doc {

constexpr int PLANS = 500;
constexpr int PER_LIST = 5;
constexpr ChatId SRC_BASE = -1009007199254000000; // ids that need all 64 bits
constexpr ChatId DST_BASE = 9007199254000000;

inline Json big_document() {
    Json rulers = Json::array();
    for (int i = 0; i < PLANS; ++i) {
        Json packs = Json::array();
        Json to = Json::array();
        Json rules = Json::array();
        for (int k = 0; k < PER_LIST; ++k) {
            const ChatId src = SRC_BASE - (i * PER_LIST + k);
            packs.push_back(
                Json{{"cid", src},
                     {"title", "来源频道 " + std::to_string(i) + "-" + std::to_string(k) + " 中文标题很长很长"},
                     {"start", {{"tp", "date"}, {"date", 1700000000 + i}, {"url", ""}}},
                     {"end", {{"tp", "url"}, {"date", 0}, {"url", ""}}}});
            to.push_back(Json::array({DST_BASE + (i % 50) * PER_LIST + k, "目标群 " + std::to_string(k)}));
            rules.push_back(Json{{"tp", "ReplaceStr"}, {"from", "广告" + std::to_string(k) + "/*/"}, {"to", ""}});
        }
        rulers.push_back(Json{{"is_start", i % 3 != 0},
                              {"exclude_keywords", Json::array({"广告", "推广/*/链接", "t.me"})},
                              {"include_keywords", Json::array({"Linux"})},
                              {"craw_types", Json::array({1, 6, 3, 4})},
                              {"always_download", i % 2 == 0},
                              {"from_cid_packs", packs},
                              {"replace_ruler", rules},
                              {"no_send_empty_caption_msg", i % 5 == 0},
                              {"to_cids", to}});
    }
    return cr::build_cr_doc(500, rulers, Json::array());
}

} // namespace bench_doc
