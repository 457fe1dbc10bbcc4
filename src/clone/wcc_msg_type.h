#pragma once
// Clone plan cell "激活/类型": message types, keyword lists and the active box.

#include "widgets/plan_kit.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QPushButton;

class WCCMsgType final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WCCMsgType(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCMsgType)

    void data2ctl(const Json& plan) override;
    Json get_data() const override;

    QCheckBox* start_box() const { return ck_start_; }
    QPushButton* exclude_button() const { return btn_exclude_; }
    QPushButton* include_button() const { return btn_include_; }

private:
    void update_start_style();
    std::vector<std::pair<int, QCheckBox*>> type_boxes_; // in the order 1, 6, 2, 5, 3, 4
    QCheckBox* ck_start_ = nullptr;
    QPushButton* btn_exclude_ = nullptr;
    QPushButton* btn_include_ = nullptr;
    Json exclude_keywords_ = Json::array();
    Json include_keywords_ = Json::array();
};
