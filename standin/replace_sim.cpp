#include "replace_sim.h"

#include "account_sim.h"
#include "seed_docs.h"

#include <QDateTime>

namespace {

const ServiceSim::Setup SETUP{"replace_td_web_req",
                              "replace_td_ws_bus",
                              "replace",
                              "StartService",
                              "StopService",
                              "ServiceIsRunning",
                              "批量替换服务",
                              false,
                              true};

struct Target {
    ChatId id = 0;
    std::string title;
    bool del = false;
};

std::vector<Target> active_targets(const Json& doc) {
    std::vector<Target> out;
    for (const Json& p : rulers_of(doc)) {
        const Json* from = sj::member(p, "from_cid");
        if (!sj::get_bool(p, "is_start") || !from || !from->is_array() || from->size() < 2 || !sj::as_int((*from)[0]))
            continue;
        const ChatId id = *sj::as_int((*from)[0]);
        if (id == 0)
            continue;
        out.push_back({id, (*from)[1].is_string() ? (*from)[1].get<std::string>() : "",
                       sj::get_text(p, "action", "Del") == "Del"});
    }
    return out;
}

} // namespace

ReplaceSim::ReplaceSim(SimEnv& env, QObject* parent) : ServiceSim(SETUP, env, parent) {
    Dice d(env.opts.seed + 22);
    day_send_ = d.range(100, 900);
    day_del_ = d.range(10, 200);
    hour_send_ = d.range(5, 60);
    hour_del_ = d.range(0, 20);
    err_count_ = d.range(0, 4);
    next_id_ = d.range(1000, 5000);
}

Json ReplaceSim::seed_document() const {
    return seed::replace_doc(env_.account->chats(), env_.opts.seed, SimEnv::now());
}

Json ReplaceSim::stats() const {
    return {{"day_send", day_send_},         {"day_del", day_del_},
            {"hour_send", hour_send_},       {"hour_del", hour_del_},
            {"err_count", err_count_},       {"now_buffer_len", now_buffer_},
            {"his_buffer_len", his_buffer_}, {"album_buffer_len", album_buffer_},
            {"del_buffer_len", del_buffer_}, {"key_his_buffer_len", key_his_buffer_}};
}

void ReplaceSim::tick() {
    Dice& d = env_.dice;
    const auto targets = active_targets(document());
    if (targets.empty()) {
        wait_for_plans();
        return;
    }
    const Target& t = d.pick(targets);
    const std::string id = std::to_string(++next_id_);
    now_buffer_ = d.range(0, 5);
    his_buffer_ = std::max<std::int64_t>(0, his_buffer_ + d.range(-5, 8));
    album_buffer_ = d.range(0, 2);
    del_buffer_ = t.del ? d.range(0, 10) : 0;
    key_his_buffer_ = d.range(0, 3);
    if (d.chance(0.08)) {
        ++err_count_;
        push("LogErr", "❗️ 无法" + std::string(t.del ? "删除 " : "修改 ") + t.title + " 的消息 #" + id +
                           ": MESSAGE_AUTHOR_REQUIRED");
    } else if (t.del) {
        ++day_del_;
        ++hour_del_;
        push("LogX", "🗑 已删除 " + t.title + " 的消息 #" + id);
    } else {
        ++day_send_;
        ++hour_send_;
        push("LogX", "✏️ 已修改 " + t.title + " 的消息 #" + id);
    }
    push("LogXDetail", "🔍 检查 " + t.title + " 的消息 #" + std::to_string(next_id_ - 1) + ": 未匹配任何规则，保持不变");
    if (ticks_ % 3 == 0)
        push("Detail", "⛳️ " + t.title + " 历史消息扫描进度: " + std::to_string(d.range(1, 99)) + "%");
    if (ticks_ % 4 == 0)
        push("LogShortStats", "⛳️ 统计: 修改 " + std::to_string(hour_send_) + "，删除 " +
                                  std::to_string(hour_del_) + "，错误 " + std::to_string(err_count_));
    if (ticks_ % 5 == 0)
        push("LogHeartBeat",
             "⛳️ 心跳 " + QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")).toStdString());
}

void ReplaceSim::register_commands(const Register& on) {
    ServiceSim::register_commands(on);
    on(setup_.req_bus, "ClearCrawHis", [this](const Json& p) {
        return clear_chats(p, "🧹 没有选择需要清除历史的群组",
                           "🧹 已清除处理历史: ", [](ChatId) {});
    });
    on(setup_.req_bus, "ClearReplaceHis", [this](const Json& p) {
        log("🧹 已清除替换历史: " + std::to_string(p.size()) + " 项");
        return Reply::ok();
    });
}
