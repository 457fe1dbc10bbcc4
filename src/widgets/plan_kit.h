#pragma once
// What every configuration editor shares: the plan toolbar, the plan table with cell widgets, and the
// search bar with its scan order.

#include "link/json_util.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolBar;

// Shown when "💾 保存" could not deliver the document: a save that never reached the service must not
// pass for a saved one.
inline constexpr const char* FLUSH_UNDELIVERED_TEXT =
    QT_TRANSLATE_NOOP("plan_kit", "后台服务未连接，配置没有保存！请在状态栏显示【后台已连接】后重试");

// A line edit that shows a loaded value holds all of it (QLineEdit cuts text at 32767 characters unless told).
void allow_any_length(QLineEdit* edit);

// A widget of a plan-table row: fills itself from the whole plan and gives back only its own keys.
class PlanCell {
public:
    virtual ~PlanCell() = default;
    virtual void data2ctl(const Json& plan) = 0;
    virtual Json get_data() const = 0;
    // What the cell leaves in its row's plan when the row gives its widgets back: get_data, except that a
    // value the cell derives from the clock at each reading (an untouched default date) stays derived.
    virtual Json kept_data() const { return get_data(); }
};

// A row's plan is the union of its cells' parts in column order: each key of `part` (when it is an object)
// set on `plan`, a new key after the others. The read-back of a row not built yet joins its parts the same way.
void merge_part(Json& plan, const Json& part);
Json merge_parts(std::initializer_list<Json> parts);

// Toolbar tags.
inline constexpr const char* TAG_ADD = "add";
inline constexpr const char* TAG_DEL = "del";
inline constexpr const char* TAG_ACTIVE_ALL = "active-all";
inline constexpr const char* TAG_DISABLE_ALL = "disable-all";
inline constexpr const char* TAG_RELOAD = "reload";
inline constexpr const char* TAG_SAVE = "save";
inline constexpr const char* TAG_RESTORE = "restore";

struct PlanToolbarTips {
    QString add, del, active_all, disable_all, reload, save, restore;
};
// The tooltips the replace, button bot and clone editors share.
PlanToolbarTips default_plan_toolbar_tips();

// What each toolbar action does in one editor.
struct PlanActions {
    std::function<void()> add, del, active_all, disable_all, reload, save, restore;
};
// Runs the action of a toolbar tag; an unknown tag does nothing.
void dispatch_plan_tag(const QString& tag, const PlanActions& actions);

// "✝️ 新增方案", "❌ 删除方案", "✅ 激活所有方案", "🚫 停用所有方案", "🔄 刷新", "💾
// 保存", separator, "📚 恢复配置" (a trailing separator when asked); style "font-size:12pt"; each action carries its tag
// and triggering it runs the matching action.
QToolBar* build_plan_toolbar(QWidget* parent, const PlanToolbarTips& tips, PlanActions actions,
                             bool trailing_separator = false);

// Runs the changes that delete plan-table cells only while no modal dialog or popup runs.
//
// A dialog opened from a cell runs in a nested event loop inside that cell's handler. Deleting the cell then
// (a pushed reload arrives in that loop) would leave the handler writing into freed memory when the dialog
// closes. So a change asked for while anything modal runs waits; once the last modal window has closed and
// the handler that opened it has returned, the waiting changes run in the order they were asked for. A keyed
// change waits once however often it is asked for (the last request wins, in the place of the first).
class ModalGate final : public QObject {
    Q_OBJECT
public:
    explicit ModalGate(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ModalGate)

    // Runs `change` now (after the changes still waiting) when nothing modal runs, else once nothing does.
    void run(const QString& key, std::function<void()> change);
    // Runs the waiting changes now when nothing modal runs.
    void settle();
    // Whether a change (with this key, when one is given) waits.
    bool waiting(const QString& key = {}) const;
    // The modal dialog or popup that holds changes back now; nullptr when none.
    static QWidget* blocker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);
    void on_blocker_gone();
    void run_waiting();
    std::vector<std::pair<QString, std::function<void()>>> waiting_;
    QPointer<QWidget> watched_;
    bool running_ = false;
};

// The plan table: one row per plan, one cell widget per column.
//
// Given a read-back function, the table is lazy: a row has cell widgets only while it is in or near the view
// (or when one of its cells is asked for). Every cell widget costs on every scroll step and paint, shown or
// not, so a document of hundreds of plans must not keep thousands of them. A row without widgets keeps its
// plan, and reading it gives the read-back of that plan, which must be exactly what the cells would give.
// While the table is shown and the program idles, the rows within a few pages of the view are built ahead,
// a few milliseconds at a time, so that scrolling finds them built; rows that fall further behind give their
// widgets back, keeping what the cells show (kept_data) as their plan. That needs a read-back that reads a
// row's own read-out back unchanged, and cells that show a read-out as they showed the plan it came from.
// A row keeps its widgets while it is current or holds the focus, and every row does while a dialog or
// popup runs or a handler waits in an event loop of its own.
class WPlanGrid : public QWidget {
    Q_OBJECT
public:
    using CellFactory = std::function<std::vector<QWidget*>(QWidget* parent)>;
    // What a row filled with `plan` gives back; `now` is the one moment of the whole read (default dates).
    using PlanReadBack = std::function<Json(const Json& plan, std::int64_t now)>;
    WPlanGrid(const QStringList& headers, std::vector<int> column_widths, int row_height, CellFactory factory,
              QWidget* parent = nullptr, PlanReadBack read_back = {});
    Q_DISABLE_COPY_MOVE(WPlanGrid)

    // Replaces all rows (a value that is not an array changes nothing). Waits while a dialog runs (gate()).
    void data2ctl(const Json& plans);
    // The plans of all rows in order; a row whose plan is empty is left out.
    Json get_data() const;
    // The union of the row's cells' objects, in column order.
    Json get_row_data(int row) const;
    std::optional<Json> current_row_data() const;
    void add_row(const Json& plan);
    // Removes the current row; waits while a dialog runs (gate()).
    void del_row();
    void reset_column_width();
    int row_count() const;
    // The cell widget, its row built first when it has not been shown yet.
    QWidget* cell(int row, int column);
    // Rows without cell widgets.
    int pending_rows() const;
    // Whether rows near the view are built ahead, and rows far from it given back, while the program idles
    // (on by default).
    void set_build_ahead(bool on);
    // Whether idle work on the rows is still to do (rows near the view to build or far ones to give back).
    bool building_ahead() const;
    // Gives the row's cell widgets back, keeping what they show as its plan; false when the row keeps them
    // (an eager table, a row not built, the current or focused row, a dialog or popup running, a nested event
    // loop).
    bool release_row(int row);
    // Makes the row current at the column and selects it whole, scrolls to it and focuses the table.
    void select_row(int row, int column = 0);
    // The current row; nothing when no row is current.
    std::optional<int> current_row() const;
    // Makes the cell current as a click would, without selecting the row whole or taking the focus.
    void set_current_cell(int row, int column);
    QTableWidget* table() const { return table_; }
    // Every change that deletes cells of this table goes through here.
    ModalGate* gate() const { return gate_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Json row_data(int row, std::int64_t now) const;
    // The union of what the row's cells give through `read`, in column order.
    Json cells_union(int row, Json (PlanCell::*read)() const) const;
    void refill(const Json& plans);
    void remove_current();
    void fill_row(int row, const Json& plan);
    void fill_all(const Json& plans);
    void materialize(int row);
    void materialize_visible();
    // Starts the idle work on the rows after `delay_ms` unless it runs already.
    void start_building_ahead(int delay_ms = 0);
    void build_ahead();
    // The first and last rows in view (from the first row, or to the last, where the view shows no row).
    std::pair<int, int> rows_in_view() const;
    // The rows kept built around the view: `pages` views above and below the rows in view.
    std::pair<int, int> rows_around_view(int pages) const;
    QTableWidget* table_ = nullptr;
    ModalGate* gate_ = nullptr;
    std::vector<int> widths_;
    int row_height_;
    CellFactory factory_;
    PlanReadBack read_back_;
    // Plans of rows not built yet (lazy tables only), indexed like the rows.
    std::vector<std::optional<Json>> pending_;
    // While rows are inserted or removed the table and pending_ disagree about row numbers, and the view may
    // scroll meanwhile: nothing is built then.
    bool reshaping_ = false;
    QTimer* ahead_ = nullptr;
    bool build_ahead_ = true;
    // One frame.
    static constexpr int AFTER_SCROLL_MS = 16;
};

// The search bar: "模糊搜索", the line edit (at most 400 px), "下一个", "上一个", a stretch.
// Enter in the field finds the next match as "下一个" (and F3) do, Shift+Enter the prior one; the key goes no
// further, so a dialog's default button does not take it.
class WSearchBar final : public QWidget {
    Q_OBJECT
public:
    explicit WSearchBar(QWidget* parent = nullptr, int margins = 0);
    Q_DISABLE_COPY_MOVE(WSearchBar)
    QString text() const;
    QLineEdit* line_edit() const { return edt_search_; }
    QPushButton* next_button() const { return btn_next_; }
    QPushButton* prior_button() const { return btn_prior_; }

Q_SIGNALS:
    void search_changed(const QString& text);
    void find_next();
    void find_prior();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edt_search_ = nullptr;
    QPushButton* btn_next_ = nullptr;
    QPushButton* btn_prior_ = nullptr;
};

// Rows to scan for "下一个": after the anchor (row 0 when there is none) down to the last, no wrap-around.
std::vector<int> scan_next(std::optional<int> current, int row_count);
// Rows to scan for "上一个": before the anchor up to row 0; from the last row when the anchor is row 0.
// Without a current row the anchor is the last row, so the scan starts at the second-last row
// (at the only row of a one-row table).
std::vector<int> scan_prior(std::optional<int> current, int row_count);

// True when `needle` is contained in `text` or in its pinyin initials, any reading of a character with
// several counting (case-sensitive).
bool fuzzy_match(const QString& text, const QString& needle);
