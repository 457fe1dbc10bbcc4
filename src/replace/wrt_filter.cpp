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
    his_start = new WCCHis(tr("开始条件"), this);
    his_end = new WCCHis(tr("结束条件"), this);
    his_start->set_default_ahead(-rt::START_DEFAULT_BACK_SECS);
    his_end->set_default_ahead(rt::END_DEFAULT_AHEAD_SECS);
    lay->addWidget(his_start);
    lay->addWidget(his_end);
}

void WRTFilter::data2ctl(const Json& plan) {
    his_start->data2ctl(js::get_object(plan, "start"));
    his_end->data2ctl(js::get_object(plan, "end"));
}

Json WRTFilter::get_data() const {
    Json out = Json::object();
    out["start"] = his_start->get_data();
    out["end"] = rt::normalise_end(his_end->get_data(), now_secs());
    return out;
}
