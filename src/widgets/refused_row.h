#pragma once
// Which plan a refused save is about, so the editor can show it to the user.

#include "link/json_util.h"

#include <QString>
#include <functional>
#include <optional>

// Why a document is refused (a text that tells one reason from another), or nullopt when it passes.
using RefusalOf = std::function<std::optional<QString>(const Json& doc)>;

// The row of the first plan in `rulers` of `doc` that makes the document refused: the shortest run of
// plans from the top that is refused for the same reason as the whole document ends with it. nullopt when
// the whole document passes, or when its refusal is not about any plan (the document without plans gives it
// too, or no run of plans does).
std::optional<int> first_refused_row(const Json& doc, const RefusalOf& refusal);
