#include "replace/wrt_config.h"

#include "link/http_req_replace.h"
#include "replace/rt_doc.h"
#include "replace/wrt_action.h"
#include "replace/wrt_chat.h"
#include "replace/wrt_filter.h"
#include "replace/wrt_status.h"
#include "widgets/msgbox.h"
#include "widgets/table_dialogs.h"

// ---- WRTGrid ----

WRTGrid::WRTGrid(QWidget* parent)
    : WPlanGrid(
          {tr("激活状态"), tr("来源群及消息类型"), tr("过滤条件"), tr("操作")}, {150, 300, 400, 400}, ROW_HEIGHT,
          [](QWidget* p) {
              auto* status = new WRTStatus(p);
              status->setToolTip(tr("此处可选择您想要批量处理的消息类型，可多选，选择完后请勾选下方的【激活方案】"));
              auto* chat = new WRTChat(p);
              auto* filter = new WRTFilter(p);
              filter->setToolTip(tr("开始日期需要早于结束日期，同样，开始消息链接的日期也要早于结束消息链接日期"));
              auto* action = new WRTAction(p);
              action->setToolTip(tr("在此选择对匹配到的内容进行的操作：替换或删除"));
              return std::vector<QWidget*>{status, chat, filter, action};
          },
          parent, rt::plan_for_save) {}

// ---- WRTConfig ----

WRTConfig::WRTConfig(QWidget* parent, bool load_now)
    : WPlanEditor({tr("批量替换-服务配置"),
                   default_plan_toolbar_tips(),
                   /*trailing_separator=*/false,
                   /*found_column=*/0,
                   {&svc::http_get_rt_td_cfg, flush_delivered(&svc::http_replace_td_cfg_flush),
                    &svc::http_rt_get_backup_files, &svc::http_rt_restore_cfg}},
                  parent) {
    grid_ = new WRTGrid(this);
    set_grid(grid_);
    if (load_now)
        load_from_bo();
}

void WRTConfig::data2ctl(const Json& doc) {
    if (!doc.is_object())
        return;
    rulers2grid(doc);
}

Json WRTConfig::get_data() const {
    Json doc = Json::object();
    doc["rulers"] = grid_->get_data();
    doc["show_detail_log"] = true;
    return doc;
}

bool WRTConfig::verify_data(const Json& doc) {
    const rt::SaveCheck check = rt::check_before_save(doc);
    switch (check.verdict) {
    case rt::SaveCheck::Verdict::Ok:
        return true;
    case rt::SaveCheck::Verdict::Silent:
        return false;
    case rt::SaveCheck::Verdict::Message:
        msgbox::information(this, tr("警告"), check.text);
        return false;
    case rt::SaveCheck::Verdict::Duplicates:
        show_dlg_chat_warn(check.text, check.rows);
        return false;
    }
    return false;
}

std::optional<QString> WRTConfig::refusal_of(const Json& doc) const {
    const rt::SaveCheck check = rt::check_before_save(doc);
    if (check.verdict == rt::SaveCheck::Verdict::Ok)
        return std::nullopt;
    return QString::number(static_cast<int>(check.verdict)) + QLatin1Char(':') + check.text;
}

Json WRTConfig::new_plan(const std::optional<Json>& tmpl) const {
    return rt::new_plan(tmpl);
}

// Both directions match the display text and its pinyin initials.
bool WRTConfig::plan_matches(const Json& plan, const QString& text, bool /*forward*/) const {
    return rt::plan_matches(plan, text);
}
