#pragma once
// The one plan editor every configuration tab derives from: the plan toolbar on top, whatever the page adds,
// then the plan table and the search bar, and what the toolbar and the search bar do. A page adds only what
// is its own: its requests, cells, document, checks, messages and extra controls.

#include "link/http_req.h"
#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class DirtyWatch;
class QAction;
class QPushButton;
class QToolBar;
class QVBoxLayout;

// Every plan with `is_start` set to `on`; the rest of each plan as it was.
Json with_all_active(const Json& plans, bool on);

// The configuration requests of one service.
struct PlanRequests {
    std::function<svc::JsonResult()> get_cfg;
    // Nothing when the document reached the service; otherwise what went wrong (possibly empty).
    std::function<std::optional<QString>(const Json&)> flush_cfg;
    std::function<svc::JsonResult()> get_backup_files;
    std::function<svc::JsonResult(const QString&)> restore_cfg;
};
// A save request that only tells whether the document arrived, as PlanRequests::flush_cfg.
std::function<std::optional<QString>(const Json&)> flush_delivered(bool (*flush)(const Json&));

// What differs between the editors besides their hooks.
struct PlanEditorSetup {
    QString caption; // the tab's caption
    PlanToolbarTips tips = default_plan_toolbar_tips();
    bool trailing_separator = false; // a separator after "📚 恢复配置"
    int found_column = 0;            // the column a search hit makes current
    PlanRequests requests;
};

// A configuration tab. A QDialog used as a page: it never closes itself, so Escape does nothing.
//
// Unsaved edits are never dropped without the user's word: the tab's caption carries " *" while the editor
// shows something other than what was last loaded or saved (see DirtyWatch); a reload pushed meanwhile waits
// behind a bar above the table, and "🔄 刷新" and "📚 恢复配置" ask first.
//
// Every change that rebuilds the rows (a reload, a restore, activating or deactivating all, deleting a row)
// goes through the table's gate: while a dialog runs (one opened from a cell, say) it waits and runs once the
// dialog has closed. A reload applied then replaces the whole table, as any reload does, so a result the
// dialog gave its cell is dropped with the other unsaved edits.
class WPlanEditor : public QDialog {
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(WPlanEditor)

    const QString& caption() const { return setup_.caption; }
    // The tab's caption as shown: with a trailing " *" while there are unsaved edits.
    QString shown_caption() const;

    // Fetches the document (GetCfg) and shows it; anything but an object leaves the editor as it is. While the
    // main window is being built at start-up, once it has been painted (HeldLoads).
    void load_from_bo();
    // The service's configuration changed (DoUiReloadCfg): reloads at once when there are no unsaved
    // edits, else shows the reload bar. Decided when the reload is applied, after a dialog has closed.
    virtual void on_reload_pushed();
    // Whether a reload waits for a dialog to close.
    bool reload_waiting() const;
    // "🔄 刷新": reloads, after the user agreed to drop unsaved edits when there are any.
    void reload_asking();

    // Whether the editor holds unsaved edits, as last found (the check runs once input pauses).
    bool has_unsaved_edits() const;
    // Looks again now.
    bool check_unsaved_edits();
    DirtyWatch* dirty_watch() const { return dirty_; }
    // The bar offering to reload over unsaved edits, and its buttons.
    QWidget* reload_bar() const { return reload_bar_; }

    // Shows a document: the page's own settings and the plans.
    virtual void data2ctl(const Json& doc) = 0;
    // The document a save would send now; nothing while there is nothing to save (no document loaded).
    virtual std::optional<Json> document_to_save() const = 0;
    // The checks before saving; a failure is shown to the user and gives false.
    virtual bool verify_data(const Json& doc) = 0;
    // The same checks without telling the user: why `doc` is refused (a text that tells one reason from
    // another), or nothing when it passes. It finds the plan a refusal is about.
    virtual std::optional<QString> refusal_of(const Json& doc) const = 0;

    // "💾 保存": the document is read and sent under the wait cursor; a failed check sends nothing, and no
    // message box shows with the wait cursor. After a refusal the first plan it is about becomes the current
    // row; a delivered save is confirmed in the status bar. True when the document reached the service.
    bool flush_to_bo_disk();
    void do_add();
    void do_del();
    void do_restore();
    void enable_all();
    void disable_all();
    void change_is_start(bool on);
    void search_changed();
    void find_next();
    void find_prior();

    QToolBar* toolbar() const { return toolbar_; }
    // The toolbar's action with this tag (plan_kit.h); nullptr when none.
    QAction* toolbar_action(const char* tag) const;
    WSearchBar* search_bar() const { return search_bar_; }
    WPlanGrid* plan_grid() const { return grid_; }

public Q_SLOTS:
    void reject() override {}

protected:
    WPlanEditor(PlanEditorSetup setup, QWidget* parent);

    // The layout the page adds its own controls to, below the toolbar.
    QVBoxLayout* page_layout() const { return page_layout_; }
    // Puts the plan table and the search bar below what the page has laid out so far.
    void set_grid(WPlanGrid* grid);
    // A row of its own holding `space_before` px, the button, `space_after` px and a stretch.
    QPushButton* add_send_rate_button(const QString& caption, int space_before, int space_after);
    // Fills the table from `rulers`: an absent key empties it, a value that is not an array leaves it.
    void rulers2grid(const Json& doc);

    // The plan "✝️ 新增方案" adds, from the current row's plan when there is one.
    virtual Json new_plan(const std::optional<Json>& tmpl) const = 0;
    // Whether a plan matches the search text; `forward` tells "下一个" from "上一个".
    virtual bool plan_matches(const Json& plan, const QString& text, bool forward) const = 0;
    // A save that did not reach the service: a warning with the undelivered-save text.
    virtual void show_flush_failure(const QString& failure);

Q_SIGNALS:
    // The editor came to hold unsaved edits, or no longer does.
    void unsaved_edits_changed(bool dirty);

private:
    void find(const std::vector<int>& rows, bool forward);
    // Fetches and shows the document and takes it as the saved state.
    void fetch_and_show();
    void on_dirty_changed(bool dirty);
    void build_reload_bar();
    void add_shortcuts();
    // True when there are no unsaved edits or the user agreed to drop them.
    bool may_discard_edits();

    PlanEditorSetup setup_;
    QVBoxLayout* page_layout_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    WSearchBar* search_bar_ = nullptr;
    WPlanGrid* grid_ = nullptr;
    DirtyWatch* dirty_ = nullptr;
    QWidget* reload_bar_ = nullptr;
};
