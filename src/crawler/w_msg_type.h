#pragma once
// Column 0 of a crawler plan: the message types to take, the keyword lists and the active box.

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QPushButton;

class WMsgType final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WMsgType(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WMsgType)

    // Reads is_start, exclude_keywords, include_keywords and craw_types.
    void data2ctl(const Json& plan) override;
    Json get_data() const override;

    // The box of the message type at `index` in MSG_TYPES.
    QCheckBox* type_box(std::size_t index) const { return ck_types_.at(index); }
    QPushButton* exclude_button() const { return btn_exclude_; }
    QPushButton* include_button() const { return btn_include_; }
    QCheckBox* start_box() const { return ck_start_; }

    void on_exclude();
    void on_include();

private:
    // One box per message type, in the order of MSG_TYPES.
    std::vector<QCheckBox*> ck_types_;
    QPushButton* btn_exclude_ = nullptr;
    QPushButton* btn_include_ = nullptr;
    QCheckBox* ck_start_ = nullptr;
    void paint_start();
    Json exclude_ = Json::array();
    Json include_ = Json::array();
};
