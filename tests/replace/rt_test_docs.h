#pragma once
// Replace plans of every shape the editor meets: keys missing, of wrong types, odd values, values taken from
// the clock. (moc misreads raw literals, so it skips them.)

#include <utility>
#include <vector>

#ifndef Q_MOC_RUN

namespace rtt {

// Named plans, each given as JSON text.
inline std::vector<std::pair<const char*, const char*>> read_back_cases() {
    return {
        {"active box of a wrong type", R"({"is_start":"yes"})"},
        {"active box a number", R"({"is_start":1,"src_tps":[]})"},
        {"types repeated, unknown, as text and reals", R"({"src_tps":[6,2,9,"3",2.0,2,-1,null,0,4.9]})"},
        {"type and sender lists not lists", R"({"src_tps":"1","sender_tps":{"1":true}})"},
        {"senders repeated and unknown", R"({"sender_tps":[3,1,1,0,4,"2",2.5]})"},
        {"source with a 64-bit id and a long title",
         R"({"from_cid":[-1009007199254740993,"一个标题很长很长很长很长很长很长的频道名称😀"]})"},
        {"source of three elements", R"({"from_cid":[5,"a",false]})"},
        {"source of one element", R"({"from_cid":[5]})"},
        {"source a text", R"({"from_cid":"5"})"},
        {"source an object", R"({"from_cid":{"id":5,"title":"a"}})"},
        {"source title a number, id a real", R"({"from_cid":[5.7,7]})"},
        {"source id a text", R"({"from_cid":["x","y"]})"},
        {"source null", R"({"from_cid":null})"},
        {"live messages, caption filter", R"({"monitor_now_msg":true,"filter_text_type":"NoText"})"},
        {"caption filter Text", R"({"filter_text_type":"Text"})"},
        {"caption filter unknown", R"({"filter_text_type":"text","monitor_now_msg":"true"})"},
        {"caption filter not a text", R"({"filter_text_type":5,"monitor_now_msg":1})"},
        {"date boundaries", R"({"start":{"tp":"date","date":1600000000},"end":{"tp":"date","date":1900000000}})"},
        {"dates missing", R"({"start":{"tp":"date"},"end":{"tp":"date"}})"},
        {"dates of wrong types", R"({"start":{"tp":"date","date":"soon"},"end":{"tp":"date","date":null}})"},
        {"dates out of the editor's range",
         R"({"start":{"tp":"date","date":-62000000000},"end":{"tp":"date","date":600000000000}})"},
        {"link boundaries",
         R"({"start":{"tp":"url","date":5,"url":"https://t.me/a/1"},"end":{"url":"https://t.me/a/9"}})"},
        {"empty links", R"({"start":{"tp":"url","url":""},"end":{"tp":"url","url":""}})"},
        {"end long ago", R"({"start":{"tp":"date","date":2},"end":{"tp":"date","date":1,"url":"x"}})"},
        {"kinds of other types", R"({"start":{"tp":7,"date":1600000000},"end":{"tp":null,"url":"x"}})"},
        {"boundaries not objects", R"({"start":"x","end":[1]})"},
        {"delete mode with odd keywords",
         R"({"action":"Del","del_keywords":["广告","","a\nb","a\u00a0b","c\rd","e\u2028f",3,null,"  "],"replaces":[{"tp":"AddHead","from":"x"}],"no_right_del":true})"},
        {"delete mode when absent", R"({"del_keywords":["k"]})"},
        {"delete mode when null, keywords not a list", R"({"action":null,"del_keywords":"k"})"},
        {"replace mode with odd rules",
         R"({"action":"Replace","replaces":[{"tp":"ReplaceStr","from":"a","to":"b","k":1},3,"x",null,[1]],"no_right_del":"x","del_keywords":["k"]})"},
        {"replace mode, rules not a list", R"({"action":"Replace","replaces":{"tp":"AddHead"},"no_right_del":1})"},
        {"unknown mode", R"({"action":"Move","del_keywords":["k"],"replaces":null,"no_right_del":1})"},
        {"lower-case mode", R"({"action":"del"})"},
        {"mode a number", R"({"action":2})"},
        {"keys in another order and extra keys",
         R"({"action":"Del","end":{"tp":"url","url":"u"},"extra":1,"from_cid":[1,"a"],"is_start":true})"},
    };
}

} // namespace rtt

#endif // Q_MOC_RUN
