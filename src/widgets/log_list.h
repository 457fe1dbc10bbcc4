#pragma once
// Log lists: newest first, at most HIGH_LOG_LEN lines, optional clean-up of unimportant lines,
// double-click copies a line. One component serves every page.

#include "link/json_util.h"

#include <QListWidget>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QResizeEvent;
class QProgressBar;
class QRadioButton;
class QStackedWidget;
class QHBoxLayout;
class QPushButton;

// A line whose text, ASCII blanks removed, begins with "❗️" or "⛳️".
bool is_light_log(const QString& text);
// Removes unimportant lines below the five newest.
void clear_light_log(QListWidget* list);
// Adds a text value at the top (other values are ignored), cleans up when asked, trims to HIGH_LOG_LEN.
void push_to_list(QListWidget* list, const Json& value, bool clean_up);
void push_to_list(QListWidget* list, const QString& text, bool clean_up);
// While one of these lives, push_to_list gathers the lines of each list and adds them in one go, in
// order, when the outermost batch ends: a flood costs one insertion per list, not one per line, and
// lines that the 500-line bound or the clean-up would drop at once are never made into rows. What the
// lists hold afterwards is exactly what pushing line by line gives. GUI thread only.
class LogBatch final {
public:
    LogBatch();
    ~LogBatch();
    Q_DISABLE_COPY_MOVE(LogBatch)
};
// Adds the lines gathered for this list now (before reading it in the middle of a batch).
void flush_log_batch(QListWidget* list);
// Puts "no data set" on the clipboard, then the text kept in the item.
void on_dbl_click_of_copy(QListWidgetItem* item);

// Texts of the progress bars (" %p" followed by these), exposed for tests and pages.
QString upload_progress_format(double all_mb);
QString download_progress_format(double done_bytes, double all_bytes);
// Whole percent of done / all, 100 when complete; clamped so that absurd records stay harmless.
int progress_percent(double done, double all, bool is_complete);

// True when a log line passes the filter: the text holds it, Latin letters of either case alike, or the
// pinyin initials of the text hold it in lower case (any reading of a character with several).
bool log_line_matches(const QString& text, const QString& filter);

// A log list with word wrap, the copy tooltip and double-click copy; above the lines a filter field
// ("过滤日志") that shows only the matching lines, lines arriving meanwhile included, and "导出日志",
// which saves every line of the list, oldest first, as UTF-8 text to a file the user picks.
class WLogList final : public QListWidget {
    Q_OBJECT
public:
    explicit WLogList(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WLogList)

    QLineEdit* filter_edit() const { return edt_filter_; }
    QPushButton* export_button() const { return btn_export_; }
    // Writes every line, oldest first, one per line, as UTF-8: the file is replaced whole or not at all.
    // False, with the reason in `error`, when it cannot be written (the old file is then left as it was).
    bool export_to(const QString& path, QString* error = nullptr);
    // Hides or shows rows [first, end) by the current filter.
    void apply_filter(int first, int end);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void on_export();
    void place_bar();

    QWidget* bar_ = nullptr;
    QLineEdit* edt_filter_ = nullptr;
    QPushButton* btn_export_ = nullptr;
    bool rows_hidden_ = false; // a filter has hidden rows
};

// The all-log list with a download and an upload progress bar above it.
class WCCLogAll final : public QWidget {
    Q_OBJECT
public:
    explicit WCCLogAll(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCLogAll)

    void clear();
    // Hides and resets both bars and empties their file labels; the list stays.
    void clear_progress();
    void notify_upload_progress(const Json& record);
    void notify_download_progress(const Json& record);

    WLogList* log_list() const { return list_; }
    // Each bar's row (hidden until its first record), caption, progress bar and file label.
    QWidget* download_bar() const { return download_bar_; }
    QLabel* download_caption() const { return lbl_download_; }
    QProgressBar* download_progress() const { return pb_download_; }
    QLabel* download_file() const { return lbl_download_file_; }
    QWidget* upload_bar() const { return upload_bar_; }
    QLabel* upload_caption() const { return lbl_upload_; }
    QProgressBar* upload_progress() const { return pb_upload_; }
    QLabel* upload_file() const { return lbl_upload_file_; }

private:
    WLogList* list_ = nullptr;
    QWidget* download_bar_ = nullptr;
    QLabel* lbl_download_ = nullptr;
    QProgressBar* pb_download_ = nullptr;
    QLabel* lbl_download_file_ = nullptr;
    QWidget* upload_bar_ = nullptr;
    QLabel* lbl_upload_ = nullptr;
    QProgressBar* pb_upload_ = nullptr;
    QLabel* lbl_upload_file_ = nullptr;
};

// The log area of a status page: the bar ("所有"/"错误", "自动清除不重要日志", "清除日志") over a stack
// holding the all-log list (with progress bars when asked) and the error-log list. Error lines that arrive
// while the error list is not in view are counted, and "错误" carries the count until the list is shown.
class WLogArea final : public QWidget {
    Q_OBJECT
public:
    WLogArea(bool with_progress, bool clean_up_at_start, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WLogArea)

    void push_all(const Json& value);
    void push_err(const Json& value);
    // Empties both lists (and hides the progress bars); no error is left unseen.
    void clear();
    bool clean_up() const;
    // Error lines added since the error list was last in view.
    int unseen_errors() const { return unseen_errors_; }

    QListWidget* log_all() const;
    QListWidget* log_err() const { return log_err_; }
    WCCLogAll* log_all_widget() const { return all_with_progress_; }
    // The bar's choices "所有" and "错误", its check box and "清除日志"; the log the stack shows.
    QRadioButton* all_choice() const { return rb_all_; }
    QRadioButton* err_choice() const { return rb_err_; }
    QCheckBox* clean_up_box() const { return ck_clean_; }
    QPushButton* clear_button() const { return btn_clear_; }
    QWidget* shown_log() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool errors_in_view() const;
    // Nothing unseen any more: "错误" as it was.
    void errors_seen();
    void show_error_caption();

    int unseen_errors_ = 0;
    QRadioButton* rb_all_ = nullptr;
    QRadioButton* rb_err_ = nullptr;
    QCheckBox* ck_clean_ = nullptr;
    QPushButton* btn_clear_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    WCCLogAll* all_with_progress_ = nullptr;
    WLogList* all_plain_ = nullptr;
    WLogList* log_err_ = nullptr;
};
