#include "lost_book.h"

#include "msg_link.h"

#include <algorithm>

void LostBook::remember(const Channel& c) {
    if (!channel(c.id))
        channels_.push_back(c);
}

const LostBook::Channel* LostBook::channel(ChatId id) const {
    auto it = std::find_if(channels_.begin(), channels_.end(), [id](const Channel& c) { return c.id == id; });
    return it == channels_.end() ? nullptr : &*it;
}

void LostBook::add_lost(const Channel& source, const Channel& target, Dice& d, std::int64_t now) {
    remember(source);
    Lost r;
    r.from_cid = source.id;
    r.master_id = d.range(100, 9000);
    r.to_cid = target.id;
    r.to_title = target.title;
    r.from_url = message_link(source.id, source.username, r.master_id);
    r.to_recent_url = message_link(target.id, target.username, d.range(100, 9000));
    r.last_updated = now - d.range(0, 7 * 86400);
    lost_.push_back(r);
}

void LostBook::add_last_lost(const Channel& source, Dice& d, std::int64_t now) {
    remember(source);
    LastLost r;
    r.from_cid = source.id;
    r.master_id = d.range(100, 9000);
    r.from_url = d.chance(0.25) ? "" : message_link(source.id, source.username, r.master_id);
    r.last_updated = now - d.range(0, 7 * 86400);
    last_.push_back(r);
}

void LostBook::seed(const std::vector<Channel>& sources, const Channel& target, Dice& d, std::int64_t now) {
    for (const Channel& s : sources) {
        for (auto n = d.range(2, 6); n > 0; --n)
            add_lost(s, target, d, now);
        for (auto n = d.range(1, 4); n > 0; --n)
            add_last_lost(s, d, now);
        // Every source shows at least one record without a link, so "重新生成消息链接" has work to do.
        LastLost r;
        r.from_cid = s.id;
        r.master_id = d.range(9001, 9999);
        r.last_updated = now - d.range(0, 86400);
        last_.push_back(r);
    }
}

namespace {

template <class Rec> Json channel_list(const std::vector<LostBook::Channel>& channels, const std::vector<Rec>& recs) {
    Json out = Json::array();
    for (const auto& c : channels) {
        const auto n = std::count_if(recs.begin(), recs.end(), [&](const Rec& r) { return r.from_cid == c.id; });
        if (n > 0)
            out.push_back({{"id", c.id}, {"title", c.title}, {"i_count", n}});
    }
    return out;
}

} // namespace

Json LostBook::lost_channels() const {
    return channel_list(channels_, lost_);
}
Json LostBook::last_lost_channels() const {
    return channel_list(channels_, last_);
}

Json LostBook::lost_data(ChatId ch) const {
    Json out = Json::array();
    for (const Lost& r : lost_)
        if (r.from_cid == ch)
            out.push_back({{"from_url", r.from_url},
                           {"from_cid", r.from_cid},
                           {"master_id", r.master_id},
                           {"to_cid", r.to_cid},
                           {"to_cid_title", r.to_title},
                           {"to_recent_url", r.to_recent_url},
                           {"last_updated", r.last_updated}});
    return out;
}

Json LostBook::last_lost_data(ChatId ch) const {
    Json out = Json::array();
    for (const LastLost& r : last_)
        if (r.from_cid == ch)
            out.push_back({{"from_url", r.from_url},
                           {"from_cid", r.from_cid},
                           {"master_id", r.master_id},
                           {"last_updated", r.last_updated}});
    return out;
}

int LostBook::del_lost(ChatId from_cid, std::int64_t master_id, ChatId to_cid) {
    const auto before = lost_.size();
    lost_.erase(std::remove_if(lost_.begin(), lost_.end(),
                               [&](const Lost& r) {
                                   return r.from_cid == from_cid && r.master_id == master_id && r.to_cid == to_cid;
                               }),
                lost_.end());
    return static_cast<int>(before - lost_.size());
}

int LostBook::del_last_lost(ChatId from_cid, std::int64_t master_id) {
    const auto before = last_.size();
    last_.erase(std::remove_if(last_.begin(), last_.end(),
                               [&](const LastLost& r) { return r.from_cid == from_cid && r.master_id == master_id; }),
                last_.end());
    return static_cast<int>(before - last_.size());
}

bool LostBook::regenerate_link(ChatId from_cid, std::int64_t master_id, std::int64_t now) {
    for (LastLost& r : last_) {
        if (r.from_cid != from_cid || r.master_id != master_id)
            continue;
        const Channel* c = channel(from_cid);
        r.from_url = message_link(from_cid, c ? c->username : "", master_id);
        r.last_updated = now;
        return true;
    }
    return false;
}

bool LostBook::resolve_lost_url(const std::string& from_url) {
    auto it = std::find_if(lost_.begin(), lost_.end(), [&](const Lost& r) { return r.from_url == from_url; });
    if (it == lost_.end())
        return false;
    lost_.erase(it);
    return true;
}
