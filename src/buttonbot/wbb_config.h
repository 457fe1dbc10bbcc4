#pragma once
// The button bot's configuration tab: toolbar, settings row (token, send limit, detail log), plan table
// and search bar.

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QToolBar;

// One row per plan: WBBStatus, WBBListChats (from_cids), WBBListButtons, WBBListChats (to_cids), WBBOther.
class WBBGrid final : public WPlanGrid {
    Q_OBJECT
  public:
    static constexpr int ROW_HEIGHT = 200;
    explicit WBBGrid(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBGrid)
};

class WBBConfig final : public QDialog {
    Q_OBJECT
  public:
    explicit WBBConfig(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBConfig)

    // Fetches the document (GetCfg) and shows it; anything but an object leaves the editor as it is.
    void load_from_bo();
    void data2ctl(const Json& doc);
    // {rulers, token, speed_limit, show_detail_log}
    Json get_data() const;
    bool verify_data(const Json& doc);
    void flush_to_bo_disk();
    void do_add();
    void do_restore();
    void enable_all();
    void disable_all();
    void find_next();
    void find_prior();

    QToolBar* toolbar = nullptr;
    QLineEdit* token_edt = nullptr;
    QSpinBox* spin_speed = nullptr;
    QCheckBox* ck_detail_log = nullptr;
    WBBGrid* grid = nullptr;
    WSearchBar* search_bar = nullptr;
    QLineEdit* edt_search = nullptr;

  public Q_SLOTS:
    // A tab page has nothing to close: Escape must not hide it.
    void reject() override {}

  private:
    void set_all_active(bool on);
    void find(const std::vector<int>& rows, bool with_pinyin);
};
