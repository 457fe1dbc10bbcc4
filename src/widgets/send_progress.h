#pragma once
// The send-progress dialog of the crawler and the clone service.

#include "link/json_util.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class DlgSendProgress : public QDialog {
    Q_OBJECT
public:
    enum class Variant { Crawler, Clone };
    DlgSendProgress(Variant variant, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgSendProgress)

    void load_data();
    void fill_list(const Json& records);
    void on_filter_changed();
    void on_changed();

    // One line per record, the filter field under them, and the details of the current record.
    QListWidget* record_list() const { return list_; }
    QLineEdit* filter_edit() const { return edt_filter_; }
    QString detail_text() const;

protected:
    Variant variant_;
    Json records_ = Json::object();

private:
    QListWidget* list_ = nullptr;
    QLineEdit* edt_filter_ = nullptr;
    QPlainTextEdit* detail_ = nullptr;
};

class DlgCRSendProgress final : public DlgSendProgress {
    Q_OBJECT
public:
    explicit DlgCRSendProgress(QWidget* parent = nullptr) : DlgSendProgress(Variant::Crawler, parent) {}
};

class DlgCCSendProgress final : public DlgSendProgress {
    Q_OBJECT
public:
    explicit DlgCCSendProgress(QWidget* parent = nullptr) : DlgSendProgress(Variant::Clone, parent) {}
};

// List line and details of a record (pure).
QString row_title(DlgSendProgress::Variant variant, const Json& record);
QString title_detail(const Json& record);

// Clone: creates the dialog, loads it and runs it modally.
void show_send_progress();
// Crawler: the same for the crawler's records.
void show_cr_send_progress();
