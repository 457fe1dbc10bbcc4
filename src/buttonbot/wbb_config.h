#pragma once
// The button bot's configuration tab: toolbar, settings row (token, send limit, detail log), plan table
// and search bar.

#include "link/json_util.h"
#include "widgets/plan_editor.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// One row per plan: WBBStatus, WBBListChats (from_cids), WBBListButtons, WBBListChats (to_cids), WBBOther,
// built when the row comes into view (bb::plan_for_save reads an unbuilt row).
class WBBGrid final : public WPlanGrid {
    Q_OBJECT
public:
    static constexpr int ROW_HEIGHT = 200;
    explicit WBBGrid(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBGrid)
};

class WBBConfig final : public WPlanEditor {
    Q_OBJECT
public:
    explicit WBBConfig(QWidget* parent = nullptr, bool load_now = true);
    Q_DISABLE_COPY_MOVE(WBBConfig)

    // The settings row as well as the plans.
    void data2ctl(const Json& doc) override;
    // {rulers, token, speed_limit, show_detail_log}
    Json get_data() const;
    std::optional<Json> document_to_save() const override { return get_data(); }
    bool verify_data(const Json& doc) override;
    std::optional<QString> refusal_of(const Json& doc) const override;

    // The token as typed (the status tab starts the bot with it).
    QString token() const;
    WBBGrid* grid() const { return grid_; }

protected:
    Json new_plan(const std::optional<Json>& tmpl) const override;
    bool plan_matches(const Json& plan, const QString& text, bool forward) const override;

private:
    QLineEdit* token_edt_ = nullptr;
    QSpinBox* spin_speed_ = nullptr;
    QCheckBox* ck_detail_log_ = nullptr;
    WBBGrid* grid_ = nullptr;
};
