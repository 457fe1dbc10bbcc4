#pragma once
// The stand-in's files: one JSON document per name in the data folder, written atomically
// (temporary file, then rename), with dated backups kept in the subfolder "backups".

#include "sjson.h"

#include <QString>
#include <optional>
#include <string>
#include <variant>

class DocStore final {
public:
    explicit DocStore(const QString& dir);

    // Creates the data and backup folders.
    bool init(QString* error);
    QString dir() const { return dir_; }
    QString path_of(const std::string& name) const;

    bool exists(const std::string& name) const;
    // The document as stored; nullopt when missing or not JSON.
    std::optional<Json> load(const std::string& name) const;
    // Writes without keeping a backup (state files, first seeding).
    bool save(const std::string& name, const Json& doc, QString* error);
    // Keeps the current document as a backup, then writes the new one.
    bool flush(const std::string& name, const Json& doc, QString* error);

    // [[file name, size], ...] of this document's backups, newest first.
    Json backup_list(const std::string& name) const;
    // Puts a backup of this document in place (the current one is backed up first) and returns it,
    // or a one-line reason why not.
    std::variant<Json, std::string> restore(const std::string& name, const std::string& file_name);

    // Backups kept per document; older ones are removed.
    static constexpr int MAX_BACKUPS = 60;

private:
    bool write_atomic(const QString& path, const QByteArray& bytes, QString* error) const;
    bool backup_current(const std::string& name, QString* error);
    void prune_backups(const std::string& name) const;
    QStringList backup_names(const std::string& name) const;

    QString dir_;
    QString backup_dir_;
};
