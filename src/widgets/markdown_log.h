#pragma once
// The process-wide store of the last markdown texts the service pushed, and its picker.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QListWidget;

constexpr int MARKDOWN_LOG_MAX = 50;

void push_markdown_log(const QString& text);
QStringList get_markdown_logs();
// Runs DlgMarkdownChoice: the chosen text, or nothing on cancel.
std::optional<QString> dlg_markdown_log();

class DlgMarkdownChoice final : public QDialog {
    Q_OBJECT
public:
    explicit DlgMarkdownChoice(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgMarkdownChoice)
    QString result_text() const { return result_; }

    // The texts, newest first, and the filter above them.
    QListWidget* text_list() const { return list_; }
    QLineEdit* filter_edit() const { return edt_filter_; }

private:
    void fill(const QString& filter);
    void take_current();

    QListWidget* list_ = nullptr;
    QLineEdit* edt_filter_ = nullptr;
    QString result_;
};
