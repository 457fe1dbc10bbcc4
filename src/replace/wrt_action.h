#pragma once
// Column 3 of a replace plan: replace (with rules) or delete (optionally by keyword).

#include "widgets/filters.h"
#include "widgets/plan_kit.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class WRTListReplace;

// The keywords that limit a deletion, one per line.
class WRTDelKeywords final : public QWidget {
    Q_OBJECT
public:
    explicit WRTDelKeywords(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTDelKeywords)

    // Shows rt::del_keywords_shown of `keywords`, one per line.
    void data2ctl(const Json& keywords);
    // The non-empty lines, in order, each line not edited as it was filled (KeywordLines); the keywords it
    // was filled with until its text changes.
    Json get_data() const;

    QPlainTextEdit* text_edit() const { return edt_; }

private:
    QPlainTextEdit* edt_ = nullptr;
    // A text box gives some characters back changed (a no-break space as a blank, other line separators as
    // line breaks): what it was filled with stays what it holds until its text changes.
    Json filled_ = Json::array();
    bool edited_ = false;
    KeywordLines lines_;
};

class WRTAction final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WRTAction(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTAction)

    // Shows the plan's mode (rt::plan_action) filled from rt::plan_action_part.
    void data2ctl(const Json& plan) override;
    // {action, del_keywords, replaces, no_right_del}; while neither mode is chosen, those of the loaded plan.
    Json get_data() const override;

    QRadioButton* replace_choice() const { return rb_replace_; }
    QRadioButton* del_choice() const { return rb_del_; }
    WRTListReplace* rules_list() const { return list_replace_; }
    QCheckBox* no_right_del_box() const { return ck_no_right_del_; }
    WRTDelKeywords* keywords_box() const { return del_keywords_; }

private:
    // Shows the parts of the chosen mode; with neither mode chosen, none.
    void show_mode();
    QRadioButton* rb_replace_ = nullptr;
    QRadioButton* rb_del_ = nullptr;
    WRTListReplace* list_replace_ = nullptr;
    QCheckBox* ck_no_right_del_ = nullptr;
    WRTDelKeywords* del_keywords_ = nullptr;
    QButtonGroup* group_ = nullptr;
    // The action keys of a loaded plan with an unknown action, written back while no mode is chosen.
    Json kept_action_ = Json::object();
};
