#include "widgets/service_page.h"

#include "widgets/log_list.h"
#include "widgets/ui_consts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
