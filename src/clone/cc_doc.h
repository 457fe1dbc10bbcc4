#pragma once
// The clone configuration document: item texts, validation before saving, the send-rate merge and the
// search texts, as plain functions.

#include "link/json_util.h"
#include "widgets/msg_types.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The codes (MSG_TYPES) of the type boxes a stored list ticks, in box order. Codes compare as text, so "4" ticks the
// box of 4; unknown codes tick nothing.
std::vector<int> cc_ticked_codes(const Json& codes);
bool cc_code_ticked(const std::vector<int>& ticked, int code);

// A title longer than 20 characters becomes its first 20 characters followed by "**".
QString cc_short_title(const QString& title);

// Identity of a source or destination record: (cid, tid), tid 0 when absent.
struct CcPair {
    ChatId cid = 0;
    std::int64_t tid = 0;
    bool operator==(const CcPair& o) const { return cid == o.cid && tid == o.tid; }
};
CcPair cc_pair(const Json& record);

// Destination list item: "{title}({cid})" followed by " -> {remark}({tid})" when tid is not 0.
QString cc_to_chat_text(const Json& record);
// Source line edit after a fill: "{title}({cid})", title shortened.
QString cc_source_fill_text(const Json& record);
// Source line edit after picking: "{title} ({id})", title shortened.
QString cc_source_pick_text(const QString& title, ChatId id);

// Clear-history picker item: "{title} ({cid})" followed by " -> {tid}" when tid is not 0.
QString cc_clear_his_text(const Json& record);
// The pairs [cid, tid] sent with ClearCrawHis for the chosen source records.
Json cc_clear_his_pairs(const Json& records);

// Rows [cid, tid, title, count] for every pair counted more than once, in order of first occurrence,
// the title of the last occurrence.
Json cc_duplicate_rows(const std::vector<std::pair<CcPair, QString>>& occurrences);

// Outcome of the checks before saving.
struct CcVerdict {
    enum class Kind { Ok, Message, DuplicateSources, DuplicateDestinations };
    Kind kind = Kind::Ok;
    QString text; // the message, or the dialog's info text
    Json rows = Json::array();
};
CcVerdict cc_verify(const Json& doc);

// Merges the destinations of the document's plans into the held send-rate list, in place: entries whose
// destination is gone are removed; new destinations are appended with 1 minute.
void cc_merge_slow_chats(Json& held, const Json& doc);

// The search texts of a plan: "{title}-{cid}-{tid}" of the source, then of each destination.
QStringList cc_search_texts(const Json& plan);

// The plan "✝️ 新增方案" adds: the template without its history window, or, without one, all six types; in
// both cases active, without a source and without destinations.
Json cc_new_plan(const std::optional<Json>& tmpl);

// What each cell of a plan row reads of a plan, in the shape it gives back; a cell fills itself from its part.
Json cc_types_part(const Json& plan);  // is_start, exclude_keywords, include_keywords, src_tps
Json cc_source_part(const Json& plan); // from_chat, discuss_src_tps, always_download, craw_topic_or_discuss
// start, end, filter_sender, stop_on_craw_err; `now` sets the ±365-day default dates.
Json cc_filter_part(const Json& plan, std::int64_t now);
Json cc_dest_part(const Json& plan); // to_chats, stop_on_send_err
// What a plan-table row filled with `plan` gives back, without building it: the union of the five cells'
// parts in column order (the rules cell's is clone_rules_part).
Json cc_plan_for_save(const Json& plan, std::int64_t now);

// Lost-message recovery.
QString cc_lost_channel_text(const Json& entry);
// "%Y-%m-%d %H:%M:%S" in local time; a value more than 2000 s in the future or below 0 becomes `now`
// when `clamp_future` is set.
QString cc_lost_time_text(std::int64_t secs, std::int64_t now, bool clamp_future);
