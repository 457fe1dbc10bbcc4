#pragma once
// The clone service's two recovery lists for discussion-group content, per source channel:
// "lost" records (no new main-message id after sending) and "last lost" records (synchronisation failed).

#include "chat_book.h"
#include "sjson.h"

#include <string>
#include <vector>

class LostBook final {
public:
    struct Channel {
        ChatId id = 0;
        std::string title;
        std::string username;
    };
    struct Lost {
        ChatId from_cid = 0;
        std::int64_t master_id = 0;
        ChatId to_cid = 0;
        std::string to_title;
        std::string from_url;
        std::string to_recent_url;
        std::int64_t last_updated = 0;
    };
    struct LastLost {
        ChatId from_cid = 0;
        std::int64_t master_id = 0;
        std::string from_url; // may be empty: the link could not be made
        std::int64_t last_updated = 0;
    };

    // A few records for each source channel, each going to `target`.
    void seed(const std::vector<Channel>& sources, const Channel& target, Dice& d, std::int64_t now);
    // One more record of each kind now and then while the service runs.
    void add_lost(const Channel& source, const Channel& target, Dice& d, std::int64_t now);
    void add_last_lost(const Channel& source, Dice& d, std::int64_t now);

    // [{id, title, i_count}] of the channels that have records.
    Json lost_channels() const;
    Json last_lost_channels() const;
    Json lost_data(ChatId channel) const;
    Json last_lost_data(ChatId channel) const;

    // The number of records removed.
    int del_lost(ChatId from_cid, std::int64_t master_id, ChatId to_cid);
    int del_last_lost(ChatId from_cid, std::int64_t master_id);
    // Makes the message link again; false when there is no such record.
    bool regenerate_link(ChatId from_cid, std::int64_t master_id, std::int64_t now);
    // A manual correspondence resolves the lost record of that source link.
    bool resolve_lost_url(const std::string& from_url);

    std::size_t lost_count() const { return lost_.size(); }
    std::size_t last_lost_count() const { return last_.size(); }
    const Channel* channel(ChatId id) const;

private:
    void remember(const Channel& c);

    std::vector<Channel> channels_;
    std::vector<Lost> lost_;
    std::vector<LastLost> last_;
};
