#pragma once
// The replace service's configuration tab: toolbar, plan table and search bar.

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QDialog>

class QLineEdit;
class QToolBar;

// One row per plan: WRTStatus, WRTChat, WRTFilter, WRTAction.
class WRTGrid final : public WPlanGrid {
    Q_OBJECT
  public:
    static constexpr int ROW_HEIGHT = 190;
    explicit WRTGrid(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTGrid)
};

class WRTConfig final : public QDialog {
    Q_OBJECT
  public:
    explicit WRTConfig(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTConfig)

    // Fetches the document (GetCfg) and shows it; anything but an object leaves the table as it is.
    void load_from_bo();
    void data2ctl(const Json& doc);
    // {rulers, show_detail_log: true}
    Json get_data() const;
    // The checks before saving; a failure is shown to the user and gives false.
    bool verify_data(const Json& doc);
    // "💾 保存"
    void flush_to_bo_disk();

    void do_add();
    void do_restore();
    void enable_all();
    void disable_all();
    void find_next();
    void find_prior();

    QToolBar* toolbar = nullptr;
    WRTGrid* grid = nullptr;
    WSearchBar* search_bar = nullptr;
    QLineEdit* edt_search = nullptr;

  public Q_SLOTS:
    // A tab page has nothing to close: Escape must not hide it.
    void reject() override {}

  private:
    void set_all_active(bool on);
    void on_search_changed();
};
