#include "link/json_util.h"

#include <QByteArray>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace js {

const Json* member(const Json& j, std::string_view key) {
    if (!j.is_object())
        return nullptr;
    // Not the library's find, which measures a C string key again for every member it looks at: handlers
    // look up many names in small objects, and here lengths compare before the texts.
    for (const auto& [name, value] : j.get_ref<const Json::object_t&>()) {
        if (std::string_view(name) == key)
            return &value;
    }
    return nullptr;
}

bool present(const Json& j, std::string_view key) {
    const Json* m = member(j, key);
    return m && !m->is_null();
}

std::int64_t to_int(const Json& v, std::int64_t def) {
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(u);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
            return def;
        return static_cast<std::int64_t>(d);
    }
    return def;
}

std::optional<std::int64_t> to_int_loose(const Json& v) {
    if (v.is_number())
        return to_int(v);
    if (v.is_string()) {
        bool ok = false;
        qlonglong n = QString::fromStdString(v.get<std::string>()).toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

double to_double(const Json& v, double def) {
    return v.is_number() ? v.get<double>() : def;
}

bool to_bool(const Json& v, bool def) {
    return v.is_boolean() ? v.get<bool>() : def;
}

QString to_text(const Json& v, const QString& def) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : def;
}

std::int64_t get_int(const Json& obj, const char* key, std::int64_t def) {
    const Json* m = member(obj, key);
    return m ? to_int(*m, def) : def;
}

double get_double(const Json& obj, const char* key, double def) {
    const Json* m = member(obj, key);
    return m ? to_double(*m, def) : def;
}

bool get_bool(const Json& obj, const char* key, bool def) {
    const Json* m = member(obj, key);
    return m ? to_bool(*m, def) : def;
}

QString get_text(const Json& obj, const char* key, const QString& def) {
    const Json* m = member(obj, key);
    return m ? to_text(*m, def) : def;
}

Json get_array(const Json& obj, const char* key) {
    const Json* m = member(obj, key);
    return m && m->is_array() ? *m : Json::array();
}

Json get_object(const Json& obj, const char* key) {
    const Json* m = member(obj, key);
    return m && m->is_object() ? *m : Json::object();
}

std::optional<ChatPair> chat_pair(const Json& v) {
    if (!v.is_array() || v.size() < 2)
        return std::nullopt;
    ChatPair p;
    p.id = to_int(v[0]);
    p.title = v[1].is_string() ? QString::fromStdString(v[1].get<std::string>()) : value_text(v[1]);
    return p;
}

Json make_pair(ChatId id, const QString& title) {
    return Json::array({id, title.toStdString()});
}

namespace {

void append_escaped_string(std::string& out, const std::string& s) {
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n = s.size();
    auto hex4 = [&out](unsigned v) {
        static const char* digits = "0123456789abcdef";
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out.push_back(digits[(v >> shift) & 0xF]);
    };
    for (std::size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c < 0x80) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                // Python escapes everything outside the printable range, DEL included.
                if (c < 0x20 || c == 0x7F)
                    hex4(c);
                else
                    out.push_back(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        // A broken sequence (stray continuation byte, lead byte without its tail) becomes U+FFFD for its
        // first byte only, so that the bytes after it are read afresh.
        std::size_t len = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        bool good = len > 0 && i + len <= n;
        for (std::size_t k = 1; good && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                good = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!good || cp > 0x10FFFF) {
            cp = 0xFFFD;
            len = 1;
        }
        if (cp >= 0x10000) {
            char32_t v = cp - 0x10000;
            hex4(0xD800 + (v >> 10));
            hex4(0xDC00 + (v & 0x3FF));
        } else {
            hex4(cp);
        }
        i += len;
    }
    out.push_back('"');
}

void dump_to(std::string& out, const Json& v) {
    switch (v.type()) {
    case Json::value_t::object: {
        out.push_back('{');
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out += ", ";
            first = false;
            append_escaped_string(out, it.key());
            out += ": ";
            dump_to(out, it.value());
        }
        out.push_back('}');
        break;
    }
    case Json::value_t::array: {
        out.push_back('[');
        bool first = true;
        for (const auto& e : v) {
            if (!first)
                out += ", ";
            first = false;
            dump_to(out, e);
        }
        out.push_back(']');
        break;
    }
    case Json::value_t::string:
        append_escaped_string(out, v.get_ref<const std::string&>());
        break;
    case Json::value_t::boolean:
        out += v.get<bool>() ? "true" : "false";
        break;
    case Json::value_t::null:
        out += "null";
        break;
    default:
        out += v.dump();
    }
}

} // namespace

std::string py_dump(const Json& v) {
    std::string out;
    dump_to(out, v);
    return out;
}

std::optional<Json> parse(const std::string& text) {
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<Json> parse(const QByteArray& text) {
    return parse(text.toStdString());
}

QString value_text(const Json& v) {
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer() || v.is_number_unsigned())
        return QString::number(to_int(v));
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.is_null())
        return QStringLiteral("None");
    return QString::fromStdString(v.dump());
}

} // namespace js
