#pragma once
// Telegram message links, public and private:
//   https://t.me/name/123                 public chat, message 123
//   https://t.me/name/123?thread=456      a comment (discussion thread 456)
//   https://t.me/name/77/123              message 123 in topic 77 of a public forum
//   https://t.me/c/1234567890/123         private chat -1001234567890, message 123
//   https://t.me/c/1234567890/77/123      message 123 in topic 77 of a private forum
// The scheme may be http, https or absent; telegram.me works as t.me.

#include "sjson.h"

#include <optional>
#include <string>

struct MsgLink {
    std::string username; // public chats; empty for /c/ links
    ChatId chat_id = 0;   // private chats: the id as the service gives it (-100...); public: derived from the name
    std::int64_t msg_id = 0;
    std::int64_t thread_id = 0; // topic or ?thread= / ?comment= value; 0 when none
    bool is_private = false;
    bool is_comment = false; // the link carried ?thread= or ?comment=
};

std::optional<MsgLink> parse_msg_link(const std::string& link);

// A stable chat id for a public user name, in the range of channel ids (-100 followed by ten digits).
ChatId chat_id_for_username(const std::string& username);

// Invite or public chat links: https://t.me/+AbC, https://t.me/joinchat/AbC, https://t.me/name, @name.
struct ChatLink {
    std::string username;    // public
    std::string invite_hash; // invite links
};
std::optional<ChatLink> parse_chat_link(const std::string& link);

// The 64-bit FNV-1a hash, used wherever the stand-in needs a value that follows from a text.
std::uint64_t stable_hash(const std::string& s);

// The link of a message: public chats by user name, private ones by /c/; with a topic when thread_id is set.
std::string message_link(ChatId chat, const std::string& username, std::int64_t msg_id, std::int64_t thread_id = 0);
