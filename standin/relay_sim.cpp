#include "relay_sim.h"

#include "account_sim.h"
#include "msg_link.h"

#include <algorithm>
#include <cmath>

RelaySim::RelaySim(const Setup& setup, const StartFigures& start, SimEnv& env, QObject* parent)
    : ServiceSim(setup, env, parent) {
    Dice d(env.opts.seed + start.seed_offset);
    day_craw_ = d.range(start.day_craw_min, start.day_craw_max);
    day_send_ = day_craw_ / start.crawled_per_sent;
    hour_craw_ = d.range(start.hour_craw_min, start.hour_craw_max);
    hour_send_ = hour_craw_ / start.crawled_per_sent;
    his_buffer_ = d.range(0, start.his_buffer_max);
    err_count_ = d.range(0, start.err_count_max);
    upload_space_ = static_cast<double>(d.range(start.upload_space_min, start.upload_space_max)) / 100.0;
}

void RelaySim::register_commands(const Register& on) {
    ServiceSim::register_commands(on);
    const char* bus = setup_.req_bus;
    on(bus, "StopServiceOnlyCraw", [this](const Json&) { return stop_only_craw(); });
    on(bus, "SetCrawTo", [this](const Json& p) { return set_craw_to(p.get<std::string>()); });
    on(bus, "GetSendProgress", [this](const Json&) { return Reply::json(send_progress()); });
}

Json RelaySim::stats() const {
    Json s = {{"day_craw", day_craw_},         {"day_send", day_send_},         {"hour_craw", hour_craw_},
              {"hour_send", hour_send_},       {"his_buffer_len", his_buffer_}, {"send_buffer_len", send_buffer_},
              {"upload_space", upload_space_}, {"err_count", err_count_}};
    s.update(own_stats());
    s["sub_craw_is_running"] = running_ && sub_craw_;
    s["send_progress_len"] = static_cast<std::int64_t>(send_progress().size());
    return s;
}

void RelaySim::count_crawled(std::int64_t n) {
    day_craw_ += n;
    hour_craw_ += n;
}

bool RelaySim::send_one(const std::string& key, ChatId chat, double fail_chance, const std::string& title,
                        const std::function<std::string()>& fail_line,
                        const std::function<std::string(std::int64_t id)>& sent_line) {
    if (send_buffer_ <= 0)
        return false;
    --send_buffer_;
    if (sends_.entry(key, SimEnv::now()).is_stop || env_.dice.chance(fail_chance)) {
        ++err_count_;
        log_err(fail_line());
    } else {
        ++day_send_;
        ++hour_send_;
        const std::int64_t id = next_msg_id(chat);
        sends_.sent(key, id, title, SimEnv::now());
        log(sent_line(id));
    }
    return true;
}

void RelaySim::add_send_record(Json& out, const std::string& key, const Json& chat_key,
                               const std::string& title) const {
    if (out.contains(key))
        return;
    const SendBook::Entry& e = sends_.entry(key, SimEnv::now());
    out[key] = {{"chat_key", chat_key},         {"chat_title", title},
                {"is_stop", e.is_stop},         {"last_msg_date", e.last_msg_date},
                {"last_msg_id", e.last_msg_id}, {"last_msg_title", e.last_msg_title},
                {"last_err", e.last_err}};
}

void RelaySim::log_heartbeat() {
    if (ticks_ % 5 == 0)
        log("⛳️ 心跳: 历史缓冲区 " + std::to_string(his_buffer_) + "，发送缓冲区 " +
            std::to_string(send_buffer_));
}

void RelaySim::step_transfers(const std::string& src_title, const std::string& dst_title, double download_share,
                              double upload_mb) {
    Dice& d = env_.dice;
    if (auto r = download_.step(d, true, src_title)) {
        if (download_share >= 1.0 || d.chance(download_share))
            push("DownloadProgress", *r);
    }
    if (auto r = upload_.step(d, false, dst_title)) {
        upload_space_ += upload_mb;
        push("UploadProgress", *r);
    }
}

Reply RelaySim::stop_only_craw() {
    if (!running_) {
        log(std::string("⛳️ ") + setup_.display_name + "未在运行");
        return Reply::ok();
    }
    sub_craw_ = false;
    log("⏹ 已停止爬取，已爬取的内容继续发送；重新启动服务后恢复爬取");
    push_stats();
    return Reply::ok();
}

Reply RelaySim::set_craw_to(const std::string& link) {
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

std::int64_t RelaySim::next_msg_id(ChatId chat) {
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
