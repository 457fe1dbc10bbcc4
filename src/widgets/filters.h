#pragma once
// Keyword dialogs, the boundary editor and the crawler's history-window dialog.

#include "link/json_util.h"

#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QRadioButton;
class QWidget;

// The keywords of a keyword box: the non-empty lines, in order, blanks kept.
Json keywords_from_text(const QString& text);
// The text elements of a keyword list, one per line (other elements skipped).
QString keywords_to_text(const Json& keywords);

// A keyword box filled from a keyword list and read back so that every line the user did not edit gives back
// exactly what it was filled with. The box's plain text would not: it gives a no-break space as a blank and a
// line separator as a line break, and a keyword holding a break the box splits at (a carriage return) shows
// on several lines.
class KeywordLines {
public:
    // Fills `box` with the text elements of `keywords`, each on a line of its own (other elements skipped).
    void fill(QPlainTextEdit* box, const Json& keywords);
    // The keywords the box holds now (keywords_from_lines).
    Json read(const QPlainTextEdit* box) const;

private:
    std::vector<std::string> keywords_;
    std::vector<QStringList> shown_;
};

// The keywords of a box's lines, in order, empty lines left out, given the keywords it was filled with and the
// lines each of them showed on. A line left as it was gives back its text as filled, and a keyword shown on
// several lines comes back whole while none of them was edited. A line typed or edited (one that holds none of
// the texts filled in) is split at line separators too, which the box shows as line breaks.
Json keywords_from_lines(const QStringList& lines, const std::vector<std::string>& keywords,
                         const std::vector<QStringList>& shown);

std::optional<Json> edit_exclude_keywords(const Json& keywords);
std::optional<Json> edit_include_keywords(const Json& keywords);

// The keyword box with its help tab; the exclude and include dialogs differ only in their texts.
class DlgKeywords : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Exclude, Include };
    DlgKeywords(Kind kind, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgKeywords)

    void data2ctl(const Json& keywords);
    Json get_data() const;

    QTabWidget* tab_widget() const { return tabs; }
    QPlainTextEdit* keywords_edit() const { return edt_keywords; }
    QPushButton* ok_button() const { return btn_ok; }
    QPushButton* cancel_button() const { return btn_cancel; }

private:
    QTabWidget* tabs = nullptr;
    QPlainTextEdit* edt_keywords = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
    KeywordLines lines_;
};

class DlgExcludeKeywords final : public DlgKeywords {
    Q_OBJECT
public:
    explicit DlgExcludeKeywords(QWidget* parent = nullptr) : DlgKeywords(Kind::Exclude, parent) {}
};

class DlgIncludeKeywords final : public DlgKeywords {
    Q_OBJECT
public:
    explicit DlgIncludeKeywords(QWidget* parent = nullptr) : DlgKeywords(Kind::Include, parent) {}
};

// Boundary editor: a date (local midnight) or a message link. The editor and the read-back of a row never
// built both go through the functions below, so the two cannot drift apart.
//
// What an editor gives back after being filled with `boundary` (an object) when its default date is
// `default_secs`: {"tp":"date","date":local midnight,"url":""} or {"tp":"url","date":0,"url":...}.
Json his_read_back(const Json& boundary, std::int64_t default_secs);
// A boundary's mode: link mode when `tp` is absent or "url", date mode for any other `tp`, text or not.
bool his_date_mode(const Json& boundary);
// A boundary's own date; nothing when absent or unreadable (the editor then shows its default).
std::optional<std::int64_t> his_own_date(const Json& boundary);
// The date the editor shows for a time: pulled into the editor's range, the epoch's date for a time
// that has no date.
QDate his_editor_date(std::int64_t secs);
// What an editor showing this mode, date and link gives back.
Json his_boundary(bool date_mode, const QDate& date, const QString& url);

class WCCHis final : public QGroupBox {
    Q_OBJECT
public:
    explicit WCCHis(const QString& title, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCHis)

    // The date a boundary without one shows: `secs`, which is `secs - now` from whatever moment the
    // boundary is read at (set_default_ahead), so that an untouched default follows the clock as an unbuilt
    // row's read-back does.
    void set_default_dt(std::int64_t secs);
    void set_default_ahead(std::int64_t ahead);
    // The default date at this moment.
    std::int64_t default_dt() const;
    void data2ctl(const Json& boundary);
    Json get_data() const;
    // get_data without an untouched default date, which data2ctl and his_read_back then take from the
    // moment of reading again.
    Json kept_data() const;

    // The mode choices, the date and link editors and the rows holding them.
    QRadioButton* url_choice() const { return rb_url; }
    QRadioButton* date_choice() const { return rb_date; }
    QDateEdit* date_edit() const { return dt_edit; }
    QLineEdit* link_edit() const { return url_edit; }
    QWidget* date_line() const { return date_row; }
    QWidget* link_line() const { return url_row; }

private:
    void show_mode(bool date_mode);
    QRadioButton* rb_url = nullptr;
    QRadioButton* rb_date = nullptr;
    QDateEdit* dt_edit = nullptr;
    QLineEdit* url_edit = nullptr;
    QWidget* date_row = nullptr;
    QWidget* url_row = nullptr;
    // Seconds from now; none until a default is set (the default is then the epoch).
    std::optional<std::int64_t> default_ahead_;
    // The shown date is the default, not a loaded or chosen one.
    bool date_defaulted_ = false;
    bool filling_ = false;
};

// The start/end editors of a history window.
class WMonitorType final : public QWidget {
    Q_OBJECT
public:
    explicit WMonitorType(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WMonitorType)
    void data2ctl(const Json& pack);
    Json get_data() const;
    // Nothing when valid, else the error text.
    std::optional<QString> verify() const;

    WCCHis* start_editor() const { return his_start; }
    WCCHis* end_editor() const { return his_end; }

private:
    WCCHis* his_start = nullptr;
    WCCHis* his_end = nullptr;
};

// The validation of a history window {start, end} as plain function.
std::optional<QString> verify_start_end(const Json& start, const Json& end);

// The crawler's history-window dialog: refuses to close on "确定" while verify() reports an error.
class DlgHisStartEnd final : public QDialog {
    Q_OBJECT
public:
    explicit DlgHisStartEnd(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgHisStartEnd)
    void on_ok();

    WMonitorType* window_editor() const { return monitor; }
    QPushButton* ok_button() const { return btn_ok; }
    QPushButton* cancel_button() const { return btn_cancel; }

private:
    WMonitorType* monitor = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};

// Runs DlgHisStartEnd on the pack: {start, end} on "确定", nothing otherwise (and nothing at once for a non-object).
std::optional<Json> dlg_his_start_end(const Json& pack);
