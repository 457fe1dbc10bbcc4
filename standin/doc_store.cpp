#include "doc_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace {

QRegularExpression backup_pattern(const std::string& name) {
    return QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-%1\\.json$")
                                  .arg(QRegularExpression::escape(QString::fromStdString(name))));
}

QByteArray pretty(const Json& doc) {
    return QByteArray::fromStdString(doc.dump(2, ' ', false, Json::error_handler_t::replace)) + '\n';
}

} // namespace

DocStore::DocStore(const QString& dir) : dir_(dir), backup_dir_(dir + QStringLiteral("/backups")) {}

bool DocStore::init(QString* error) {
    if (!QDir().mkpath(backup_dir_)) {
        *error = QStringLiteral("cannot create the data folder %1").arg(backup_dir_);
        return false;
    }
    return true;
}

QString DocStore::path_of(const std::string& name) const {
    return dir_ + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".json");
}

bool DocStore::exists(const std::string& name) const {
    return QFileInfo::exists(path_of(name));
}

std::optional<Json> DocStore::load(const std::string& name) const {
    QFile f(path_of(name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return sj::parse(f.readAll());
}

bool DocStore::write_atomic(const QString& path, const QByteArray& bytes, QString* error) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool DocStore::save(const std::string& name, const Json& doc, QString* error) {
    return write_atomic(path_of(name), pretty(doc), error);
}

bool DocStore::backup_current(const std::string& name, QString* error) {
    QFile cur(path_of(name));
    if (!cur.exists())
        return true;
    if (!cur.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(cur.fileName());
        return false;
    }
    const QByteArray bytes = cur.readAll();
    // The name starts with the time to the millisecond, so that names sort as the backups were taken (the
    // panel lists them by name, newest first); a name already taken moves on by a millisecond.
    QDateTime when = QDateTime::currentDateTime();
    const QString newest = backup_names(name).value(0);
    auto file_at = [&name](const QDateTime& t) {
        return t.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QLatin1Char('-') + QString::fromStdString(name) +
               QStringLiteral(".json");
    };
    QString file = file_at(when);
    while (QFileInfo::exists(backup_dir_ + QLatin1Char('/') + file) || (!newest.isEmpty() && file <= newest)) {
        when = when.addMSecs(1);
        file = file_at(when);
    }
    if (!write_atomic(backup_dir_ + QLatin1Char('/') + file, bytes, error))
        return false;
    prune_backups(name);
    return true;
}

bool DocStore::flush(const std::string& name, const Json& doc, QString* error) {
    return backup_current(name, error) && save(name, doc, error);
}

QStringList DocStore::backup_names(const std::string& name) const {
    const QRegularExpression re = backup_pattern(name);
    QStringList out;
    for (const QString& f : QDir(backup_dir_).entryList(QDir::Files))
        if (re.match(f).hasMatch())
            out.push_back(f);
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

void DocStore::prune_backups(const std::string& name) const {
    const QStringList names = backup_names(name);
    for (qsizetype i = MAX_BACKUPS; i < names.size(); ++i)
        QFile::remove(backup_dir_ + QLatin1Char('/') + names[i]);
}

Json DocStore::backup_list(const std::string& name) const {
    Json out = Json::array();
    for (const QString& f : backup_names(name))
        out.push_back(Json::array({f.toStdString(), QFileInfo(backup_dir_ + QLatin1Char('/') + f).size()}));
    return out;
}

std::variant<Json, std::string> DocStore::restore(const std::string& name, const std::string& file_name) {
    const QString file = QString::fromStdString(file_name);
    if (!backup_pattern(name).match(file).hasMatch())
        return std::string("'") + file_name + "' is not a backup of the " + name + " configuration";
    QFile f(backup_dir_ + QLatin1Char('/') + file);
    if (!f.open(QIODevice::ReadOnly))
        return std::string("no backup named '") + file_name + "'";
    const QByteArray bytes = f.readAll();
    auto doc = sj::parse(bytes);
    if (!doc || !doc->is_object())
        return std::string("backup '") + file_name + "' does not hold a JSON object";
    QString error;
    // The backup's bytes go back as they are, so key order and numbers stay exactly as saved.
    if (!backup_current(name, &error) || !write_atomic(path_of(name), bytes, &error))
        return error.toStdString();
    return std::move(*doc);
}
