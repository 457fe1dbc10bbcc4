#pragma once
// The status tab the replace and button bot pages build alike (service group, statistics, log lists). A
// page adds only what is its own: its requests, counters and extra buttons.

#include "link/http_req.h"
#include "link/json_util.h"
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
