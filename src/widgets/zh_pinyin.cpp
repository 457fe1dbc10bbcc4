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
#include "pinyin_table.inc"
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

std::size_t pinyin_table_size() {
    return kPinyinCodePoints;
}

QString pinyin_first(const QString& text) {
    QString out;
    out.reserve(text.size());
    const auto ucs4 = text.toUcs4();
    for (uint u : ucs4) {
        const char32_t cp = u;
        char l = cp >= 0x2E80 ? pinyin_initial(cp) : 0;
        if (l)
            out.append(QLatin1Char(l));
        else
            out.append(QString::fromUcs4(&cp, 1));
    }
    return out.toLower();
}
