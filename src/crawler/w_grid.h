#pragma once
// The crawler plan table: one row per plan, cells WMsgType, WListChats, WListReplace and WListChatsDst.

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QWidget>
#include <optional>
#include <vector>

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
    WListReplace* rules = nullptr;
};

// A loaded row gets its cell widgets when it first comes into view (or when asked for a cell): a document of
// hundreds of plans would otherwise build thousands of widgets nobody looks at. Until then the row keeps its
// plan and reads back exactly what its cells would give (plan_for_save).
class WGrid final : public WPlanGrid {
    Q_OBJECT
public:
    explicit WGrid(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WGrid)

    // Replaces all rows (a value that is not an array changes nothing).
    void data2ctl(const Json& plans);
    Json get_data() const;
    Json get_row_data(int row) const;
    std::optional<Json> current_row_data() const;
    void add_row(const Json& plan);
    void del_row();
    // The cell widget, built first if its row has not been shown yet.
    QWidget* cell(int row, int column);
    // Rows whose cells are not built yet.
    int pending_rows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void materialize(int row);
    void materialize_visible();
    std::vector<std::optional<Json>> pending_;
    // While rows are inserted or removed the table and pending_ disagree about row numbers, and the view may
    // scroll meanwhile: nothing is built then.
    bool reshaping_ = false;
};
