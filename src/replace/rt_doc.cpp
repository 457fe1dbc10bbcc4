#include "replace/rt_doc.h"

#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_kit.h"
#include "widgets/text_cut.h"

#include <QCoreApplication>
#include <QVector>
#include <map>
#include <vector>

namespace rt {

Json new_plan(const std::optional<Json>& tmpl) {
    Json plan = Json::object();
    if (tmpl && tmpl->is_object()) {
        plan = *tmpl;
    } else {
        plan["sender_tps"] = Json::array({1, 2, 3});
        plan["src_tps"] = Json::array({1, 2, 3, 4, 5, 6});
        plan["action"] = ACTION_REPLACE;
    }
    plan["is_start"] = true;
    plan["from_cid"] = js::make_pair(0, QString());
    return plan;
}

Json normalise_end(const Json& end, std::int64_t now) {
    const QString tp = js::get_text(end, "tp");
    const bool open_link = tp == QLatin1String("url") && js::get_text(end, "url").isEmpty();
    const bool stale_date = tp == QLatin1String("date") && js::get_int(end, "date") < now - STALE_END_SECS;
    if (!open_link && !stale_date && !tp.isEmpty())
        return end;
    Json out = Json::object();
    out["tp"] = "date";
    out["date"] = now + OPEN_END_AHEAD_SECS;
    out["url"] = "";
    return out;
}

Json action_part(const QString& action, const Json& del_keywords, const Json& replaces, bool no_right_del) {
    Json out = Json::object();
    if (action == QLatin1String(ACTION_DEL)) {
        out["action"] = ACTION_DEL;
        out["del_keywords"] = del_keywords.is_array() ? del_keywords : Json::array();
        out["replaces"] = Json::array();
        out["no_right_del"] = false;
    } else if (action == QLatin1String(ACTION_REPLACE)) {
        out["action"] = ACTION_REPLACE;
        out["del_keywords"] = Json::array();
        out["replaces"] = replaces.is_array() ? replaces : Json::array();
        out["no_right_del"] = no_right_del;
    }
    return out;
}

Json kept_action_part(const Json& plan) {
    Json out = Json::object();
    for (const char* key : {"action", "del_keywords", "replaces", "no_right_del"}) {
        if (const Json* v = js::member(plan, key))
            out[key] = *v;
    }
    return out;
}

std::optional<QString> rt_filter_verify_start_end(const Json& plan) {
    const Json start = js::get_object(plan, "start");
    const QString tp = js::get_text(start, "tp");
    if (tp != QLatin1String("date") && tp != QLatin1String("url"))
        return QCoreApplication::translate("rt_doc", "开始条件类型设置错误");
    // The remaining checks are those of every history window.
    return verify_start_end(start, js::get_object(plan, "end"));
}

Json get_from_cid_gt_1(const Json& doc) {
    struct Seen {
        QString title;
        std::int64_t count = 0;
    };
    std::map<ChatId, Seen> seen;
    std::vector<ChatId> order;
    for (const Json& plan : js::get_array(doc, "rulers")) {
        const Json* cid = js::member(plan, "from_cid");
        if (!cid)
            continue;
        const auto pair = js::chat_pair(*cid);
        if (!pair)
            continue;
        auto [it, fresh] = seen.try_emplace(pair->id);
        if (fresh)
            order.push_back(pair->id);
        it->second.title = pair->title;
        ++it->second.count;
    }
    Json rows = Json::array();
    for (ChatId id : order) {
        const Seen& s = seen[id];
        if (s.count > 1)
            rows.push_back(Json::array({id, js::ss(s.title), s.count}));
    }
    return rows;
}

SaveCheck check_before_save(const Json& doc) {
    SaveCheck out;
    if (!doc.is_object()) {
        out.verdict = SaveCheck::Verdict::Silent;
        return out;
    }
    for (const Json& plan : js::get_array(doc, "rulers")) {
        if (auto err = rt_filter_verify_start_end(plan)) {
            out.verdict = SaveCheck::Verdict::Message;
            out.text = QStringLiteral("  ") + *err + QStringLiteral(" ");
            return out;
        }
        const Json* cid = js::member(plan, "from_cid");
        if (cid && cid->is_array() && cid->empty()) {
            out.verdict = SaveCheck::Verdict::Message;
            out.text = QCoreApplication::translate("rt_doc", NO_CHATS_TEXT);
            return out;
        }
        const auto pair = cid ? js::chat_pair(*cid) : std::nullopt;
        if (pair && pair->id == 0) {
            out.verdict = SaveCheck::Verdict::Message;
            out.text = QCoreApplication::translate("rt_doc", NO_SOURCE_TEXT);
            return out;
        }
    }
    Json rows = get_from_cid_gt_1(doc);
    if (!rows.empty()) {
        out.verdict = SaveCheck::Verdict::Duplicates;
        out.text = QCoreApplication::translate("rt_doc", DUPLICATE_INFO);
        out.rows = std::move(rows);
    }
    return out;
}

QString short_title(const QString& title) {
    return cut_chars(title, TITLE_SHOWN_CHARS);
}

QString chat_cell_text(const js::ChatPair& chat, bool picked) {
    return short_title(chat.title) + (picked ? QStringLiteral(" (") : QStringLiteral("(")) + QString::number(chat.id) +
           QStringLiteral(")");
}

std::optional<js::ChatPair> source_pair(const Json& plan) {
    const Json* cid = js::member(plan, "from_cid");
    if (!cid || !cid->is_array() || cid->size() != 2)
        return std::nullopt;
    return js::chat_pair(*cid);
}

QString source_display(const Json& plan) {
    const auto pair = source_pair(plan);
    if (!pair)
        return {};
    return pair->title + QStringLiteral(" (") + QString::number(pair->id) + QStringLiteral(")");
}

bool plan_matches(const Json& plan, const QString& needle) {
    const QString text = source_display(plan);
    return !text.isEmpty() && fuzzy_match(text, needle);
}

Json clear_his_elements(const Json& cfg) {
    Json out = Json::array();
    for (const Json& plan : js::get_array(cfg, "rulers")) {
        const Json* cid = js::member(plan, "from_cid");
        out.push_back(cid && cid->is_array() ? *cid : Json::array());
    }
    return out;
}

QString clear_his_item_text(const Json& element) {
    if (!element.is_array() || element.size() < 2)
        return {};
    const auto pair = js::chat_pair(element);
    if (!pair)
        return {};
    return pair->title + QStringLiteral(" (") + QString::number(pair->id) + QStringLiteral(")");
}

Json chosen_chat_ids(const Json& elements) {
    Json ids = Json::array();
    if (!elements.is_array())
        return ids;
    for (const Json& e : elements) {
        if (!e.is_array() || e.size() < 2)
            continue;
        if (const auto pair = js::chat_pair(e))
            ids.push_back(pair->id);
    }
    return ids;
}

} // namespace rt
