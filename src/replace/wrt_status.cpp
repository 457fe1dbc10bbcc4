#include "replace/wrt_status.h"

#include "widgets/msg_types.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

WRTStatus::WRTStatus(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);
    lay->addWidget(new QLabel(tr("处理以下类型的消息"), this));
    for (const MsgType& t : MSG_TYPES) {
        auto* ck = new QCheckBox(QCoreApplication::translate("msg_types", t.caption), this);
        type_boxes[t.code] = ck;
        lay->addWidget(ck);
    }
    lay->addStretch();
    ck_active = new QCheckBox(tr("激活方案"), this);
    lay->addWidget(ck_active);
    connect(ck_active, &QCheckBox::toggled, this, [this] { paint_active(); });
    paint_active();
}

void WRTStatus::paint_active() {
    ck_active->setStyleSheet(ck_active->isChecked() ? QString() : QStringLiteral("color:red"));
}

void WRTStatus::data2ctl(const Json& plan) {
    for (auto& [code, ck] : type_boxes)
        ck->setChecked(false);
    for (const Json& v : js::get_array(plan, "src_tps")) {
        const std::int64_t code = js::to_int(v, -1);
        if (code >= 1 && code <= 6)
            type_boxes[static_cast<int>(code)]->setChecked(true);
    }
    ck_active->setChecked(js::get_bool(plan, "is_start"));
    paint_active();
}

Json WRTStatus::get_data() const {
    Json tps = Json::array();
    for (const auto& [code, ck] : type_boxes) {
        if (ck->isChecked())
            tps.push_back(code);
    }
    Json out = Json::object();
    out["is_start"] = ck_active->isChecked();
    out["src_tps"] = std::move(tps);
    return out;
}
