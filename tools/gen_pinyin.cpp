// Reads Unihan_Readings.txt on standard input and writes two C++ tables of pinyin initials:
// - the initial of each code point's first kMandarin reading, in runs of nearly consecutive code points;
// - for each code point with readings of more than one initial (or with readings but none in kMandarin),
//   the set of all of them, taken from every Mandarin field (kMandarin, kHanyuPinyin, kHanyuPinlu,
//   kXHC1983, kTGHZ2013), as a bit mask (bit 0 'a').
// A toned first vowel (à, ǒ, ...) is reduced to its base letter.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Decodes the first UTF-8 code point of s.
char32_t first_code_point(const std::string& s) {
    if (s.empty())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    if (p[0] < 0x80)
        return p[0];
    if ((p[0] & 0xE0) == 0xC0 && s.size() >= 2)
        return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    if ((p[0] & 0xF0) == 0xE0 && s.size() >= 3)
        return ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    if ((p[0] & 0xF8) == 0xF0 && s.size() >= 4)
        return ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    return 0;
}

char base_letter(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c);
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    static const std::map<char32_t, char> toned = {
        {U'à', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'ā', 'a'}, {U'è', 'e'}, {U'é', 'e'}, {U'ě', 'e'},
        {U'ē', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'}, {U'ể', 'e'}, {U'ì', 'i'}, {U'í', 'i'},
        {U'ǐ', 'i'}, {U'ī', 'i'}, {U'ò', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ō', 'o'}, {U'ù', 'u'},
        {U'ú', 'u'}, {U'ǔ', 'u'}, {U'ū', 'u'}, {U'ü', 'u'}, {U'ǘ', 'u'}, {U'ǚ', 'u'}, {U'ǜ', 'u'},
        {U'ǖ', 'u'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}, {U'ḿ', 'm'}};
    auto it = toned.find(c);
    return it == toned.end() ? 0 : it->second;
}

// The readings of one field's value: kMandarin "zhòng chóng", kHanyuPinyin "63680.020:zhòng,chóng",
// kHanyuPinlu "xíng(2943) háng(218)", kXHC1983 / kTGHZ2013 "0149.100:chóng 1502.040:zhòng".
std::vector<std::string> readings_of(const std::string& value) {
    std::vector<std::string> out;
    std::istringstream words(value);
    std::string word;
    while (words >> word) {
        const std::size_t colon = word.find(':');
        if (colon != std::string::npos)
            word = word.substr(colon + 1);
        std::istringstream parts(word);
        std::string part;
        while (std::getline(parts, part, ','))
            out.push_back(part.substr(0, part.find('(')));
    }
    return out;
}

} // namespace

int main() {
    std::map<char32_t, char> initials;
    std::map<char32_t, std::uint32_t> all_initials;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("U+", 0) != 0)
            continue;
        std::istringstream fields(line);
        std::string cp, key, readings;
        std::getline(fields, cp, '\t');
        std::getline(fields, key, '\t');
        std::getline(fields, readings);
        if (key != "kMandarin" && key != "kHanyuPinyin" && key != "kHanyuPinlu" && key != "kXHC1983" &&
            key != "kTGHZ2013")
            continue;
        const auto code = static_cast<char32_t>(std::stoul(cp.substr(2), nullptr, 16));
        for (const std::string& r : readings_of(readings)) {
            if (const char l = base_letter(first_code_point(r)))
                all_initials[code] |= 1u << (l - 'a');
        }
        if (key != "kMandarin")
            continue;
        std::string first = readings.substr(0, readings.find(' '));
        char letter = base_letter(first_code_point(first));
        if (!letter)
            continue;
        initials[code] = letter;
    }
    // Segments of nearly consecutive code points; each holds one letter per code point ('-' where none).
    struct Segment {
        char32_t first;
        std::string letters;
    };
    std::vector<Segment> segments;
    for (const auto& [c, l] : initials) {
        if (!segments.empty()) {
            auto& last = segments.back();
            char32_t next = last.first + static_cast<char32_t>(last.letters.size());
            if (c >= next && c - next <= 8) {
                last.letters.append(c - next, '-');
                last.letters.push_back(l);
                continue;
            }
        }
        segments.push_back({c, std::string(1, l)});
    }
    std::printf("// Generated from Unihan kMandarin: %zu code points in %zu segments.\n", initials.size(),
                segments.size());
    std::printf("static constexpr std::size_t kPinyinCodePoints = %zu;\n", initials.size());
    std::printf("static constexpr PinyinSegment kPinyinSegments[] = {\n");
    std::size_t offset = 0;
    for (const auto& s : segments) {
        std::printf("{0x%X,%zu,%zu},\n", static_cast<unsigned>(s.first), offset, s.letters.size());
        offset += s.letters.size();
    }
    std::printf("};\n");
    std::printf("static constexpr char kPinyinLetters[] =\n");
    std::string all;
    for (const auto& s : segments)
        all += s.letters;
    for (std::size_t i = 0; i < all.size(); i += 100)
        std::printf("\"%s\"\n", all.substr(i, 100).c_str());
    std::printf(";\n");
    // Code points that can be read with more than one initial, or that have readings but no kMandarin one,
    // and all of their initials.
    std::vector<std::pair<char32_t, std::uint32_t>> several;
    for (const auto& [c, mask] : all_initials) {
        if ((mask & (mask - 1)) != 0 || initials.count(c) == 0)
            several.emplace_back(c, mask);
    }
    std::printf("static constexpr std::size_t kPinyinSeveralCount = %zu;\n", several.size());
    std::printf("static constexpr PinyinSeveral kPinyinSeveral[] = {\n");
    for (const auto& [c, mask] : several)
        std::printf("{0x%X,0x%X},\n", static_cast<unsigned>(c), static_cast<unsigned>(mask));
    std::printf("};\n");
    return initials.empty() ? 1 : 0;
}
