#include "crawler/w_ruler.h"

#include "crawler/cr_doc.h"
#include "crawler/w_grid.h"
#include "link/http_req_cr.h"
#include "widgets/msgbox.h"
#include "widgets/slow_chats.h"
#include "widgets/table_dialogs.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {
PlanToolbarTips crawler_tips() {
    PlanToolbarTips t;
    t.add = QCoreApplication::translate(
        "w_ruler", "以选中的方案（点击方案所在行的空白处，该行变色即为选中）为模板新增方案，"
                   "未选中时新增空白方案；\n所有新增或修改，点击【💾 保存】后约一分钟自动生效，无需其它操作");
    t.del = QCoreApplication::translate("w_ruler", "删除选中的方案，点击【💾 保存】后约一分钟生效；\n"
                                                   "该方案已在发送缓冲区中等待的内容，会先发送完");
    t.active_all = QCoreApplication::translate("w_ruler", "激活所有方案，须点击【💾 保存】后生效");
    t.disable_all = QCoreApplication::translate("w_ruler", "停用所有方案，须点击【💾 保存】后生效");
    t.reload =
        QCoreApplication::translate("w_ruler", "重新加载本页，可用于查看保存是否成功；\n未保存的新增和修改将会消失");
    t.save = QCoreApplication::translate(
        "w_ruler", "保存前请确认状态栏显示【后台已连接】，否则不会保存；\n所有修改都须点击此按钮保存");
    t.restore = QCoreApplication::translate("w_ruler", "从备份中恢复配置文件");
    return t;
}

const char* const TIP_SLOW = QT_TRANSLATE_NOOP(
    "WRuler", "设置每个转发群的发送间隔（分钟）：\n"
              "0 表示不限速，有内容就发送，不等待；\n"
              "例如群A设置为2、群B设置为10，则群A每2分钟收到一次发送，群B每10分钟收到一次，两者互不影响");
} // namespace

WRuler::WRuler(QWidget* parent, bool load_now)
    : WPlanEditor({tr("爬虫-服务配置"),
                   crawler_tips(),
                   /*trailing_separator=*/false,
                   /*found_column=*/0,
                   {&svc::http_cr_get_td_cfg, flush_delivered(&svc::http_cr_td_cfg_flush),
                    &svc::http_cr_get_backup_files, &svc::http_cr_restore_cfg}},
                  parent) {
    btn_slow_ = add_send_rate_button(tr("转发群限速管理"), 0, 40);
    grid_ = new WGrid(this);
    set_grid(grid_);
    connect(btn_slow_, &QPushButton::clicked, this, &WRuler::on_slow_chats);
    if (load_now)
        load_from_bo();
}

void WRuler::data2ctl(const Json& doc) {
    auto read = cr::read_cr_doc(doc);
    if (!read)
        return;
    max_his_ = read->max_his;
    if (read->rulers)
        grid_->data2ctl(*read->rulers);
    slow_chats_ = read->slow_chats;
    btn_slow_->setToolTip(tr(TIP_SLOW));
}

std::optional<Json> WRuler::get_data() const {
    if (!max_his_)
        return std::nullopt;
    return cr::build_cr_doc(*max_his_, grid_->get_data(), slow_chats_);
}

bool WRuler::verify_data(const Json& doc) {
    const cr::CrCheck check = cr::check_cr_doc(doc);
    switch (check.kind) {
    case cr::CrCheck::Kind::Ok:
        return true;
    case cr::CrCheck::Kind::MissingChats:
        msgbox::information(this, tr("警告"), QCoreApplication::translate("cr_doc", cr::CR_WARN_MISSING_CHATS));
        return false;
    case cr::CrCheck::Kind::DuplicateSources:
        show_dlg_chat_warn(QCoreApplication::translate("cr_doc", cr::CR_WARN_DUP_SOURCES), check.rows);
        return false;
    }
    return false;
}

std::optional<QString> WRuler::refusal_of(const Json& doc) const {
    const cr::CrCheck check = cr::check_cr_doc(doc);
    if (check.kind == cr::CrCheck::Kind::Ok)
        return std::nullopt;
    return QString::number(static_cast<int>(check.kind));
}

Json WRuler::new_plan(const std::optional<Json>& tmpl) const {
    return cr::new_plan(tmpl);
}

// Both directions match the display text and its pinyin initials.
bool WRuler::plan_matches(const Json& plan, const QString& text, bool /*forward*/) const {
    return cr::plan_matches(plan, text);
}

Json WRuler::all_to_cids() const {
    return cr::all_to_cids(grid_->get_data());
}

void WRuler::on_slow_chats() {
    slow_chats_ = cr::mix(slow_chats_, all_to_cids());
    const auto edited = dlg_slow_chats(slow_chats_);
    if (!edited)
        return;
    slow_chats_ = edited->is_array() ? *edited : Json::array();
    flush_to_bo_disk();
}
