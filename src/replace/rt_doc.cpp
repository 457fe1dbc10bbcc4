#include "replace/rt_doc.h"

#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_kit.h"
#include "widgets/replace_rules.h"
#include "widgets/text_cut.h"

#include <QCoreApplication>
#include <QVector>
#include <map>
#include <set>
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

QString plan_action(const Json& plan) {
    const Json* a = js::member(plan, "action");
    return !a || a->is_null() ? QString::fromLatin1(ACTION_DEL) : js::to_text(*a);
}

Json kept_action_part(const Json& plan) {
    Json out = Json::object();
    for (const char* key : {"action", "del_keywords", "replaces", "no_right_del"}) {
        if (const Json* v = js::member(plan, key))
            out[key] = *v;
    }
    return out;
}

namespace {

// The codes from `lo` to `hi` that a list holds (whole numbers), ascending, each once: the boxes it ticks.
Json ticked_codes(const Json& values, int lo, int hi) {
    std::set<std::int64_t> codes;
    for (const Json& v : values) {
        const std::int64_t code = js::to_int(v, -1);
        if (code >= lo && code <= hi)
            codes.insert(code);
    }
    return Json(codes);
}

// The caption filter a cell shows: one of the three, "All" for anything else.
std::string text_filter_value(const QString& value) {
    for (const char* known : {"Text", "NoText"})
        if (value == QLatin1String(known))
            return known;
    return "All";
}

} // namespace

Json status_part(const Json& plan) {
    Json out = Json::object();
    out["is_start"] = js::get_bool(plan, "is_start");
    out["src_tps"] = ticked_codes(js::get_array(plan, "src_tps"), 1, 6);
    return out;
}

Json chat_part(const Json& plan) {
    const auto pair = source_pair(plan);
    Json out = Json::object();
    out["sender_tps"] = ticked_codes(js::get_array(plan, "sender_tps"), 1, 3);
    out["from_cid"] = pair ? js::make_pair(pair->id, pair->title) : js::make_pair(0, QString());
    out["monitor_now_msg"] = js::get_bool(plan, "monitor_now_msg");
    out["filter_text_type"] = text_filter_value(js::get_text(plan, "filter_text_type"));
    return out;
}

Json window_part(const Json& start, const Json& end, std::int64_t now) {
    Json out = Json::object();
    out["start"] = start;
    out["end"] = normalise_end(end, now);
    return out;
}

Json filter_part(const Json& plan, std::int64_t now) {
    return window_part(his_read_back(js::get_object(plan, "start"), now - START_DEFAULT_BACK_SECS),
                       his_read_back(js::get_object(plan, "end"), now + END_DEFAULT_AHEAD_SECS), now);
}

Json del_keywords_shown(const Json& keywords) {
    return keywords_from_text(keywords_to_text(keywords));
}

Json plan_action_part(const Json& plan) {
    const QString action = plan_action(plan);
    if (action == QLatin1String(ACTION_DEL))
        return action_part(action, del_keywords_shown(js::get_array(plan, "del_keywords")), Json::array(), false);
    if (action == QLatin1String(ACTION_REPLACE))
        return action_part(action, Json::array(), listed_rules(js::get_array(plan, "replaces")),
                           js::get_bool(plan, "no_right_del"));
    return kept_action_part(plan);
}

Json plan_for_save(const Json& plan, std::int64_t now) {
    return merge_parts({status_part(plan), chat_part(plan), filter_part(plan, now), plan_action_part(plan)});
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
