#include "wildcard.h"

#include <QList>
#include <QString>
#include <vector>

namespace wildcard {

namespace {

enum class Tok { Literal, Shortest, Longest, One };

struct Token {
    Tok kind;
    char32_t ch;
};

std::vector<Token> tokenize(const std::u32string& p) {
    static const std::u32string longest = U"/**/";
    static const std::u32string shortest = U"/*/";
    static const std::u32string one = U"/?/";
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < p.size()) {
        if (p.compare(i, longest.size(), longest) == 0) {
            out.push_back({Tok::Longest, 0});
            i += longest.size();
        } else if (p.compare(i, shortest.size(), shortest) == 0) {
            out.push_back({Tok::Shortest, 0});
            i += shortest.size();
        } else if (p.compare(i, one.size(), one) == 0) {
            out.push_back({Tok::One, 0});
            i += one.size();
        } else {
            out.push_back({Tok::Literal, p[i]});
            ++i;
        }
    }
    return out;
}

// Depth-first search in preference order (shortest runs first for /*/, longest first for /**/).
// Whether tokens[t..] can match from text position p does not depend on how p was reached, so
// failures are remembered; that keeps the search polynomial whatever the pattern.
class Matcher {
public:
    Matcher(const std::u32string& text, const std::vector<Token>& toks)
        : text_(text), toks_(toks), failed_((toks.size() + 1) * (text.size() + 1), false) {}

    std::optional<std::size_t> match_at(std::size_t t, std::size_t p) {
        if (t == toks_.size())
            return p;
        const std::size_t key = t * (text_.size() + 1) + p;
        if (failed_[key])
            return std::nullopt;
        std::optional<std::size_t> r;
        const Token& tok = toks_[t];
        switch (tok.kind) {
        case Tok::Literal:
            if (p < text_.size() && text_[p] == tok.ch)
                r = match_at(t + 1, p + 1);
            break;
        case Tok::One:
            if (p < text_.size())
                r = match_at(t + 1, p + 1);
            break;
        case Tok::Shortest:
            for (std::size_t q = p; q <= text_.size() && !r; ++q)
                r = match_at(t + 1, q);
            break;
        case Tok::Longest:
            for (std::size_t q = text_.size() + 1; q-- > p && !r;)
                r = match_at(t + 1, q);
            break;
        }
        if (!r)
            failed_[key] = true;
        return r;
    }

private:
    const std::u32string& text_;
    const std::vector<Token>& toks_;
    std::vector<bool> failed_;
};

} // namespace

std::u32string to_u32(const std::string& utf8) {
    const QList<uint> ucs = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    return std::u32string(ucs.begin(), ucs.end());
}

std::string to_utf8(const std::u32string& s) {
    return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

std::optional<Match> find(const std::u32string& text, const std::u32string& pattern, std::size_t from) {
    if (pattern.empty())
        return std::nullopt;
    const std::vector<Token> toks = tokenize(pattern);
    Matcher m(text, toks);
    for (std::size_t b = from; b <= text.size(); ++b)
        if (auto e = m.match_at(0, b))
            return Match{b, *e};
    return std::nullopt;
}

std::string replace_all(const std::string& text, const std::string& pattern, const std::string& to) {
    if (pattern.empty())
        return text;
    const std::u32string t = to_u32(text);
    const std::vector<Token> toks = tokenize(to_u32(pattern));
    const std::u32string rep = to_u32(to);
    Matcher m(t, toks);
    std::u32string out;
    std::size_t pos = 0;
    std::size_t b = 0;
    while (b <= t.size()) {
        auto e = m.match_at(0, b);
        if (!e) {
            ++b;
            continue;
        }
        out.append(t, pos, b - pos);
        out += rep;
        if (*e == b) {
            // An empty match (a pattern of runs only): keep one character and go on after it.
            if (b < t.size())
                out.push_back(t[b]);
            pos = b + 1;
            b = b + 1;
        } else {
            pos = *e;
            b = *e;
        }
    }
    if (pos < t.size())
        out.append(t, pos, std::u32string::npos);
    return to_utf8(out);
}

std::string apply_rule(const std::string& text, const Json& rule) {
    const std::string tp = sj::get_text(rule, "tp");
    const std::string from = sj::get_text(rule, "from");
    if (tp == "AddHead")
        return from + text;
    if (tp == "AddTail")
        return text + from;
    if (tp == "ReplaceStr")
        return replace_all(text, from, sj::get_text(rule, "to"));
    return text;
}

BatchResult apply_rules(const std::string& text, const Json& rules) {
    BatchResult r;
    r.result = text;
    if (!rules.is_array())
        return r;
    for (const Json& rule : rules) {
        r.result = apply_rule(r.result, rule);
        r.steps.push_back(r.result);
    }
    return r;
}

} // namespace wildcard
