#include "buttonbot/wbb_config.h"

#include "buttonbot/bb_doc.h"
#include "buttonbot/wbb_flag_cells.h"
#include "buttonbot/wbb_list_buttons.h"
#include "buttonbot/wbb_list_chats.h"
#include "link/http_req_btn_bot.h"
#include "widgets/msgbox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

// ---- WBBGrid ----

WBBGrid::WBBGrid(QWidget* parent)
    : WPlanGrid(
          {tr("激活状态"), tr("来源群"), tr("转发按钮设置"), tr("转发群"), tr("其它")}, {120, 300, 300, 300, 120},
          ROW_HEIGHT,
          [](QWidget* p) {
              auto* from = new WBBListChats("from_cids", p);
              from->setToolTip(tr("来源群：公开或私有的群、频道，或私聊联系人，不能是机器人"));
              auto* to = new WBBListChats("to_cids", p);
              to->setToolTip(tr("转发群：群、频道或联系人，不能是机器人"));
              return std::vector<QWidget*>{new WBBStatus(p), from, new WBBListButtons(p), to, new WBBOther(p)};
          },
          parent, [](const Json& plan, std::int64_t /*now*/) { return bb::plan_for_save(plan); }) {}

// ---- WBBConfig ----

WBBConfig::WBBConfig(QWidget* parent, bool load_now)
    : WPlanEditor({tr("机器人-服务配置"),
                   default_plan_toolbar_tips(),
                   /*trailing_separator=*/false,
                   /*found_column=*/0,
                   {&svc::http_get_btn_bot_cfg, flush_delivered(&svc::http_btn_bot_cfg_flush),
                    &svc::http_bb_get_backup_files, &svc::http_bb_restore_cfg}},
                  parent) {
    auto* settings = new QHBoxLayout();
    settings->setContentsMargins(0, 0, 0, 0);
    settings->setSpacing(4);
    settings->addWidget(new QLabel(tr("机器人token"), this));
    token_edt_ = new QLineEdit(this);
    allow_any_length(token_edt_);
    token_edt_->setObjectName(QStringLiteral("token_edt"));
    token_edt_->setMaximumWidth(160);
    token_edt_->setEchoMode(QLineEdit::Password);
    token_edt_->setToolTip(tr("请填入从Telegram的机器人创建机器人(@BotFather)处获取的token，然后保存；\n"
                              "若要更换token，请先在【机器人-服务状态】中停止机器人，再填入新的token并保存"));
    settings->addWidget(token_edt_);
    settings->addSpacing(3);
    settings->addWidget(new QLabel(tr("最大发送次数(/分钟):"), this));
    spin_speed_ = new QSpinBox(this);
    spin_speed_->setObjectName(QStringLiteral("spin_speed"));
    spin_speed_->setRange(bb::SPEED_MIN, bb::SPEED_MAX);
    spin_speed_->setMinimumWidth(120);
    spin_speed_->setValue(bb::SPEED_DEFAULT);
    spin_speed_->setToolTip(tr("整个服务每分钟最多发送的次数；数值过大容易导致账号被封，建议先设为15~25"));
    settings->addWidget(spin_speed_);
    settings->addSpacing(3);
    settings->addSpacing(3);
    ck_detail_log_ = new QCheckBox(tr("显示详细日志"), this);
    ck_detail_log_->setObjectName(QStringLiteral("ck_detail_log"));
    ck_detail_log_->setChecked(true);
    ck_detail_log_->setToolTip(tr("勾选后，后台推送完整的工作日志(日志很多)，建议不勾选；\n"
                                  "不勾选时，只推送关键日志"));
    settings->addWidget(ck_detail_log_);
    settings->addStretch();
    page_layout()->addLayout(settings);

    grid_ = new WBBGrid(this);
    set_grid(grid_);
    if (load_now)
        load_from_bo();
}

void WBBConfig::data2ctl(const Json& doc) {
    if (!doc.is_object())
        return;
    ck_detail_log_->setChecked(js::get_bool(doc, "show_detail_log", true));
    rulers2grid(doc);
    token_edt_->setText(js::get_text(doc, "token"));
    spin_speed_->setValue(
        bb::clamp_to(js::get_int(doc, "speed_limit", bb::SPEED_DEFAULT), bb::SPEED_MIN, bb::SPEED_MAX));
}

Json WBBConfig::get_data() const {
    Json doc = Json::object();
    doc["rulers"] = grid_->get_data();
    doc["token"] = js::ss(token_edt_->text());
    doc["speed_limit"] = spin_speed_->value();
    doc["show_detail_log"] = ck_detail_log_->isChecked();
    return doc;
}

QString WBBConfig::token() const {
    return token_edt_->text();
}

bool WBBConfig::verify_data(const Json& doc) {
    const bb::SaveCheck check = bb::check_before_save(doc);
    if (!check.ok && !check.text.isEmpty())
        msgbox::information(this, tr("警告"), check.text);
    return check.ok;
}

std::optional<QString> WBBConfig::refusal_of(const Json& doc) const {
    const bb::SaveCheck check = bb::check_before_save(doc);
    return check.ok ? std::nullopt : std::optional<QString>(check.text);
}

Json WBBConfig::new_plan(const std::optional<Json>& tmpl) const {
    return bb::new_plan(tmpl);
}

// "下一个" also matches pinyin initials, "上一个" only the display text, as users of this page know it.
bool WBBConfig::plan_matches(const Json& plan, const QString& text, bool forward) const {
    return bb::plan_matches(plan, text, forward);
}
