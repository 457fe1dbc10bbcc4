#pragma once
// The proxy list file app/ui-proxy.yml: a YAML sequence of proxy records, read and written as plain data.

#include "link/json_util.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace proxy_file {

// The first YAML document of `text` as JSON: mappings become objects (keys as text), sequences arrays;
// plain scalars resolve to null, booleans, integers and reals as YAML does, quoted scalars stay text;
// aliases read as null. Nothing when the text is not valid YAML or nests deeper than kMaxDepth.
std::optional<Json> parse_yaml(const QByteArray& text);
constexpr int kMaxDepth = 64;

// The records of a proxy file: every mapping element of its top-level sequence, in order. An empty list
// when the text does not parse or holds no sequence.
Json records_from_yaml(const QByteArray& text);

// The file text for a list of records: block style, keys sorted, texts quoted wherever a plain scalar
// would read back as something else ('' for an empty text, '443' for a port typed as text), characters
// outside ASCII escaped inside double quotes, "[]" for an empty list. Nothing when `records` is not an
// array or the emitter fails.
std::optional<QByteArray> yaml_from_records(const Json& records);

// Reads the file; an empty list when it is missing, unreadable or not a proxy list. `unreadable` (when
// given) tells whether a file with something in it was there but could not be read as a proxy list, in
// whole or in part (an element that is not a record): writing over it would lose what it holds.
Json load(const QString& path, bool* unreadable = nullptr);
// Writes the file atomically (a temporary file beside it, synced, then renamed over it; a symbolic link
// there is replaced, not followed), readable and writable by its owner only. False, with the reason in
// `error`, when anything fails; the old file is then left as it was.
bool save(const QString& path, const Json& records, QString* error = nullptr);

} // namespace proxy_file
