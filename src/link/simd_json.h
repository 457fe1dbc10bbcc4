#pragma once
// The push channel's JSON reader: simdjson reads each message and the document is rebuilt as the JSON
// library's own; whatever simdjson refuses, or might read otherwise than the library, goes to the library.

#include "link/json_util.h"

#include <functional>
#include <optional>
#include <string_view>

namespace js {

// Parses `text` with simdjson into `out`, exactly the document Json::parse builds: key order, duplicate keys
// (the last value in the first key's place), non-negative integers unsigned and negative ones signed, reals
// as the same double. False (and `out` unspecified) when simdjson refuses the text or when it holds an
// integer written "-0", which simdjson does not tell from "0": ask the library then.
bool simd_parse(std::string_view text, Json& out);

// When simdjson reads `text`, calls `take` with each string element of the array it holds, in order (nothing
// for a document that is no array; other elements are skipped) and returns true. False, with nothing taken,
// when simdjson refuses the text: ask the library then. `take` may call simd_parse and parse_fast.
bool simd_for_each_text(std::string_view text, const std::function<void(std::string_view)>& take);

// simd_parse, with the library for whatever it leaves: the document, or nullopt when the text is not JSON.
std::optional<Json> parse_fast(std::string_view text);

} // namespace js
