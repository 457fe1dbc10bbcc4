#include "crawler/dlg_cr_clear_his.h"

#include "crawler/cr_doc.h"
#include "link/http_req_cr.h"

#include <QCoreApplication>

PickerSource cr_clear_his_source() {
    PickerSource src;
    src.elements = [] {
        const svc::JsonResult cfg = svc::http_cr_get_td_cfg();
        return cr::clear_his_pairs(cfg.is_object() ? cfg.value() : Json::object());
    };
    src.item_text = chat_item_text;
    src.identity = chat_identity;
    return src;
}

PickerOptions cr_clear_his_options() {
    PickerOptions o;
    o.title = QCoreApplication::translate("dlg_cr_clear_his", "清除爬取历史");
    o.is_single = false;
    o.refresh_button = false;
    o.large = true;
    return o;
}

DlgCRClearHis::DlgCRClearHis(QWidget* parent)
    : DlgTwoListPicker(cr_clear_his_source(), cr_clear_his_options(), parent) {}

std::optional<Json> sel_cr_clear_his_chats() {
    const auto chosen = run_two_list_picker(cr_clear_his_source(), cr_clear_his_options());
    if (!chosen)
        return std::nullopt;
    Json ids = Json::array();
    for (const auto& e : *chosen)
        if (auto p = js::chat_pair(e))
            ids.push_back(p->id);
    return ids;
}
