#include "bot_sim.h"

#include "account_sim.h"
#include "msg_link.h"
#include "seed_docs.h"

#include <QRegularExpression>
#include <QString>

namespace {

const ServiceSim::Setup SETUP{"button_bot_web_req", "button_bot_ws_bus", "buttonbot", "StartBot", "StopBot",
                              "BotIsRunning",       "按钮机器人",        false,       false};

std::string pair_title(const Json& p) {
    return p.is_array() && p.size() >= 2 && p[1].is_string() ? p[1].get<std::string>() : "";
}

} // namespace

bool bot_token_ok(const std::string& token) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{5,12}:[A-Za-z0-9_-]{10,}$"));
    return re.match(QString::fromStdString(token)).hasMatch();
}

BotSim::BotSim(SimEnv& env, QObject* parent) : ServiceSim(SETUP, env, parent) {
    Dice d(env.opts.seed + 44);
    day_parse_ = d.range(50, 600);
    day_send_ = day_parse_ - d.range(0, 20);
    hour_parse_ = d.range(2, 40);
    hour_send_ = hour_parse_;
    err_count_ = d.range(0, 3);
    next_id_ = d.range(100, 3000);
}

Json BotSim::chats() const {
    return bot_chats(env_.account->chats(), env_.opts.seed);
}

Json BotSim::seed_document() const {
    return seed::button_bot_doc(chats(), env_.opts.seed);
}

Json BotSim::bot_info() const {
    const std::string token = sj::get_text(document(), "token");
    const std::string user = "tovrik_demo" + std::to_string(stable_hash(token) % 1000) + "_bot";
    return {{"user_name", user}, {"is_start", running_}};
}

std::string BotSim::start_refusal() const {
    const std::string token = sj::get_text(document(), "token");
    if (token.empty())
        return "❗️ 机器人token未设置，请先在[机器人-服务配置]中填写并保存";
    if (!bot_token_ok(token))
        return "❗️ 机器人token格式错误(Unauthorized)，请检查后重新保存";
    return {};
}

void BotSim::on_started() {
    push("BotInfo", bot_info());
    push("BotChats", chats());
}

void BotSim::on_stopped() {
    push("BotInfo", bot_info());
}

void BotSim::push_snapshot() {
    ServiceSim::push_snapshot();
    push("BotInfo", bot_info());
    push("BotChats", chats());
}

Json BotSim::stats() const {
    return {{"day_parse", day_parse_},      {"day_send", day_send_},   {"hour_parse", hour_parse_},
            {"hour_send", hour_send_},      {"err_count", err_count_}, {"forward_buffer_len", forward_buffer_},
            {"err_buffer_len", err_buffer_}};
}

void BotSim::tick() {
    Dice& d = env_.dice;
    const Json doc = document();
    std::vector<const Json*> active;
    for (const Json& p : rulers_of(doc))
        if (sj::get_bool(p, "is_start") && sj::member(p, "from_cids") && sj::member(p, "to_cids") &&
            p["from_cids"].is_array() && !p["from_cids"].empty() && p["to_cids"].is_array() && !p["to_cids"].empty())
            active.push_back(&p);
    if (active.empty()) {
        wait_for_plans();
        return;
    }
    const Json& plan = *active[static_cast<std::size_t>(d.range(0, static_cast<std::int64_t>(active.size()) - 1))];
    const std::string src =
        pair_title(plan["from_cids"]
                       [static_cast<std::size_t>(d.range(0, static_cast<std::int64_t>(plan["from_cids"].size()) - 1))]);
    const std::string dst = pair_title(
        plan["to_cids"][static_cast<std::size_t>(d.range(0, static_cast<std::int64_t>(plan["to_cids"].size()) - 1))]);
    const std::int64_t id = ++next_id_;
    ++day_parse_;
    ++hour_parse_;
    log("📩 收到 " + src + " 的新消息 #" + std::to_string(id));
    const Json* buttons = sj::member(plan, "buttons");
    const std::size_t nb = buttons && buttons->is_array() ? buttons->size() : 0;
    if (d.chance(0.07)) {
        ++err_count_;
        err_buffer_ = std::min<std::int64_t>(err_buffer_ + 1, 9);
        log_err("❗️ 发送到 " + dst + " 失败: Forbidden: bot is not a member of the channel chat");
    } else {
        ++day_send_;
        ++hour_send_;
        push("Detail", "⛳️ 已发送到 " + dst + "，附带 " + std::to_string(nb) + " 个按钮，每行 " +
                           std::to_string(sj::get_int(plan, "row_button_count", 1)) + " 个");
    }
    forward_buffer_ = d.range(0, 4);
    if (ticks_ % 6 == 0 && err_buffer_ > 0)
        --err_buffer_;
}
