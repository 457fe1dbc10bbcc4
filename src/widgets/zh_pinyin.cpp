#include "widgets/zh_pinyin.h"

#include <QList>
#include <QVector>
#include <algorithm>
#include <cstddef>

namespace {
struct PinyinSegment {
    char32_t first;
    std::size_t offset;
    std::size_t length;
};
struct PinyinSeveral {
    char32_t cp;
    std::uint32_t initials;
};
#include "pinyin_table.inc"

constexpr char32_t kFirstHan = 0x2E80;

std::uint32_t bit_of(char letter) {
    return 1u << (letter - 'a');
}
} // namespace

char pinyin_initial(char32_t cp) {
    const auto* end = std::end(kPinyinSegments);
    const auto* it = std::upper_bound(std::begin(kPinyinSegments), end, cp,
                                      [](char32_t c, const PinyinSegment& s) { return c < s.first; });
    if (it == std::begin(kPinyinSegments))
        return 0;
    --it;
    if (cp - it->first >= it->length)
        return 0;
    char l = kPinyinLetters[it->offset + (cp - it->first)];
    return l == '-' ? 0 : l;
}

std::uint32_t pinyin_initials(char32_t cp) {
    const auto* end = std::end(kPinyinSeveral);
    const auto* it = std::lower_bound(std::begin(kPinyinSeveral), end, cp,
                                      [](const PinyinSeveral& s, char32_t c) { return s.cp < c; });
    if (it != end && it->cp == cp)
        return it->initials;
    const char l = pinyin_initial(cp);
    return l ? bit_of(l) : 0;
}

std::size_t pinyin_table_size() {
    return kPinyinCodePoints;
}

QString pinyin_first(const QString& text) {
    QString out;
    out.reserve(text.size());
    const auto ucs4 = text.toUcs4();
    for (uint u : ucs4) {
        const char32_t cp = u;
        char l = cp >= kFirstHan ? pinyin_initial(cp) : 0;
        if (l)
            out.append(QLatin1Char(l));
        else
            out.append(QString::fromUcs4(&cp, 1));
    }
    return out.toLower();
}

PinyinKey::PinyinKey(const QString& text) : first_(pinyin_first(text)) {
    // The same walk as pinyin_first, noting where a character of several initials lands. Lower-casing
    // keeps the length but for a few letters outside the Han range; then only the first reading counts.
    std::vector<std::uint32_t> more;
    qsizetype pos = 0;
    bool any = false;
    const auto ucs4 = text.toUcs4();
    for (uint u : ucs4) {
        const char32_t cp = u;
        const char l = cp >= kFirstHan ? pinyin_initial(cp) : 0;
        if (!l) {
            // A character kept as it is may still have readings outside kMandarin (in the BMP, where it
            // takes one place like a letter).
            const std::uint32_t others = cp >= kFirstHan && !QChar::requiresSurrogates(cp) ? pinyin_initials(cp) : 0;
            if (others) {
                more.push_back(others);
                any = true;
                ++pos;
                continue;
            }
            const qsizetype units = QChar::requiresSurrogates(cp) ? 2 : 1;
            more.insert(more.end(), static_cast<std::size_t>(units), 0);
            pos += units;
            continue;
        }
        const std::uint32_t others = pinyin_initials(cp) & ~bit_of(l);
        more.push_back(others);
        any = any || others != 0;
        ++pos;
    }
    if (any && pos == first_.size())
        more_ = std::move(more);
}

bool PinyinKey::contains(const QString& needle) const {
    if (first_.contains(needle))
        return true;
    if (more_.empty() || needle.size() > first_.size())
        return false;
    const QChar* hay = first_.constData();
    const QChar* pin = needle.constData();
    const qsizetype n = needle.size();
    for (qsizetype start = 0; start + n <= first_.size(); ++start) {
        qsizetype i = 0;
        for (; i < n; ++i) {
            const QChar c = pin[i];
            if (hay[start + i] == c)
                continue;
            const std::uint32_t others = more_[static_cast<std::size_t>(start + i)];
            if (others && c >= QLatin1Char('a') && c <= QLatin1Char('z') &&
                (others & bit_of(static_cast<char>(c.unicode()))))
                continue;
            break;
        }
        if (i == n)
            return true;
    }
    return false;
}

bool pinyin_match(const QString& text, const QString& needle) {
    return text.contains(needle) || PinyinKey(text).contains(needle);
}
