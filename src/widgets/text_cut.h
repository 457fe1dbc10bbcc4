#pragma once
// Titles shown cut to a length: the length is counted in characters as the user sees them (code points, so
// an emoji counts once) and a cut never falls inside a surrogate pair.

#include <QString>

// The first `max_chars` characters of `text` followed by `mark` when the text is longer; else the text.
inline QString cut_chars(const QString& text, int max_chars, const QString& mark = QStringLiteral("**")) {
    qsizetype units = 0;
    int chars = 0;
    while (units < text.size() && chars < max_chars) {
        units +=
            text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate() ? 2 : 1;
        ++chars;
    }
    if (units >= text.size())
        return text;
    return text.left(units) + mark;
}
