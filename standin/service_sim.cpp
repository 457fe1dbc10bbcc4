#include "service_sim.h"

#include "account_sim.h"

#include <QFile>

ServiceSim::ServiceSim(const Setup& setup, SimEnv& env, QObject* parent) : QObject(parent), setup_(setup), env_(env) {
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!running_)
            return;
        ++ticks_;
        tick();
        if (ticks_ % 2 == 0)
            push_stats();
    });
}

bool ServiceSim::init(QString* error) {
    const auto doc = env_.store.load(setup_.doc_name);
    if (doc && doc->is_object())
        return true;
    if (env_.store.exists(setup_.doc_name)) {
        // Someone edited the file by hand into something unreadable: keep it aside rather than lose it.
        const QString path = env_.store.path_of(setup_.doc_name);
        QFile::remove(path + QStringLiteral(".broken"));
        QFile::rename(path, path + QStringLiteral(".broken"));
    }
    return env_.store.save(setup_.doc_name, seed_document(), error);
}

void ServiceSim::push(const char* name, const Json& value) {
    env_.transport.push(setup_.push_bus, {{name, value}});
}

Json ServiceSim::document() const {
    auto doc = env_.store.load(setup_.doc_name);
    return doc && doc->is_object() ? *doc : Json::object();
}

void ServiceSim::set_running(bool on) {
    running_ = on;
    push(setup_.running_key, on);
    if (on) {
        ticks_ = 0;
        if (const int ms = env_.period_ms(1.5))
            timer_.start(ms);
    } else {
        timer_.stop();
    }
}

void ServiceSim::push_snapshot() {
    push(setup_.running_key, running_);
    push_stats();
}

void ServiceSim::on_account_gone() {
    if (!setup_.needs_login || !running_)
        return;
    log_err(std::string("❗️ TD用户已退出登录，") + setup_.display_name + "已停止");
    set_running(false);
    on_stopped();
}

Reply ServiceSim::on_flush(const Json& doc) {
    QString error;
    if (!env_.store.flush(setup_.doc_name, doc, &error))
        return Reply::text(error.toStdString(), 500);
    log(std::string("💾 ") + setup_.display_name + "配置已保存，约1分钟后自动生效");
    return setup_.flush_answers_empty ? Reply::text("") : Reply::ok();
}

Reply ServiceSim::on_restore(const std::string& file) {
    auto result = env_.store.restore(setup_.doc_name, file);
    if (auto* why = std::get_if<std::string>(&result))
        return Reply::bad(*why);
    log("📚 已恢复配置: " + file);
    push("DoUiReloadCfg", true);
    return Reply::json(std::get<Json>(result));
}

void ServiceSim::register_commands(const Register& on) {
    const char* bus = setup_.req_bus;
    on(bus, "GetCfg", [this](const Json&) { return Reply::json(document()); });
    on(bus, "FlushCfg", [this](const Json& doc) { return on_flush(doc); });
    on(bus, "GetBackupFiles", [this](const Json&) { return Reply::json(env_.store.backup_list(setup_.doc_name)); });
    on(bus, "RestoreCfg", [this](const Json& p) { return on_restore(p.get<std::string>()); });
    on(bus, setup_.start_command, [this](const Json&) {
        std::string refusal = start_refusal();
        if (refusal.empty() && setup_.needs_login && !env_.account->logged_in())
            refusal = "❗️ TD用户未登录，请先在[TDlib全局设置]中登录后再启动";
        if (!refusal.empty()) {
            log_err(refusal);
            push(setup_.running_key, running_);
            return Reply::ok();
        }
        if (running_) {
            log(std::string("⛳️ ") + setup_.display_name + "已在运行中");
            push(setup_.running_key, true);
            return Reply::ok();
        }
        set_running(true);
        on_started();
        log(std::string("🟢 ") + setup_.display_name + "已启动");
        push_stats();
        return Reply::ok();
    });
    on(bus, setup_.stop_command, [this](const Json&) {
        if (!running_) {
            log(std::string("⛳️ ") + setup_.display_name + "未在运行");
            push(setup_.running_key, false);
            return Reply::ok();
        }
        set_running(false);
        on_stopped();
        log(std::string("🚫 ") + setup_.display_name + "已停止");
        push_stats();
        return Reply::ok();
    });
}

void ServiceSim::wait_for_plans() {
    if (ticks_ % 4 == 1)
        log("⛳️ 没有激活的方案，等待配置");
}

Reply ServiceSim::clear_chats(const Json& ids, const std::string& none_line, const std::string& done_prefix,
                              const std::function<void(ChatId)>& forget) {
    if (ids.empty()) {
        log(none_line);
        return Reply::ok();
    }
    for (const Json& e : ids) {
        const auto id = sj::as_int(e);
        if (!id) {
            log_err("❗️ 无法识别的群组id: " + sj::dump(e));
            continue;
        }
        forget(*id);
        const ChatInfo* c = env_.account->chats().find(*id);
        log(done_prefix + (c ? c->title : std::string("未知群组")) + " (" + std::to_string(*id) + ")");
    }
    return Reply::ok();
}

const Json& rulers_of(const Json& doc) {
    static const Json none = Json::array();
    const Json* rulers = sj::member(doc, "rulers");
    return rulers && rulers->is_array() ? *rulers : none;
}
