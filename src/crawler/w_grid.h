#pragma once
// The crawler plan table: one row per plan, cells WMsgType, WListChats, WListReplace and WListChatsDst.

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QWidget>

class WListReplace;

constexpr int ROW_HEIGHT = 200;

// The shared rule list as the crawler's column 2 (the list itself is no plan cell).
class WReplaceCell final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WReplaceCell(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WReplaceCell)
    // Reads replace_ruler; forward_sender true disables the list.
    void data2ctl(const Json& plan) override;
    Json get_data() const override;
    WListReplace* rules() const { return rules_; }

private:
    WListReplace* rules_ = nullptr;
};

// The crawler plan table. Rows build their cells when they come into view; an unbuilt row reads back as
// plan_for_save of its plan.
class WGrid final : public WPlanGrid {
    Q_OBJECT
public:
    explicit WGrid(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WGrid)
};
