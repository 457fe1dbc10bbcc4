#include "replace/wrt_filter.h"

#include "replace/rt_doc.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/ui_consts.h"

#include <QVBoxLayout>

WRTFilter::WRTFilter(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    his_start_ = new WCCHis(tr("开始条件"), this);
    his_end_ = new WCCHis(tr("结束条件"), this);
    his_start_->set_default_ahead(-rt::START_DEFAULT_BACK_SECS);
    his_end_->set_default_ahead(rt::END_DEFAULT_AHEAD_SECS);
    lay->addWidget(his_start_);
    lay->addWidget(his_end_);
}

void WRTFilter::data2ctl(const Json& plan) {
    // The boundary editors keep the loaded boundary as it is; their reading is his_read_back, as in
    // rt::filter_part.
    his_start_->data2ctl(js::get_object(plan, "start"));
    his_end_->data2ctl(js::get_object(plan, "end"));
}

Json WRTFilter::get_data() const {
    return rt::window_part(his_start_->get_data(), his_end_->get_data(), now_secs());
}

Json WRTFilter::kept_data() const {
    Json out = Json::object();
    out["start"] = his_start_->kept_data();
    out["end"] = his_end_->kept_data();
    return out;
}
