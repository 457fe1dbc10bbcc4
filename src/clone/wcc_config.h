#pragma once
// The clone plan editor: toolbar, send-rate button, plan table and search bar.

#include "widgets/plan_editor.h"

class QPushButton;

// The plan table: five cell widgets per row, built when the row comes into view (cc_plan_for_save reads
// an unbuilt row).
class WCCGrid final : public WPlanGrid {
    Q_OBJECT
public:
    static constexpr int ROW_HEIGHT = 260;
    explicit WCCGrid(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCGrid)
};

class WCCConfig final : public WPlanEditor {
    Q_OBJECT
public:
    explicit WCCConfig(QWidget* parent = nullptr, bool load_now = true);
    Q_DISABLE_COPY_MOVE(WCCConfig)

    // A document (an object) gives its send-rate list and its plans (each empty when absent).
    void data2ctl(const Json& doc) override;
    // {rulers, slow_chats, show_detail_log: true}
    Json get_data() const;
    std::optional<Json> document_to_save() const override { return get_data(); }
    bool verify_data(const Json& doc) override;
    std::optional<QString> refusal_of(const Json& doc) const override;
    void on_click_slow_chats();

    const Json& slow_chats() const { return slow_chats_; }
    WCCGrid* grid() const { return grid_; }
    QPushButton* send_rate_button() const { return btn_slow_; }

protected:
    Json new_plan(const std::optional<Json>& tmpl) const override;
    bool plan_matches(const Json& plan, const QString& text, bool forward) const override;
    // " 保存时出错，原因: {err} " in an information box.
    void show_flush_failure(const QString& failure) override;

private:
    WCCGrid* grid_ = nullptr;
    QPushButton* btn_slow_ = nullptr;
    Json slow_chats_ = Json::array();
};
