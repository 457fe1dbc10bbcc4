#include "buttonbot/wbb_flag_cells.h"

#include "buttonbot/bb_doc.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {
QVBoxLayout* cell_layout(QWidget* w) {
    auto* lay = new QVBoxLayout(w);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);
    return lay;
}
} // namespace

WBBStatus::WBBStatus(QWidget* parent) : QWidget(parent) {
    auto* lay = cell_layout(this);
    ck_active_ = new QCheckBox(tr("激活方案"), this);
    lay->addWidget(ck_active_);
    connect(ck_active_, &QCheckBox::toggled, this, [this] { paint_active(); });
    paint_active();
}

void WBBStatus::paint_active() {
    ck_active_->setStyleSheet(ck_active_->isChecked() ? QString() : QStringLiteral("color:red"));
}

void WBBStatus::data2ctl(const Json& plan) {
    ck_active_->setChecked(bb::status_part(plan)["is_start"].get<bool>());
    paint_active();
}

Json WBBStatus::get_data() const {
    return Json{{"is_start", ck_active_->isChecked()}};
}

WBBOther::WBBOther(QWidget* parent) : QWidget(parent) {
    auto* lay = cell_layout(this);
    ck_split_album_ = new QCheckBox(tr("拆分合辑"), this);
    ck_split_album_->setToolTip(tr("机器人无法给合辑(相册)添加按钮：\n"
                                   "勾选后，合辑拆成单条消息发送，每条都带按钮；\n"
                                   "不勾选时，合辑按原样发送，不带按钮"));
    lay->addWidget(ck_split_album_);
}

void WBBOther::data2ctl(const Json& plan) {
    ck_split_album_->setChecked(bb::other_part(plan)["split_album"].get<bool>());
}

Json WBBOther::get_data() const {
    return Json{{"split_album", ck_split_album_->isChecked()}};
}
