#pragma once
// The clone plan editor: toolbar, send-rate button, plan table and search bar.

#include "widgets/plan_kit.h"

#include <QDialog>

class QPushButton;

// The plan table: five cell widgets per row, built when the row comes into view (cc_plan_for_save reads
// an unbuilt row).
class WCCGrid final : public WPlanGrid {
    Q_OBJECT
public:
    static constexpr int ROW_HEIGHT = 260;
    explicit WCCGrid(QWidget* parent = nullptr);
};

class WCCConfig final : public QDialog {
    Q_OBJECT
public:
    explicit WCCConfig(QWidget* parent = nullptr, bool load_now = true);
    Q_DISABLE_COPY_MOVE(WCCConfig)

    void load_from_bo();
    void data2ctl(const Json& doc);
    Json get_data() const;
    void flush_to_bo_disk();
    bool verify_data(const Json& doc);
    void do_add();
    void do_restore();
    void change_is_start(bool value);
    void on_click_slow_chats();
    void search_changed(const QString& text);
    void find_next();
    void find_prior();

    WCCGrid* grid = nullptr;
    WSearchBar* search = nullptr;
    QPushButton* btn_slow = nullptr;
    Json slow_chats = Json::array();

private:
    bool row_matches(int row, const QString& needle) const;
};
