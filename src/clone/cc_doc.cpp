#include "clone/cc_doc.h"

#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_kit.h"
#include "widgets/replace_rules.h"
#include "widgets/text_cut.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <map>
#include <set>

Json cc_new_plan(const std::optional<Json>& tmpl) {
    Json plan;
    if (tmpl && tmpl->is_object()) {
        plan = *tmpl;
        plan["start"] = Json::object();
        plan["end"] = Json::object();
    } else {
        plan = Json::object();
        plan["src_tps"] = Json::array({1, 2, 3, 4, 5, 6});
    }
    plan["is_start"] = true;
    plan["from_chat"] = Json::object();
    plan["to_chats"] = Json::array();
    return plan;
}

Json cc_types_part(const Json& plan) {
    Json out = Json::object();
    out["is_start"] = js::get_bool(plan, "is_start");
    out["exclude_keywords"] = js::get_array(plan, "exclude_keywords");
    out["include_keywords"] = js::get_array(plan, "include_keywords");
    out["src_tps"] = cc_ticked_codes(js::get_array(plan, "src_tps"));
    return out;
}

Json cc_source_part(const Json& plan) {
    // A group source always carries its topic fields (empty when the topic box was not filled), a channel
    // source the comment-section types (none when the box was not filled).
    const bool topic_or_discuss = js::get_bool(plan, "craw_topic_or_discuss");
    Json record = js::get_object(plan, "from_chat");
    Json discuss = Json::array();
    if (!js::get_bool(record, "is_channel")) {
        const bool filled = topic_or_discuss;
        const std::string url = filled ? js::ss(js::get_text(record, "url")) : std::string();
        const std::int64_t tid = filled ? js::get_int(record, "tid") : 0;
        const std::string remark = filled ? js::ss(js::get_text(record, "remark")) : std::string();
        record["url"] = url;
        record["tid"] = tid;
        record["remark"] = remark;
    } else if (topic_or_discuss) {
        discuss = cc_ticked_codes(js::get_array(plan, "discuss_src_tps"));
    }
    Json out = Json::object();
    out["from_chat"] = std::move(record);
    out["discuss_src_tps"] = std::move(discuss);
    out["always_download"] = js::get_bool(plan, "always_download");
    out["craw_topic_or_discuss"] = topic_or_discuss;
    return out;
}

Json cc_filter_part(const Json& plan, std::int64_t now) {
    Json out = Json::object();
    out["start"] = his_read_back(js::get_object(plan, "start"), now - ONE_YEAR_SECS);
    out["end"] = his_read_back(js::get_object(plan, "end"), now + ONE_YEAR_SECS);
    // is_sel follows the sender list.
    const Json filter = js::get_object(plan, "filter_sender");
    const Json senders = js::get_array(filter, "senders");
    Json sender = Json::object();
    sender["is_all"] = js::get_bool(filter, "is_all");
    sender["is_bot"] = js::get_bool(filter, "is_bot");
    sender["is_admin"] = js::get_bool(filter, "is_admin");
    sender["is_anonymous"] = js::get_bool(filter, "is_anonymous");
    sender["is_sel"] = !senders.empty();
    sender["senders"] = senders;
    out["filter_sender"] = std::move(sender);
    out["stop_on_craw_err"] = false;
    return out;
}

Json cc_dest_part(const Json& plan) {
    // Objects only, the first of each chat id.
    Json to = Json::array();
    std::set<ChatId> seen;
    for (const auto& r : js::get_array(plan, "to_chats"))
        if (r.is_object() && seen.insert(js::get_int(r, "cid")).second)
            to.push_back(r);
    Json out = Json::object();
    out["to_chats"] = std::move(to);
    out["stop_on_send_err"] = js::get_bool(plan, "stop_on_send_err");
    return out;
}

Json cc_plan_for_save(const Json& plan, std::int64_t now) {
    return merge_parts({cc_types_part(plan), cc_source_part(plan), cc_filter_part(plan, now), clone_rules_part(plan),
                        cc_dest_part(plan)});
}

std::vector<int> cc_ticked_codes(const Json& codes) {
    QStringList given;
    if (codes.is_array())
        for (const auto& c : codes)
            given << js::value_text(c);
    std::vector<int> out;
    for (const MsgType& tc : MSG_TYPES)
        if (given.contains(QString::number(tc.code)))
            out.push_back(tc.code);
    return out;
}

bool cc_code_ticked(const std::vector<int>& ticked, int code) {
    return std::find(ticked.begin(), ticked.end(), code) != ticked.end();
}

QString cc_short_title(const QString& title) {
    return cut_chars(title, 20);
}

CcPair cc_pair(const Json& record) {
    return {js::get_int(record, "cid"), js::get_int(record, "tid")};
}

QString cc_to_chat_text(const Json& record) {
    const CcPair p = cc_pair(record);
    QString text = js::get_text(record, "title") + QLatin1Char('(') + QString::number(p.cid) + QLatin1Char(')');
    if (p.tid != 0)
        text += QStringLiteral(" -> ") + js::get_text(record, "remark") + QLatin1Char('(') + QString::number(p.tid) +
                QLatin1Char(')');
    return text;
}

QString cc_source_fill_text(const Json& record) {
    return cc_short_title(js::get_text(record, "title")) + QLatin1Char('(') +
           QString::number(js::get_int(record, "cid")) + QLatin1Char(')');
}

QString cc_source_pick_text(const QString& title, ChatId id) {
    return cc_short_title(title) + QStringLiteral(" (") + QString::number(id) + QLatin1Char(')');
}

QString cc_clear_his_text(const Json& record) {
    const CcPair p = cc_pair(record);
    QString text = js::get_text(record, "title") + QStringLiteral(" (") + QString::number(p.cid) + QLatin1Char(')');
    if (p.tid != 0)
        text += QStringLiteral(" -> %1").arg(p.tid);
    return text;
}

Json cc_clear_his_pairs(const Json& records) {
    Json out = Json::array();
    if (!records.is_array())
        return out;
    for (const auto& r : records) {
        const CcPair p = cc_pair(r);
        out.push_back(Json::array({p.cid, p.tid}));
    }
    return out;
}

Json cc_duplicate_rows(const std::vector<std::pair<CcPair, QString>>& occurrences) {
    struct Count {
        std::size_t first = 0;
        int count = 0;
        QString title;
    };
    std::map<std::pair<ChatId, std::int64_t>, Count> counts;
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        const auto& [pair, title] = occurrences[i];
        auto& c = counts[{pair.cid, pair.tid}];
        if (c.count == 0)
            c.first = i;
        ++c.count;
        c.title = title;
    }
    std::vector<std::pair<std::size_t, Json>> rows;
    for (const auto& [key, c] : counts) {
        if (c.count > 1)
            rows.emplace_back(c.first, Json::array({key.first, key.second, c.title.toStdString(), c.count}));
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::array();
    for (auto& r : rows)
        out.push_back(std::move(r.second));
    return out;
}

CcVerdict cc_verify(const Json& doc) {
    auto message = [](const QString& text) {
        CcVerdict v;
        v.kind = CcVerdict::Kind::Message;
        v.text = text;
        return v;
    };
    if (!doc.is_object())
        return message(QCoreApplication::translate("cc_doc", "从界面中获取到了错误的配置数据，无法继续！ "));
    const Json plans = js::get_array(doc, "rulers");
    for (const auto& plan : plans) {
        const Json* start = js::member(plan, "start");
        const Json* end = js::member(plan, "end");
        // The text form of a boundary holds its link as typed; "?thread=" marks a comment-section link.
        auto text_form = [](const Json* v) {
            return v ? QString::fromStdString(v->dump(-1, ' ', false, Json::error_handler_t::replace)) : QString();
        };
        if (text_form(start).contains(QStringLiteral("?thread=")))
            return message(QCoreApplication::translate(
                "cc_doc", "开始条件的消息链接不能来自于评论区（必须是主频道贴子的链接）！"));
        if (text_form(end).contains(QStringLiteral("?thread=")))
            return message(QCoreApplication::translate(
                "cc_doc", "结束条件的消息链接不能来自于评论区（必须是主频道贴子的链接）！"));
        const Json* from = js::member(plan, "from_chat");
        if (from && from->is_object()) {
            const QString title = js::get_text(*from, "title");
            if (!title.isEmpty() && js::get_bool(plan, "craw_topic_or_discuss") && !js::get_bool(*from, "is_channel") &&
                start && js::get_text(*start, "tp") == QLatin1String("date"))
                return message(
                    QCoreApplication::translate("cc_doc", "  [%1] 群爬取话题时，开始条件必须是消息链接，不能是日期  ")
                        .arg(title));
        }
    }
    for (const auto& plan : plans) {
        const Json from = js::get_object(plan, "from_chat");
        if (js::get_int(from, "cid") == 0)
            return message(QCoreApplication::translate(
                "cc_doc", " 您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！  "));
        if (js::get_array(plan, "to_chats").empty())
            return message(QCoreApplication::translate(
                "cc_doc", " 您有一个或多个方案未设置【转发群】，无法保存！请检查并处理后重试！  "));
    }
    std::vector<std::pair<CcPair, QString>> sources;
    std::vector<std::pair<CcPair, QString>> destinations;
    for (const auto& plan : plans) {
        const Json from = js::get_object(plan, "from_chat");
        sources.emplace_back(cc_pair(from), js::get_text(from, "title"));
        for (const auto& to : js::get_array(plan, "to_chats"))
            destinations.emplace_back(cc_pair(to), js::get_text(to, "title"));
    }
    Json rows = cc_duplicate_rows(sources);
    if (!rows.empty()) {
        CcVerdict v;
        v.kind = CcVerdict::Kind::DuplicateSources;
        v.text = QCoreApplication::translate(
            "cc_doc", "  以下来源群存在于两个或多个方案中，请确保一个来源群只存在于一个方案中，\n"
                      "请处理后再尝试保存（双击下方ID或群组标题可自动复制）：\n");
        v.rows = std::move(rows);
        return v;
    }
    rows = cc_duplicate_rows(destinations);
    if (!rows.empty()) {
        CcVerdict v;
        v.kind = CcVerdict::Kind::DuplicateDestinations;
        v.text = QCoreApplication::translate(
            "cc_doc", "  以下目标群存在于两个或多个方案中，请确保一个目标群只存在于一个方案中，\n"
                      "        请处理后再尝试保存（双击下方ID或群组标题可自动复制）：\n        ");
        v.rows = std::move(rows);
        return v;
    }
    return {};
}

void cc_merge_slow_chats(Json& held, const Json& doc) {
    if (!held.is_array())
        held = Json::array();
    std::vector<Json> destinations;
    std::set<std::pair<ChatId, std::int64_t>> wanted;
    for (const auto& plan : js::get_array(doc, "rulers")) {
        for (const auto& to : js::get_array(plan, "to_chats")) {
            destinations.push_back(to);
            const CcPair p = cc_pair(to);
            wanted.insert({p.cid, p.tid});
        }
    }
    auto entry_pair = [](const Json& entry) {
        return entry.is_array() && !entry.empty() ? cc_pair(entry[0]) : CcPair{};
    };
    std::set<std::pair<ChatId, std::int64_t>> before;
    for (const auto& e : held) {
        const CcPair p = entry_pair(e);
        before.insert({p.cid, p.tid});
    }
    Json kept = Json::array();
    for (const auto& e : held) {
        const CcPair p = entry_pair(e);
        if (wanted.count({p.cid, p.tid}))
            kept.push_back(e);
    }
    for (const auto& to : destinations) {
        const CcPair p = cc_pair(to);
        if (!before.count({p.cid, p.tid}))
            kept.push_back(Json::array({to, 1}));
    }
    held = std::move(kept);
}

QStringList cc_search_texts(const Json& plan) {
    QStringList out;
    auto text = [](const Json& r) {
        const CcPair p = cc_pair(r);
        return js::get_text(r, "title") + QLatin1Char('-') + QString::number(p.cid) + QLatin1Char('-') +
               QString::number(p.tid);
    };
    out << text(js::get_object(plan, "from_chat"));
    for (const auto& to : js::get_array(plan, "to_chats"))
        out << text(to);
    return out;
}

QString cc_lost_channel_text(const Json& entry) {
    return QStringLiteral("%1(%2) - %3")
        .arg(js::get_text(entry, "title"))
        .arg(js::get_int(entry, "id"))
        .arg(js::get_int(entry, "i_count"));
}

QString cc_lost_time_text(std::int64_t secs, std::int64_t now, bool clamp_future) {
    if (clamp_future && (secs > now + 2000 || secs < 0))
        secs = now;
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
