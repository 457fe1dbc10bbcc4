#pragma once
// First letters of the pinyin of Chinese characters.

#include <QString>

// Each Chinese character becomes the first letter of its (first) Mandarin reading; every other
// character stays as it is; the whole is lower-cased. 中华人民共和国 gives zhrmghg.
QString pinyin_first(const QString& text);
// The initial of one code point, or 0 when the table has none.
char pinyin_initial(char32_t cp);
// Number of code points the table knows.
std::size_t pinyin_table_size();
