#pragma once
// Column 0 of a replace plan: the message types to process and the active box.

#include "widgets/plan_kit.h"

#include <QWidget>
#include <map>

class QCheckBox;

// Check boxes keyed by a code, codes ascending (which is also the order they are written in); the status cell's
// message types and the chat cell's senders.
using CodeBoxes = std::map<int, QCheckBox*>;
// The box of a code; nullptr for a code without one.
QCheckBox* code_box(const CodeBoxes& boxes, int code);
// Ticks the boxes of the codes listed, and only those.
void tick_codes(const CodeBoxes& boxes, const Json& codes);
// The codes of the ticked boxes, ascending.
Json ticked_codes(const CodeBoxes& boxes);

class WRTStatus final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WRTStatus(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTStatus)

    // Fills the boxes from rt::status_part.
    void data2ctl(const Json& plan) override;
    // {is_start, src_tps}
    Json get_data() const override;

    // The box of a message-type code; nullptr for a code without one.
    QCheckBox* type_box(int code) const { return code_box(type_boxes_, code); }
    QCheckBox* active_box() const { return ck_active_; }

private:
    void paint_active();
    CodeBoxes type_boxes_;
    QCheckBox* ck_active_ = nullptr;
};
