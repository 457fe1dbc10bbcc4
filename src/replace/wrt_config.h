#pragma once
// The replace service's configuration tab: toolbar, plan table and search bar.

#include "link/json_util.h"
#include "widgets/plan_editor.h"

// One row per plan: WRTStatus, WRTChat, WRTFilter, WRTAction, built when the row comes into view
// (rt::plan_for_save reads an unbuilt row).
class WRTGrid final : public WPlanGrid {
    Q_OBJECT
public:
    static constexpr int ROW_HEIGHT = 190;
    explicit WRTGrid(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTGrid)
};

class WRTConfig final : public WPlanEditor {
    Q_OBJECT
public:
    explicit WRTConfig(QWidget* parent = nullptr, bool load_now = true);
    Q_DISABLE_COPY_MOVE(WRTConfig)

    void data2ctl(const Json& doc) override;
    // {rulers, show_detail_log: true}
    Json get_data() const;
    std::optional<Json> document_to_save() const override { return get_data(); }
    bool verify_data(const Json& doc) override;
    std::optional<QString> refusal_of(const Json& doc) const override;

    WRTGrid* grid() const { return grid_; }

protected:
    Json new_plan(const std::optional<Json>& tmpl) const override;
    bool plan_matches(const Json& plan, const QString& text, bool forward) const override;

private:
    WRTGrid* grid_ = nullptr;
};
