#pragma once
// The rule editor: one page per rule kind, and the single-rule test tab.

#include "link/json_util.h"

#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class WRegexTest;

// Tooltips, as source texts of the "dlg_replace" context. What the texts added by a rule may hold
// (markdown and its escapes):
extern const char* const RESULT_HINT;
// The wildcard markers of a "ReplaceStr" pattern:
extern const char* const WILDCARD_HINT;

// Page of "头部加入内容" and of "尾部加入内容": the text to add.
class WidgetHeadTail final : public QWidget {
    Q_OBJECT
public:
    explicit WidgetHeadTail(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WidgetHeadTail)
    QPlainTextEdit* edt_text = nullptr;
    QPushButton* btn_markdown = nullptr;
};

// Page of "替换": the pattern and the replacement.
class WidgetReplace final : public QWidget {
    Q_OBJECT
public:
    explicit WidgetReplace(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WidgetReplace)
    QPlainTextEdit* edt_from = nullptr;
    QPlainTextEdit* edt_to = nullptr;
    QPushButton* btn_markdown_from = nullptr;
    QPushButton* btn_markdown_to = nullptr;
};

class DlgReplace final : public QDialog {
    Q_OBJECT
public:
    explicit DlgReplace(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgReplace)

    // Chooses the kind of the rule (absent: "AddHead") and fills its page; an unknown kind leaves the dialog new.
    void data2ctl(const Json& rule);
    // {tp, from} or {tp, from, to} by the chosen kind; texts whole.
    Json get_data() const;

    QTabWidget* tabs = nullptr;
    QRadioButton* rb_head = nullptr;
    QRadioButton* rb_tail = nullptr;
    QRadioButton* rb_replace = nullptr;
    QStackedWidget* pages = nullptr;
    WidgetHeadTail* page_head = nullptr;
    WidgetHeadTail* page_tail = nullptr;
    WidgetReplace* page_replace = nullptr;
    WRegexTest* regex_test = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;

private:
    void choose_page(int index);
    void on_tab_changed(int index);
    QButtonGroup* group_ = nullptr;
};
