#pragma once
// The crawler configuration document without widgets: reading it, building it for saving, the save check,
// the send-rate reconciliation, item texts and the search matcher. The editor's cells and the tests use these.

#include "link/json_util.h"
#include "widgets/msg_types.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace cr {

// ---- message-type codes ----

// The known codes (MSG_TYPES) of a `craw_types` value (numbers or their decimal text); unknown ones and non-arrays give
// none.
std::vector<int> read_craw_types(const Json& value);
// The ticked codes as numbers, in the order 1, 6, 2, 5, 3, 4, each once.
Json write_craw_types(const std::vector<int>& ticked);

// ---- chats ----

// "{b} ({a})" for a chat pair [a, b]; empty for anything else.
QString chat_kv_title(const Json& pair);
// "{b}({a})": a destination as the destination cell lists it.
QString dst_item_text(const Json& pair);
// The chat id of a source pack; nullopt for a pack that is not an object.
std::optional<ChatId> pack_cid(const Json& pack);
// The chat id of a destination pair; nullopt for an element that is not a pair.
std::optional<ChatId> pair_cid(const Json& pair);

// The packs of a plan in order, a second pack with the same chat id left out (not-object packs are kept).
Json unique_packs(const Json& packs);
// The destinations in order, a second pair with the same chat id left out (not-pair elements are kept).
Json unique_pairs(const Json& pairs);

// A pack added from the chat picker: {cid, title, start: {tp: date, date: now}, end: {tp: url}}.
Json new_pack(ChatId cid, const QString& title, std::int64_t now_secs);

// Titles longer than this many characters are cut in the source list.
constexpr int PACK_TITLE_CUT = 15;
// "{title}({cid})  [{start}  -  {end}]"; with `cut` a title longer than 15 characters keeps its first 15 and "**".
// A pack that is not an object gives "错误的标题".
QString pack_text(const Json& pack, bool cut, std::int64_t now_secs);

// ---- plans ----

// What each cell reads of a plan, in the shape it gives back on saving.
Json msg_type_part(const Json& plan); // is_start, exclude_keywords, include_keywords, craw_types
Json src_part(const Json& plan);      // always_download, from_cid_packs
Json replace_part(const Json& plan);  // replace_ruler
Json dst_part(const Json& plan);      // no_send_empty_caption_msg, to_cids
// A loaded plan as the editor saves it: exactly the nine keys in their order.
Json plan_for_save(const Json& plan);

// A new plan: without a template {is_start: true, is_desc: true}; from a template, the template with its
// source packs and destinations emptied.
Json new_plan(const std::optional<Json>& template_plan);

// ---- the document ----

// What the editor takes from a loaded document.
struct CrDocRead {
    std::int64_t max_his = 0;
    std::optional<Json> rulers; // only when `rulers` is an array
    Json slow_chats = Json::array();
};
// Nothing for a value that is not an object.
std::optional<CrDocRead> read_cr_doc(const Json& doc);
// {max_his, rulers, phone: "", req_limit: 10, slow_chats, show_detail_log: true}, in that order.
Json build_cr_doc(std::int64_t max_his, const Json& plans, const Json& slow_chats);

// A loaded document as a save right after loading writes it (no edits).
std::optional<Json> doc_for_save(const Json& loaded);

// The destinations of all plans as {cid, title}, plans in order, pairs in order; not-pairs skipped.
Json all_to_cids(const Json& plans);
// The send-rate list reconciled with the destinations: entries of vanished chats removed, new chats appended
// once with offset_minutes 1; remaining entries keep order, title and minutes.
Json mix(const Json& slow_chats, const Json& destinations);
// The source chats that stand in more than one place: [chat id, title, count] in the order of first occurrence,
// the title of the last occurrence.
Json get_from_cid_gt_1(const Json& doc);

// The save check without its message boxes.
struct CrCheck {
    enum class Kind { Ok, MissingChats, DuplicateSources };
    Kind kind = Kind::Ok;
    Json rows = Json::array(); // for DuplicateSources
};
CrCheck check_cr_doc(const Json& doc);

extern const char* const CR_WARN_MISSING_CHATS;
extern const char* const CR_WARN_DUP_SOURCES;

// The search: a plan matches when a pack ("{cid} {title}") or a destination ("{b} ({a})") holds the text or
// its pinyin initials do.
bool plan_matches(const Json& plan, const QString& needle);

// The clear-history picker's source: the packs of every plan as [cid, title] pairs (0 and "" for missing keys).
Json clear_his_pairs(const Json& cfg);

} // namespace cr
