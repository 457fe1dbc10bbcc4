#pragma once
// Small, never-throwing helpers over ordered JSON documents, shared by every page.

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;
using ChatId = std::int64_t;

namespace js {

// Conversions between QString and the UTF-8 std::string that the JSON library holds.
inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

// A member of an object, or nullptr when `j` is not an object or lacks the key.
const Json* member(const Json& j, std::string_view key);
// True when the key is present and its value is not null.
bool present(const Json& j, std::string_view key);

// Whole numbers: integers as they are, reals truncated; anything else gives `def`.
std::int64_t to_int(const Json& v, std::int64_t def = 0);
// Whole numbers also read from their decimal text ("12", "-3").
std::optional<std::int64_t> to_int_loose(const Json& v);
double to_double(const Json& v, double def = 0.0);
bool to_bool(const Json& v, bool def = false);
QString to_text(const Json& v, const QString& def = {});

std::int64_t get_int(const Json& obj, const char* key, std::int64_t def = 0);
double get_double(const Json& obj, const char* key, double def = 0.0);
bool get_bool(const Json& obj, const char* key, bool def = false);
QString get_text(const Json& obj, const char* key, const QString& def = {});
// The member when it is an array, else an empty array.
Json get_array(const Json& obj, const char* key);
// The member when it is an object, else an empty object.
Json get_object(const Json& obj, const char* key);

// A chat pair [chat id, title]; nullopt when `v` is not an array of at least two elements.
struct ChatPair {
    ChatId id = 0;
    QString title;
};
std::optional<ChatPair> chat_pair(const Json& v);
Json make_pair(ChatId id, const QString& title);

// Compact text in the style of Python's json.dumps: ", " and ": " separators, non-ASCII as \u escapes
// (UTF-16 surrogate pairs above the BMP), key order kept.
std::string py_dump(const Json& v);

// Parses UTF-8 text; nullopt on malformed input (never throws).
std::optional<Json> parse(const std::string& text);
std::optional<Json> parse(const QByteArray& text);

// Decimal text of a number value as Python's str() would write it for ints; other values dumped compactly.
QString value_text(const Json& v);

} // namespace js
