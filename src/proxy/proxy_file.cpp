#include "proxy/proxy_file.h"

#include "link/local_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>
#include <yaml.h>

namespace proxy_file {

namespace {

constexpr const char* kTagStr = "tag:yaml.org,2002:str";
constexpr const char* kTagInt = "tag:yaml.org,2002:int";
constexpr const char* kTagFloat = "tag:yaml.org,2002:float";
constexpr const char* kTagBool = "tag:yaml.org,2002:bool";
constexpr const char* kTagNull = "tag:yaml.org,2002:null";

constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// The implicit types a plain scalar resolves to under YAML 1.1, as the usual YAML 1.1 libraries resolve
// them: the same patterns, tried in the same order and only for the first characters they are listed for.
enum class Implicit { Str, Bool, Float, Int, Merge, Null, Timestamp, Value, Yaml };

struct ImplicitRule {
    Implicit type;
    const char* first_chars; // "" also stands for the empty scalar
    QRegularExpression pattern;
};

const std::vector<ImplicitRule>& implicit_rules() {
    const auto x = QRegularExpression::ExtendedPatternSyntaxOption;
    static const std::vector<ImplicitRule> rules = {
        {Implicit::Bool, "yYnNtTfFoO",
         QRegularExpression(QStringLiteral(R"(^(?:yes|Yes|YES|no|No|NO
                    |true|True|TRUE|false|False|FALSE
                    |on|On|ON|off|Off|OFF)$)"),
                            x)},
        {Implicit::Float, "-+0123456789.",
         QRegularExpression(QStringLiteral(R"(^(?:[-+]?(?:[0-9][0-9_]*)\.[0-9_]*(?:[eE][-+][0-9]+)?
                    |\.[0-9][0-9_]*(?:[eE][-+][0-9]+)?
                    |[-+]?[0-9][0-9_]*(?::[0-5]?[0-9])+\.[0-9_]*
                    |[-+]?\.(?:inf|Inf|INF)
                    |\.(?:nan|NaN|NAN))$)"),
                            x)},
        {Implicit::Int, "-+0123456789",
         QRegularExpression(QStringLiteral(R"(^(?:[-+]?0b[0-1_]+
                    |[-+]?0[0-7_]+
                    |[-+]?(?:0|[1-9][0-9_]*)
                    |[-+]?0x[0-9a-fA-F_]+
                    |[-+]?[1-9][0-9_]*(?::[0-5]?[0-9])+)$)"),
                            x)},
        {Implicit::Merge, "<", QRegularExpression(QStringLiteral(R"(^(?:<<)$)"))},
        {Implicit::Null, "~nN",
         QRegularExpression(QStringLiteral(R"(^(?: ~
                    |null|Null|NULL
                    | )$)"),
                            x)},
        {Implicit::Timestamp, "0123456789",
         QRegularExpression(QStringLiteral(R"(^(?:[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]
                    |[0-9][0-9][0-9][0-9] -[0-9][0-9]? -[0-9][0-9]?
                     (?:[Tt]|[ \t]+)[0-9][0-9]?
                     :[0-9][0-9] :[0-9][0-9] (?:\.[0-9]*)?
                     (?:[ \t]*(?:Z|[-+][0-9][0-9]?(?::[0-9][0-9])?))?)$)"),
                            x)},
        {Implicit::Value, "=", QRegularExpression(QStringLiteral(R"(^(?:=)$)"))},
        // Cannot match a plain scalar (those never start with these), but a quoted one may hold them.
        {Implicit::Yaml, "!&*", QRegularExpression(QStringLiteral(R"(^(?:!|&|\*)$)"))},
    };
    return rules;
}

Implicit implicit_type(const std::string& s) {
    if (s.empty())
        return Implicit::Null;
    const QString q = QString::fromStdString(s);
    for (const ImplicitRule& r : implicit_rules()) {
        if (s.front() != '\0' && std::strchr(r.first_chars, s.front()) && r.pattern.match(q).hasMatch())
            return r.type;
    }
    return Implicit::Str;
}

bool bool_value(const std::string& s) {
    const QString w = QString::fromStdString(s).toLower();
    return w == QLatin1String("yes") || w == QLatin1String("true") || w == QLatin1String("on");
}

// Sign and digits of an int or float scalar: underscores dropped, the sign taken off.
std::pair<bool, std::string> split_sign(const std::string& s) {
    std::string v;
    for (char c : s)
        if (c != '_')
            v.push_back(c);
    const bool negative = !v.empty() && v.front() == '-';
    if (!v.empty() && (v.front() == '-' || v.front() == '+'))
        v.erase(0, 1);
    return {negative, v};
}

// An int scalar's value (binary 0b, octal with a leading 0, hex 0x, base 60 with colons, decimal). Beyond
// 64 bits: the nearest real. Nothing when the digits are missing ("0b_").
std::optional<Json> int_value(const std::string& s) {
    auto [negative, v] = split_sign(s);
    int base = 10;
    std::string digits = v;
    if (v.rfind("0b", 0) == 0) {
        base = 2;
        digits = v.substr(2);
    } else if (v.rfind("0x", 0) == 0) {
        base = 16;
        digits = v.substr(2);
    } else if (v.size() > 1 && v.front() == '0') {
        base = 8;
    } else if (v.find(':') != std::string::npos) {
        base = 60;
    }
    if (digits.empty())
        return std::nullopt;
    unsigned __int128 value = 0;
    bool overflow = false;
    double approx = 0;
    const auto add_digit = [&](unsigned d, unsigned b) {
        approx = approx * b + d;
        value = value * b + d;
        if (value > std::numeric_limits<std::uint64_t>::max())
            overflow = true;
    };
    if (base == 60) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t colon = digits.find(':', from);
            const std::string part = digits.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
            unsigned long long d = 0;
            for (char c : part)
                d = d * 10 + static_cast<unsigned>(c - '0');
            if (from == 0) {
                // The leading part may be large; the later ones are below 60.
                approx = static_cast<double>(d);
                value = d;
            } else {
                add_digit(static_cast<unsigned>(d), 60);
            }
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
    } else {
        for (char c : digits) {
            const unsigned d = c <= '9' ? static_cast<unsigned>(c - '0')
                                        : static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            add_digit(d, static_cast<unsigned>(base));
        }
    }
    if (overflow)
        return Json(negative ? -approx : approx);
    const auto u = static_cast<std::uint64_t>(value);
    if (!negative)
        return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? Json(static_cast<std::int64_t>(u))
                   : Json(u);
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1)
        return Json(static_cast<std::int64_t>(0 - u));
    return Json(-static_cast<double>(u));
}

// A float scalar's value (also .inf, .nan and base 60 with colons).
Json float_value(const std::string& s) {
    auto [negative, v] = split_sign(s);
    std::transform(v.begin(), v.end(), v.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    const double sign = negative ? -1.0 : 1.0;
    if (v == ".inf")
        return Json(sign * std::numeric_limits<double>::infinity());
    if (v == ".nan")
        return Json(std::numeric_limits<double>::quiet_NaN());
    if (v.find(':') != std::string::npos) {
        double value = 0;
        std::size_t from = 0;
        for (;;) {
            const std::size_t colon = v.find(':', from);
            const std::string part = v.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
            value = value * 60 + QString::fromStdString(part).toDouble();
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
        return Json(sign * value);
    }
    return Json(sign * QString::fromStdString(v).toDouble());
}

// What a plain scalar reads as: null, a boolean, an integer or a real; anything else (timestamps, the
// merge and value keys included) stays text.
Json resolve_plain(const std::string& s) {
    switch (implicit_type(s)) {
    case Implicit::Null:
        return Json();
    case Implicit::Bool:
        return Json(bool_value(s));
    case Implicit::Int:
        return int_value(s).value_or(Json(s));
    case Implicit::Float:
        return float_value(s);
    default:
        return Json(s);
    }
}

Json scalar_value(const yaml_event_t& ev) {
    const std::string text(reinterpret_cast<const char*>(ev.data.scalar.value), ev.data.scalar.length);
    const char* tag = reinterpret_cast<const char*>(ev.data.scalar.tag);
    if (tag) {
        const std::string t(tag);
        if (t == kTagStr)
            return Json(text);
        if (t == kTagNull)
            return Json();
        // An explicit type reads the text as that type when it is written as one, else as text.
        const Implicit type = implicit_type(text);
        if (t == kTagBool)
            return type == Implicit::Bool ? Json(bool_value(text)) : Json(text);
        if (t == kTagInt)
            return type == Implicit::Int ? int_value(text).value_or(Json(text)) : Json(text);
        if (t == kTagFloat) {
            if (type == Implicit::Float)
                return float_value(text);
            if (type == Implicit::Int)
                if (auto i = int_value(text))
                    return Json(js::to_double(*i));
            return Json(text);
        }
        // Any other tag: read the scalar by its style, ignoring the tag.
    }
    if (ev.data.scalar.style == YAML_PLAIN_SCALAR_STYLE)
        return resolve_plain(text);
    return Json(text);
}

struct Frame {
    Json value;
    bool have_key = false;
    std::string key;
};

class Parser final {
public:
    Parser() { ok_ = yaml_parser_initialize(&p_) != 0; }
    ~Parser() { yaml_parser_delete(&p_); }
    Q_DISABLE_COPY_MOVE(Parser)

    std::optional<Json> run(const QByteArray& text) {
        if (!ok_)
            return std::nullopt;
        yaml_parser_set_input_string(&p_, reinterpret_cast<const unsigned char*>(text.constData()),
                                     static_cast<size_t>(text.size()));
        for (;;) {
            yaml_event_t ev;
            if (!yaml_parser_parse(&p_, &ev))
                return std::nullopt;
            const bool go_on = take(ev);
            const bool end = ev.type == YAML_DOCUMENT_END_EVENT || ev.type == YAML_STREAM_END_EVENT;
            yaml_event_delete(&ev);
            if (!go_on)
                return std::nullopt;
            // Only the first document counts.
            if (end)
                break;
        }
        if (!have_root_)
            return Json();
        return root_;
    }

private:
    bool take(const yaml_event_t& ev) {
        switch (ev.type) {
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT:
            if (static_cast<int>(stack_.size()) >= kMaxDepth)
                return false;
            stack_.emplace_back();
            stack_.back().value = ev.type == YAML_SEQUENCE_START_EVENT ? Json::array() : Json::object();
            return true;
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT: {
            if (stack_.empty())
                return false;
            Json done = std::move(stack_.back().value);
            stack_.pop_back();
            add(std::move(done), nullptr);
            return true;
        }
        case YAML_SCALAR_EVENT: {
            const std::string raw(reinterpret_cast<const char*>(ev.data.scalar.value), ev.data.scalar.length);
            add(scalar_value(ev), &raw);
            return true;
        }
        case YAML_ALIAS_EVENT:
            // No anchors in a proxy list; an alias is never expanded (no cycles, no blow-up).
            add(Json(), nullptr);
            return true;
        default:
            return true;
        }
    }

    void add(Json v, const std::string* raw_scalar) {
        if (stack_.empty()) {
            if (!have_root_) {
                root_ = std::move(v);
                have_root_ = true;
            }
            return;
        }
        Frame& top = stack_.back();
        if (top.value.is_array()) {
            top.value.push_back(std::move(v));
            return;
        }
        if (!top.have_key) {
            top.key = raw_scalar ? *raw_scalar : v.dump();
            top.have_key = true;
            return;
        }
        top.value[top.key] = std::move(v);
        top.have_key = false;
    }

    yaml_parser_t p_{};
    bool ok_ = false;
    std::vector<Frame> stack_;
    Json root_;
    bool have_root_ = false;
};

// ---- emitting ----

// Writes a document as the usual YAML 1.1 emitter does with its default options: block style, indent 2,
// width 80, keys sorted, characters outside ASCII escaped. A scalar is plain, single- or double-quoted by the
// same analysis, a text is quoted wherever it would read back as another type, and long scalars wrap at the
// same places, so that the file looks the same whichever common tool writes it.
class Emitter final {
public:
    std::optional<QByteArray> run(const Json& root) {
        if (!node(root, 0, false, false))
            return std::nullopt;
        write_indent(); // the document's end
        return out_;
    }

private:
    static constexpr int kBestIndent = 2;
    static constexpr int kBestWidth = 80;

    struct Analysis {
        bool empty = false;
        bool multiline = false;
        bool allow_flow_plain = true;
        bool allow_block_plain = true;
        bool allow_single_quoted = true;
    };
    enum class Style { Plain, Single, Double };

    // The code points of UTF-8 text, every one kept (a leading byte order mark too); a malformed sequence
    // gives U+FFFD.
    static std::u32string code_points(const std::string& text) {
        std::u32string out;
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n;) {
            const unsigned c = p[i];
            int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
            if (len == 0 || i + static_cast<std::size_t>(len) > n) {
                out.push_back(0xFFFD);
                ++i;
                continue;
            }
            char32_t cp = len == 1 ? c : c & (0x7F >> len);
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                const unsigned cc = p[i + static_cast<std::size_t>(k)];
                ok = ok && (cc >> 6) == 0x2;
                cp = (cp << 6) | (cc & 0x3F);
            }
            out.push_back(ok ? cp : char32_t{0xFFFD});
            i += ok ? static_cast<std::size_t>(len) : 1;
        }
        return out;
    }

    static bool is_break(char32_t c) { return c == U'\n' || c == 0x85 || c == 0x2028 || c == 0x2029; }
    static bool is_space_or_break(char32_t c) { return c == 0 || c == U' ' || c == U'\t' || c == U'\r' || is_break(c); }

    static Analysis analyze(const std::u32string& s) {
        Analysis a;
        if (s.empty()) {
            a.empty = true;
            a.allow_flow_plain = false;
            return a;
        }
        bool block_indicators = false, flow_indicators = false, line_breaks = false, special = false;
        bool leading_space = false, leading_break = false, trailing_space = false, trailing_break = false;
        bool break_space = false, space_break = false;
        const std::size_t n = s.size();
        if (s.compare(0, 3, U"---") == 0 || s.compare(0, 3, U"...") == 0)
            block_indicators = flow_indicators = true;
        bool preceded_by_ws = true;
        bool followed_by_ws = n == 1 || is_space_or_break(s[1]);
        bool previous_space = false, previous_break = false;
        for (std::size_t i = 0; i < n; ++i) {
            const char32_t ch = s[i];
            if (i == 0) {
                if (std::u32string_view(U"#,[]{}&*!|>'\"%@`").find(ch) != std::u32string_view::npos)
                    flow_indicators = block_indicators = true;
                if (ch == U'?' || ch == U':') {
                    flow_indicators = true;
                    if (followed_by_ws)
                        block_indicators = true;
                }
                if (ch == U'-' && followed_by_ws)
                    flow_indicators = block_indicators = true;
            } else {
                if (std::u32string_view(U",?[]{}").find(ch) != std::u32string_view::npos)
                    flow_indicators = true;
                if (ch == U':') {
                    flow_indicators = true;
                    if (followed_by_ws)
                        block_indicators = true;
                }
                if (ch == U'#' && preceded_by_ws)
                    flow_indicators = block_indicators = true;
            }
            if (is_break(ch))
                line_breaks = true;
            // Outside printable ASCII everything needs escapes (non-ASCII is never written as it is).
            if (!(ch == U'\n' || (ch >= 0x20 && ch <= 0x7E)))
                special = true;
            if (ch == U' ') {
                leading_space = leading_space || i == 0;
                trailing_space = trailing_space || i == n - 1;
                break_space = break_space || previous_break;
                previous_space = true;
                previous_break = false;
            } else if (is_break(ch)) {
                leading_break = leading_break || i == 0;
                trailing_break = trailing_break || i == n - 1;
                space_break = space_break || previous_space;
                previous_space = false;
                previous_break = true;
            } else {
                previous_space = previous_break = false;
            }
            preceded_by_ws = is_space_or_break(ch);
            followed_by_ws = i + 2 >= n || is_space_or_break(s[i + 2]);
        }
        if (leading_space || leading_break || trailing_space || trailing_break)
            a.allow_flow_plain = a.allow_block_plain = false;
        if (break_space)
            a.allow_flow_plain = a.allow_block_plain = a.allow_single_quoted = false;
        if (space_break || special)
            a.allow_flow_plain = a.allow_block_plain = a.allow_single_quoted = false;
        if (line_breaks)
            a.allow_flow_plain = a.allow_block_plain = false;
        if (flow_indicators)
            a.allow_flow_plain = false;
        if (block_indicators)
            a.allow_block_plain = false;
        a.multiline = line_breaks;
        return a;
    }

    Style choose_style(const Analysis& a, bool plain_implicit, bool simple_key) const {
        if (plain_implicit && !(simple_key && (a.empty || a.multiline)) &&
            (flow_level_ ? a.allow_flow_plain : a.allow_block_plain))
            return Style::Plain;
        if (a.allow_single_quoted && !(simple_key && a.multiline))
            return Style::Single;
        return Style::Double;
    }

    // ---- output ----

    void put(const std::u32string& s, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            out_ += QString::fromUcs4(&s[i], 1).toUtf8();
        column_ += static_cast<long long>(to - from);
    }
    void put_ascii(const std::string& s) {
        out_ += QByteArray::fromStdString(s);
        column_ += static_cast<long long>(s.size());
    }
    void write_indicator(const char* indicator, bool need_whitespace, bool whitespace = false, bool indention = false) {
        const std::string data =
            whitespace_ || !need_whitespace ? std::string(indicator) : " " + std::string(indicator);
        whitespace_ = whitespace;
        indention_ = indention_ && indention;
        put_ascii(data);
    }
    void write_line_break(char32_t br = U'\n') {
        whitespace_ = true;
        indention_ = true;
        column_ = 0;
        out_ += QString::fromUcs4(&br, 1).toUtf8();
    }
    void write_indent() {
        const long long indent = indent_ < 0 ? 0 : indent_;
        if (!indention_ || column_ > indent || (column_ == indent && !whitespace_))
            write_line_break();
        if (column_ < indent) {
            whitespace_ = true;
            out_ += QByteArray(static_cast<qsizetype>(indent - column_), ' ');
            column_ = indent;
        }
    }
    void increase_indent(bool flow, bool indentless = false) {
        indents_.push_back(indent_);
        if (indent_ < 0)
            indent_ = flow ? kBestIndent : 0;
        else if (!indentless)
            indent_ += kBestIndent;
    }
    void pop_indent() {
        indent_ = indents_.back();
        indents_.pop_back();
    }

    static std::string escape(char32_t ch) {
        switch (ch) {
        case 0x00:
            return "\\0";
        case 0x07:
            return "\\a";
        case 0x08:
            return "\\b";
        case 0x09:
            return "\\t";
        case 0x0A:
            return "\\n";
        case 0x0B:
            return "\\v";
        case 0x0C:
            return "\\f";
        case 0x0D:
            return "\\r";
        case 0x1B:
            return "\\e";
        case U'"':
            return "\\\"";
        case U'\\':
            return "\\\\";
        case 0x85:
            return "\\N";
        case 0xA0:
            return "\\_";
        case 0x2028:
            return "\\L";
        case 0x2029:
            return "\\P";
        default:
            break;
        }
        char buf[16];
        const unsigned v = static_cast<unsigned>(ch);
        if (v <= 0xFF)
            std::snprintf(buf, sizeof buf, "\\x%02X", v);
        else if (v <= 0xFFFF)
            std::snprintf(buf, sizeof buf, "\\u%04X", v);
        else
            std::snprintf(buf, sizeof buf, "\\U%08X", v);
        return buf;
    }

    void write_double_quoted(const std::u32string& s, bool split) {
        write_indicator("\"", true);
        const auto n = static_cast<long long>(s.size());
        long long start = 0;
        for (long long end = 0; end <= n; ++end) {
            const bool has = end < n;
            const char32_t ch = has ? s[static_cast<std::size_t>(end)] : 0;
            if (!has || ch == U'"' || ch == U'\\' || ch == 0x85 || ch == 0x2028 || ch == 0x2029 || ch == 0xFEFF ||
                !(ch >= 0x20 && ch <= 0x7E)) {
                if (start < end) {
                    put(s, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
                    start = end;
                }
                if (has) {
                    put_ascii(escape(ch));
                    start = end + 1;
                }
            }
            // Wrapped at a blank or after an escape, the line ending in "\"; a blank that starts the next
            // line is escaped too.
            if (0 < end && end < n - 1 && (ch == U' ' || start >= end) && column_ + (end - start) > kBestWidth &&
                split) {
                if (start < end) {
                    put(s, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
                    start = end;
                }
                put_ascii("\\");
                write_indent();
                whitespace_ = false;
                indention_ = false;
                if (s[static_cast<std::size_t>(start)] == U' ')
                    put_ascii("\\");
            }
        }
        write_indicator("\"", false);
    }

    // The line breaks from `start` to `end` of a quoted or plain scalar, then the indent.
    void write_breaks(const std::u32string& s, std::size_t start, std::size_t end) {
        if (s[start] == U'\n')
            write_line_break();
        for (std::size_t i = start; i < end; ++i)
            write_line_break(s[i]);
        write_indent();
    }

    // The text of a single-quoted or plain scalar: runs of characters, a lone blank where the line may wrap,
    // line breaks written as such; inside quotes a quote is doubled.
    void write_runs(const std::u32string& s, bool split, bool quoted) {
        const std::size_t n = s.size();
        bool spaces = false, breaks = false;
        std::size_t start = 0;
        for (std::size_t end = 0; end <= n; ++end) {
            const bool has = end < n;
            const char32_t ch = has ? s[end] : 0;
            if (spaces) {
                if (!has || ch != U' ') {
                    // Quoted text never wraps at its first or last character.
                    const bool inner = !quoted || (start != 0 && end != n);
                    if (start + 1 == end && column_ > kBestWidth && split && inner) {
                        write_indent();
                        if (!quoted)
                            whitespace_ = indention_ = false;
                    } else {
                        put(s, start, end);
                    }
                    start = end;
                }
            } else if (breaks) {
                if (!has || !is_break(ch)) {
                    write_breaks(s, start, end);
                    if (!quoted)
                        whitespace_ = indention_ = false;
                    start = end;
                }
            } else if (!has || ch == U' ' || is_break(ch) || (quoted && ch == U'\'')) {
                if (start < end) {
                    put(s, start, end);
                    start = end;
                }
            }
            if (quoted && has && ch == U'\'') {
                put_ascii("''");
                start = end + 1;
            }
            if (has) {
                spaces = ch == U' ';
                breaks = is_break(ch);
            }
        }
    }

    void write_single_quoted(const std::u32string& s, bool split) {
        write_indicator("'", true);
        write_runs(s, split, true);
        write_indicator("'", false);
    }

    void write_plain(const std::u32string& s, bool split) {
        if (s.empty())
            return;
        if (!whitespace_)
            put_ascii(" ");
        whitespace_ = false;
        indention_ = false;
        write_runs(s, split, false);
    }

    // A scalar; `plain_implicit`: written plain it would read back as what it is.
    void scalar(const std::string& text, bool plain_implicit, bool simple_key) {
        const std::u32string s = code_points(text);
        increase_indent(true);
        const Analysis a = analyze(s);
        switch (choose_style(a, plain_implicit, simple_key)) {
        case Style::Plain:
            write_plain(s, !simple_key);
            break;
        case Style::Single:
            write_single_quoted(s, !simple_key);
            break;
        case Style::Double:
            write_double_quoted(s, !simple_key);
            break;
        }
        pop_indent();
    }

    void text(const std::string& s, bool simple_key) { scalar(s, implicit_type(s) == Implicit::Str, simple_key); }

    // A key short enough (its type tag counted) and on one line goes before ':'; any other after '?'.
    static bool simple_key(const std::string& key) {
        const std::u32string s = code_points(key);
        const Analysis a = analyze(s);
        constexpr std::size_t kStrTagLength = 5; // "!!str"
        return kStrTagLength + s.size() < 128 && !a.empty && !a.multiline;
    }

    // Reals as the shortest text that reads back the same, written as Python writes floats (fixed notation
    // from 1e-4 up to below 1e16, else with an exponent of at least two digits), always with a '.'.
    static std::string real_text(double d) {
        if (std::isnan(d))
            return ".nan";
        if (std::isinf(d))
            return d > 0 ? ".inf" : "-.inf";
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
        const std::string sci(buf, res.ptr);
        const std::size_t e = sci.find('e');
        std::string mant = sci.substr(0, e);
        const int exp10 = std::stoi(sci.substr(e + 1));
        const bool negative = !mant.empty() && mant.front() == '-';
        if (negative)
            mant.erase(0, 1);
        mant.erase(std::remove(mant.begin(), mant.end(), '.'), mant.end());
        const int decpt = exp10 + 1;
        const int nd = static_cast<int>(mant.size());
        std::string out = negative ? "-" : "";
        if (decpt > -4 && decpt <= 16) {
            if (decpt <= 0)
                out += "0." + std::string(static_cast<std::size_t>(-decpt), '0') + mant;
            else if (decpt >= nd)
                out += mant + std::string(static_cast<std::size_t>(decpt - nd), '0') + ".0";
            else
                out += mant.substr(0, static_cast<std::size_t>(decpt)) + "." +
                       mant.substr(static_cast<std::size_t>(decpt));
        } else {
            char exp_buf[16];
            std::snprintf(exp_buf, sizeof exp_buf, "e%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
            // A lone digit gets ".0" so that the text still reads as a real.
            out += mant.substr(0, 1) + "." + (nd > 1 ? mant.substr(1) : std::string("0")) + exp_buf;
        }
        return out;
    }

    void flow_empty(const char* open, const char* close) {
        write_indicator(open, true, true);
        ++flow_level_;
        increase_indent(true);
        pop_indent();
        --flow_level_;
        write_indicator(close, false);
    }

    bool node(const Json& v, int depth, bool mapping_context, bool simple_key_context) {
        if (depth > kMaxDepth)
            return false;
        switch (v.type()) {
        case Json::value_t::array: {
            if (v.empty()) {
                flow_empty("[", "]");
                return true;
            }
            // A sequence that is a mapping's value starts at the mapping's own indent.
            increase_indent(false, mapping_context && !indention_);
            for (const Json& e : v) {
                write_indent();
                write_indicator("-", true, false, true);
                if (!node(e, depth + 1, false, false))
                    return false;
            }
            pop_indent();
            return true;
        }
        case Json::value_t::object: {
            if (v.empty()) {
                flow_empty("{", "}");
                return true;
            }
            increase_indent(false);
            std::vector<std::string> keys;
            for (auto it = v.begin(); it != v.end(); ++it)
                keys.push_back(it.key());
            // Byte order of UTF-8 is code point order.
            std::sort(keys.begin(), keys.end());
            for (const std::string& k : keys) {
                write_indent();
                if (simple_key(k)) {
                    text(k, true);
                    write_indicator(":", false);
                } else {
                    write_indicator("?", true, false, true);
                    text(k, false);
                    write_indent();
                    write_indicator(":", true, false, true);
                }
                if (!node(v.at(k), depth + 1, true, false))
                    return false;
            }
            pop_indent();
            return true;
        }
        case Json::value_t::string:
            text(v.get_ref<const std::string&>(), simple_key_context);
            return true;
        case Json::value_t::boolean:
            scalar(v.get<bool>() ? "true" : "false", true, simple_key_context);
            return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            scalar(v.dump(), true, simple_key_context);
            return true;
        case Json::value_t::number_float:
            scalar(real_text(v.get<double>()), true, simple_key_context);
            return true;
        default:
            scalar("null", true, simple_key_context);
            return true;
        }
    }

    QByteArray out_;
    long long column_ = 0;
    bool whitespace_ = true;
    bool indention_ = true;
    int indent_ = -1; // none yet
    std::vector<int> indents_;
    int flow_level_ = 0;
};

} // namespace

std::optional<Json> parse_yaml(const QByteArray& text) {
    Parser p;
    return p.run(text);
}

Json records_from_yaml(const QByteArray& text) {
    Json out = Json::array();
    const auto doc = parse_yaml(text);
    if (!doc || !doc->is_array())
        return out;
    for (const Json& e : *doc)
        if (e.is_object())
            out.push_back(e);
    return out;
}

std::optional<QByteArray> yaml_from_records(const Json& records) {
    if (!records.is_array())
        return std::nullopt;
    Emitter e;
    return e.run(records);
}

Json load(const QString& path, bool* unreadable) {
    bool lost = false;
    Json out = Json::array();
    const QFileInfo fi(path);
    QFile f(path);
    if (!fi.isFile()) {
        // Nothing there, or something no write can replace either.
    } else if (fi.size() > kMaxFileBytes || !f.open(QIODevice::ReadOnly)) {
        lost = fi.size() > 0;
    } else {
        const QByteArray text = f.read(kMaxFileBytes);
        const auto doc = parse_yaml(text);
        if (doc && doc->is_array()) {
            for (const Json& e : *doc) {
                if (e.is_object())
                    out.push_back(e);
                else
                    lost = true;
            }
        } else {
            lost = !text.trimmed().isEmpty();
        }
    }
    if (unreadable)
        *unreadable = lost;
    return out;
}

bool save(const QString& path, const Json& records, QString* error) {
    const auto text = yaml_from_records(records);
    if (!text) {
        if (error)
            *error = QStringLiteral("not a list of records");
        return false;
    }
    return local_file::replace(path, *text, error, local_file::Mode::OwnerOnly);
}

} // namespace proxy_file
