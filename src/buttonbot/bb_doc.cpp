#include "buttonbot/bb_doc.h"

#include "widgets/plan_kit.h"

#include <QCoreApplication>
#include <algorithm>
#include <set>

namespace bb {

int clamp_to(std::int64_t value, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(value, lo, hi));
}

Json new_plan(const std::optional<Json>& tmpl) {
    Json plan = tmpl && tmpl->is_object() ? *tmpl : Json::object();
    plan["is_start"] = true;
    plan["from_cids"] = Json::array();
    plan["to_cids"] = Json::array();
    return plan;
}

Json status_part(const Json& plan) {
    return Json{{"is_start", js::get_bool(plan, "is_start")}};
}

Json chats_part(const Json& plan, const char* key) {
    Json chats = Json::array();
    std::set<ChatId> seen;
    for (const Json& e : js::get_array(plan, key)) {
        const auto chat = js::chat_pair(e);
        if (chat && seen.insert(chat->id).second)
            chats.push_back(e);
    }
    Json out = Json::object();
    out[key] = std::move(chats);
    return out;
}

Json buttons_part(const Json& plan) {
    return Json{{"buttons", js::get_array(plan, "buttons")},
                {"row_button_count", clamp_to(js::get_int(plan, "row_button_count", ROW_BUTTONS_DEFAULT),
                                              ROW_BUTTONS_MIN, ROW_BUTTONS_MAX)}};
}

Json other_part(const Json& plan) {
    return Json{{"split_album", js::get_bool(plan, "split_album")}};
}

Json plan_for_save(const Json& plan) {
    return merge_parts({status_part(plan), chats_part(plan, "from_cids"), buttons_part(plan),
                        chats_part(plan, "to_cids"), other_part(plan)});
}

SaveCheck check_before_save(const Json& doc) {
    if (!doc.is_object())
        return {false, QString()};
    for (const Json& plan : js::get_array(doc, "rulers")) {
        if (js::get_array(plan, "from_cids").empty() || js::get_array(plan, "to_cids").empty())
            return {false, QCoreApplication::translate("bb_doc", NO_CHATS_TEXT)};
    }
    return {};
}

QString chat_item_text(const js::ChatPair& chat) {
    return chat.title + QLatin1Char('(') + QString::number(chat.id) + QLatin1Char(')');
}

QString chat_display(const js::ChatPair& chat) {
    return chat.title + QStringLiteral(" (") + QString::number(chat.id) + QLatin1Char(')');
}

bool plan_matches(const Json& plan, const QString& needle, bool with_pinyin) {
    for (const char* key : {"from_cids", "to_cids"}) {
        for (const Json& e : js::get_array(plan, key)) {
            const auto chat = js::chat_pair(e);
            if (!chat)
                continue;
            const QString text = chat_display(*chat);
            if (with_pinyin ? fuzzy_match(text, needle) : text.contains(needle))
                return true;
        }
    }
    return false;
}

QString button_item_text(const Json& button) {
    return js::get_text(button, "title") + QStringLiteral("\n -> ") + js::get_text(button, "url");
}

std::optional<QString> bot_info_text(const Json& info) {
    if (!info.is_object())
        return std::nullopt;
    return QStringLiteral("@") + js::get_text(info, "user_name") + QLatin1Char(' ') +
           (js::get_bool(info, "is_start") ? QStringLiteral("✅") : QString());
}

QString mask_token(const QString& text, const QString& token) {
    const QString mask = QStringLiteral("******");
    QString out = text;
    if (token.size() >= 6)
        out.replace(token, mask);
    // A token is "<bot id>:<secret>"; the secret alone is just as sensitive.
    const qsizetype colon = token.indexOf(QLatin1Char(':'));
    const QString secret = colon >= 0 ? token.mid(colon + 1) : QString();
    if (secret.size() >= 8)
        out.replace(secret, mask);
    return out;
}

} // namespace bb
