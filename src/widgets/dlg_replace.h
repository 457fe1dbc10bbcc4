#pragma once
// The rule editor: one page per rule kind, and the single-rule test tab.

#include "link/json_util.h"

#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QPlainTextEdit;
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

    QString text() const;
    void set_text(const QString& text);

private:
    QPlainTextEdit* edt_text_ = nullptr;
};

// Page of "替换": the pattern and the replacement.
class WidgetReplace final : public QWidget {
    Q_OBJECT
public:
    explicit WidgetReplace(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WidgetReplace)

    // The pattern ("把以下内容") and the replacement ("替换为以下内容").
    QString from_text() const;
    void set_from_text(const QString& text);
    QString to_text() const;
    void set_to_text(const QString& text);

private:
    QPlainTextEdit* edt_from_ = nullptr;
    QPlainTextEdit* edt_to_ = nullptr;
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

    // The kind choices, the page shown (0 head, 1 tail, 2 replace) and each kind's page.
    QRadioButton* head_choice() const { return rb_head_; }
    QRadioButton* tail_choice() const { return rb_tail_; }
    QRadioButton* replace_choice() const { return rb_replace_; }
    int current_page() const;
    WidgetHeadTail* head_page() const { return page_head_; }
    WidgetHeadTail* tail_page() const { return page_tail_; }
    WidgetReplace* replace_page() const { return page_replace_; }
    // The rule tab and the test tab ("测试"), and the test panel.
    QTabWidget* tabs() const { return tabs_; }
    WRegexTest* regex_test() const { return regex_test_; }

private:
    void choose_page(int index);
    void on_tab_changed(int index);

    QTabWidget* tabs_ = nullptr;
    QRadioButton* rb_head_ = nullptr;
    QRadioButton* rb_tail_ = nullptr;
    QRadioButton* rb_replace_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    WidgetHeadTail* page_head_ = nullptr;
    WidgetHeadTail* page_tail_ = nullptr;
    WidgetReplace* page_replace_ = nullptr;
    WRegexTest* regex_test_ = nullptr;
    QButtonGroup* group_ = nullptr;
};
