#include "crawler/cr_doc.h"

#include "widgets/text_cut.h"

#include "widgets/glb_vars.h"
#include "widgets/plan_kit.h"
#include "widgets/replace_rules.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <map>
#include <set>

namespace cr {

const char* const CR_WARN_MISSING_CHATS =
    QT_TRANSLATE_NOOP("cr_doc", "  您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！ ");
const char* const CR_WARN_DUP_SOURCES =
    QT_TRANSLATE_NOOP("cr_doc", "  以下来源群存在于两个或多个方案中，请确保一个来源群只存在于一个方案中，\n"
                                "请处理后再尝试保存（双击下方ID或群组标题可自动复制）：");

namespace {

bool is_known_code(int code) {
    return std::any_of(MSG_TYPES.begin(), MSG_TYPES.end(), [code](const MsgType& t) { return t.code == code; });
}

// Date mode unless `tp` names another kind: a boundary without `tp` counts as a date here.
QString boundary_text(const Json& boundary, std::int64_t default_date) {
    const Json* tp = js::member(boundary, "tp");
    const bool date_mode = !tp || tp->is_null() || (tp->is_string() && tp->get<std::string>() == "date");
    if (!date_mode)
        return js::get_text(boundary, "url");
    return get_qdate(js::get_int(boundary, "date", default_date)).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

std::vector<int> read_craw_types(const Json& value) {
    std::vector<int> codes;
    if (!value.is_array())
        return codes;
    for (const auto& v : value) {
        auto n = js::to_int_loose(v);
        if (!n || *n < 0 || *n > 100)
            continue;
        const int code = static_cast<int>(*n);
        if (is_known_code(code) && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    return codes;
}

Json write_craw_types(const std::vector<int>& ticked) {
    Json out = Json::array();
    for (const MsgType& t : MSG_TYPES)
        if (std::find(ticked.begin(), ticked.end(), t.code) != ticked.end())
            out.push_back(t.code);
    return out;
}

QString chat_kv_title(const Json& pair) {
    auto p = js::chat_pair(pair);
    if (!p)
        return {};
    return p->title + QStringLiteral(" (") + QString::number(p->id) + QLatin1Char(')');
}

QString dst_item_text(const Json& pair) {
    auto p = js::chat_pair(pair);
    if (!p)
        return {};
    return p->title + QLatin1Char('(') + QString::number(p->id) + QLatin1Char(')');
}

std::optional<ChatId> pack_cid(const Json& pack) {
    if (!pack.is_object())
        return std::nullopt;
    return js::get_int(pack, "cid", 0);
}

std::optional<ChatId> pair_cid(const Json& pair) {
    auto p = js::chat_pair(pair);
    if (!p)
        return std::nullopt;
    return p->id;
}

Json unique_packs(const Json& packs) {
    Json out = Json::array();
    if (!packs.is_array())
        return out;
    std::set<ChatId> seen;
    for (const auto& pack : packs) {
        auto cid = pack_cid(pack);
        if (cid && !seen.insert(*cid).second)
            continue;
        out.push_back(pack);
    }
    return out;
}

Json unique_pairs(const Json& pairs) {
    Json out = Json::array();
    if (!pairs.is_array())
        return out;
    std::set<ChatId> seen;
    for (const auto& pair : pairs) {
        auto cid = pair_cid(pair);
        if (!cid || !seen.insert(*cid).second)
            continue;
        out.push_back(pair);
    }
    return out;
}

Json new_pack(ChatId cid, const QString& title, std::int64_t now_secs) {
    Json pack = Json::object();
    pack["cid"] = cid;
    pack["title"] = title.toStdString();
    pack["start"] = Json{{"tp", "date"}, {"date", now_secs}};
    pack["end"] = Json{{"tp", "url"}};
    return pack;
}

QString pack_text(const Json& pack, bool cut, std::int64_t now_secs) {
    if (!pack.is_object())
        return QCoreApplication::translate("cr_doc", "错误的标题");
    QString title = js::get_text(pack, "title");
    if (cut)
        title = cut_chars(title, PACK_TITLE_CUT);
    const Json start = pack.contains("start") ? pack["start"] : Json();
    const Json end = pack.contains("end") ? pack["end"] : Json();
    // One multi-argument arg(): a title holding "%1" must not be substituted again.
    return QStringLiteral("%1(%2)  [%3  -  %4]")
        .arg(title, QString::number(js::get_int(pack, "cid", 0)), boundary_text(start, now_secs - ONE_YEAR_SECS),
             boundary_text(end, now_secs + ONE_YEAR_SECS));
}

Json msg_type_part(const Json& plan) {
    Json part = Json::object();
    part["is_start"] = js::get_bool(plan, "is_start", false);
    part["exclude_keywords"] = js::get_array(plan, "exclude_keywords");
    part["include_keywords"] = js::get_array(plan, "include_keywords");
    const Json* types = js::member(plan, "craw_types");
    part["craw_types"] = write_craw_types(types ? read_craw_types(*types) : std::vector<int>{});
    return part;
}

Json src_part(const Json& plan) {
    Json part = Json::object();
    part["always_download"] = js::get_bool(plan, "always_download", false);
    part["from_cid_packs"] = unique_packs(js::get_array(plan, "from_cid_packs"));
    return part;
}

Json replace_part(const Json& plan) {
    return crawler_rules_part(plan);
}

Json dst_part(const Json& plan) {
    Json part = Json::object();
    part["no_send_empty_caption_msg"] = js::get_bool(plan, "no_send_empty_caption_msg", false);
    part["to_cids"] = unique_pairs(js::get_array(plan, "to_cids"));
    return part;
}

Json plan_for_save(const Json& plan) {
    return merge_parts({msg_type_part(plan), src_part(plan), replace_part(plan), dst_part(plan)});
}

Json new_plan(const std::optional<Json>& template_plan) {
    if (!template_plan || !template_plan->is_object())
        return Json{{"is_start", true}, {"is_desc", true}};
    Json plan = *template_plan;
    plan["from_cid_packs"] = Json::array();
    plan["to_cids"] = Json::array();
    return plan;
}

std::optional<CrDocRead> read_cr_doc(const Json& doc) {
    if (!doc.is_object())
        return std::nullopt;
    CrDocRead r;
    r.max_his = js::get_int(doc, "max_his", 0);
    if (const Json* rulers = js::member(doc, "rulers"); rulers && rulers->is_array())
        r.rulers = *rulers;
    r.slow_chats = js::get_array(doc, "slow_chats");
    return r;
}

Json build_cr_doc(std::int64_t max_his, const Json& plans, const Json& slow_chats) {
    Json doc = Json::object();
    doc["max_his"] = max_his;
    doc["rulers"] = plans.is_array() ? plans : Json::array();
    doc["phone"] = "";
    doc["req_limit"] = 10;
    doc["slow_chats"] = slow_chats.is_array() ? slow_chats : Json::array();
    doc["show_detail_log"] = true;
    return doc;
}

std::optional<Json> doc_for_save(const Json& loaded) {
    auto r = read_cr_doc(loaded);
    if (!r)
        return std::nullopt;
    Json plans = Json::array();
    if (r->rulers)
        for (const auto& p : *r->rulers)
            plans.push_back(plan_for_save(p));
    return build_cr_doc(r->max_his, plans, r->slow_chats);
}

Json all_to_cids(const Json& plans) {
    Json out = Json::array();
    if (!plans.is_array())
        return out;
    for (const auto& plan : plans) {
        for (const auto& pair : js::get_array(plan, "to_cids")) {
            auto p = js::chat_pair(pair);
            if (!p)
                continue;
            out.push_back(Json{{"cid", p->id}, {"title", p->title.toStdString()}});
        }
    }
    return out;
}

Json mix(const Json& slow_chats, const Json& destinations) {
    std::set<ChatId> wanted;
    if (destinations.is_array())
        for (const auto& d : destinations)
            wanted.insert(js::get_int(d, "cid", 0));

    Json out = Json::array();
    std::set<ChatId> have;
    if (slow_chats.is_array()) {
        for (const auto& e : slow_chats) {
            const ChatId cid = js::get_int(e, "cid", 0);
            if (wanted.count(cid) == 0)
                continue;
            out.push_back(e);
            have.insert(cid);
        }
    }
    if (destinations.is_array()) {
        for (const auto& d : destinations) {
            const ChatId cid = js::get_int(d, "cid", 0);
            if (!have.insert(cid).second)
                continue;
            out.push_back(Json{{"cid", cid}, {"title", js::get_text(d, "title").toStdString()}, {"offset_minutes", 1}});
        }
    }
    return out;
}

Json get_from_cid_gt_1(const Json& doc) {
    struct Seen {
        QString title;
        int count = 0;
    };
    std::vector<ChatId> order;
    std::map<ChatId, Seen> seen;
    for (const auto& plan : js::get_array(doc, "rulers")) {
        for (const auto& pack : js::get_array(plan, "from_cid_packs")) {
            auto cid = pack_cid(pack);
            if (!cid)
                continue;
            auto [it, inserted] = seen.try_emplace(*cid);
            if (inserted)
                order.push_back(*cid);
            it->second.title = js::get_text(pack, "title");
            ++it->second.count;
        }
    }
    Json rows = Json::array();
    for (ChatId cid : order) {
        const Seen& s = seen[cid];
        if (s.count > 1)
            rows.push_back(Json::array({cid, s.title.toStdString(), s.count}));
    }
    return rows;
}

CrCheck check_cr_doc(const Json& doc) {
    CrCheck c;
    for (const auto& plan : js::get_array(doc, "rulers")) {
        if (js::get_array(plan, "from_cid_packs").empty() || js::get_array(plan, "to_cids").empty()) {
            c.kind = CrCheck::Kind::MissingChats;
            return c;
        }
    }
    c.rows = get_from_cid_gt_1(doc);
    if (!c.rows.empty())
        c.kind = CrCheck::Kind::DuplicateSources;
    return c;
}

bool plan_matches(const Json& plan, const QString& needle) {
    for (const auto& pack : js::get_array(plan, "from_cid_packs")) {
        const QString text =
            QString::number(js::get_int(pack, "cid", 0)) + QLatin1Char(' ') + js::get_text(pack, "title");
        if (fuzzy_match(text, needle))
            return true;
    }
    for (const auto& pair : js::get_array(plan, "to_cids")) {
        if (!js::chat_pair(pair))
            continue;
        if (fuzzy_match(chat_kv_title(pair), needle))
            return true;
    }
    return false;
}

Json clear_his_pairs(const Json& cfg) {
    Json out = Json::array();
    for (const auto& plan : js::get_array(cfg, "rulers"))
        for (const auto& pack : js::get_array(plan, "from_cid_packs"))
            out.push_back(js::make_pair(js::get_int(pack, "cid", 0), js::get_text(pack, "title")));
    return out;
}

} // namespace cr
