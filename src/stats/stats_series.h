#pragma once
// Which pushed figures the statistics history keeps, bus by bus, with the captions the pages show them
// under.

#include "link/json_util.h"
#include "link/push_router.h"

#include <optional>
#include <vector>

namespace stats {

// Where a recorded object came from. The numbers are stored in the history database: never renumber.
enum class Source : int { Crawler = 1, Replace = 2, Clone = 3, ButtonBot = 4, Account = 5 };

// Rates are the "24小时…"/"1小时…" counters as pushed, buffers the queue lengths; the error count is drawn
// as a series of its own, on an axis of its own.
enum class Kind { Rate, Buffer, Error };

struct Series {
    const char* key;     // field of the pushed object
    const char* caption; // the caption of that figure on its page
    Kind kind;
};

// The charted figures of a source, in the order they are stored and drawn. Never empty.
const std::vector<Series>& series_of(Source source);
const std::vector<Source>& all_sources();
// The source behind a push bus; nullopt for a bus without statistics.
std::optional<Source> source_of(PushRouter::Bus bus);
// A short ASCII name for file names ("crawler", "replace", ...).
const char* file_tag(Source source);

// The figures of one pushed inner object, in the order of series_of(source): for a service the members of
// its `Stats` object, for the account its `TdlibReqSpeed`. nullopt when the object carries none (no `Stats`
// object, no `TdlibReqSpeed`). An absent or null field counts 0, as its label shows; a field that is not a
// number, or a number that is not plausible() (1e308, infinity), is NaN (a gap in the line).
std::optional<std::vector<double>> figures_of(Source source, const Json& inner);

} // namespace stats
