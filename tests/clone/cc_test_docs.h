#pragma once
// Clone documents shared by the clone tests and the plan table tests. (moc misreads raw literals,
// so it skips them.)

#include <utility>
#include <vector>

#ifndef Q_MOC_RUN

namespace cct {

// Two full plans: a channel with its discussion group into a channel and a topic, a forum topic into a
// channel; one send rate.
inline const char* const DOC = R"({"rulers":[
 {"is_start":true,"exclude_keywords":["广告"],"include_keywords":[],"src_tps":[1,4],
  "from_chat":{"cid":-1001234567890,"title":"源频道","is_channel":true},"discuss_src_tps":[3,4],"always_download":false,
  "craw_topic_or_discuss":true,"start":{"tp":"url","date":0,"url":"https://t.me/src/10"},
  "end":{"tp":"url","date":0,"url":"https://t.me/src/99"},
  "filter_sender":{"is_all":false,"is_bot":true,"is_admin":false,"is_anonymous":true,"is_sel":true,"senders":[[777000123456,"张三"]]},
  "stop_on_craw_err":false,"replaces":[{"tp":"ReplaceStr","from":"a/*/b","to":"c"}],"no_send_empty_caption_msg":true,
  "to_chats":[{"cid":-1009876543210,"title":"目标","is_channel":true},{"cid":-1005555555555,"title":"话题群","is_channel":false,"url":"https://t.me/c/5555555555/3/9","tid":3,"remark":"二号"}],
  "stop_on_send_err":true},
 {"is_start":false,"exclude_keywords":[],"include_keywords":["k1","k2"],"src_tps":[6],
  "from_chat":{"cid":-1004444444444,"title":"话题源","is_channel":false,"url":"https://t.me/c/4444444444/8/20","tid":8,"remark":"八"},
  "discuss_src_tps":[],"always_download":true,"craw_topic_or_discuss":true,
  "start":{"tp":"url","date":0,"url":"https://t.me/c/4444444444/8/20"},"end":{"tp":"url","date":0,"url":""},
  "filter_sender":{"is_all":true,"is_bot":false,"is_admin":false,"is_anonymous":false,"is_sel":false,"senders":[]},
  "stop_on_craw_err":false,"replaces":[],"no_send_empty_caption_msg":false,
  "to_chats":[{"cid":-1003333333333,"title":"三","is_channel":true}],"stop_on_send_err":false}],
 "slow_chats":[[{"cid":-1009876543210,"title":"目标","is_channel":true},5]],
 "show_detail_log":true})";

// Plans of every shape the editor meets: keys missing, of wrong types, odd values. Named, each given as JSON
// text.
inline std::vector<std::pair<const char*, const char*>> read_back_cases() {
    return {
        {"group source with topic",
         R"({"is_start":true,"src_tps":[1,6],"craw_topic_or_discuss":true,"always_download":true,
         "from_chat":{"cid":-1001,"title":"群","is_channel":false,"url":"https://t.me/c/1/2/3","tid":7,"remark":"r"}})"},
        {"group topic fields without the topic box",
         R"({"craw_topic_or_discuss":false,"from_chat":{"cid":-1001,"is_channel":false,"url":"u","tid":7,"remark":"r"}})"},
        {"topic id as text", R"({"craw_topic_or_discuss":true,"from_chat":{"cid":-1,"tid":"12","url":5}})"},
        {"channel with comment types", R"({"craw_topic_or_discuss":true,"discuss_src_tps":["4",1,99,1],
         "from_chat":{"cid":-1002,"title":"频道","is_channel":true,"tid":3}})"},
        {"channel comment types without the box",
         R"({"craw_topic_or_discuss":false,"discuss_src_tps":[4],"from_chat":{"cid":-1002,"is_channel":true}})"},
        {"empty plan", R"({})"},
        {"source not an object", R"({"from_chat":[1,2],"src_tps":"1"})"},
        {"types as text, unknown and repeated", R"({"src_tps":["3",4,4,"x",77,2.0]})"},
        {"date boundaries", R"({"start":{"tp":"date","date":1700000000},"end":{"tp":"date"}})"},
        {"date boundary of a wrong type", R"({"start":{"tp":"date","date":"soon"},"end":{"tp":"date","date":null}})"},
        {"dates out of the editor's range", R"({"start":{"tp":"date","date":-62000000000},
         "end":{"tp":"date","date":600000000000}})"},
        {"link boundaries",
         R"({"start":{"tp":"url","date":5,"url":"https://t.me/a/1"},"end":{"url":"https://t.me/a/9"}})"},
        {"boundaries not objects", R"({"start":"x","end":[1]})"},
        {"senders decide the selection", R"({"filter_sender":{"is_all":false,"is_sel":false,"is_bot":true,
         "senders":[[5,"甲"]]}})"},
        {"selection without senders", R"({"filter_sender":{"is_sel":true,"is_admin":1,"senders":[]}})"},
        {"rules with non-objects", R"({"replaces":[{"tp":"ReplaceStr","from":"a","to":"b"},3,"x"],
         "no_send_empty_caption_msg":true})"},
        {"destinations repeated and malformed", R"({"to_chats":[{"cid":-5,"title":"A"},{"cid":-5,"title":"B","tid":2},
         7,{"cid":-6,"title":"C","tid":9,"remark":"话题"}],"stop_on_send_err":true})"},
        {"keys in another order and extra keys", R"({"to_chats":[],"extra":1,"is_start":false,"stop_on_craw_err":true,
         "exclude_keywords":["广告"],"include_keywords":"x"})"},
    };
}

} // namespace cct

#endif // Q_MOC_RUN
