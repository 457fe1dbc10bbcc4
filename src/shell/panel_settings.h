#pragma once
// The panel's own settings (not the service's): one JSON document in config/panel-settings.json below
// the working folder, read once at start. A missing, unreadable or broken file, or a value of the wrong
// type, gives the default for what it concerns; nothing here ever fails the program.
//
// A file that is there but cannot be read (empty, truncated, not JSON, larger than kMaxFileBytes) is never
// written over unread: it is moved aside to "panel-settings.json.bad-<time>" first, and the user is told
// once (see set_reporter). The file is replaced whole or not at all, never written through a symbolic
// link; a write that fails (a full disk, say) leaves the old file as it was and is reported.
//
// A new setting is a member with its default here, one line in from_json and one in to_json. Members
// of the document this version does not know are kept when it is written back.

#include "link/json_util.h"

#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

struct NotifySettings {
    bool link = true;    // the link dropped for a while / came back
    bool login = true;   // the service asks for the phone, the login code or the password
    bool stopped = true; // a running service stopped
    bool errors = true;  // a service reports errors
    bool operator==(const NotifySettings& o) const {
        return link == o.link && login == o.login && stopped == o.stopped && errors == o.errors;
    }
};

// The main window as the user left it, put back at the next start.
struct WindowSettings {
    std::optional<QRect> normal; // its geometry when neither maximised nor minimised; none: never left
    bool maximized = true;       // the window opens maximised unless it was left otherwise
    QList<int> nav_sizes;        // the navigation splitter's sizes; empty: the built-in ones
    bool operator==(const WindowSettings& o) const {
        return normal == o.normal && maximized == o.maximized && nav_sizes == o.nav_sizes;
    }
};

struct PanelSettings {
    NotifySettings notify;
    bool close_to_tray = false; // closing the window hides it in the tray (only when a tray exists)
    // The interface language, read once at start: "system", "zh_CN" or "en" (see shell/ui_language.h).
    QString ui_language = QStringLiteral("system");
    WindowSettings window;
    bool operator==(const PanelSettings& o) const {
        return notify == o.notify && close_to_tray == o.close_to_tray && ui_language == o.ui_language &&
               window == o.window;
    }
};

namespace panel_settings {

// config/panel-settings.json below the current working folder (creates config/).
QString path();

// Reading and writing the document. from_json takes what fits and defaults the rest; to_json writes
// every member over `base`, keeping base's other members.
PanelSettings from_json(const Json& doc);
Json to_json(const PanelSettings& s, Json base = Json::object());

// A larger file is taken for a broken one without being read.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// What is in the file at `file`: the document, or why it cannot be used.
struct FileRead {
    enum class State { Missing, Good, Broken } state = State::Missing;
    Json doc = Json::object(); // an object; empty unless Good
    QString problem;           // why it is Broken
};
FileRead read_file(const QString& file);

// The file at `file`: defaults when it is missing or broken. Changes nothing on the disk.
PanelSettings read(const QString& file);
// Writes the file whole or not at all, keeping the members of the document there that this version does
// not know. A broken file in the way is moved aside first (`aside` tells where), and nothing is written
// when that fails. False, with the reason in `error`, when the file could not be written.
bool write(const PanelSettings& s, const QString& file, QString* error = nullptr, QString* aside = nullptr);

// The settings in force: read from path() by load() (once, at start) and changed by store().
const PanelSettings& current();
// Reads path(); a broken file is moved aside then (and reported), so that it is never written over.
void load();
// Makes `s` current and writes it to path(); false when the file could not be written (the settings
// stay in force for this run all the same, and the failure is reported).
bool store(const PanelSettings& s);

// Where the lines telling the user about the file go (the account log, at start): a file set aside, a
// write that failed. Lines said before a reporter is set wait for it; an empty function stops reporting.
void set_reporter(std::function<void(const QString& line)> report);

} // namespace panel_settings
