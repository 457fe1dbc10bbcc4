#pragma once
// Writing the panel's local files whole or not at all, and keeping aside a file the panel cannot read.
// A full disk, a read-only folder or a file in the way never leaves a file emptied or half written.

#include <QByteArray>
#include <QString>

namespace local_file {

// The permissions of a file written here: what the umask allows, or its owner's only (0600).
enum class Mode { Usual, OwnerOnly };
// A symbolic link standing at the path: replaced by the new file (the panel's own files, which are
// never written somewhere else through a link), or followed, its target being replaced (a file the user
// chose, such as an export).
enum class Link { Replace, Follow };

// Replaces the file at `path` with `data`: written into a temporary file beside it, every write checked,
// synced to the disk, then renamed over it. On failure the old file is left exactly as it was, nothing
// is left behind, and `error` (when given) holds the reason in the system's words ("No space left on
// device"). An existing file written with Mode::Usual keeps its permissions.
bool replace(const QString& path, const QByteArray& data, QString* error = nullptr, Mode mode = Mode::Usual,
             Link link = Link::Replace);

// Where a file the panel could not read is kept: "<path>.bad-<yyyyMMdd-HHmmss>", with "-2", "-3"...
// added when that name is taken.
QString aside_name(const QString& path);
// Keeps the file at `path` under aside_name(path): moved there when `move`, else copied (with `mode`).
// The name it is kept under, or empty (with `error`) when that failed.
QString keep_aside(const QString& path, bool move, Mode mode = Mode::Usual, QString* error = nullptr);

} // namespace local_file
