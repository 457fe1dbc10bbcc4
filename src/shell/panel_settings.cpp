#include "shell/panel_settings.h"

#include "link/launcher.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace panel_settings {

namespace {

PanelSettings g_current;

// Reads one boolean member; any other value leaves the default.
void read_bool(const Json& obj, const char* key, bool* out) {
    *out = js::get_bool(obj, key, *out);
}

Json read_doc(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Json::object();
    const std::optional<Json> doc = js::parse(f.readAll());
    return doc && doc->is_object() ? *doc : Json::object();
}

} // namespace

QString path() {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("config"));
    svc::verify_gen_dir(dir);
    return QDir(dir).absoluteFilePath(QStringLiteral("panel-settings.json"));
}

PanelSettings from_json(const Json& doc) {
    PanelSettings s;
    const Json notify = js::get_object(doc, "notify");
    read_bool(notify, "link", &s.notify.link);
    read_bool(notify, "login", &s.notify.login);
    read_bool(notify, "stopped", &s.notify.stopped);
    read_bool(notify, "errors", &s.notify.errors);
    read_bool(doc, "close_to_tray", &s.close_to_tray);
    s.ui_language = js::get_text(doc, "ui_language", s.ui_language);
    return s;
}

Json to_json(const PanelSettings& s, Json base) {
    if (!base.is_object())
        base = Json::object();
    Json notify = js::get_object(base, "notify");
    notify["link"] = s.notify.link;
    notify["login"] = s.notify.login;
    notify["stopped"] = s.notify.stopped;
    notify["errors"] = s.notify.errors;
    base["notify"] = std::move(notify);
    base["close_to_tray"] = s.close_to_tray;
    base["ui_language"] = js::ss(s.ui_language);
    return base;
}

PanelSettings read(const QString& file) {
    return from_json(read_doc(file));
}

bool write(const PanelSettings& s, const QString& file) {
    const Json doc = to_json(s, read_doc(file));
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const std::string text = doc.dump(2) + "\n";
    f.write(text.data(), static_cast<qint64>(text.size()));
    return f.commit();
}

const PanelSettings& current() {
    return g_current;
}

void load() {
    g_current = read(path());
}

bool store(const PanelSettings& s) {
    g_current = s;
    return write(s, path());
}

} // namespace panel_settings
