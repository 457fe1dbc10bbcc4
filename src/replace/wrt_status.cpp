#include "replace/wrt_status.h"

#include "replace/rt_doc.h"
#include "widgets/msg_types.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

QCheckBox* code_box(const CodeBoxes& boxes, int code) {
    const auto it = boxes.find(code);
    return it == boxes.end() ? nullptr : it->second;
}

void tick_codes(const CodeBoxes& boxes, const Json& codes) {
    for (const auto& [code, ck] : boxes)
        ck->setChecked(false);
    for (const Json& code : codes) {
        if (QCheckBox* ck = code_box(boxes, static_cast<int>(js::to_int(code, -1))))
            ck->setChecked(true);
    }
}

Json ticked_codes(const CodeBoxes& boxes) {
    Json codes = Json::array();
    for (const auto& [code, ck] : boxes) {
        if (ck->isChecked())
            codes.push_back(code);
    }
    return codes;
}

WRTStatus::WRTStatus(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);
    lay->addWidget(new QLabel(tr("处理以下类型的消息"), this));
    for (const MsgType& t : MSG_TYPES) {
        auto* ck = new QCheckBox(QCoreApplication::translate("msg_types", t.caption), this);
        type_boxes_[t.code] = ck;
        lay->addWidget(ck);
    }
    lay->addStretch();
    ck_active_ = new QCheckBox(tr("激活方案"), this);
    lay->addWidget(ck_active_);
    connect(ck_active_, &QCheckBox::toggled, this, [this] { paint_active(); });
    paint_active();
}

void WRTStatus::paint_active() {
    ck_active_->setStyleSheet(ck_active_->isChecked() ? QString() : QStringLiteral("color:red"));
}

void WRTStatus::data2ctl(const Json& plan) {
    const Json part = rt::status_part(plan);
    tick_codes(type_boxes_, part["src_tps"]);
    ck_active_->setChecked(part["is_start"].get<bool>());
    paint_active();
}

Json WRTStatus::get_data() const {
    Json out = Json::object();
    out["is_start"] = ck_active_->isChecked();
    out["src_tps"] = ticked_codes(type_boxes_);
    return out;
}
