#pragma once
// The table look shared by every table, the copy label, the backup picker and the chat warning dialogs.

#include "link/json_util.h"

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

// Sorted by name, descending; returns the chosen backup file name, nothing on cancel.
std::optional<QString> show_dlg_sel_restore_files(const Json& files);
// rows: array of [chat id, title, count]; always DLG_OK when closed with its button.
int show_dlg_chat_warn(const QString& info, const Json& rows);
// rows: array of [chat id, thread id, title, count].
int show_dlg_chat_thread_warn(const QString& info, const Json& rows);
