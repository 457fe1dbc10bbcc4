#pragma once
// Column 2 of a button bot plan: the URL buttons under every message sent, and how many per row.

#include "widgets/plan_kit.h"

#include <QWidget>

class QListWidget;
class QSpinBox;
class ToolRow;

class WBBListButtons final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WBBListButtons(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBListButtons)

    // Fills the list and the count from bb::buttons_part.
    void data2ctl(const Json& plan) override;
    // {buttons, row_button_count}
    Json get_data() const override;

    void do_add();
    void do_edit();
    void do_del();
    void do_up();
    void do_down();
    void do_clear();
    void append_button(const Json& button);

    ToolRow* toolbar() const { return toolbar_; }
    QListWidget* list_widget() const { return list_; }
    QSpinBox* row_count_box() const { return spin_row_count_; }

private:
    void move_current(int step);
    ToolRow* toolbar_ = nullptr;
    QListWidget* list_ = nullptr;
    QSpinBox* spin_row_count_ = nullptr;
};
