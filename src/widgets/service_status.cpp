#include "widgets/service_status.h"

#include "widgets/latest_problem.h"
#include "widgets/log_list.h"
#include "widgets/plain_text.h"
#include "widgets/ui_consts.h"
#include "widgets/widget_slot.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton* service_button(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFixedWidth(BUTTON_WIDTH_SERVICE);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QString sub_status_text(const Json& stats) {
    return js::get_bool(stats, "sub_craw_is_running", false)
               ? QString()
               : QCoreApplication::translate("service_status", RT_STOP_CRAW_SUB);
}

namespace {
QVBoxLayout* column_layout() {
    auto* col = new QVBoxLayout;
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    return col;
}
} // namespace

WServiceLog::WServiceLog(ServiceStatusSetup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("service_status"));
    const StatusShape& shape = setup_.shape;
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(shape.tab_spacing);
    if (shape.align_top_left)
        lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // The top row: one column per group box, then a stretch.
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("stats_row"));
    row->setMaximumHeight(shape.row_max_height);
    auto* row_lay = new QHBoxLayout(row);
    row_lay->setContentsMargins(shape.row_margins);
    if (shape.row_spacing >= 0)
        row_lay->setSpacing(shape.row_spacing);
    if (shape.align_top_left)
        row_lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* col = column_layout();
    col->addWidget(build_service_group());
    row_lay->addLayout(col);
    for (const StatGroupSetup& g : setup_.groups) {
        auto* group = new WStatGroup(g.title, g.fields, g.align_top_left, row);
        groups_.push_back(group);
        col = column_layout();
        col->addWidget(group);
        if (g.stretch_below)
            col->addStretch();
        row_lay->addLayout(col);
    }
    row_lay->addStretch();
    lay->addWidget(row);

    // A start the service refuses must not look like a click that did nothing: the reason stands here,
    // right under the buttons, whichever log is chosen below.
    problem_ = new WLatestProblem(this);
    lay->addWidget(problem_);

    trend_area_ = new WWidgetSlot(this);
    trend_area_->setObjectName(QStringLiteral("trend_area"));
    lay->addWidget(trend_area_);

    log_area_ = new WLogArea(setup_.with_progress, true, this);
    lay->addWidget(log_area_, 1);
}

QGroupBox* WServiceLog::build_service_group() {
    const StatusShape& shape = setup_.shape;
    auto* box = new QGroupBox(tr("服务状态"), this);
    box->setMinimumWidth(shape.service_min_width);
    box->setMaximumWidth(shape.service_max_width);
    auto* grid = new QGridLayout(box);
    if (shape.service_align_top_left)
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    int row = 0;
    if (!setup_.name_caption.isEmpty()) {
        grid->addWidget(new QLabel(setup_.name_caption, box), row, 0);
        lbl_name_ = plain_label(QString(), box);
        grid->addWidget(lbl_name_, row, 1);
        ++row;
    }
    grid->addWidget(new QLabel(setup_.status_caption, box), row, 0);
    lbl_status_ = plain_label(QCoreApplication::translate("service_status", RT_UNKNOW), box);
    if (setup_.sub_status) {
        auto* status_row = new QHBoxLayout;
        status_row->setContentsMargins(shape.status_row_margins);
        status_row->setSpacing(1);
        lbl_sub_status_ = plain_label(QString(), box);
        status_row->addWidget(lbl_status_);
        status_row->addWidget(lbl_sub_status_);
        status_row->addStretch();
        grid->addLayout(status_row, row, 1);
    } else {
        grid->addWidget(lbl_status_, row, 1);
    }
    ++row;
    for (std::size_t i = 0; i < setup_.buttons.size(); ++i) {
        const ServiceButton& def = setup_.buttons[i];
        QPushButton* b = service_button(def.text, def.tip, box);
        b->setObjectName(QString::fromLatin1(def.name));
        grid->addWidget(b, row + def.row, def.column);
        buttons_.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const ServiceButton& clicked = setup_.buttons[i];
            if (clicked.clears_logs) {
                clear_logs();
                problem_->clear_problem();
            }
            if (clicked.action)
                clicked.action(this);
        });
    }
    return box;
}

void WServiceLog::set_running(bool running) {
    lbl_status_->setText(running ? QCoreApplication::translate("service_status", RT_START)
                                 : QCoreApplication::translate("service_status", RT_STOP));
    if (running)
        problem_->clear_problem();
    else
        clear_progress();
}

void WServiceLog::notify_bo_disconnected() {
    lbl_status_->setText(setup_.status_lost);
    clear_progress();
}

void WServiceLog::clear_progress() {
    if (WCCLogAll* all = log_area_->log_all_widget())
        all->clear_progress();
}

void WServiceLog::show_stats(const Json& stats) {
    if (!stats.is_object() || (setup_.accepts_stats && !setup_.accepts_stats(stats)))
        return;
    for (WStatGroup* g : groups_)
        g->show_stats(stats);
    if (lbl_sub_status_ && setup_.sub_status_text)
        lbl_sub_status_->setText(setup_.sub_status_text(stats));
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (setup_.buttons[i].caption_from_stats)
            buttons_[i]->setText(setup_.buttons[i].caption_from_stats(stats));
    }
    Q_EMIT stats_shown(stats);
}

void WServiceLog::push_all(const Json& value) {
    log_area_->push_all(value);
}
void WServiceLog::push_err(const Json& value) {
    log_area_->push_err(value);
    if (value.is_string())
        problem_->show_problem(js::to_text(value));
}

void WServiceLog::notify_upload_progress(const Json& record) {
    if (WCCLogAll* all = log_area_->log_all_widget())
        all->notify_upload_progress(record);
}
void WServiceLog::notify_download_progress(const Json& record) {
    if (WCCLogAll* all = log_area_->log_all_widget())
        all->notify_download_progress(record);
}

void WServiceLog::clear_logs() {
    log_area_->clear();
}

void WServiceLog::set_trend_widget(QWidget* w) {
    trend_area_->set_widget(w);
}
QWidget* WServiceLog::trend_widget() const {
    return trend_area_->widget();
}

std::vector<StatCaption> stat_captions(const ServiceStatusSetup& setup) {
    std::vector<StatCaption> out;
    for (const StatGroupSetup& g : setup.groups) {
        for (const StatField& f : g.fields)
            out.push_back({f.key, QCoreApplication::translate("stat_fields", f.label), g.title});
    }
    return out;
}

std::vector<StatCaption> WServiceLog::stat_fields() const {
    return stat_captions(setup_);
}

QPushButton* WServiceLog::button(const char* name) const {
    for (QPushButton* b : buttons_) {
        if (b->objectName() == QLatin1String(name))
            return b;
    }
    return nullptr;
}

QLabel* WServiceLog::stat_label(const char* key) const {
    for (const WStatGroup* g : groups_) {
        if (QLabel* l = g->value_label(key))
            return l;
    }
    return nullptr;
}

QListWidget* WServiceLog::log_all() const {
    return log_area_->log_all();
}
QListWidget* WServiceLog::log_err() const {
    return log_area_->log_err();
}
WCCLogAll* WServiceLog::log_all_widget() const {
    return log_area_->log_all_widget();
}

WServiceLog* find_service_status(const QWidget* page) {
    return page ? page->findChild<WServiceLog*>() : nullptr;
}
