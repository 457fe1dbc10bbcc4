#pragma once
// Column 3 of a replace plan: replace (with rules) or delete (optionally by keyword).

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

    void data2ctl(const Json& keywords);
    // The non-empty lines, in order.
    Json get_data() const;

    QPlainTextEdit* edt = nullptr;
};

class WRTAction final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WRTAction(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTAction)

    void data2ctl(const Json& plan) override;
    // {action, del_keywords, replaces, no_right_del}; while neither mode is chosen, those of the loaded plan.
    Json get_data() const override;

    QRadioButton* rb_replace = nullptr;
    QRadioButton* rb_del = nullptr;
    WRTListReplace* list_replace = nullptr;
    QCheckBox* ck_no_right_del = nullptr;
    WRTDelKeywords* del_keywords = nullptr;

private:
    // Shows the parts of the chosen mode; with neither mode chosen, none.
    void show_mode();
    QButtonGroup* group_ = nullptr;
    // The action keys of a loaded plan with an unknown action, written back while no mode is chosen.
    Json kept_action_ = Json::object();
};
