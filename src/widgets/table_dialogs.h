#pragma once
// The table look shared by every table, the copy label, the backup picker and the chat warning dialogs.

#include "link/json_util.h"

#include <QDialog>
#include <QLabel>
#include <optional>

class QTableWidget;

void set_table_style(QTableWidget* table);

// A label whose text goes to the clipboard on a double-click; may carry an attached value.
class LabelCopy final : public QLabel {
    Q_OBJECT
public:
    explicit LabelCopy(const QString& text, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LabelCopy)
    void set_data(const Json& value) { data_ = value; }
    const Json& data() const { return data_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Json data_;
};

// The tooltip of a copy-label cell holding outside text: the text, an empty line, "双击可复制内容".
QString label_copy_tip(const QString& text);

// Backup entries ordered by file name (position 0), descending, code point by code point.
Json sort_restore_files(const Json& files);

// Lets the user pick one configuration backup.
class DlgRestoreCfg final : public QDialog {
    Q_OBJECT
public:
    explicit DlgRestoreCfg(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgRestoreCfg)
    // Fills the table with the entries in the given order; entries with fewer than two elements are skipped.
    void data2ctl(const Json& files);

    QString file_name; // the chosen backup; empty until a row is taken
    QLabel* info_label() const { return lbl_info_; }
    QTableWidget* table() const { return table_; }

private:
    void take_current_row();

    QLabel* lbl_info_ = nullptr;
    QTableWidget* table_ = nullptr;
};

// Lists chats that stand in several plans. The plain variant shows rows (chat id, title, count); the
// thread variant rows (chat id, thread id, title, count).
class DlgChatWarnBase : public QDialog {
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(DlgChatWarnBase)
    void data2ctl(const QString& info, const Json& rows);

    QLabel* info_label() const { return lbl_info_; }
    QTableWidget* table() const { return table_; }

protected:
    DlgChatWarnBase(bool with_thread, QWidget* parent);

private:
    void add_row(const Json& row);
    void set_column_widths();
    const bool with_thread_;
    QLabel* lbl_info_ = nullptr;
    QTableWidget* table_ = nullptr;
};

class DlgChatWarn final : public DlgChatWarnBase {
    Q_OBJECT
public:
    explicit DlgChatWarn(QWidget* parent = nullptr) : DlgChatWarnBase(false, parent) {}
    Q_DISABLE_COPY_MOVE(DlgChatWarn)
};

class DlgChatThreadWarn final : public DlgChatWarnBase {
    Q_OBJECT
public:
    explicit DlgChatThreadWarn(QWidget* parent = nullptr) : DlgChatWarnBase(true, parent) {}
    Q_DISABLE_COPY_MOVE(DlgChatThreadWarn)
};

// Sorted by name, descending; returns the chosen backup file name, nothing on cancel.
std::optional<QString> show_dlg_sel_restore_files(const Json& files);
// rows: array of [chat id, title, count]; always DLG_OK when closed with its button.
int show_dlg_chat_warn(const QString& info, const Json& rows);
// rows: array of [chat id, thread id, title, count].
int show_dlg_chat_thread_warn(const QString& info, const Json& rows);
