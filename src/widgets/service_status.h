#pragma once
// The one status tab of every service page. Top to bottom: a row with the "服务状态" group (an optional
// name row, the status row with an optional sub-status, the service buttons) and the statistics groups;
// the trend area; the log area. A service hands in its data (ServiceStatusSetup) and keeps only its
// dispatch of pushed messages; whatever is added here reaches all four status tabs.
//
// Trend chart seam. A chart (or any widget) is placed under the statistics row of a page with
// `set_trend_widget`; the area is hidden while it holds nothing, so the tab looks as before. What to
// draw is told by the tab itself: `bus()` is the push bus whose `Stats` objects the tab shows,
// `stat_fields()` lists every counter (its `Stats` key, its caption and its group's title) in the order
// the tab shows them, and `stats_shown` is emitted with every `Stats` object the tab has shown. A page's
// tab is found with `find_service_status(page)`. Without a tab, each service's setup function
// (`cr_status_setup`, `rt_status_setup`, `cc_status_setup`, `bb_status_setup`) gives the same captions
// through `stat_captions`.

#include "link/json_util.h"
#include "widgets/stat_group.h"

#include <QCoreApplication>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class WCCLogAll;
class WLatestProblem;
class WLogArea;
class WWidgetSlot;

// The status texts of every service.
inline constexpr const char* RT_START = QT_TRANSLATE_NOOP("service_status", "🟢 已启动");
inline constexpr const char* RT_STOP = QT_TRANSLATE_NOOP("service_status", "🚫 已停止");
inline constexpr const char* RT_UNKNOW = QT_TRANSLATE_NOOP("service_status", "❓ 未知");
// Beside the status while the service runs but does not crawl (crawler and clone).
inline constexpr const char* RT_STOP_CRAW_SUB = QT_TRANSLATE_NOOP("service_status", "[♦️爬取已停止]");
// The send-progress button (crawler and clone).
inline constexpr const char* TITLE_PROGRESS = QT_TRANSLATE_NOOP("service_status", "💡 查看爬取进度");

// Empty while `sub_craw_is_running` is true, RT_STOP_CRAW_SUB otherwise.
QString sub_status_text(const Json& stats);

// A button of the service group (and of the account page): the width all service buttons share, and
// the tooltip when `tip` is not empty.
QPushButton* service_button(const QString& text, const QString& tip, QWidget* parent);

// A button of the service group.
struct ServiceButton {
    const char* name = ""; // object name, and the key of WServiceLog::button
    QString text = {};
    QString tip = {};
    int row = 0; // grid cell; row 0 is the first row under the name and status rows
    int column = 0;
    // Run on a click, with the status tab as the parent of any dialog it opens.
    std::function<void(QWidget* tab)> action = nullptr;
    bool clears_logs = false; // both log lists are emptied before `action` (the start buttons)
    // When given, the caption follows every `Stats` object shown.
    std::function<QString(const Json& stats)> caption_from_stats = nullptr;
};

// A statistics group of the top row.
struct StatGroupSetup {
    QString title = {};
    std::vector<StatField> fields = {};
    bool align_top_left = false;
    bool stretch_below = false; // the group keeps its own height instead of the row's
};

// The layout of the top row and of the tab, which the crawler's page has of its own.
struct StatusShape {
    QMargins row_margins;
    int row_spacing = 1; // -1: the style's
    int row_max_height = QWIDGETSIZE_MAX;
    int tab_spacing = 1;
    bool align_top_left = false; // the tab's and the row's layouts
    // The service group.
    int service_min_width = 0;
    int service_max_width = QWIDGETSIZE_MAX;
    bool service_align_top_left = true;
    QMargins status_row_margins; // the status and sub-status labels' row
};

struct ServiceStatusSetup {
    const char* bus = ""; // push bus of the service
    QString status_caption = QCoreApplication::translate("service_status", "服务状态");
    QString name_caption; // when not empty, a first row with this caption and the name label
    bool sub_status = false;
    QString status_lost = QStringLiteral("❓"); // after the service is gone
    std::vector<ServiceButton> buttons;
    std::vector<StatGroupSetup> groups;
    // A `Stats` object that is not an object, or that this refuses, changes nothing.
    std::function<bool(const Json& stats)> accepts_stats;
    // The sub-status text from a `Stats` object.
    std::function<QString(const Json& stats)> sub_status_text;
    bool with_progress = false; // progress bars above the all-log list
    StatusShape shape;
};

// One counter of a status tab, for whoever draws its history.
struct StatCaption {
    std::string key; // field of `Stats`
    QString caption; // as the tab shows it
    QString group;   // title of its group
};

// Every counter of a setup, group by group in the order shown.
std::vector<StatCaption> stat_captions(const ServiceStatusSetup& setup);

class WServiceLog : public QWidget {
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(WServiceLog)

    // "🟢 已启动" or "🚫 已停止". Running clears the latest problem; stopped clears the progress bars, which
    // no longer show anything current.
    void set_running(bool running);
    // The service is gone: the status shows the setup's lost text until the next report, and the progress
    // bars are cleared.
    void notify_bo_disconnected();
    // A pushed `Stats` object: counters, the sub-status and the captions that follow it.
    void show_stats(const Json& stats);
    // A text goes to the list; any other value is ignored.
    void push_all(const Json& value);
    // An error text also becomes the latest problem, shown under the service buttons.
    void push_err(const Json& value);
    void notify_upload_progress(const Json& record);
    void notify_download_progress(const Json& record);
    // Empties both lists (and hides the progress bars).
    void clear_logs();

    // The trend area under the statistics row takes `w` (and owns it), replacing and deleting what it
    // held; nullptr empties and hides it.
    void set_trend_widget(QWidget* w);
    QWidget* trend_widget() const;
    const char* bus() const { return setup_.bus; }
    std::vector<StatCaption> stat_fields() const;

    QLabel* status_label() const { return lbl_status_; }
    QLabel* sub_status_label() const { return lbl_sub_status_; }
    QLabel* name_label() const { return lbl_name_; }
    // The service button of that name, or nullptr.
    QPushButton* button(const char* name) const;
    // The value label of that `Stats` key, or nullptr.
    QLabel* stat_label(const char* key) const;
    WLogArea* log_area() const { return log_area_; }
    // The latest refusal or error, under the service group; cleared by a start button and by running.
    WLatestProblem* latest_problem() const { return problem_; }
    QListWidget* log_all() const;
    QListWidget* log_err() const;
    WCCLogAll* log_all_widget() const;

Q_SIGNALS:
    void stats_shown(const Json& stats);

protected:
    WServiceLog(ServiceStatusSetup setup, QWidget* parent);

private:
    QGroupBox* build_service_group();
    // Hides and resets the upload and download bars (when the tab has them).
    void clear_progress();

    ServiceStatusSetup setup_;
    QLabel* lbl_name_ = nullptr;
    QLabel* lbl_status_ = nullptr;
    QLabel* lbl_sub_status_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::vector<WStatGroup*> groups_;
    WLatestProblem* problem_ = nullptr;
    WWidgetSlot* trend_area_ = nullptr;
    WLogArea* log_area_ = nullptr;
};

// The status tab of a service page, or nullptr.
WServiceLog* find_service_status(const QWidget* page);
