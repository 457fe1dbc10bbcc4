#include "widgets/plan_editor.h"

#include "widgets/dirty_watch.h"
#include "widgets/glb_vars.h"
#include "widgets/held_loads.h"
#include "widgets/msgbox.h"
#include "widgets/refused_row.h"
#include "widgets/shortcuts.h"
#include "widgets/status_note.h"
#include "widgets/table_dialogs.h"
#include "widgets/wait_cursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString RELOAD_KEY = QStringLiteral("reload");
// Translated where it is asked: the interface language is not set yet when statics are made.
const char* const DISCARD_QUESTION = QT_TRANSLATE_NOOP("plan_editor", "放弃未保存的修改？");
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
                                   [this] { disable_all(); }, [this] { reload_asking(); },
                                   [this] { flush_to_bo_disk(); }, [this] { do_restore(); }},
                                  setup_.trailing_separator);
    page_layout_->addWidget(toolbar_);
    dirty_ = new DirtyWatch(this, [this] { return document_to_save(); });
    dirty_->setObjectName(QStringLiteral("dirty_watch"));
    dirty_->set_saver([this] { return flush_to_bo_disk(); });
    connect(dirty_, &DirtyWatch::dirty_changed, this, &WPlanEditor::on_dirty_changed);
}

QString WPlanEditor::shown_caption() const {
    return has_unsaved_edits() ? setup_.caption + QStringLiteral(" *") : setup_.caption;
}

bool WPlanEditor::has_unsaved_edits() const {
    return dirty_->dirty();
}

bool WPlanEditor::check_unsaved_edits() {
    return dirty_->check();
}

void WPlanEditor::on_dirty_changed(bool dirty) {
    // The tab that shows this editor, wherever the page put it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int index = tabs->indexOf(this);
            if (index >= 0)
                tabs->setTabText(index, shown_caption());
            break;
        }
    }
    Q_EMIT unsaved_edits_changed(dirty);
}

QAction* WPlanEditor::toolbar_action(const char* tag) const {
    const auto actions = toolbar_->actions();
    for (QAction* a : actions) {
        if (a->data().toString() == QLatin1String(tag))
            return a;
    }
    return nullptr;
}

void WPlanEditor::build_reload_bar() {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    reload_bar_ = frame;
    reload_bar_->setObjectName(QStringLiteral("reload_bar"));
    reload_bar_->setStyleSheet(QStringLiteral("#reload_bar{background:#fff3cd;}"));
    auto* row = new QHBoxLayout(reload_bar_);
    row->setContentsMargins(6, 3, 6, 3);
    auto* text = new QLabel(tr("后台服务的配置已更新，重新加载将丢失未保存的修改"), reload_bar_);
    auto* reload = new QPushButton(tr("重新加载"), reload_bar_);
    auto* keep = new QPushButton(tr("保留我的修改"), reload_bar_);
    row->addWidget(text);
    row->addStretch();
    row->addWidget(reload);
    row->addWidget(keep);
    reload_bar_->hide();
    connect(reload, &QPushButton::clicked, this, [this] {
        reload_bar_->hide();
        load_from_bo();
    });
    // The edits stay; the next save sends them over the service's changed configuration.
    connect(keep, &QPushButton::clicked, reload_bar_, &QWidget::hide);
}

void WPlanEditor::add_shortcuts() {
    const struct {
        const char* tag;
        QKeySequence::StandardKey standard;
        QKeySequence named;
    } keys[] = {{TAG_SAVE, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
                {TAG_RELOAD, QKeySequence::Refresh, QKeySequence(Qt::Key_F5)},
                {TAG_ADD, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)}};
    for (const auto& k : keys) {
        if (QAction* a = toolbar_action(k.tag))
            set_shortcut(a, this, k.standard, k.named);
    }
    QLineEdit* search = search_bar_->line_edit();
    connect(add_shortcut(this, QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F), search), &QAction::triggered,
            search, [search] {
                search->setFocus(Qt::ShortcutFocusReason);
                search->selectAll();
            });
    connect(add_shortcut(this, QKeySequence::FindNext, QKeySequence(Qt::Key_F3), search_bar_->next_button()),
            &QAction::triggered, this, &WPlanEditor::find_next);
    connect(add_shortcut(this, QKeySequence::FindPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3),
                         search_bar_->prior_button()),
            &QAction::triggered, this, &WPlanEditor::find_prior);
}

void WPlanEditor::set_grid(WPlanGrid* grid) {
    grid_ = grid;
    build_reload_bar();
    page_layout_->addWidget(reload_bar_);
    page_layout_->addWidget(grid_);
    search_bar_ = new WSearchBar(this);
    page_layout_->addWidget(search_bar_);
    add_shortcuts();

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
    HeldLoads::load_or_hold(this, [this] { grid_->gate()->run(RELOAD_KEY, [this] { fetch_and_show(); }); });
}

void WPlanEditor::fetch_and_show() {
    const svc::JsonResult r = setup_.requests.get_cfg();
    if (!r.is_object()) {
        // Nothing loaded yet (the service is down, say): what the editor shows is where edits start from.
        if (!dirty_->has_baseline())
            dirty_->mark_clean();
        return;
    }
    data2ctl(r.value());
    reload_bar_->hide();
    dirty_->mark_clean();
}

void WPlanEditor::on_reload_pushed() {
    // Decided when the reload runs: a dialog that held it back may have changed a cell meanwhile.
    grid_->gate()->run(RELOAD_KEY, [this] {
        if (dirty_->check())
            reload_bar_->show();
        else
            fetch_and_show();
    });
}

bool WPlanEditor::may_discard_edits() {
    return !dirty_->check() || msgbox::confirm(this, QCoreApplication::translate("plan_editor", DISCARD_QUESTION));
}

void WPlanEditor::reload_asking() {
    if (may_discard_edits())
        load_from_bo();
}

bool WPlanEditor::reload_waiting() const {
    return grid_->gate()->waiting(RELOAD_KEY);
}

void WPlanEditor::rulers2grid(const Json& doc) {
    const Json* rulers = js::member(doc, "rulers");
    grid_->data2ctl(rulers ? *rulers : Json::array());
}

bool WPlanEditor::flush_to_bo_disk() {
    // A reload that waited for a dialog comes first: a save never sends rows the service has replaced.
    grid_->gate()->settle();
    std::optional<Json> doc;
    // The whole document is read at one moment, which the saved state remembers.
    const std::int64_t clock = now_secs();
    {
        ClockPin pin(clock);
        WaitCursor busy;
        doc = document_to_save();
    }
    if (!doc)
        return false;
    if (!verify_data(*doc)) {
        if (const auto row = first_refused_row(*doc, [this](const Json& d) { return refusal_of(d); }))
            grid_->select_row(*row);
        return false;
    }
    std::optional<QString> failure;
    {
        WaitCursor busy;
        failure = setup_.requests.flush_cfg(*doc);
    }
    if (failure) {
        show_flush_failure(*failure);
        return false;
    }
    // What was sent is what the service holds now: a reload offered before is moot.
    reload_bar_->hide();
    dirty_->mark_clean(*doc, clock);
    show_status_note(this, QCoreApplication::translate("status_note", CONFIG_SENT_NOTE));
    return true;
}

void WPlanEditor::show_flush_failure(const QString& /*failure*/) {
    msgbox::warning(this, tr("警告"), QCoreApplication::translate("plan_kit", FLUSH_UNDELIVERED_TEXT));
}

void WPlanEditor::do_add() {
    grid_->add_row(new_plan(grid_->current_row_data()));
    dirty_->check();
}

void WPlanEditor::do_del() {
    grid_->del_row();
    grid_->gate()->run({}, [this] { dirty_->check(); });
}

// A backup list that failed or came as a text is reported; nothing counts as no backups; any other answer
// that is not a list ends the action.
void WPlanEditor::do_restore() {
    if (!may_discard_edits())
        return;
    const svc::JsonResult files = setup_.requests.get_backup_files();
    if (files.is_error() || (files.has_value() && files.value().is_string())) {
        const QString l = files.is_error() ? files.error_text() : js::to_text(files.value());
        msgbox::information(this, tr("提示"), tr("  获取配置出错：%1 ").arg(l));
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
        // The service holds the restored document now.
        grid_->gate()->run({}, [this, doc] {
            data2ctl(doc);
            reload_bar_->hide();
            dirty_->mark_clean();
        });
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
            grid_->set_current_cell(*current, 0);
        dirty_->check();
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
        grid_->set_current_cell(0, 1);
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
