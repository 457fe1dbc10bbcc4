#include "clone_sim.h"

#include "account_sim.h"
#include "msg_link.h"
#include "seed_docs.h"

namespace {

const ServiceSim::Setup SETUP{"cc_td_web_req", "cc_td_ws_bus", "clone",
                              "StartService",  "StopService",  "ServiceIsRunning",
                              "克隆服务",      true,           true};

// At start: 1000 to 6000 crawled today and 40 to 300 this hour, half of them sent; up to 60 in the
// history buffer, up to 5 errors, 10 to 500 MB uploaded.
const RelaySim::StartFigures START{33, 1000, 6000, 40, 300, 2, 60, 5, 1000, 50000};

const std::vector<std::string> TOPIC_NAMES = {"公告",     "资源分享", "闲聊灌水", "问答求助", "Off-topic",
                                              "Releases", "新手报到", "精华帖",   "General",  "Feedback"};
const std::vector<std::string> USER_NAMES = {"张伟", "王芳",     "Alice Chen", "李娜",      "Bob Smith",
                                             "刘洋", "Carol Wu", "陈静",       "David Lee", "杨磊"};

struct Dest {
    ChatId cid = 0;
    std::int64_t tid = 0;
    std::string title;
};

struct PlanView {
    ChatId src = 0;
    std::string src_title;
    bool channel = false;
    bool discuss = false;
    std::vector<Dest> to;
};

std::vector<Dest> destinations(const Json& plan) {
    std::vector<Dest> out;
    const Json* to = sj::member(plan, "to_chats");
    if (!to || !to->is_array())
        return out;
    for (const Json& r : *to) {
        const ChatId cid = sj::get_int(r, "cid");
        if (cid != 0)
            out.push_back({cid, sj::get_int(r, "tid"), sj::get_text(r, "title")});
    }
    return out;
}

std::vector<PlanView> plans(const Json& doc, bool active_only) {
    std::vector<PlanView> out;
    for (const Json& p : rulers_of(doc)) {
        if (active_only && !sj::get_bool(p, "is_start"))
            continue;
        const Json* from = sj::member(p, "from_chat");
        PlanView v;
        v.src = from ? sj::get_int(*from, "cid") : 0;
        v.src_title = from ? sj::get_text(*from, "title") : "";
        v.channel = from && sj::get_bool(*from, "is_channel");
        v.discuss = sj::get_bool(p, "craw_topic_or_discuss");
        v.to = destinations(p);
        if (v.src != 0 && !v.to.empty())
            out.push_back(std::move(v));
    }
    return out;
}

std::string dest_key(ChatId cid, std::int64_t tid) {
    return std::to_string(cid) + ":" + std::to_string(tid);
}

LostBook::Channel channel_of(const ChatBook& book, ChatId id, const std::string& title) {
    const ChatInfo* c = book.find(id);
    return {id, c ? c->title : title, c ? c->username : ""};
}

} // namespace

Json thread_info(const std::string& link) {
    const auto m = parse_msg_link(link);
    if (!m)
        return "无效的消息链接: " + link;
    const std::string name =
        m->thread_id ? TOPIC_NAMES[stable_hash(std::to_string(m->chat_id) + "/" + std::to_string(m->thread_id)) %
                                   TOPIC_NAMES.size()]
                     : "";
    return {{"thread_id", m->thread_id}, {"thread_name", name}, {"msg_id", m->msg_id}};
}

Json message_sender(const ChatBook& chats, const std::string& link, bool users_only) {
    const auto m = parse_msg_link(link);
    if (!m)
        return "无效的消息链接: " + link;
    const ChatInfo* c = m->username.empty() ? chats.find(m->chat_id) : chats.find_username(m->username);
    // A channel post (not a comment) is sent by the channel itself.
    if (!users_only && c && c->kind == ChatKind::Channel && !m->is_comment)
        return {{"id", c->id}, {"title", c->title}};
    const std::uint64_t h = stable_hash(link);
    const std::int64_t uid = 5000000000LL + static_cast<std::int64_t>(h % 2999999999ULL);
    const std::string name = USER_NAMES[(h >> 20) % USER_NAMES.size()];
    Json out = {{"id", uid}, {"title", name}};
    if (users_only)
        out["user_name"] = "user" + std::to_string(uid % 100000);
    return out;
}

Json message_id_info(const std::string& link) {
    const auto m = parse_msg_link(link);
    if (!m)
        return "无效的消息链接: " + link;
    return {{"chat_id", m->chat_id}, {"msg_id", m->msg_id}, {"thread_id", m->thread_id}};
}

CloneSim::CloneSim(SimEnv& env, QObject* parent) : RelaySim(SETUP, START, env, parent) {}

Json CloneSim::seed_document() const {
    return seed::clone_doc(env_.account->chats(), env_.opts.seed, SimEnv::now());
}

void CloneSim::seed_lost() {
    Dice d(env_.opts.seed + 34);
    std::vector<LostBook::Channel> sources;
    LostBook::Channel target;
    for (const PlanView& p : plans(document(), false)) {
        if (!p.channel)
            continue;
        sources.push_back(channel_of(env_.account->chats(), p.src, p.src_title));
        if (target.id == 0)
            target = channel_of(env_.account->chats(), p.to.front().cid, p.to.front().title);
    }
    if (sources.empty()) {
        for (const ChatInfo& c : env_.account->chats().of_kinds({ChatKind::Channel})) {
            if (target.id == 0)
                target = {c.id, c.title, c.username};
            else if (sources.size() < 2)
                sources.push_back({c.id, c.title, c.username});
        }
    }
    lost_.seed(sources, target, d, SimEnv::now());
}

Json CloneSim::own_stats() const {
    return {{"not_found_discuss_new_id", static_cast<std::int64_t>(lost_.lost_count())},
            {"not_found_discuss_last_id", static_cast<std::int64_t>(lost_.last_lost_count())}};
}

void CloneSim::tick() {
    Dice& d = env_.dice;
    const auto active = plans(document(), true);
    if (active.empty()) {
        wait_for_plans();
        return;
    }
    const PlanView& plan = d.pick(active);
    const Dest& dst = d.pick(plan.to);
    if (sub_craw_) {
        const int n = static_cast<int>(d.range(1, 3));
        count_crawled(n);
        send_buffer_ += n;
        const std::int64_t id = next_msg_id(plan.src);
        log("📥 克隆 " + plan.src_title + " 的消息 #" + std::to_string(id) + " 等 " + std::to_string(n) + " 条");
        if (plan.discuss)
            push("LogXDetail", "💬 " + std::string(plan.channel ? "同步讨论组回复" : "爬取话题消息") + ": " +
                                   plan.src_title + " #" + std::to_string(id));
    }
    send_one(
        dest_key(dst.cid, dst.tid), dst.cid, 0.05, "克隆自 " + plan.src_title,
        [&] {
            return "❗️ 发送到 " + dst.title + " 失败: " +
                   (d.chance(0.5) ? std::string("CHAT_SEND_MEDIA_FORBIDDEN")
                                  : "FLOOD_WAIT_" + std::to_string(d.range(5, 300)));
        },
        [&](std::int64_t id) {
            return "📤 已发送到 " + dst.title + (dst.tid ? " -> " + std::to_string(dst.tid) : "") + ": 消息 #" +
                   std::to_string(id);
        });
    if (plan.channel && plan.discuss && d.chance(0.05)) {
        const auto src = channel_of(env_.account->chats(), plan.src, plan.src_title);
        const auto target = channel_of(env_.account->chats(), dst.cid, dst.title);
        if (d.chance(0.5)) {
            lost_.add_lost(src, target, d, SimEnv::now());
            log_err("❗️ 讨论组消息未获取到新id: " + plan.src_title);
        } else {
            lost_.add_last_lost(src, d, SimEnv::now());
            log_err("❗️ 讨论组消息同步失败: " + plan.src_title);
        }
    }
    log_heartbeat();
    step_transfers(plan.src_title, dst.title, 1.0, 0.3);
}

Json CloneSim::send_progress() const {
    Json out = Json::object();
    for (const PlanView& p : plans(document(), false)) {
        for (const Dest& dst : p.to)
            add_send_record(out, dest_key(dst.cid, dst.tid), Json::array({dst.cid, dst.tid}), dst.title);
    }
    return out;
}

Reply CloneSim::on_manual_discuss(const Json& t) {
    for (const Json& e : t)
        if (!e.is_string())
            return Reply::bad("ManualDiscussProgress takes [source link, target link, reply link or \"\"]");
    const std::string src = t[0].get<std::string>();
    const std::string dst = t[1].get<std::string>();
    const std::string reply = t[2].get<std::string>();
    if (!parse_msg_link(src) || !parse_msg_link(dst)) {
        log_err("❗️ 手动指定讨论组消息同步失败: 无效的消息链接");
        return Reply::ok();
    }
    if (!reply.empty() && !parse_msg_link(reply)) {
        log_err("❗️ 手动指定讨论组消息同步失败: 无效的回复区链接 " + reply);
        return Reply::ok();
    }
    if (lost_.resolve_lost_url(src))
        log("✅ 已手动指定对应: " + src + " -> " + dst);
    else
        log("✋ 已提交讨论组消息同步: " + src + " -> " + dst +
            (reply.empty() ? "，同步全部回复" : "，从 " + reply + " 开始"));
    push_stats();
    return Reply::ok();
}

Reply CloneSim::on_resync(const Json& t) {
    const auto cid = sj::as_int(t[0]);
    const auto master = sj::as_int(t[1]);
    if (!cid || !master || !t[2].is_string())
        return Reply::bad("DiscussLastLostUrlReSync takes [chat id, main message id, reply-area link]");
    const std::string link = t[2].get<std::string>();
    if (!parse_msg_link(link)) {
        log_err("❗️ 无效的回复区链接: " + link);
        return Reply::ok();
    }
    if (lost_.del_last_lost(*cid, *master) > 0)
        log("✅ 已从 " + link + " 触发同步，记录已移除");
    else
        log_err("❗️ 没有找到需要同步的记录: " + std::to_string(*cid) + " #" + std::to_string(*master));
    push_stats();
    return Reply::ok();
}

void CloneSim::register_commands(const Register& on) {
    RelaySim::register_commands(on);
    const char* bus = setup_.req_bus;
    on(bus, "ClearCrawHis", [this](const Json& p) {
        if (p.empty()) {
            log("🧹 没有选择需要清除爬取历史的来源");
            return Reply::ok();
        }
        for (const Json& e : p) {
            if (!e.is_array() || e.size() != 2 || !sj::as_int(e[0]) || !sj::as_int(e[1]))
                return Reply::bad("ClearCrawHis takes an array of [chat id, thread id] pairs");
        }
        for (const Json& e : p) {
            const ChatId id = *sj::as_int(e[0]);
            msg_ids_.erase(id);
            const ChatInfo* c = env_.account->chats().find(id);
            log("🧹 已清除爬取历史: " + (c ? c->title : std::string("未知来源")) + " (" + std::to_string(id) +
                ")" + (*sj::as_int(e[1]) ? " -> " + std::to_string(*sj::as_int(e[1])) : ""));
        }
        return Reply::ok();
    });
    on(bus, "ManualDiscussProgress", [this](const Json& p) { return on_manual_discuss(p); });
    on(bus, "GetThreadId", [](const Json& p) { return Reply::json(thread_info(p.get<std::string>())); });
    on(bus, "GetMessageSender", [this](const Json& p) {
        return Reply::json(message_sender(env_.account->chats(), p.get<std::string>(), false));
    });
    on(bus, "GetMessageUser", [this](const Json& p) {
        return Reply::json(message_sender(env_.account->chats(), p.get<std::string>(), true));
    });
    on(bus, "GetMessageId", [](const Json& p) { return Reply::json(message_id_info(p.get<std::string>())); });
    on(bus, "SendContinue", [this](const Json& p) {
        const auto cid = sj::as_int(p[0]);
        const auto tid = sj::as_int(p[1]);
        if (!cid || !tid)
            return Reply::bad("SendContinue takes [chat id, thread id]");
        sends_.resume(dest_key(*cid, *tid));
        log("▶️ 已恢复向 " + std::to_string(*cid) + (*tid ? " -> " + std::to_string(*tid) : "") + " 发送");
        return Reply::ok();
    });
    on(bus, "DiscussLostChannel", [this](const Json&) { return Reply::json(lost_.lost_channels()); });
    on(bus, "DiscussLostChannelData", [this](const Json& p) { return Reply::json(lost_.lost_data(*sj::as_int(p))); });
    on(bus, "DiscussLostChannelDel", [this](const Json& p) {
        const auto from = sj::as_int(p[0]);
        const auto master = sj::as_int(p[1]);
        const auto to = sj::as_int(p[2]);
        if (!from || !master || !to)
            return Reply::bad("DiscussLostChannelDel takes [source chat id, main message id, target chat id]");
        const int n = lost_.del_lost(*from, *master, *to);
        log(n ? "❌ 已删除讨论组记录 #" + std::to_string(*master)
              : "⛳️ 没有找到讨论组记录 #" + std::to_string(*master));
        push_stats();
        return Reply::json({{"deleted", n}, {"left", lost_.lost_count()}});
    });
    on(bus, "DiscussLastLostChannel", [this](const Json&) { return Reply::json(lost_.last_lost_channels()); });
    on(bus, "DiscussLastLostChannelData",
       [this](const Json& p) { return Reply::json(lost_.last_lost_data(*sj::as_int(p))); });
    on(bus, "DiscussLastLostChannelDel", [this](const Json& p) {
        const auto from = sj::as_int(p[0]);
        const auto master = sj::as_int(p[1]);
        if (!from || !master)
            return Reply::bad("DiscussLastLostChannelDel takes [source chat id, main message id]");
        const int n = lost_.del_last_lost(*from, *master);
        log(n ? "❌ 已删除同步失败记录 #" + std::to_string(*master)
              : "⛳️ 没有找到同步失败记录 #" + std::to_string(*master));
        push_stats();
        return Reply::json({{"deleted", n}, {"left", lost_.last_lost_count()}});
    });
    on(bus, "DiscussLastLostChannelGen", [this](const Json& p) {
        const auto from = sj::as_int(p[0]);
        const auto master = sj::as_int(p[1]);
        if (!from || !master)
            return Reply::bad("DiscussLastLostChannelGen takes [source chat id, main message id]");
        if (lost_.regenerate_link(*from, *master, SimEnv::now()))
            log("✝️ 已重新生成消息链接: #" + std::to_string(*master));
        else
            log_err("❗️ 没有找到同步失败记录 #" + std::to_string(*master));
        return Reply::ok();
    });
    on(bus, "DiscussLastLostUrlReSync", [this](const Json& p) { return on_resync(p); });
}
