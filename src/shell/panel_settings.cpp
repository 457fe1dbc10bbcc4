#include "shell/panel_settings.h"

#include "link/launcher.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdint>
#include <limits>

namespace panel_settings {

namespace {

PanelSettings g_current;

// Reads one boolean member; any other value leaves the default.
void read_bool(const Json& obj, const char* key, bool* out) {
    *out = js::get_bool(obj, key, *out);
}

// A whole number that fits an int and is at least `min`.
std::optional<int> read_int(const Json& obj, const char* key, int min) {
    const Json* v = js::member(obj, key);
    if (!v || !v->is_number_integer())
        return std::nullopt;
    const std::int64_t n = v->get<std::int64_t>();
    if (n < min || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

// The geometry only when all four numbers are there and it has a size.
std::optional<QRect> read_rect(const Json& obj) {
    const int lowest = std::numeric_limits<int>::min();
    const auto x = read_int(obj, "x", lowest);
    const auto y = read_int(obj, "y", lowest);
    const auto width = read_int(obj, "width", 1);
    const auto height = read_int(obj, "height", 1);
    if (!x || !y || !width || !height)
        return std::nullopt;
    return QRect(*x, *y, *width, *height);
}

// Two or more sizes, none negative, not all zero; anything else means none.
QList<int> read_sizes(const Json& obj, const char* key) {
    const Json arr = js::get_array(obj, key);
    QList<int> out;
    bool some = false;
    for (const Json& v : arr) {
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 100000)
            return {};
        out << v.get<int>();
        some = some || out.back() > 0;
    }
    return out.size() >= 2 && some ? out : QList<int>();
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
    const Json window = js::get_object(doc, "window");
    s.window.normal = read_rect(window);
    read_bool(window, "maximized", &s.window.maximized);
    s.window.nav_sizes = read_sizes(window, "nav_sizes");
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
    // Members are set in place, so that a document written back keeps its order.
    Json window = js::get_object(base, "window");
    if (const auto& r = s.window.normal) {
        window["x"] = r->x();
        window["y"] = r->y();
        window["width"] = r->width();
        window["height"] = r->height();
    } else {
        for (const char* key : {"x", "y", "width", "height"})
            window.erase(key);
    }
    window["maximized"] = s.window.maximized;
    if (s.window.nav_sizes.isEmpty()) {
        window.erase("nav_sizes");
    } else {
        Json sizes = Json::array();
        for (int n : s.window.nav_sizes)
            sizes.push_back(n);
        window["nav_sizes"] = std::move(sizes);
    }
    base["window"] = std::move(window);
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
