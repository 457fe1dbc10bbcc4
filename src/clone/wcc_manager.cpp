#include "clone/wcc_manager.h"

#include "clone/cc_doc.h"
#include "clone/wcc_config.h"
#include "link/http_req_cc.h"
#include "widgets/page_tabs.h"
#include "widgets/two_list_picker.h"

#include <QTabWidget>
#include <QVBoxLayout>

// ---- WCCManager ----

WCCManager::WCCManager(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    log_ = new WCCLog(tabs_);
    cfg_ = new WCCConfig(tabs_, false);
    fill_service_tabs(tabs_, log_, tr("克隆-服务状态"), cfg_);
    lay->addWidget(tabs_);
}

void WCCManager::on_ws_notify(const Json& inner) {
    if (!inner.is_object())
        return;
    if (js::present(inner, "DoUiReloadCfg"))
        cfg_->on_reload_pushed();
    log_->on_ws_notify(inner);
}

void WCCManager::on_ws_notify_str(const Json& value) {
    log_->on_ws_notify_str(value);
}

void WCCManager::notify_bo_disconnected() {
    log_->notify_bo_disconnected();
}

// ---- clear-history picker ----

std::optional<Json> sel_clear_his_chats() {
    PickerSource src;
    src.elements = [] {
        Json out = Json::array();
        const svc::JsonResult r = svc::http_cc_get_td_cfg();
        if (!r.is_object())
            return out;
        for (const auto& plan : js::get_array(r.value(), "rulers"))
            out.push_back(js::get_object(plan, "from_chat"));
        return out;
    };
    src.item_text = [](const Json& e) { return cc_clear_his_text(e); };
    src.identity = [](const Json& e) -> std::optional<std::string> {
        const CcPair p = cc_pair(e);
        return std::to_string(p.cid) + ":" + std::to_string(p.tid);
    };
    PickerOptions opt;
    opt.refresh_button = false;
    opt.large = true;
    return run_two_list_picker(src, opt);
}
