#include "shell/panel_settings.h"

#include "link/launcher.h"
#include "link/local_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <limits>
#include <vector>

namespace panel_settings {

namespace {

PanelSettings g_current;
// Set when a broken file could not be moved aside: it is not written over in this run.
bool g_keep_hands_off = false;
std::function<void(const QString&)> g_reporter;
std::vector<QString> g_waiting;

void report(const QString& line) {
    if (g_reporter)
        g_reporter(line);
    else
        g_waiting.push_back(line);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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

} // namespace

FileRead read_file(const QString& file) {
    FileRead out;
    const QFileInfo fi(file);
    // Nothing there, or a folder in the way (which no write can replace either).
    if (!fi.exists() || fi.isDir())
        return out;
    out.state = FileRead::State::Broken;
    if (fi.size() > kMaxFileBytes) {
        out.problem = QCoreApplication::translate("panel_settings", "文件超过 1 MB");
        return out;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        out.problem = QCoreApplication::translate("panel_settings", "无法读取：%1").arg(f.errorString());
        return out;
    }
    // The size may have changed since it was looked at.
    const QByteArray text = f.read(kMaxFileBytes + 1);
    if (text.size() > kMaxFileBytes) {
        out.problem = QCoreApplication::translate("panel_settings", "文件超过 1 MB");
        return out;
    }
    if (text.trimmed().isEmpty()) {
        out.problem = QCoreApplication::translate("panel_settings", "文件是空的");
        return out;
    }
    std::optional<Json> doc = js::parse(text);
    if (!doc) {
        out.problem = QCoreApplication::translate("panel_settings", "不是有效的 JSON");
        return out;
    }
    if (!doc->is_object()) {
        out.problem = QCoreApplication::translate("panel_settings", "内容不是 JSON 对象");
        return out;
    }
    out.state = FileRead::State::Good;
    out.doc = std::move(*doc);
    return out;
}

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
    return from_json(read_file(file).doc);
}

bool write(const PanelSettings& s, const QString& file, QString* error, QString* aside) {
    FileRead found = read_file(file);
    if (found.state == FileRead::State::Broken) {
        // Never written over unread: what the user had stays beside it.
        const QString kept = local_file::keep_aside(file, true, local_file::Mode::Usual, error);
        if (kept.isEmpty())
            return false;
        if (aside)
            *aside = kept;
    }
    const Json doc = to_json(s, std::move(found.doc));
    const std::string text = doc.dump(2) + "\n";
    return local_file::replace(file, QByteArray::fromStdString(text), error);
}

const PanelSettings& current() {
    return g_current;
}

void load() {
    const QString file = path();
    const FileRead found = read_file(file);
    g_current = from_json(found.doc);
    g_keep_hands_off = false;
    if (found.state != FileRead::State::Broken)
        return;
    QString why;
    const QString aside = local_file::keep_aside(file, true, local_file::Mode::Usual, &why);
    if (aside.isEmpty()) {
        g_keep_hands_off = true;
        report(QCoreApplication::translate("panel_settings",
                                           "⚠️ 面板设置文件 %1 "
                                           "无法使用（%2），也无法移开（%3）：本次使用默认设置，设置的改动不保存")
                   .arg(native(file), found.problem, why));
        return;
    }
    report(
        QCoreApplication::translate(
            "panel_settings", "⚠️ 面板设置文件无法使用（%1），已移到 %2，本次使用默认设置")
            .arg(found.problem, native(aside)));
}

bool store(const PanelSettings& s) {
    g_current = s;
    const QString file = path();
    if (g_keep_hands_off)
        return false;
    QString error, aside;
    const bool written = write(s, file, &error, &aside);
    if (!aside.isEmpty())
        report(QCoreApplication::translate("panel_settings", "⚠️ 面板设置文件无法使用，已移到 %1")
                   .arg(native(aside)));
    if (!written)
        report(QCoreApplication::translate("panel_settings",
                                           "⚠️ 面板设置未能保存到 %1（%2），原文件保持不变")
                   .arg(native(file), error));
    return written;
}

void set_reporter(std::function<void(const QString& line)> report_line) {
    g_reporter = std::move(report_line);
    if (!g_reporter)
        return;
    std::vector<QString> waiting;
    waiting.swap(g_waiting);
    for (const QString& line : waiting)
        g_reporter(line);
}

} // namespace panel_settings
