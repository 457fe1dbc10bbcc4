#pragma once
// The replace service's configuration document without any widget: plan defaults, the end boundary
// written back, the checks before saving, search matching and the titles the editor shows.

#include "link/json_util.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace rt {

// The start editor shows this far back, the end editor this far ahead, when a boundary has no date.
constexpr std::int64_t START_DEFAULT_BACK_SECS = 10950;
constexpr std::int64_t END_DEFAULT_AHEAD_SECS = 1;
// An end left open means "until one day after saving".
constexpr std::int64_t OPEN_END_AHEAD_SECS = 86400;
// An end date further back than this (ten years of 365 days) is taken as never set.
constexpr std::int64_t STALE_END_SECS = 315360000;
// Longest source title shown whole in the chat cell.
constexpr int TITLE_SHOWN_CHARS = 20;

inline constexpr const char* ACTION_REPLACE = "Replace";
inline constexpr const char* ACTION_DEL = "Del";

// Texts of the checks before saving.
inline constexpr const char* NO_CHATS_TEXT =
    QT_TRANSLATE_NOOP("rt_doc", " 您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！  ");
inline constexpr const char* NO_SOURCE_TEXT = QT_TRANSLATE_NOOP("rt_doc", "  发现 无来源群的规则，无法保存！！！ ");
inline constexpr const char* DUPLICATE_INFO =
    QT_TRANSLATE_NOOP("rt_doc", "  以下来源群存在于两个或多个方案中，请确保一个来源群只存在于一个方案中，\n"
                                "请处理后再尝试保存（双击下方ID或群组标题可自动复制）：\n");

// The plan "✝️ 新增方案" adds: the template (or, without one, all types, all senders, replace mode),
// always active and without a source chat.
Json new_plan(const std::optional<Json>& tmpl);

// The end boundary as it is written: an empty link, a date more than ten years back or an empty kind
// becomes a date one day after `now`.
Json normalise_end(const Json& end, std::int64_t now);

// The action keys of a plan for the chosen mode; an unknown mode writes none of them.
Json action_part(const QString& action, const Json& del_keywords, const Json& replaces, bool no_right_del);

// The mode a plan shows: ACTION_DEL when `action` is absent or null, else its text (empty when it is not
// a text); a mode other than the two is kept as it came (kept_action_part).
QString plan_action(const Json& plan);

// The action keys of a plan whose `action` is neither mode, exactly as loaded (those present, in the order
// action, del_keywords, replaces, no_right_del). Written back untouched until the user chooses a mode, so
// that such a plan never turns into "delete everything" on the next load.
Json kept_action_part(const Json& plan);

// What each cell of a plan row reads of a plan, in the shape it gives back: a cell fills itself from its
// part, and a row not built yet reads back as the union of the four (plan_for_save).
Json status_part(const Json& plan); // is_start, src_tps (codes 1 to 6, ascending, each once)
// sender_tps (codes 1 to 3), from_cid (source_pair, else [0, ""]), monitor_now_msg, filter_text_type
// ("Text", "NoText", else "All")
Json chat_part(const Json& plan);
// start, end: each boundary as its editor gives it back (link mode unless `tp` says otherwise), the start
// defaulting to START_DEFAULT_BACK_SECS before `now`, the end to END_DEFAULT_AHEAD_SECS after it and then
// written as window_part writes it.
Json filter_part(const Json& plan, std::int64_t now);
// action, del_keywords, replaces, no_right_del: action_part of the plan's mode with the keywords its box
// shows (del_keywords_shown) or the rules that are objects; kept_action_part for another mode.
Json plan_action_part(const Json& plan);
// What a plan-table row filled with `plan` gives back, without building it; `now` is the moment it is read.
Json plan_for_save(const Json& plan, std::int64_t now);

// The history window as the filter cell writes it: the start as it is, the end normalised at `now`.
Json window_part(const Json& start, const Json& end, std::int64_t now);
// The keywords a keyword box gives back once filled with `keywords`: its text elements one per line, so
// that a text holding line breaks becomes several keywords and an empty one none.
Json del_keywords_shown(const Json& keywords);

// The error text for the plan's history window, nothing when it is valid.
std::optional<QString> rt_filter_verify_start_end(const Json& plan);

// Warning rows [chat id, title, count] for source chats that stand in more than one plan, in the order
// each chat was first met; the title is that of the last plan seen with it.
Json get_from_cid_gt_1(const Json& doc);

// The outcome of the checks before saving.
struct SaveCheck {
    enum class Verdict { Ok, Silent, Message, Duplicates };
    Verdict verdict = Verdict::Ok;
    QString text; // Message: the "警告" text; Duplicates: the dialog's info text
    Json rows;    // Duplicates: the warning rows
};
SaveCheck check_before_save(const Json& doc);

// "{title}({id})" with the title cut to 20 characters and "**" (the cell filled from a plan), or
// "{title} ({id})" likewise cut (a chat just picked).
QString short_title(const QString& title);
QString chat_cell_text(const js::ChatPair& chat, bool picked);

// The plan's source chat: only a `from_cid` of exactly two elements is a chat pair; anything else (absent,
// shorter, longer, not an array) counts as no chat chosen.
std::optional<js::ChatPair> source_pair(const Json& plan);

// The source chat's display text "{title} ({id})" with the whole title; empty without a source chat.
QString source_display(const Json& plan);
// Search: the text or its pinyin initials contain the needle.
bool plan_matches(const Json& plan, const QString& needle);

// Clear-history picker: the `from_cid` of every plan in order ([] where a plan has none); a value that
// is not an object gives none.
Json clear_his_elements(const Json& cfg);
// "{title} ({id})", or an empty line for an entry without a chat.
QString clear_his_item_text(const Json& element);
// The chat ids of the entries that hold a chat, in order.
Json chosen_chat_ids(const Json& elements);

} // namespace rt
