#include "replace/dlg_rt_clear_his.h"

#include "link/http_req_replace.h"
#include "replace/rt_doc.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>

PickerSource rt_clear_his_source() {
    PickerSource src;
    src.elements = [] {
        const svc::JsonResult cfg = svc::http_get_rt_td_cfg();
        return rt::clear_his_elements(cfg.is_object() ? cfg.value() : Json::object());
    };
    src.item_text = [](const Json& e) { return rt::clear_his_item_text(e); };
    src.identity = [](const Json& e) -> std::optional<std::string> {
        // An entry without a chat is never the same as another one.
        if (!e.is_array() || e.size() < 2)
            return std::nullopt;
        return chat_identity(e);
    };
    return src;
}

namespace {
PickerOptions clear_his_options() {
    PickerOptions o;
    o.title = QCoreApplication::translate("dlg_rt_clear_his", "清除爬取历史");
    o.is_single = false;
    o.refresh_button = false;
    o.large = true;
    return o;
}
} // namespace

DlgRtClearHis::DlgRtClearHis(QWidget* parent) : DlgTwoListPicker(rt_clear_his_source(), clear_his_options(), parent) {
    setWindowModality(Qt::ApplicationModal);
}

std::optional<Json> sel_rt_clear_his_chats() {
    DlgRtClearHis dlg;
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return rt::chosen_chat_ids(dlg.get_data());
}
