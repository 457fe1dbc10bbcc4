#include "widgets/plan_editor.h"

#include "widgets/msgbox.h"
#include "widgets/table_dialogs.h"
#include "widgets/wait_cursor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString RELOAD_KEY = QStringLiteral("reload");
} // namespace

Json with_all_active(const Json& plans, bool on) {
    Json out = Json::array();
    if (!plans.is_array())
        return out;
    for (Json plan : plans) {
        if (plan.is_object())
            plan["is_start"] = on;
        out.push_back(std::move(plan));
    }
    return out;
}

std::function<std::optional<QString>(const Json&)> flush_delivered(bool (*flush)(const Json&)) {
    return [flush](const Json& doc) -> std::optional<QString> {
        if (flush(doc))
            return std::nullopt;
        return QString();
    };
}

WPlanEditor::WPlanEditor(PlanEditorSetup setup, QWidget* parent)
    : QDialog(parent, Qt::Widget), setup_(std::move(setup)) {
    page_layout_ = new QVBoxLayout(this);
    toolbar_ = build_plan_toolbar(this, setup_.tips,
                                  {[this] { do_add(); }, [this] { do_del(); }, [this] { enable_all(); },
                                   [this] { disable_all(); }, [this] { load_from_bo(); },
                                   [this] { flush_to_bo_disk(); }, [this] { do_restore(); }},
                                  setup_.trailing_separator);
    page_layout_->addWidget(toolbar_);
}

void WPlanEditor::set_grid(WPlanGrid* grid) {
    grid_ = grid;
    page_layout_->addWidget(grid_);
    search_bar_ = new WSearchBar(this);
    page_layout_->addWidget(search_bar_);

    connect(search_bar_, &WSearchBar::search_changed, this, &WPlanEditor::search_changed);
    connect(search_bar_, &WSearchBar::find_next, this, &WPlanEditor::find_next);
    connect(search_bar_, &WSearchBar::find_prior, this, &WPlanEditor::find_prior);
}

QPushButton* WPlanEditor::add_send_rate_button(const QString& caption, int space_before, int space_after) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (space_before > 0)
        row->addSpacing(space_before);
    auto* button = new QPushButton(caption, this);
    row->addWidget(button);
    row->addSpacing(space_after);
    row->addStretch();
    page_layout_->addLayout(row);
    return button;
}

void WPlanEditor::load_from_bo() {
    grid_->gate()->run(RELOAD_KEY, [this] {
        const svc::JsonResult r = setup_.requests.get_cfg();
        if (r.is_object())
            data2ctl(r.value());
    });
}

void WPlanEditor::on_reload_pushed() {
    load_from_bo();
}

bool WPlanEditor::reload_waiting() const {
    return grid_->gate()->waiting(RELOAD_KEY);
}

void WPlanEditor::rulers2grid(const Json& doc) {
    const Json* rulers = js::member(doc, "rulers");
    grid_->data2ctl(rulers ? *rulers : Json::array());
}

void WPlanEditor::flush_to_bo_disk() {
    // A reload that waited for a dialog comes first: a save never sends rows the service has replaced.
    grid_->gate()->settle();
    std::optional<Json> doc;
    {
        WaitCursor busy;
        doc = document_to_save();
    }
    if (!doc || !verify_data(*doc))
        return;
    std::optional<QString> failure;
    {
        WaitCursor busy;
        failure = setup_.requests.flush_cfg(*doc);
    }
    if (failure)
        show_flush_failure(*failure);
}

void WPlanEditor::show_flush_failure(const QString& /*failure*/) {
    msgbox::warning(this, QStringLiteral("警告"), FLUSH_UNDELIVERED_TEXT);
}

void WPlanEditor::do_add() {
    grid_->add_row(new_plan(grid_->current_row_data()));
}

void WPlanEditor::do_del() {
    grid_->del_row();
}

// A backup list that failed or came as a text is reported; nothing counts as no backups; any other answer
// that is not a list ends the action.
void WPlanEditor::do_restore() {
    const svc::JsonResult files = setup_.requests.get_backup_files();
    if (files.is_error() || (files.has_value() && files.value().is_string())) {
        const QString l = files.is_error() ? files.error_text() : js::to_text(files.value());
        msgbox::information(this, QStringLiteral("提示"), QStringLiteral("  获取配置出错：%1 ").arg(l));
        return;
    }
    const Json list = files.is_nothing() ? Json::array() : files.value();
    if (!list.is_array())
        return;
    const std::optional<QString> name = show_dlg_sel_restore_files(list);
    if (!name)
        return;
    const svc::JsonResult restored = setup_.requests.restore_cfg(*name);
    if (restored.is_object()) {
        const Json doc = restored.value();
        grid_->gate()->run({}, [this, doc] { data2ctl(doc); });
    }
}

void WPlanEditor::change_is_start(bool on) {
    grid_->gate()->run({}, [this, on] {
        const std::optional<int> current = grid_->current_row();
        std::optional<Json> doc = document_to_save();
        if (!doc)
            return;
        (*doc)["rulers"] = with_all_active(js::get_array(*doc, "rulers"), on);
        data2ctl(*doc);
        if (current && *current < grid_->row_count())
            grid_->table()->setCurrentCell(*current, 0);
    });
}

void WPlanEditor::enable_all() {
    change_is_start(true);
}

void WPlanEditor::disable_all() {
    change_is_start(false);
}

void WPlanEditor::search_changed() {
    if (grid_->row_count() > 0)
        grid_->table()->setCurrentCell(0, 1);
}

void WPlanEditor::find(const std::vector<int>& rows, bool forward) {
    const QString text = search_bar_->text();
    if (text.isEmpty() || grid_->row_count() == 0)
        return;
    for (int r : rows) {
        if (plan_matches(grid_->get_row_data(r), text, forward)) {
            grid_->select_row(r, setup_.found_column);
            return;
        }
    }
}

void WPlanEditor::find_next() {
    find(scan_next(grid_->current_row(), grid_->row_count()), true);
}

void WPlanEditor::find_prior() {
    find(scan_prior(grid_->current_row(), grid_->row_count()), false);
}
