#include "clone/wcc_config.h"

#include "clone/cc_doc.h"
#include "clone/wcc_chat.h"
#include "clone/wcc_filter.h"
#include "clone/wcc_msg_type.h"
#include "clone/wcc_to_chats.h"
#include "link/http_req_cc.h"
#include "widgets/msgbox.h"
#include "widgets/replace_rules.h"
#include "widgets/slow_chats.h"
#include "widgets/table_dialogs.h"

#include <QPushButton>

WCCGrid::WCCGrid(QWidget* parent)
    : WPlanGrid(
          {tr("激活/类型"), tr("来源群"), tr("范围过滤"), tr("替换"), tr("目标转发群")}, {}, ROW_HEIGHT,
          [](QWidget* p) -> std::vector<QWidget*> {
              auto* types = new WCCMsgType(p);
              types->setToolTip(tr("请选择需要处理的消息类型（可多选），选择后请勾选下方的【激活方案】"));
              return {types, new WCCChat(p), new WCCFilter(p), new WCCReplace(p), new WCCToChats(p)};
          },
          parent, cc_plan_for_save) {}

WCCConfig::WCCConfig(QWidget* parent, bool load_now)
    : WPlanEditor({tr("克隆-服务配置"),
                   default_plan_toolbar_tips(),
                   /*trailing_separator=*/true,
                   /*found_column=*/1,
                   {&svc::http_cc_get_td_cfg, &svc::http_cc_td_cfg_flush, &svc::http_cc_get_backup_files,
                    &svc::http_cc_restore_cfg}},
                  parent) {
    btn_slow_ = add_send_rate_button(tr("限速转发设置"), 5, 10);
    grid_ = new WCCGrid(this);
    set_grid(grid_);
    connect(btn_slow_, &QPushButton::clicked, this, &WCCConfig::on_click_slow_chats);
    if (load_now)
        load_from_bo();
}

void WCCConfig::data2ctl(const Json& doc) {
    if (!doc.is_object())
        return;
    slow_chats_ = js::get_array(doc, "slow_chats");
    grid_->data2ctl(js::get_array(doc, "rulers"));
}

Json WCCConfig::get_data() const {
    Json doc = Json::object();
    doc["rulers"] = grid_->get_data();
    doc["slow_chats"] = slow_chats_;
    doc["show_detail_log"] = true;
    return doc;
}

bool WCCConfig::verify_data(const Json& doc) {
    const CcVerdict v = cc_verify(doc);
    switch (v.kind) {
    case CcVerdict::Kind::Ok:
        return true;
    case CcVerdict::Kind::Message:
        msgbox::information(this, tr("警告"), v.text);
        return false;
    case CcVerdict::Kind::DuplicateSources:
    case CcVerdict::Kind::DuplicateDestinations:
        show_dlg_chat_thread_warn(v.text, v.rows);
        return false;
    }
    return false;
}

std::optional<QString> WCCConfig::refusal_of(const Json& doc) const {
    const CcVerdict v = cc_verify(doc);
    if (v.kind == CcVerdict::Kind::Ok)
        return std::nullopt;
    return QString::number(static_cast<int>(v.kind)) + QLatin1Char(':') + v.text;
}

void WCCConfig::show_flush_failure(const QString& failure) {
    msgbox::information(this, tr("警告"), tr(" 保存时出错，原因: %1 ").arg(failure));
}

Json WCCConfig::new_plan(const std::optional<Json>& tmpl) const {
    return cc_new_plan(tmpl);
}

// Both directions: the source's text first, then each destination's, or their pinyin initials.
bool WCCConfig::plan_matches(const Json& plan, const QString& text, bool /*forward*/) const {
    const QStringList texts = cc_search_texts(plan);
    return std::any_of(texts.begin(), texts.end(), [&text](const QString& t) { return fuzzy_match(t, text); });
}

void WCCConfig::on_click_slow_chats() {
    cc_merge_slow_chats(slow_chats_, get_data());
    auto edited = dlg_cc_slow_chats(slow_chats_);
    if (!edited)
        return;
    slow_chats_ = *edited;
    flush_to_bo_disk();
}
