#pragma once
// The two tabs the replace and button bot pages build alike: the plan editor (toolbar, plan table, search
// bar, and what its actions do) and the status tab (service group, statistics, log lists). A page adds
// only what is its own: its requests, cells, checks, messages and extra controls.

#include "link/http_req.h"
#include "link/json_util.h"
#include "widgets/plan_kit.h"
#include "widgets/stat_group.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class WLogArea;

// Every plan with `is_start` set to `on`; the rest of each plan as it was.
Json with_all_active(const Json& plans, bool on);

// ---- plan editor ----

// The configuration requests of one service.
struct PlanRequests {
    std::function<svc::JsonResult()> get_cfg;
    std::function<bool(const Json&)> flush_cfg;
    std::function<svc::JsonResult()> get_backup_files;
    std::function<svc::JsonResult(const QString&)> restore_cfg;
    // A backup list that failed or came as a text is reported ("提示") rather than dropped silently.
    bool report_backup_error = false;
};

// A configuration tab: the plan toolbar on top, then whatever the page adds, then the plan table and the
// search bar (`set_grid`). A page calls `load_from_bo` at the end of its constructor.
class WPlanEditor : public QDialog {
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(WPlanEditor)

    // Fetches the document (GetCfg) and shows it; anything but an object leaves the editor as it is.
    void load_from_bo();
    virtual void data2ctl(const Json& doc) = 0;
    virtual Json get_data() const = 0;
    // The checks before saving; a failure is shown to the user and gives false.
    virtual bool verify_data(const Json& doc) = 0;
    // "💾 保存": the document is read and sent under the wait cursor; a failed check sends nothing.
    void flush_to_bo_disk();
    void do_add();
    void do_restore();
    void enable_all();
    void disable_all();
    void find_next();
    void find_prior();

    QToolBar* toolbar = nullptr;
    WSearchBar* search_bar = nullptr;
    QLineEdit* edt_search = nullptr;

public Q_SLOTS:
    // A tab page has nothing to close: Escape must not hide it.
    void reject() override {}

protected:
    WPlanEditor(PlanRequests requests, QWidget* parent);

    // Puts the plan table and the search bar below what the page has laid out so far.
    void set_grid(WPlanGrid* grid);
    // Refills the table from `rulers`; an absent or null one empties it.
    void rulers2grid(const Json& doc);
    // The plan "✝️ 新增方案" adds, from the current row's plan when there is one.
    virtual Json new_plan(const std::optional<Json>& tmpl) const = 0;
    // Whether a plan matches the search text; `forward` tells "下一个" from "上一个".
    virtual bool plan_matches(const Json& plan, const QString& text, bool forward) const = 0;

    QVBoxLayout* page_layout = nullptr;

private:
    void set_all_active(bool on);
    void find(const std::vector<int>& rows, bool forward);

    PlanRequests requests_;
    WPlanGrid* grid_ = nullptr;
};

// ---- status tab ----

// What differs between the status tabs of the services that share this layout.
struct ServiceLogSetup {
    // When not empty, a first row of the service group: this caption and `lbl_name`.
    QString name_caption;
    QString status_unknown;
    QString start_tip;
    QString stop_tip;
    std::vector<StatField> run_fields;
    std::vector<StatField> buffer_fields;
    // The requests of "▶️ 启动服务" and "⏹️ 停止服务".
    std::function<void()> start;
    std::function<void()> stop;
};

// A status tab: the "服务状态" group (optional name row, status row, start and stop buttons), the groups
// "运行统计" and "缓冲区状态", and the log area below.
class WServiceLog : public QWidget {
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(WServiceLog)

    // The status shows "❓" until the next report.
    void notify_bo_disconnected();
    // Clears both log lists, then asks the service to start.
    void on_start();
    void on_stop();

    QListWidget* log_all() const;
    QListWidget* log_err() const;

    QLabel* lbl_name = nullptr;
    QLabel* lbl_status = nullptr;
    WStatGroup* grp_run = nullptr;
    WStatGroup* grp_buffer = nullptr;
    QPushButton* btn_start = nullptr;
    QPushButton* btn_stop = nullptr;
    WLogArea* log_area = nullptr;

protected:
    WServiceLog(ServiceLogSetup setup, QWidget* parent);

    // A button of the service group at (row, column), of the width all service buttons share; it comes
    // right after the stop button when tabbing.
    QPushButton* add_service_button(const QString& text, const QString& tip, int row, int column);

private:
    ServiceLogSetup setup_;
    QGroupBox* grp_service_ = nullptr;
    QGridLayout* service_grid_ = nullptr;
    QWidget* last_service_button_ = nullptr;
};
