#pragma once
// The crawler plan editor ("爬虫-服务配置"): the toolbar, the send-rate button, the plan table and the search bar.

#include "link/json_util.h"
#include "widgets/plan_editor.h"

#include <optional>

class QPushButton;
class WGrid;

class WRuler final : public WPlanEditor {
    Q_OBJECT
public:
    explicit WRuler(QWidget* parent = nullptr, bool load_now = true);
    Q_DISABLE_COPY_MOVE(WRuler)

    // Takes max_his, the plans (when `rulers` is an array) and the send-rate list of a document; anything that
    // is not a document changes nothing.
    void data2ctl(const Json& doc) override;
    // The document to save; nothing until a document was loaded.
    std::optional<Json> get_data() const;
    std::optional<Json> document_to_save() const override { return get_data(); }
    // The save check with its warnings; true when the document may be sent.
    bool verify_data(const Json& doc) override;
    std::optional<QString> refusal_of(const Json& doc) const override;
    // The save action.
    void flush_to_disk() { flush_to_bo_disk(); }

    void on_slow_chats();
    Json all_to_cids() const;

    bool loaded() const { return max_his_.has_value(); }
    const Json& slow_chats() const { return slow_chats_; }
    WGrid* grid() const { return grid_; }
    QPushButton* send_rate_button() const { return btn_slow_; }

protected:
    Json new_plan(const std::optional<Json>& tmpl) const override;
    bool plan_matches(const Json& plan, const QString& text, bool forward) const override;

private:
    QPushButton* btn_slow_ = nullptr;
    WGrid* grid_ = nullptr;
    std::optional<std::int64_t> max_his_;
    Json slow_chats_ = Json::array();
};
