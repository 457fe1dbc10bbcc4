#include "proxy/proxy_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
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

bool is_null_word(const std::string& s) {
    return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL";
}

std::optional<bool> bool_word(const std::string& s) {
    // The YAML 1.1 words too, so that a hand-edited "yes" reads as other YAML readers read it.
    static const char* const yes[] = {"true", "True", "TRUE", "yes", "Yes", "YES", "on", "On", "ON"};
    static const char* const no[] = {"false", "False", "FALSE", "no", "No", "NO", "off", "Off", "OFF"};
    for (const char* w : yes)
        if (s == w)
            return true;
    for (const char* w : no)
        if (s == w)
            return false;
    return std::nullopt;
}

std::optional<Json> int_word(const std::string& s) {
    static const QRegularExpression dec(QStringLiteral("^[-+]?[0-9]+$"));
    static const QRegularExpression hex(QStringLiteral("^0x[0-9a-fA-F]+$"));
    static const QRegularExpression oct(QStringLiteral("^0o[0-7]+$"));
    const QString q = QString::fromStdString(s);
    bool ok = false;
    if (dec.match(q).hasMatch()) {
        const qlonglong v = q.toLongLong(&ok, 10);
        if (ok)
            return Json(static_cast<std::int64_t>(v));
        const qulonglong u = q.toULongLong(&ok, 10);
        if (ok)
            return Json(static_cast<std::uint64_t>(u));
        return Json(q.toDouble()); // beyond 64 bits: the nearest real
    }
    if (hex.match(q).hasMatch() || oct.match(q).hasMatch()) {
        const qulonglong u = q.mid(2).toULongLong(&ok, q.at(1) == QLatin1Char('x') ? 16 : 8);
        if (!ok)
            return std::nullopt;
        if (u <= static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
            return Json(static_cast<std::int64_t>(u));
        return Json(static_cast<std::uint64_t>(u));
    }
    return std::nullopt;
}

std::optional<Json> float_word(const std::string& s) {
    static const QRegularExpression num(QStringLiteral("^[-+]?(\\.[0-9]+|[0-9]+(\\.[0-9]*)?)([eE][-+]?[0-9]+)?$"));
    static const QRegularExpression inf(QStringLiteral("^[-+]?\\.(inf|Inf|INF)$"));
    static const QRegularExpression nan(QStringLiteral("^\\.(nan|NaN|NAN)$"));
    const QString q = QString::fromStdString(s);
    if (num.match(q).hasMatch())
        return Json(q.toDouble());
    if (inf.match(q).hasMatch())
        return Json(q.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                   : std::numeric_limits<double>::infinity());
    if (nan.match(q).hasMatch())
        return Json(std::numeric_limits<double>::quiet_NaN());
    return std::nullopt;
}

// What a plain scalar reads as.
Json resolve_plain(const std::string& s) {
    if (is_null_word(s))
        return Json();
    if (auto b = bool_word(s))
        return Json(*b);
    if (auto i = int_word(s))
        return *i;
    if (auto f = float_word(s))
        return *f;
    return Json(s);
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
        if (t == kTagBool) {
            if (auto b = bool_word(text))
                return Json(*b);
            return Json(text);
        }
        if (t == kTagInt) {
            if (auto i = int_word(text))
                return *i;
            return Json(text);
        }
        if (t == kTagFloat) {
            if (auto i = int_word(text))
                return Json(js::to_double(*i));
            if (auto f = float_word(text))
                return *f;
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

class Emitter final {
public:
    Emitter() {
        ok_ = yaml_emitter_initialize(&e_) != 0;
        if (ok_)
            yaml_emitter_set_output(&e_, &Emitter::write, &out_);
    }
    ~Emitter() { yaml_emitter_delete(&e_); }
    Q_DISABLE_COPY_MOVE(Emitter)

    std::optional<QByteArray> run(const Json& root) {
        if (!ok_)
            return std::nullopt;
        yaml_event_t ev;
        yaml_stream_start_event_initialize(&ev, YAML_UTF8_ENCODING);
        if (!put(ev))
            return std::nullopt;
        yaml_document_start_event_initialize(&ev, nullptr, nullptr, nullptr, 1);
        if (!put(ev) || !node(root, 0))
            return std::nullopt;
        yaml_document_end_event_initialize(&ev, 1);
        if (!put(ev))
            return std::nullopt;
        yaml_stream_end_event_initialize(&ev);
        if (!put(ev) || !yaml_emitter_flush(&e_))
            return std::nullopt;
        return out_;
    }

private:
    static int write(void* data, unsigned char* buffer, size_t size) {
        static_cast<QByteArray*>(data)->append(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
        return 1;
    }

    bool put(yaml_event_t& ev) { return yaml_emitter_emit(&e_, &ev) != 0; }

    bool scalar(const std::string& text, yaml_scalar_style_t style) {
        yaml_event_t ev;
        if (!yaml_scalar_event_initialize(&ev, nullptr, nullptr,
                                          reinterpret_cast<yaml_char_t*>(const_cast<char*>(text.data())),
                                          static_cast<int>(text.size()), 1, 1, style))
            return false;
        return put(ev);
    }

    bool text(const std::string& s) {
        // A text that a plain scalar would turn into null, a boolean or a number is quoted; the emitter
        // itself moves to double quotes when the text needs escapes (non-ASCII, control characters).
        const bool quote = !resolve_plain(s).is_string();
        return scalar(s, quote ? YAML_SINGLE_QUOTED_SCALAR_STYLE : YAML_ANY_SCALAR_STYLE);
    }

    static std::string real_text(double d) {
        if (std::isnan(d))
            return ".nan";
        if (std::isinf(d))
            return d > 0 ? ".inf" : "-.inf";
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", d);
        std::string s(buf);
        // Keep it a real when read back.
        if (s.find_first_of(".eEn") == std::string::npos)
            s += ".0";
        return s;
    }

    bool node(const Json& v, int depth) {
        if (depth > kMaxDepth)
            return false;
        yaml_event_t ev;
        switch (v.type()) {
        case Json::value_t::array: {
            const auto style = v.empty() ? YAML_FLOW_SEQUENCE_STYLE : YAML_BLOCK_SEQUENCE_STYLE;
            yaml_sequence_start_event_initialize(&ev, nullptr, nullptr, 1, style);
            if (!put(ev))
                return false;
            for (const Json& e : v)
                if (!node(e, depth + 1))
                    return false;
            yaml_sequence_end_event_initialize(&ev);
            return put(ev);
        }
        case Json::value_t::object: {
            const auto style = v.empty() ? YAML_FLOW_MAPPING_STYLE : YAML_BLOCK_MAPPING_STYLE;
            yaml_mapping_start_event_initialize(&ev, nullptr, nullptr, 1, style);
            if (!put(ev))
                return false;
            std::vector<std::string> keys;
            for (auto it = v.begin(); it != v.end(); ++it)
                keys.push_back(it.key());
            // Byte order of UTF-8 is code point order.
            std::sort(keys.begin(), keys.end());
            for (const std::string& k : keys)
                if (!text(k) || !node(v.at(k), depth + 1))
                    return false;
            yaml_mapping_end_event_initialize(&ev);
            return put(ev);
        }
        case Json::value_t::string:
            return text(v.get_ref<const std::string&>());
        case Json::value_t::boolean:
            return scalar(v.get<bool>() ? "true" : "false", YAML_PLAIN_SCALAR_STYLE);
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return scalar(v.dump(), YAML_PLAIN_SCALAR_STYLE);
        case Json::value_t::number_float:
            return scalar(real_text(v.get<double>()), YAML_PLAIN_SCALAR_STYLE);
        default:
            return scalar("null", YAML_PLAIN_SCALAR_STYLE);
        }
    }

    yaml_emitter_t e_{};
    bool ok_ = false;
    QByteArray out_;
};

bool write_all(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

void sync_dir(const QByteArray& dir) {
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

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

Json load(const QString& path) {
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return Json::array();
    if (f.size() > kMaxFileBytes)
        return Json::array();
    return records_from_yaml(f.read(kMaxFileBytes));
}

bool save(const QString& path, const Json& records) {
    const auto text = yaml_from_records(records);
    if (!text)
        return false;
    const QFileInfo fi(path);
    const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
    QByteArray tmp =
        QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && write_all(fd, *text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(tmp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(tmp.constData());
        return false;
    }
    sync_dir(QFile::encodeName(fi.absolutePath()));
    return true;
}

} // namespace proxy_file
