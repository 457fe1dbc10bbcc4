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
    const Json* rulers = sj::member(doc, "rulers");
    if (!rulers || !rulers->is_array())
        return out;
    for (const Json& p : *rulers) {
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

CrawlerSim::CrawlerSim(SimEnv& env, QObject* parent) : ServiceSim(SETUP, env, parent) {
    Dice d(env.opts.seed + 11);
    day_craw_ = d.range(2000, 9000);
    day_send_ = day_craw_ / 3;
    hour_craw_ = d.range(50, 400);
    hour_send_ = hour_craw_ / 3;
    his_buffer_ = d.range(0, 40);
    err_count_ = d.range(0, 6);
    upload_space_ = static_cast<double>(d.range(1000, 90000)) / 100.0;
}

Json CrawlerSim::seed_document() const {
    return seed::crawler_doc(env_.account->chats(), env_.opts.seed, SimEnv::now());
}

Json CrawlerSim::stats() const {
    return {{"day_craw", day_craw_},
            {"day_send", day_send_},
            {"hour_craw", hour_craw_},
            {"hour_send", hour_send_},
            {"his_buffer_len", his_buffer_},
            {"send_buffer_len", send_buffer_},
            {"upload_space", upload_space_},
            {"err_count", err_count_},
            {"sub_craw_is_running", running_ && sub_craw_},
            {"send_progress_len", static_cast<std::int64_t>(send_progress().size())}};
}

void CrawlerSim::tick() {
    Dice& d = env_.dice;
    const auto plans = active_plans(document());
    if (plans.empty()) {
        if (ticks_ % 4 == 1)
            log("⛳️ 没有激活的方案，等待配置");
        return;
    }
    const PlanView& plan = d.pick(plans);
    const auto& src = d.pick(plan.sources);
    const auto& dst = d.pick(plan.targets);
    if (sub_craw_) {
        const int n = static_cast<int>(d.range(1, 4));
        day_craw_ += n;
        hour_craw_ += n;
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
    if (send_buffer_ > 0) {
        --send_buffer_;
        const std::string key = std::to_string(dst.first);
        if (sends_.entry(key, SimEnv::now()).is_stop || d.chance(0.06)) {
            ++err_count_;
            log_err("❗️ 转发到 " + dst.second + " 失败: FLOOD_WAIT_" + std::to_string(d.range(5, 300)));
        } else {
            ++day_send_;
            ++hour_send_;
            const std::int64_t id = next_msg_id(dst.first);
            sends_.sent(key, id, "来自 " + src.second + " 的消息", SimEnv::now());
            log("📤 已转发到 " + dst.second + ": 消息 #" + std::to_string(id));
        }
    } else if (!sub_craw_ && ticks_ % 3 == 0) {
        log("⛳️ 爬取已停止，发送队列已清空");
    }
    if (ticks_ % 5 == 0)
        log("⛳️ 心跳: 历史缓冲区 " + std::to_string(his_buffer_) + "，发送缓冲区 " +
            std::to_string(send_buffer_));
    if (auto r = download_.step(d, true, src.second)) {
        if (plan.always_download || d.chance(0.5))
            push("DownloadProgress", *r);
    }
    if (auto r = upload_.step(d, false, dst.second)) {
        upload_space_ += 0.25;
        push("UploadProgress", *r);
    }
}

Json CrawlerSim::send_progress() const {
    Json out = Json::object();
    const Json doc = document();
    const Json* rulers = sj::member(doc, "rulers");
    if (!rulers || !rulers->is_array())
        return out;
    for (const Json& p : *rulers) {
        const Json* to = sj::member(p, "to_cids");
        if (!to || !to->is_array())
            continue;
        for (const Json& pair : *to) {
            if (!pair.is_array() || pair.size() < 2 || !sj::as_int(pair[0]))
                continue;
            const ChatId id = *sj::as_int(pair[0]);
            const std::string key = std::to_string(id);
            if (out.contains(key))
                continue;
            const SendBook::Entry& e = sends_.entry(key, SimEnv::now());
            out[key] = {{"chat_key", id},
                        {"chat_title", pair[1].is_string() ? pair[1].get<std::string>() : ""},
                        {"is_stop", e.is_stop},
                        {"last_msg_date", e.last_msg_date},
                        {"last_msg_id", e.last_msg_id},
                        {"last_msg_title", e.last_msg_title},
                        {"last_err", e.last_err}};
        }
    }
    return out;
}

void CrawlerSim::register_commands(const Register& on) {
    ServiceSim::register_commands(on);
    const char* bus = setup_.req_bus;
    on(bus, "StopServiceOnlyCraw", [this](const Json&) { return stop_only_craw(); });
    on(bus, "SetCrawTo", [this](const Json& p) { return set_craw_to(p.get<std::string>()); });
    on(bus, "ClearCrawHis", [this](const Json& p) {
        if (p.empty()) {
            log("🧹 没有选择需要清除爬取历史的群组");
            return Reply::ok();
        }
        for (const Json& e : p) {
            const auto id = sj::as_int(e);
            if (!id) {
                log_err("❗️ 无法识别的群组id: " + sj::dump(e));
                continue;
            }
            msg_ids_.erase(*id);
            const ChatInfo* c = env_.account->chats().find(*id);
            log("🧹 已清除爬取历史: " + (c ? c->title : std::string("未知群组")) + " (" + std::to_string(*id) +
                ")");
        }
        return Reply::ok();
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
    on(bus, "GetSendProgress", [this](const Json&) { return Reply::json(send_progress()); });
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
