#include "link/simd_json.h"

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace js {

namespace {

// simdjson reads the integer "-0" as a zero it does not tell from "0", while the library makes it a signed
// integer where "0" is an unsigned one. A text that may hold one
// ("-0" followed by anything but a digit, a point or an exponent) is left to the library; dates such as
// "2026-01-05" inside strings do not count.
bool may_hold_minus_zero(std::string_view text) {
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const char next = at + 2 < text.size() ? text[at + 2] : ' ';
        if (!(next >= '0' && next <= '9') && next != '.' && next != 'e' && next != 'E')
            return true;
    }
    return false;
}

// One parser with its padded copy of the text, kept per thread and reused from text to text.
class Reader {
public:
    // The document simdjson reads in `text`, valid until the next read; false when it refuses the text.
    bool read(std::string_view text, simdjson::dom::element& doc) {
        padded_.resize(text.size() + simdjson::SIMDJSON_PADDING);
        if (!text.empty())
            std::memcpy(padded_.data(), text.data(), text.size());
        return parser_.parse(padded_.data(), text.size(), false).get(doc) == simdjson::SUCCESS;
    }

private:
    simdjson::dom::parser parser_;
    std::vector<char> padded_;
};

void build(simdjson::dom::element e, Json& out) {
    using simdjson::dom::element_type;
    switch (e.type()) {
    case element_type::ARRAY: {
        simdjson::dom::array a;
        out = Json::array();
        if (e.get_array().get(a) != simdjson::SUCCESS)
            break;
        for (simdjson::dom::element v : a) {
            out.push_back(nullptr);
            build(v, out.back());
        }
        break;
    }
    case element_type::OBJECT: {
        simdjson::dom::object o;
        out = Json::object();
        if (e.get_object().get(o) != simdjson::SUCCESS)
            break;
        // operator[] finds a repeated key in its first place, where the later value then lands.
        for (simdjson::dom::key_value_pair kv : o)
            build(kv.value, out[std::string(kv.key)]);
        break;
    }
    case element_type::INT64: {
        const std::int64_t v = e.get_int64().value_unsafe();
        if (v >= 0)
            out = static_cast<std::uint64_t>(v);
        else
            out = v;
        break;
    }
    case element_type::UINT64:
        out = e.get_uint64().value_unsafe();
        break;
    case element_type::DOUBLE:
        out = e.get_double().value_unsafe();
        break;
    case element_type::STRING:
        out = std::string(e.get_string().value_unsafe());
        break;
    case element_type::BOOL:
        out = e.get_bool().value_unsafe();
        break;
    case element_type::NULL_VALUE:
        out = nullptr;
        break;
    }
}

} // namespace

bool simd_parse(std::string_view text, Json& out) {
    if (may_hold_minus_zero(text))
        return false;
    thread_local Reader reader;
    simdjson::dom::element doc;
    if (!reader.read(text, doc))
        return false;
    build(doc, out);
    return true;
}

bool simd_for_each_text(std::string_view text, const std::function<void(std::string_view)>& take) {
    thread_local Reader reader; // its own: `take` reads each message with simd_parse's
    simdjson::dom::element doc;
    if (!reader.read(text, doc))
        return false;
    simdjson::dom::array a;
    if (doc.get_array().get(a) != simdjson::SUCCESS)
        return true;
    for (simdjson::dom::element e : a) {
        std::string_view s;
        if (e.get_string().get(s) == simdjson::SUCCESS)
            take(s);
    }
    return true;
}

std::optional<Json> parse_fast(std::string_view text) {
    Json out;
    if (simd_parse(text, out))
        return out;
    return parse(std::string(text));
}

} // namespace js
