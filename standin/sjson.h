#pragma once
// Small never-throwing JSON helpers for the stand-in (it does not link the panel's library).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using Json = nlohmann::ordered_json;
using ChatId = std::int64_t;

namespace sj {

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

const Json* member(const Json& j, const char* key);
std::int64_t get_int(const Json& obj, const char* key, std::int64_t def = 0);
bool get_bool(const Json& obj, const char* key, bool def = false);
std::string get_text(const Json& obj, const char* key, const std::string& def = {});
// A whole number of any JSON integer kind; nullopt for anything else (reals included).
std::optional<std::int64_t> as_int(const Json& v);

// Parses UTF-8 text; nullopt on malformed input.
std::optional<Json> parse(const QByteArray& text);
std::optional<Json> parse(const std::string& text);
// Compact text; never throws (invalid UTF-8 is replaced).
std::string dump(const Json& v);
QByteArray dump_bytes(const Json& v);

} // namespace sj
