#pragma once
// The replace-rule engine: "AddHead", "AddTail" and "ReplaceStr" with the wildcard markers
//   /*/  any run of characters, as short as the rest of the pattern allows,
//   /**/ any run of characters, as long as possible,
//   /?/  exactly one character.
// Every other character of a pattern is literal; line breaks are ordinary characters.
// Characters are Unicode code points. Pure functions, no Qt object needed.

#include "sjson.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wildcard {

struct Match {
    std::size_t begin = 0; // in code points
    std::size_t end = 0;
};

// The leftmost match of `pattern` in `text` at or after code point `from`.
std::optional<Match> find(const std::u32string& text, const std::u32string& pattern, std::size_t from = 0);

// Every match of `pattern` (UTF-8) in `text` (UTF-8) replaced by `to`, left to right, matches not overlapping.
// An empty pattern matches nothing.
std::string replace_all(const std::string& text, const std::string& pattern, const std::string& to);

// One rule {tp, from, to} applied to `text`; a rule of another kind leaves the text as it is.
std::string apply_rule(const std::string& text, const Json& rule);

struct BatchResult {
    std::string result;
    std::vector<std::string> steps; // the text after each rule, one per rule
};
BatchResult apply_rules(const std::string& text, const Json& rules);

std::u32string to_u32(const std::string& utf8);
std::string to_utf8(const std::u32string& s);

} // namespace wildcard
