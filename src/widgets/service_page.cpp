#include "widgets/service_page.h"

#include "widgets/log_list.h"
#include "widgets/msgbox.h"
#include "widgets/table_dialogs.h"
#include "widgets/ui_consts.h"
#include "widgets/wait_cursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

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

// ---- WPlanEditor ----

WPlanEditor::WPlanEditor(PlanRequests requests, QWidget* parent)
    : QDialog(parent, Qt::Widget), requests_(std::move(requests)) {
    page_layout = new QVBoxLayout(this);
    toolbar = build_plan_toolbar(this, default_plan_toolbar_tips(),
                                 {[this] { do_add(); }, [this] { grid_->del_row(); }, [this] { enable_all(); },
                                  [this] { disable_all(); }, [this] { load_from_bo(); }, [this] { flush_to_bo_disk(); },
                                  [this] { do_restore(); }});
    page_layout->addWidget(toolbar);
}

void WPlanEditor::set_grid(WPlanGrid* grid) {
    grid_ = grid;
    page_layout->addWidget(grid_);
    search_bar = new WSearchBar(this);
    edt_search = search_bar->edt_search;
    page_layout->addWidget(search_bar);

    connect(search_bar, &WSearchBar::search_changed, this, [this] {
        if (grid_->row_count() > 0)
            grid_->table->setCurrentCell(0, 1);
    });
    connect(search_bar, &WSearchBar::find_next, this, &WPlanEditor::find_next);
    connect(search_bar, &WSearchBar::find_prior, this, &WPlanEditor::find_prior);
}

void WPlanEditor::load_from_bo() {
    const svc::JsonResult r = requests_.get_cfg();
    if (r.is_object())
        data2ctl(r.value());
}

void WPlanEditor::rulers2grid(const Json& doc) {
    const Json* rulers = js::member(doc, "rulers");
    grid_->data2ctl(rulers && !rulers->is_null() ? *rulers : Json::array());
}

void WPlanEditor::flush_to_bo_disk() {
    Json doc;
    {
        WaitCursor busy;
        doc = get_data();
    }
    if (!verify_data(doc))
        return;
    bool delivered = false;
    {
        WaitCursor busy;
        delivered = requests_.flush_cfg(doc);
    }
    if (!delivered)
        msgbox::warning(this, QStringLiteral("警告"), FLUSH_UNDELIVERED_TEXT);
}

void WPlanEditor::do_add() {
    grid_->add_row(new_plan(grid_->current_row_data()));
}

void WPlanEditor::do_restore() {
    const svc::JsonResult files = requests_.get_backup_files();
    if (requests_.report_backup_error && (files.is_error() || (files.has_value() && files.value().is_string()))) {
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
    const svc::JsonResult restored = requests_.restore_cfg(*name);
    if (restored.is_object())
        data2ctl(restored.value());
}

void WPlanEditor::set_all_active(bool on) {
    const int current = grid_->table->currentRow();
    grid_->data2ctl(with_all_active(grid_->get_data(), on));
    if (current >= 0 && current < grid_->row_count())
        grid_->table->setCurrentCell(current, 0);
}

void WPlanEditor::enable_all() {
    set_all_active(true);
}
void WPlanEditor::disable_all() {
    set_all_active(false);
}

void WPlanEditor::find(const std::vector<int>& rows, bool forward) {
    const QString text = search_bar->text();
    if (text.isEmpty() || grid_->row_count() == 0)
        return;
    for (int r : rows) {
        if (plan_matches(grid_->get_row_data(r), text, forward)) {
            grid_->select_row(r);
            return;
        }
    }
}

namespace {
std::optional<int> current_of(const QTableWidget* table) {
    const int r = table->currentRow();
    return r >= 0 ? std::optional<int>(r) : std::nullopt;
}
} // namespace

void WPlanEditor::find_next() {
    find(scan_next(current_of(grid_->table), grid_->row_count()), true);
}
void WPlanEditor::find_prior() {
    find(scan_prior(current_of(grid_->table), grid_->row_count()), false);
}

// ---- WServiceLog ----

WServiceLog::WServiceLog(ServiceLogSetup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);

    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(1);

    grp_service_ = new QGroupBox(QStringLiteral("服务状态"), this);
    grp_service_->setMinimumWidth(250);
    grp_service_->setMaximumWidth(400);
    service_grid_ = new QGridLayout(grp_service_);
    service_grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    int row = 0;
    auto value_row = [&](const QString& caption) {
        service_grid_->addWidget(new QLabel(caption, grp_service_), row, 0);
        auto* value = new QLabel(grp_service_);
        value->setTextFormat(Qt::PlainText);
        service_grid_->addWidget(value, row, 1);
        ++row;
        return value;
    };
    if (!setup_.name_caption.isEmpty())
        lbl_name = value_row(setup_.name_caption);
    lbl_status = value_row(QStringLiteral("服务状态"));
    lbl_status->setText(setup_.status_unknown);
    btn_start = add_service_button(QStringLiteral("▶️ 启动服务"), setup_.start_tip, row, 0);
    btn_stop = add_service_button(QStringLiteral("⏹️ 停止服务"), setup_.stop_tip, row, 1);
    top->addWidget(grp_service_);

    grp_run = new WStatGroup(QStringLiteral("运行统计"), setup_.run_fields, false, this);
    top->addWidget(grp_run);
    grp_buffer = new WStatGroup(QStringLiteral("缓冲区状态"), setup_.buffer_fields, true, this);
    top->addWidget(grp_buffer);
    top->addStretch();
    lay->addLayout(top);

    log_area = new WLogArea(false, true, this);
    lay->addWidget(log_area, 1);

    connect(btn_start, &QPushButton::clicked, this, &WServiceLog::on_start);
    connect(btn_stop, &QPushButton::clicked, this, &WServiceLog::on_stop);
}

QPushButton* WServiceLog::add_service_button(const QString& text, const QString& tip, int row, int column) {
    auto* b = new QPushButton(text, grp_service_);
    b->setToolTip(tip);
    b->setFixedWidth(BUTTON_WIDTH_SERVICE);
    service_grid_->addWidget(b, row, column);
    // A page's own buttons are made after the log area: keep them next to the others in the tab chain.
    if (last_service_button_)
        QWidget::setTabOrder(last_service_button_, b);
    last_service_button_ = b;
    return b;
}

QListWidget* WServiceLog::log_all() const {
    return log_area->log_all();
}
QListWidget* WServiceLog::log_err() const {
    return log_area->log_err();
}

void WServiceLog::notify_bo_disconnected() {
    lbl_status->setText(QStringLiteral("❓"));
}

void WServiceLog::on_start() {
    log_area->clear();
    setup_.start();
}

void WServiceLog::on_stop() {
    setup_.stop();
}
