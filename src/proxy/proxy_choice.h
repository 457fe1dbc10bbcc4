#pragma once
// The proxy list dialog: choose, add, edit and delete proxies, kept in the file app/ui-proxy.yml.

#include "link/json_util.h"

#include <QDialog>
#include <QString>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class DlgProxyChoice final : public QDialog {
    Q_OBJECT
public:
    // `path` is the proxy file; empty means the usual app/ui-proxy.yml below the working folder.
    explicit DlgProxyChoice(QWidget* parent = nullptr, const QString& path = QString());
    Q_DISABLE_COPY_MOVE(DlgProxyChoice)

    // Fills the list from the file (an empty list when it cannot be read).
    void load_from_disk();
    // Writes the list to the file; false when that failed (write_error() tells why). A file that
    // load_from_disk() could not read is first copied aside (kept_copy() tells where), owner-only as the
    // file itself, and nothing is written when that fails.
    bool flush_to_disk();
    QString write_error() const { return write_error_; }
    QString kept_copy() const { return kept_copy_; }
    // The records in list order, `enabled` following the check boxes.
    Json get_data() const;
    // Appends each record in order, ticked when enabled (the last enabled one wins).
    void data2ctl(const Json& records);

    QListWidget* proxy_list() const { return list; }

private:
    QListWidgetItem* append(const Json& record);
    void set_record(QListWidgetItem* item, const Json& record);
    static Json record_of(const QListWidgetItem* item);
    // Keeps the check boxes, the selection and `enabled` in step, with at most one proxy ticked.
    void on_item_changed(QListWidgetItem* item);
    void tick(QListWidgetItem* item);

    void on_add();
    void on_edit();
    void on_del();
    void on_ok();

    QListWidget* list = nullptr;
    QPushButton* btn_add = nullptr;
    QPushButton* btn_edit = nullptr;
    QPushButton* btn_del = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
    QString file() const;

    QString path_;
    bool updating_ = false;
    // The file was there but could not be read: it must not be written over before a copy is kept.
    bool unreadable_ = false;
    QString write_error_;
    QString kept_copy_;
};

// Runs DlgProxyChoice on the list read from the file and returns the records it holds when it closes,
// whether confirmed or not (only "确定" writes the file).
Json show_dlg_proxy_choice();
// Runs DlgProxyChoice on the list read from the file; the records when it was confirmed with a list that
// differs from the one read, nothing when it was cancelled or nothing changed (the service has nothing new
// to hear then).
std::optional<Json> dlg_proxy_choice_changes();
