#pragma once
// The large clone document the editor benchmarks load: plans with ten destinations each.

#include "link/json_util.h"

#include <string>

namespace bench {

// A clone document of `plans` plans, each with ten destinations.
inline Json clone_doc(int plans) {
    Json doc = Json::object();
    doc["rulers"] = Json::array();
    for (int i = 0; i < plans; ++i) {
        Json p = Json::object();
        p["is_start"] = true;
        p["exclude_keywords"] = Json::array({"广告", "推广"});
        p["include_keywords"] = Json::array();
        p["src_tps"] = Json::array({1, 6, 2});
        p["from_chat"] = {{"cid", -1001000000000LL - i},
                          {"title", "来源群 " + std::to_string(i)},
                          {"is_channel", false},
                          {"url", "https://t.me/c/1/2/3"},
                          {"tid", 100 + i},
                          {"remark", "话题"}};
        p["discuss_src_tps"] = Json::array();
        p["always_download"] = false;
        p["craw_topic_or_discuss"] = true;
        p["start"] = {{"tp", "url"}, {"date", 0}, {"url", "https://t.me/c/1/2/3"}};
        p["end"] = {{"tp", "url"}, {"date", 0}, {"url", ""}};
        p["filter_sender"] = {{"is_all", true},        {"is_bot", false}, {"is_admin", false},
                              {"is_anonymous", false}, {"is_sel", false}, {"senders", Json::array()}};
        p["stop_on_craw_err"] = false;
        p["replaces"] = Json::array({{{"tp", "ReplaceStr"}, {"from", "a"}, {"to", "b"}}});
        p["no_send_empty_caption_msg"] = false;
        Json to = Json::array();
        for (int d = 0; d < 10; ++d)
            to.push_back(
                {{"cid", -1002000000000LL - i * 10 - d}, {"title", "目标 " + std::to_string(d)}, {"is_channel", true}});
        p["to_chats"] = to;
        p["stop_on_send_err"] = false;
        doc["rulers"].push_back(p);
    }
    doc["slow_chats"] = Json::array();
    doc["show_detail_log"] = true;
    return doc;
}

} // namespace bench
