#include "crawler_sim.h"

#include "account_sim.h"
#include "msg_link.h"
#include "seed_docs.h"
#include "wildcard.h"

#include <QString>

namespace {

const ServiceSim::Setup SETUP{"cr_td_web_req", "cr_td_ws_bus", "crawler",
                              "StartService",  "StopService",  "ServiceIsRunning",
                              "爬虫服务",      false,          true};

// At start: 2000 to 9000 crawled today and 50 to 400 this hour, a third of them sent; up to 40 in the
// history buffer, up to 6 errors, 10 to 900 MB uploaded.
const RelaySim::StartFigures START{11, 2000, 9000, 50, 400, 3, 40, 6, 1000, 90000};

const std::vector<std::string> TYPE_NAMES = {"视频", "音频", "图片", "文本", "文档", "动画"};

std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
    return s;
}

struct PlanView {
    std::vector<std::pair<ChatId, std::string>> sources;
    std::vector<std::pair<ChatId, std::string>> targets;
    bool always_download = false;
    bool has_exclude = false;
};

std::vector<PlanView> active_plans(const Json& doc) {
    std::vector<PlanView> out;
    for (const Json& p : rulers_of(doc)) {
        if (!sj::get_bool(p, "is_start"))
            continue;
        PlanView v;
        if (const Json* packs = sj::member(p, "from_cid_packs"); packs && packs->is_array())
            for (const Json& pack : *packs)
                if (auto id = sj::as_int(pack.value("cid", Json())))
                    v.sources.emplace_back(*id, sj::get_text(pack, "title"));
        if (const Json* to = sj::member(p, "to_cids"); to && to->is_array())
            for (const Json& pair : *to)
                if (pair.is_array() && pair.size() >= 2 && sj::as_int(pair[0]))
                    v.targets.emplace_back(*sj::as_int(pair[0]), pair[1].is_string() ? pair[1].get<std::string>() : "");
        v.always_download = sj::get_bool(p, "always_download");
        const Json* ex = sj::member(p, "exclude_keywords");
        v.has_exclude = ex && ex->is_array() && !ex->empty();
        if (!v.sources.empty() && !v.targets.empty())
            out.push_back(std::move(v));
    }
    return out;
}

} // namespace

std::string send_report(const ChatBook& chats, bool logged_in, const Json& payload) {
    const Json* cid = sj::member(payload, "cid");
    const Json* body = sj::member(payload, "body");
    std::optional<std::int64_t> id = cid ? sj::as_int(*cid) : std::nullopt;
    if (!id && cid && cid->is_string()) {
        bool ok = false;
        const qlonglong v = QString::fromStdString(cid->get<std::string>()).toLongLong(&ok);
        if (ok)
            id = v;
    }
    if (!id)
        return "❌ 发送失败: 没有指定聊天(cid)";
    if (!body || !body->is_string() || body->get<std::string>().empty())
        return "❌ 发送失败: 消息内容为空";
    if (!logged_in)
        return "❌ 发送失败: TD用户未登录";
    const ChatInfo* c = chats.find(*id);
    if (!c)
        return "❌ 发送失败: 找不到聊天 " + std::to_string(*id);
    const std::int64_t msg_id = static_cast<std::int64_t>(stable_hash(body->get<std::string>()) % 90000) + 1000;
    return "✅ 已发送到 " + one_line(c->title) + "(" + std::to_string(*id) + ")，消息id " + std::to_string(msg_id) +
           "，共 " + std::to_string(QString::fromStdString(body->get<std::string>()).size()) + " 个字符";
}

CrawlerSim::CrawlerSim(SimEnv& env, QObject* parent) : RelaySim(SETUP, START, env, parent) {}

Json CrawlerSim::seed_document() const {
    return seed::crawler_doc(env_.account->chats(), env_.opts.seed, SimEnv::now());
}

void CrawlerSim::tick() {
    Dice& d = env_.dice;
    const auto plans = active_plans(document());
    if (plans.empty()) {
        wait_for_plans();
        return;
    }
    const PlanView& plan = d.pick(plans);
    const auto& src = d.pick(plan.sources);
    const auto& dst = d.pick(plan.targets);
    if (sub_craw_) {
        const int n = static_cast<int>(d.range(1, 4));
        count_crawled(n);
        for (int i = 0; i < n; ++i) {
            const std::int64_t id = next_msg_id(src.first);
            if (plan.has_exclude && d.chance(0.2)) {
                log("❗️ 跳过 " + src.second + " 的消息 #" + std::to_string(id) + ": 包含排除关键字");
                continue;
            }
            log("📥 从 " + src.second + " 爬取到消息 #" + std::to_string(id) + " (" + d.pick(TYPE_NAMES) + ")");
            ++send_buffer_;
        }
        his_buffer_ = std::max<std::int64_t>(0, his_buffer_ + d.range(-3, 3));
    }
    const bool sent = send_one(
        std::to_string(dst.first), dst.first, 0.06, "来自 " + src.second + " 的消息",
        [&] { return "❗️ 转发到 " + dst.second + " 失败: FLOOD_WAIT_" + std::to_string(d.range(5, 300)); },
        [&](std::int64_t id) { return "📤 已转发到 " + dst.second + ": 消息 #" + std::to_string(id); });
    if (!sent && !sub_craw_ && ticks_ % 3 == 0)
        log("⛳️ 爬取已停止，发送队列已清空");
    log_heartbeat();
    step_transfers(src.second, dst.second, plan.always_download ? 1.0 : 0.5, 0.25);
}

Json CrawlerSim::send_progress() const {
    Json out = Json::object();
    const Json doc = document();
    for (const Json& p : rulers_of(doc)) {
        const Json* to = sj::member(p, "to_cids");
        if (!to || !to->is_array())
            continue;
        for (const Json& pair : *to) {
            if (!pair.is_array() || pair.size() < 2 || !sj::as_int(pair[0]))
                continue;
            const ChatId id = *sj::as_int(pair[0]);
            add_send_record(out, std::to_string(id), id, pair[1].is_string() ? pair[1].get<std::string>() : "");
        }
    }
    return out;
}

void CrawlerSim::register_commands(const Register& on) {
    RelaySim::register_commands(on);
    const char* bus = setup_.req_bus;
    on(bus, "ClearCrawHis", [this](const Json& p) {
        return clear_chats(p, "🧹 没有选择需要清除爬取历史的群组",
                           "🧹 已清除爬取历史: ", [this](ChatId id) { msg_ids_.erase(id); });
    });
    on(bus, "ClearSendHis", [this](const Json& p) {
        for (const Json& e : p) {
            const auto id = sj::as_int(e);
            if (!id)
                continue;
            sends_.reset(std::to_string(*id));
            log("🧹 已清除发送历史: " + std::to_string(*id));
        }
        return Reply::ok();
    });
    on(bus, "RegexReplace", [](const Json& p) {
        const Json* body = sj::member(p, "body");
        const Json* expr = sj::member(p, "regex_expr");
        const Json* to = sj::member(p, "replace_str");
        if (!body || !body->is_string() || !expr || !expr->is_string() || (to && !to->is_string()))
            return Reply::bad("RegexReplace takes {\"body\": text, \"regex_expr\": text, \"replace_str\": text}");
        return Reply::text(wildcard::replace_all(body->get<std::string>(), expr->get<std::string>(),
                                                 to ? to->get<std::string>() : std::string()));
    });
    on(bus, "TestReplaceBatch", [](const Json& p) {
        const Json* body = sj::member(p, "body");
        const Json* list = sj::member(p, "list");
        if (!body || !body->is_string() || !list || !list->is_array())
            return Reply::bad("TestReplaceBatch takes {\"body\": text, \"list\": array of rules}");
        const auto r = wildcard::apply_rules(body->get<std::string>(), *list);
        return Reply::json({{"result", r.result}, {"step", r.steps}});
    });
    on(bus, "SendMessage",
       [this](const Json& p) { return Reply::text(send_report(env_.account->chats(), env_.account->logged_in(), p)); });
}
