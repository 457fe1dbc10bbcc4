#pragma once
// First letters of the pinyin of Chinese characters, and matching a typed text against them.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// Each Chinese character becomes the first letter of its (first) Mandarin reading; every other
// character stays as it is; the whole is lower-cased. 中华人民共和国 gives zhrmghg.
QString pinyin_first(const QString& text);
// The initial of one code point, or 0 when the table has none.
char pinyin_initial(char32_t cp);
// The initials of every Mandarin reading of one code point as a bit mask (bit 0 'a', bit 25 'z'); 0 when
// the table has none. 重 (zhòng, chóng) gives the bits of 'z', 'c' and 't'.
std::uint32_t pinyin_initials(char32_t cp);
// Number of code points the table knows.
std::size_t pinyin_table_size();

// A text prepared for matching by pinyin initials: pinyin_first of it, and for each place of a character
// with readings of several initials, the letters it may also stand for.
class PinyinKey {
public:
    PinyinKey() = default;
    explicit PinyinKey(const QString& text);

    // True when `needle` occurs in the initials, each character of several readings matching any of
    // its initials: 重庆 is found by "zq" and "cq", 行长 by "hz". Case-sensitive, as pinyin_first is
    // lower case.
    bool contains(const QString& needle) const;
    const QString& first() const { return first_; }

private:
    QString first_;
    std::vector<std::uint32_t> more_; // per UTF-16 unit of first_, the other initials; empty when none
};

// text.contains(needle), or the needle found in the text's pinyin initials (any reading).
bool pinyin_match(const QString& text, const QString& needle);
