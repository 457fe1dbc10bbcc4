#pragma once
// A quick reader for the small documents the push channel carries, beside the JSON library's own parser:
// it builds exactly the document the library builds, several times faster on small objects, and leaves
// anything it is not sure of to the library.

#include "link/json_util.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace js {

// Reads the JSON string whose opening quote is at s[i] into `out` (UTF-8, escapes resolved) and moves `i`
// past its closing quote. False for anything the JSON grammar refuses: a raw control character, a bad
// escape, a lone surrogate, bytes that are not well-formed UTF-8; `i` and `out` are then unspecified.
bool scan_string(std::string_view s, std::size_t& i, std::string& out);

// Parses `text` into `out` when it holds only objects, arrays, strings, integers of up to 18 digits, true,
// false and null, nested at most 64 deep, with JSON's four blanks around them: what it gives is then
// exactly what Json::parse gives, key order, duplicate keys (the last value in the first place) and
// signed/unsigned integers included. False (and `out` unspecified) for anything else, real numbers and
// malformed text included: ask the library then.
bool quick_parse(std::string_view text, Json& out);

// quick_parse, with the library for whatever it leaves: the document, or nullopt when the text is not JSON.
std::optional<Json> parse_fast(std::string_view text);

} // namespace js
