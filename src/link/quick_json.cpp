#include "link/quick_json.h"

#include <cstdint>
#include <utility>

namespace js {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits at s[i], or -1.
int hex4(std::string_view s, std::size_t i) {
    if (i + 4 > s.size())
        return -1;
    int v = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
        const int d = hex_digit(s[k]);
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

void put_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence of two to four bytes at s[i], or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    auto in = [](unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
    const unsigned b0 = byte(i);
    // The second byte's range depends on the first (no overlong forms, no surrogates, nothing past U+10FFFF).
    unsigned lo = 0x80;
    unsigned hi = 0xBF;
    std::size_t n = 0;
    if (in(b0, 0xC2, 0xDF)) {
        n = 2;
    } else if (in(b0, 0xE0, 0xEF)) {
        n = 3;
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (in(b0, 0xF0, 0xF4)) {
        n = 4;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (!in(byte(i + 1), lo, hi))
        return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (!in(byte(i + k), 0x80, 0xBF))
            return 0;
    }
    return n;
}

bool escape(std::string_view s, std::size_t& i, std::string& out) {
    if (i >= s.size())
        return false;
    const char e = s[i++];
    switch (e) {
    case '"':
    case '\\':
    case '/':
        out += e;
        return true;
    case 'b':
        out += '\b';
        return true;
    case 'f':
        out += '\f';
        return true;
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'u':
        break;
    default:
        return false;
    }
    const int hi = hex4(s, i);
    if (hi < 0 || (hi >= 0xDC00 && hi <= 0xDFFF))
        return false;
    i += 4;
    char32_t cp = static_cast<char32_t>(hi);
    if (hi >= 0xD800 && hi <= 0xDBFF) {
        if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u')
            return false;
        const int lo = hex4(s, i + 2);
        if (lo < 0xDC00 || lo > 0xDFFF)
            return false;
        i += 6;
        cp = 0x10000 + ((static_cast<char32_t>(hi) - 0xD800) << 10) + (static_cast<char32_t>(lo) - 0xDC00);
    }
    put_utf8(out, cp);
    return true;
}

class QuickReader final {
public:
    explicit QuickReader(std::string_view s) : s_(s) {}

    bool document(Json& out) {
        blanks();
        if (!value(out, 0))
            return false;
        blanks();
        return i_ == s_.size();
    }

private:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxDigits = 18;

    void blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }

    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word)
            return false;
        i_ += word.size();
        return true;
    }

    bool value(Json& out, int depth) {
        if (i_ >= s_.size())
            return false;
        switch (s_[i_]) {
        case '{':
            return depth < kMaxDepth && object(out, depth + 1);
        case '[':
            return depth < kMaxDepth && array(out, depth + 1);
        case '"': {
            std::string text;
            if (!scan_string(s_, i_, text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't':
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = nullptr;
            return literal("null");
        default:
            return integer(out);
        }
    }

    // The library reads a whole number as unsigned unless it has a minus sign.
    bool integer(Json& out) {
        const bool negative = s_[i_] == '-';
        if (negative)
            ++i_;
        const std::size_t first = i_;
        std::uint64_t v = 0;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')
            v = v * 10 + static_cast<std::uint64_t>(s_[i_++] - '0');
        const std::size_t digits = i_ - first;
        if (digits == 0 || digits > kMaxDigits || (s_[first] == '0' && digits > 1))
            return false;
        // A fraction or an exponent makes a real number: the library's to read.
        if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'))
            return false;
        if (negative)
            out = -static_cast<std::int64_t>(v);
        else
            out = v;
        return true;
    }

    bool at(char c) const { return i_ < s_.size() && s_[i_] == c; }

    // The elements of an object or an array, from its opening bracket on to `close`, each read by
    // `element`, with commas between them.
    template <class Element> bool elements(char close, Element&& element) {
        ++i_;
        blanks();
        if (at(close)) {
            ++i_;
            return true;
        }
        for (;;) {
            if (!element())
                return false;
            blanks();
            if (at(',')) {
                ++i_;
                blanks();
                continue;
            }
            if (at(close)) {
                ++i_;
                return true;
            }
            return false;
        }
    }

    bool object(Json& out, int depth) {
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        std::string key;
        return elements('}', [&] {
            key.clear();
            if (!at('"') || !scan_string(s_, i_, key))
                return false;
            blanks();
            if (!at(':'))
                return false;
            ++i_;
            blanks();
            // A repeated key keeps its first place and takes the last value, as in the library.
            return value(members.emplace(std::move(key), nullptr).first->second, depth);
        });
    }

    bool array(Json& out, int depth) {
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        return elements(']', [&] { return value(items.emplace_back(), depth); });
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

} // namespace

bool scan_string(std::string_view s, std::size_t& i, std::string& out) {
    const std::size_t n = s.size();
    if (i >= n || s[i] != '"')
        return false;
    ++i;
    for (;;) {
        // A run of plain ASCII is copied in one go.
        std::size_t j = i;
        while (j < n) {
            const auto c = static_cast<unsigned char>(s[j]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++j;
        }
        out.append(s.data() + i, j - i);
        i = j;
        if (i >= n)
            return false;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"') {
            ++i;
            return true;
        }
        if (c == '\\') {
            ++i;
            if (!escape(s, i, out))
                return false;
            continue;
        }
        if (c < 0x20)
            return false;
        const std::size_t len = utf8_length(s, i);
        if (len == 0)
            return false;
        out.append(s.data() + i, len);
        i += len;
    }
}

bool quick_parse(std::string_view text, Json& out) {
    return QuickReader(text).document(out);
}

std::optional<Json> parse_fast(std::string_view text) {
    Json out;
    if (quick_parse(text, out))
        return out;
    return parse(std::string(text));
}

} // namespace js
