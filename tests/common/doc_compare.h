#pragma once
// Key-by-key comparison of JSON documents for the tests.

#include "link/json_util.h"

#include <QString>

namespace tu {

// The first difference between two documents, keys compared one by one and in order (so key order counts
// too), with its path from "$"; empty when the documents are equal. Numbers of different kinds compare by
// their text.
QString first_difference(const Json& got, const Json& want, const QString& path = QStringLiteral("$"));

} // namespace tu
