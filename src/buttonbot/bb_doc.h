#pragma once
// The button bot's configuration document without any widget: ranges, new plans, the check before
// saving, item texts, search matching and the bot name line.

#include "link/json_util.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace bb {

constexpr int SPEED_MIN = 1;
constexpr int SPEED_MAX = 200;
constexpr int SPEED_DEFAULT = 10;
constexpr int ROW_BUTTONS_MIN = 1;
constexpr int ROW_BUTTONS_MAX = 6;
constexpr int ROW_BUTTONS_DEFAULT = 1;

inline constexpr const char* NO_CHATS_TEXT =
    QT_TRANSLATE_NOOP("bb_doc", "  您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！ ");

// A spin box value: shown clamped, and so written back clamped.
int clamp_to(std::int64_t value, int lo, int hi);

// The plan "✝️ 新增方案" adds: the template (or an empty plan), active and without chats.
Json new_plan(const std::optional<Json>& tmpl);

// What each cell of a plan row reads of a plan, in the shape it gives back: a cell fills itself from its
// part, and a row not built yet reads back as the union of the five (plan_for_save).
Json status_part(const Json& plan); // is_start
// {key: the elements of the plan's list that are chat pairs, the first of each chat id, each whole}; `key` is
// "from_cids" or "to_cids".
Json chats_part(const Json& plan, const char* key);
// buttons (every element, a button object or not), row_button_count (clamped to its range, default 1)
Json buttons_part(const Json& plan);
Json other_part(const Json& plan); // split_album
// What a plan-table row filled with `plan` gives back, without building it: the parts in column order.
Json plan_for_save(const Json& plan);

// The check before saving: ok, refused silently (text empty) or refused with the "警告" text.
struct SaveCheck {
    bool ok = true;
    QString text;
};
SaveCheck check_before_save(const Json& doc);

// "{b}({a})" for a chat pair [a, b] in a plan's chat list.
QString chat_item_text(const js::ChatPair& chat);
// "{title} ({id})", the text the search looks at.
QString chat_display(const js::ChatPair& chat);
// A plan matches through any chat of `from_cids`, then of `to_cids`; with pinyin: also through the
// pinyin initials of a chat's display text.
bool plan_matches(const Json& plan, const QString& needle, bool with_pinyin);

// Two lines: the title, then " -> " and the link.
QString button_item_text(const Json& button);

// "@name ✅" for a running bot, "@name " otherwise; nothing for a value that is not an object.
std::optional<QString> bot_info_text(const Json& info);

// The text with the bot token (and its secret half) masked, so a line the service echoes it in never
// shows it.
QString mask_token(const QString& text, const QString& token);

} // namespace bb
