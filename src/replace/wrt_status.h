#pragma once
// Column 0 of a replace plan: the message types to process and the active box.

#include "widgets/plan_kit.h"

#include <QWidget>
#include <map>

class QCheckBox;

class WRTStatus final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WRTStatus(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTStatus)

    void data2ctl(const Json& plan) override;
    // {is_start, src_tps}
    Json get_data() const override;

    // Message-type code to its box (codes ascending, which is also the order they are written in).
    std::map<int, QCheckBox*> type_boxes;
    QCheckBox* active_box() const { return ck_active; }

private:
    QCheckBox* ck_active = nullptr;
    void paint_active();
};
