#include "account_sim.h"

#include "msg_link.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>

namespace {

const char* const BUS = "td_login_ws_bus";
const char* const REQ = "td_web_req";

std::string digits_of(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9')
            d.push_back(c);
    return d;
}

// Calling codes the mask recognises; anything else is taken as a two-digit code.
std::size_t country_code_len(const std::string& d) {
    for (const char* cc : {"852", "853", "886", "380", "375", "971", "966", "998"})
        if (d.rfind(cc, 0) == 0)
            return 3;
    if (d[0] == '1' || d[0] == '7')
        return 1;
    return 2;
}

std::string title_of_link_chat(const ChatBook& book, const MsgLink& m) {
    if (const ChatInfo* c = book.find(m.chat_id))
        return c->title;
    if (const ChatInfo* c = book.find_username(m.username))
        return c->title;
    return m.username.empty() ? "私有群组" : "@" + m.username;
}

} // namespace

bool phone_ok(const std::string& phone) {
    static const QRegularExpression re(QStringLiteral("^\\+[0-9][0-9 ]{5,20}[0-9]$"));
    const std::size_t n = digits_of(phone).size();
    return re.match(QString::fromStdString(phone)).hasMatch() && n >= 7 && n <= 15;
}

std::string mask_phone(const std::string& phone) {
    const std::string d = digits_of(phone);
    if (d.size() < 5)
        return "+" + d;
    const std::size_t cc = country_code_len(d);
    const std::string national = d.substr(cc);
    std::string masked;
    if (national.size() >= 8)
        masked = national.substr(0, 3) + "****" + national.substr(national.size() - 4);
    else
        masked = national.substr(0, 1) + std::string(national.size() - 3, '*') + national.substr(national.size() - 2);
    return "+" + d.substr(0, cc) + " " + masked;
}

AccountSim::AccountSim(SimEnv& env, QObject* parent) : QObject(parent), env_(env) {
    connect(&speed_timer_, &QTimer::timeout, this, [this] {
        push("TdlibReqSpeed", logged_in() ? env_.dice.range(4, 28) : 0);
        // Now and then Telegram limits the account for a while.
        if (logged_in() && retry_until_ == 0 && env_.dice.chance(0.01)) {
            retry_until_ = SimEnv::now() + 600;
            push("AccountRetryAfter", retry_until_);
            log("❗️ 请求过于频繁，帐号暂时受限，将在10分钟后恢复");
        } else if (retry_until_ != 0 && SimEnv::now() >= retry_until_) {
            retry_until_ = 0;
            push("AccountRetryAfter", 0);
        }
    });
    connect(&disk_timer_, &QTimer::timeout, this, [this] {
        disk_free_g_ = std::max(1.0, disk_free_g_ - static_cast<double>(env_.dice.range(0, 40)) / 100.0);
        push("DiskFree", {{"free_g", disk_free_g_}, {"total_g", 931.51}});
    });
}

bool AccountSim::init(QString* error) {
    if (!env_.store.exists("account") &&
        !env_.store.save(
            "account", Json{{"phone", ""}, {"req_limit", 15}, {"hide_phone", false}, {"api_id", ""}, {"api_hash", ""}},
            error))
        return false;
    auto book = env_.store.load("chats");
    if (book) {
        if (auto b = ChatBook::from_json(*book))
            chats_ = std::move(*b);
        else
            book.reset();
    }
    if (!book) {
        chats_ = ChatBook::generate(env_.opts.seed);
        if (!env_.store.save("chats", chats_.to_json(), error))
            return false;
    }
    if (auto s = env_.store.load("session"); s && !sj::get_text(*s, "phone").empty()) {
        phone_ = sj::get_text(*s, "phone");
        state_ = State::LoggedIn;
    }
    if (const int ms = env_.period_ms(5)) {
        speed_timer_.start(ms);
        disk_timer_.start(env_.period_ms(30));
    }
    return true;
}

void AccountSim::push(const char* name, const Json& value) {
    env_.transport.push(BUS, {{name, value}});
}

void AccountSim::log(const std::string& line) {
    push("LogX", line);
}

void AccountSim::later(int ms, std::function<void()> fn) {
    QTimer::singleShot(ms, this, std::move(fn));
}

void AccountSim::push_login_state() {
    const std::string masked = logged_in() ? mask_phone(phone_) : "";
    if (logged_in())
        env_.transport.push(BUS, {{"CrawlerPhoneStar", masked}, {"LoginSuccess", masked}});
    else
        push("LoginSuccess", "");
}

void AccountSim::push_chat_lists() {
    push("MyChats", chats_.my_chats());
    push("MyChatsFull", chats_.my_chats_full());
}

void AccountSim::push_indicators() {
    push("Version", {{"current_version", VERSION}, {"new_version", ""}});
    push("DiskFree", {{"free_g", disk_free_g_}, {"total_g", 931.51}});
    push("TdlibReqSpeed", logged_in() ? env_.dice.range(4, 28) : 0);
}

void AccountSim::push_snapshot() {
    push_indicators();
    push_login_state();
    if (logged_in()) {
        push("NetStatus", true);
        push("AccountRetryAfter", retry_until_);
        push_chat_lists();
    }
}

void AccountSim::save_chats() {
    QString error;
    if (!env_.store.save("chats", chats_.to_json(), &error))
        log("❗️ 无法保存聊天列表: " + error.toStdString());
}

void AccountSim::save_session() {
    QString error;
    env_.store.save("session", Json{{"phone", logged_in() ? phone_ : ""}}, &error);
}

Reply AccountSim::on_do_login() {
    if (logged_in()) {
        log("👤 帐号 " + mask_phone(phone_) + " 已登录，无需再次登录");
        later(100, [this] { push_login_state(); });
        return Reply::ok();
    }
    state_ = State::WaitPhone;
    log("⛳️ 开始登录，等待输入手机号");
    later(150, [this] { push("AskPhone", true); });
    return Reply::ok();
}

Reply AccountSim::on_send_phone(const std::string& phone) {
    if (state_ != State::WaitPhone) {
        log("❗️ 当前不需要手机号，请先点击开始登录");
        return Reply::ok();
    }
    if (!phone_ok(phone)) {
        log("❗️ 手机号格式错误: " + phone + " (须以+和国家代码开头)");
        later(150, [this] { push("AskPhone", true); });
        return Reply::ok();
    }
    phone_ = phone;
    phone_.erase(std::remove(phone_.begin(), phone_.end(), ' '), phone_.end());
    state_ = State::WaitCode;
    wrong_codes_ = 0;
    log("📨 验证码已发送到 " + mask_phone(phone_) + " 的Telegram客户端");
    later(200, [this] { push("AskAuthCode", true); });
    return Reply::ok();
}

Reply AccountSim::on_send_code(const std::string& code) {
    if (state_ != State::WaitCode) {
        log("❗️ 当前不需要验证码");
        return Reply::ok();
    }
    if (code != DEMO_CODE) {
        ++wrong_codes_;
        log("❗️ 验证码错误(PHONE_CODE_INVALID)，请重新输入，第" + std::to_string(wrong_codes_) + "次");
        later(150, [this] { push("AskAuthCode", true); });
        return Reply::ok();
    }
    state_ = State::WaitPassword;
    log("🔐 该帐号已设置二次验证密码，请输入密码");
    later(150, [this] { push("AskPassword", true); });
    return Reply::ok();
}

Reply AccountSim::on_send_password(const std::string& password) {
    if (state_ != State::WaitPassword) {
        log("❗️ 当前不需要密码");
        return Reply::ok();
    }
    if (password != DEMO_PASSWORD) {
        log("❗️ 二次验证密码错误(PASSWORD_HASH_INVALID)，请重新输入");
        later(150, [this] { push("AskPassword", true); });
        return Reply::ok();
    }
    later(200, [this] { finish_login(); });
    return Reply::ok();
}

void AccountSim::finish_login() {
    state_ = State::LoggedIn;
    save_session();
    // The account configuration holds the number that logged in, whatever it held before, so that the
    // account page shows (and may save) the account that is actually logged in.
    auto cfg = env_.store.load("account");
    Json account = cfg && cfg->is_object() ? *cfg : Json::object();
    account["phone"] = phone_;
    QString error;
    env_.store.save("account", account, &error);
    log("✅ 登录成功: " + mask_phone(phone_));
    push_login_state();
    push("NetStatus", true);
    push("AccountRetryAfter", 0);
    push_chat_lists();
}

Reply AccountSim::on_logout() {
    if (!logged_in()) {
        state_ = State::LoggedOut;
        log("❗️ 当前没有登录的帐号");
        later(100, [this] { push("Logout", true); });
        return Reply::ok();
    }
    log("👋 帐号 " + mask_phone(phone_) + " 已退出登录");
    state_ = State::LoggedOut;
    phone_.clear();
    save_session();
    later(150, [this] {
        // No account any more: the masked number is empty too, so no page keeps showing the old one.
        env_.transport.push(BUS, {{"CrawlerPhoneStar", ""}, {"Logout", true}});
        emit logged_out();
    });
    return Reply::ok();
}

Reply AccountSim::join(const std::string& link, bool from_message) {
    if (!logged_in()) {
        log("❗️ 未登录，无法加群: " + link);
        return Reply::ok();
    }
    ChatInfo joined;
    if (from_message) {
        const auto m = parse_msg_link(link);
        if (!m) {
            log("❗️ 无效的消息链接: " + link);
            return Reply::ok();
        }
        if (m->is_private) {
            log("❗️ 私有群组的消息链接无法直接加入，请使用邀请链接: " + link);
            return Reply::ok();
        }
        joined = {m->chat_id, title_of_link_chat(chats_, *m), ChatKind::Group, m->username};
    } else {
        const auto c = parse_chat_link(link);
        if (!c) {
            log("❗️ 无效的群链接: " + link);
            return Reply::ok();
        }
        if (!c->username.empty()) {
            if (const ChatInfo* known = chats_.find_username(c->username)) {
                log("⛳️ 已经在群组中: " + known->title);
                return Reply::ok();
            }
            joined = {chat_id_for_username(c->username), "@" + c->username, ChatKind::Group, c->username};
        } else {
            const std::uint64_t h = stable_hash(c->invite_hash);
            joined = {-(1000000000000LL + 3000000000LL + static_cast<ChatId>(h % 999999999ULL)),
                      "邀请群 " + c->invite_hash.substr(0, 6), ChatKind::Group, ""};
        }
    }
    if (chats_.find(joined.id)) {
        log("⛳️ 已经在群组中: " + chats_.find(joined.id)->title);
        return Reply::ok();
    }
    chats_.add(joined);
    save_chats();
    log("✅ 已加入: " + joined.title + " (" + std::to_string(joined.id) + ")");
    later(300, [this] { push_chat_lists(); });
    return Reply::ok();
}

void AccountSim::register_commands(const Register& on) {
    on(REQ, "DoLogin", [this](const Json&) { return on_do_login(); });
    on(REQ, "SendPhone", [this](const Json& p) { return on_send_phone(p.get<std::string>()); });
    on(REQ, "SendAuthCode", [this](const Json& p) { return on_send_code(p.get<std::string>()); });
    on(REQ, "SendPassword", [this](const Json& p) { return on_send_password(p.get<std::string>()); });
    on(REQ, "DoLogout", [this](const Json&) { return on_logout(); });
    on(REQ, "GetAntConfig", [this](const Json&) {
        auto cfg = env_.store.load("account");
        return Reply::json(cfg && cfg->is_object() ? *cfg : Json::object());
    });
    on(REQ, "FlushAntConfig", [this](const Json& p) {
        const Json* phone = sj::member(p, "phone");
        const Json* limit = sj::member(p, "req_limit");
        if ((phone && !phone->is_string()) || (limit && !sj::as_int(*limit)))
            return Reply::bad("FlushAntConfig: phone must be a string and req_limit a whole number");
        QString error;
        if (!env_.store.save("account", p, &error))
            return Reply::text(error.toStdString(), 500);
        log("💾 TD全局配置已保存，重新登录后生效");
        return Reply::ok();
    });
    on(REQ, "FlushUiProxies", [this](const Json& p) {
        QString error;
        if (!env_.store.save("ui-proxies", p, &error))
            return Reply::text(error.toStdString(), 500);
        log("🌐 代理设置已更新，共 " + std::to_string(p.size()) + " 条，重启后台服务后生效");
        return Reply::ok();
    });
    on(REQ, "GetMyChats", [this](const Json&) {
        if (!logged_in()) {
            log("❗️ 未登录，无法获取聊天列表");
            return Reply::ok();
        }
        log("⛳️ 正在刷新聊天列表…");
        later(500, [this] {
            push_chat_lists();
            log("✅ 聊天列表已刷新，共 " + std::to_string(chats_.chats().size()) + " 个");
        });
        return Reply::ok();
    });
    on(REQ, "BatchExitChat", [this](const Json& p) {
        int n = 0;
        for (const Json& e : p) {
            const auto id = e.is_array() && !e.empty() ? sj::as_int(e[0]) : sj::as_int(e);
            if (!id)
                continue;
            const ChatInfo* c = chats_.find(*id);
            if (!c) {
                log("❗️ 找不到聊天: " + std::to_string(*id));
                continue;
            }
            log("❌ 已退出: " + c->title + " (" + std::to_string(*id) + ")");
            chats_.remove(*id);
            ++n;
        }
        log("✅ 批量退群完成，共退出 " + std::to_string(n) + " 个");
        if (n > 0) {
            save_chats();
            later(300, [this] { push_chat_lists(); });
        }
        return Reply::ok();
    });
    on(REQ, "JoinChat", [this](const Json& p) { return join(p.get<std::string>(), false); });
    on(REQ, "JoinChatOfMsgLink", [this](const Json& p) { return join(p.get<std::string>(), true); });
    on(REQ, "MsgUrl", [this](const Json& p) {
        const std::string link = p.get<std::string>();
        const auto m = parse_msg_link(link);
        if (!m) {
            log("❗️ 无效的消息链接: " + link);
            return Reply::ok();
        }
        log("💡 " + link + " -> 群组: " + title_of_link_chat(chats_, *m) + ", chat_id: " + std::to_string(m->chat_id) +
            ", msg_id: " + std::to_string(m->msg_id) + ", thread_id: " + std::to_string(m->thread_id));
        return Reply::ok();
    });
    on(REQ, "DispatchUrlMarkDown", [this](const Json& p) {
        const std::string link = p.get<std::string>();
        const auto m = parse_msg_link(link);
        if (!m) {
            log("❗️ 无效的消息链接: " + link);
            return Reply::ok();
        }
        const std::string md = "**" + title_of_link_chat(chats_, *m) + "** 第" + std::to_string(m->msg_id) +
                               "条消息\n\n这是一条演示消息，包含[原文链接](" + link +
                               ")和**加粗**文字。\n联系电话12345678\n#演示 @tovrik";
        later(200, [this, md] { push("MarkDown", md); });
        return Reply::ok();
    });
    on(REQ, "ClearForwardHis", [this](const Json& p) {
        log("🧹 已清除转发历史: " + std::to_string(p.size()) + " 项");
        return Reply::ok();
    });
    on(REQ, "ReSendErrMsg", [this](const Json&) {
        log("🔁 已将发送失败的消息重新加入发送队列");
        return Reply::ok();
    });
    on(REQ, "TestMarkdown", [](const Json& p) {
        const Json* body = sj::member(p, "body");
        if (!body || !body->is_string())
            return Reply::bad("TestMarkdown takes {\"body\": text}");
        return Reply::text("markdown解析成功，长度 " +
                           std::to_string(QString::fromStdString(body->get<std::string>()).size()) + " 字符");
    });
    on(REQ, "GetVersion", [](const Json&) { return Reply::json({{"current_version", VERSION}, {"new_version", ""}}); });
}
