#pragma once
// The account's chats (and the bot's), generated from the seed and kept in the data folder.

#include "sjson.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

enum class ChatKind { Channel, Group, Forum, Contact, Bot };

struct ChatInfo {
    ChatId id = 0;
    std::string title;
    ChatKind kind = ChatKind::Group;
    std::string username; // empty for private chats
};

const char* kind_text(ChatKind k);
std::optional<ChatKind> kind_from_text(const std::string& s);

class ChatBook final {
public:
    ChatBook() = default;

    // A few hundred chats of every kind, the same for the same seed.
    static ChatBook generate(std::uint64_t seed, int count = 320);

    const std::vector<ChatInfo>& chats() const { return chats_; }
    const ChatInfo* find(ChatId id) const;
    const ChatInfo* find_username(const std::string& username) const;
    // Adds the chat unless its id is already there; returns the stored entry.
    const ChatInfo& add(const ChatInfo& c);
    bool remove(ChatId id);

    // The chats of one or more kinds, in list order.
    std::vector<ChatInfo> of_kinds(std::initializer_list<ChatKind> kinds) const;

    // [[id, title], ...] and [[id, title, is channel], ...] as the account bus pushes them.
    Json my_chats() const;
    Json my_chats_full() const;

    Json to_json() const;
    static std::optional<ChatBook> from_json(const Json& j);

private:
    std::vector<ChatInfo> chats_;
};

// Deterministic draws for the simulation; mt19937_64 gives the same sequence everywhere.
class Dice final {
public:
    explicit Dice(std::uint64_t seed) : gen_(seed) {}
    // A whole number in [lo, hi].
    std::int64_t range(std::int64_t lo, std::int64_t hi);
    bool chance(double p);
    template <class T> const T& pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(range(0, static_cast<std::int64_t>(v.size()) - 1))];
    }

private:
    std::mt19937_64 gen_;
};

// The bot's chats: channels and groups where it is admin, and a few users who wrote to it.
Json bot_chats(const ChatBook& book, std::uint64_t seed);
