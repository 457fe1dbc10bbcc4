#include "service_sim.h"

#include "account_sim.h"
#include "msg_link.h"

#include <QFile>
#include <algorithm>
#include <cmath>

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
        sub_craw_ = true;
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

Reply ServiceSim::stop_only_craw() {
    if (!running_) {
        log(std::string("⛳️ ") + setup_.display_name + "未在运行");
        return Reply::ok();
    }
    sub_craw_ = false;
    log("⏹ 已停止爬取，已爬取的内容继续发送；重新启动服务后恢复爬取");
    push_stats();
    return Reply::ok();
}

Reply ServiceSim::set_craw_to(const std::string& link) {
    const auto m = parse_msg_link(link);
    if (!m) {
        log_err("❗️ 无效的消息链接: " + link);
        return Reply::ok();
    }
    if (!env_.account->logged_in()) {
        log_err("❗️ TD用户未登录，无法指定爬取进度");
        return Reply::ok();
    }
    msg_ids_[m->chat_id] = m->msg_id;
    log("✋ 已将爬取进度设为 " + link + "，将从消息 #" + std::to_string(m->msg_id + 1) +
        " 继续爬取(不含该消息)，之后的发送记录已清除");
    return Reply::ok();
}

std::int64_t ServiceSim::next_msg_id(ChatId chat) {
    auto it = msg_ids_.find(chat);
    if (it == msg_ids_.end())
        it = msg_ids_.emplace(chat, static_cast<std::int64_t>(stable_hash(std::to_string(chat)) % 20000) + 100).first;
    return ++it->second;
}

std::optional<Json> Transfer::step(Dice& d, bool download, const std::string& chat) {
    if (!active_) {
        if (!d.chance(0.35))
            return std::nullopt;
        static const std::vector<std::string> names = {"photo_", "video_", "document_", "animation_"};
        static const std::vector<std::string> exts = {".jpg", ".mp4", ".pdf", ".gif"};
        const auto k = static_cast<std::size_t>(d.range(0, 3));
        active_ = true;
        download_ = download;
        file_ = names[k] + std::to_string(d.range(1000, 99999)) + exts[k];
        chat_ = chat;
        // Uploads count megabytes, downloads bytes.
        all_ =
            download ? static_cast<double>(d.range(200000, 80000000)) : static_cast<double>(d.range(50, 8000)) / 100.0;
        done_ = 0;
        queue_ = static_cast<int>(d.range(0, 4));
    }
    done_ = std::min(all_, done_ + all_ * static_cast<double>(d.range(15, 45)) / 100.0);
    const bool complete = done_ >= all_;
    Json r = Json::object();
    if (download_) {
        r["queue_len"] = complete ? std::max(0, queue_ - 1) : queue_;
        r["file_name"] = file_;
        r["all"] = all_;
        r["done"] = std::floor(done_);
        r["remark"] = complete ? "下载完成" : "下载中";
        r["chat"] = chat_;
        r["is_complete"] = complete;
    } else {
        r["file_name"] = file_;
        r["all"] = all_;
        r["done"] = done_;
        r["remark"] = complete ? "上传完成" : "上传中";
        r["chat"] = chat_;
        r["is_complete"] = complete;
    }
    if (complete)
        active_ = false;
    return r;
}

SendBook::Entry& SendBook::entry(const std::string& key, std::int64_t now) {
    auto it = entries_.find(key);
    if (it != entries_.end())
        return it->second;
    // First look at a destination: numbers that follow from its key, so every run shows the same.
    const std::uint64_t h = stable_hash(key);
    Entry e;
    e.last_msg_id = static_cast<std::int64_t>(h % 5000) + 10;
    e.last_msg_date = now - static_cast<std::int64_t>((h >> 13) % 172800);
    e.last_msg_title = "演示消息 #" + std::to_string(e.last_msg_id);
    if ((h >> 7) % 4 == 0) {
        e.is_stop = true;
        e.last_err = (h >> 9) % 2 ? "CHAT_WRITE_FORBIDDEN: 没有在该群发言的权限" : "FLOOD_WAIT_420: 发送过于频繁";
    }
    return entries_.emplace(key, e).first->second;
}

void SendBook::sent(const std::string& key, std::int64_t msg_id, const std::string& title, std::int64_t now) {
    Entry& e = entry(key, now);
    if (e.is_stop)
        return;
    e.last_msg_id = msg_id;
    e.last_msg_date = now;
    e.last_msg_title = title;
}

void SendBook::reset(const std::string& key) {
    entries_[key] = Entry{};
}

void SendBook::resume(const std::string& key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.is_stop = false;
        it->second.last_err.clear();
    }
}
