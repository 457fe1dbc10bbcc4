#include "sjson.h"

#include <limits>

namespace sj {

const Json* member(const Json& j, const char* key) {
    if (!j.is_object())
        return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::optional<std::int64_t> as_int(const Json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned())
        return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    return std::nullopt;
}

std::int64_t get_int(const Json& obj, const char* key, std::int64_t def) {
    const Json* m = member(obj, key);
    if (!m)
        return def;
    return as_int(*m).value_or(def);
}

bool get_bool(const Json& obj, const char* key, bool def) {
    const Json* m = member(obj, key);
    return m && m->is_boolean() ? m->get<bool>() : def;
}

std::string get_text(const Json& obj, const char* key, const std::string& def) {
    const Json* m = member(obj, key);
    return m && m->is_string() ? m->get<std::string>() : def;
}

std::optional<Json> parse(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<Json> parse(const QByteArray& text) {
    return parse(text.toStdString());
}

std::string dump(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QByteArray dump_bytes(const Json& v) {
    return QByteArray::fromStdString(dump(v));
}

} // namespace sj
