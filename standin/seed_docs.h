#pragma once
// The configuration documents a first start writes, so that every page of the panel has plans to show.

#include "chat_book.h"
#include "sjson.h"

#include <cstdint>

namespace seed {

// `now` is the Unix time the history windows are laid around.
Json crawler_doc(const ChatBook& book, std::uint64_t seed, std::int64_t now);
Json replace_doc(const ChatBook& book, std::uint64_t seed, std::int64_t now);
Json clone_doc(const ChatBook& book, std::uint64_t seed, std::int64_t now);
Json button_bot_doc(const Json& bot_chats, std::uint64_t seed);
Json account_doc();

} // namespace seed
