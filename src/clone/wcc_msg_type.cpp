#include "clone/wcc_msg_type.h"

#include "clone/cc_doc.h"
#include "widgets/filters.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

WCCMsgType::WCCMsgType(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(120);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);
    for (const MsgType& tc : MSG_TYPES) {
        auto* ck = new QCheckBox(QCoreApplication::translate("msg_types", tc.caption), this);
        lay->addWidget(ck);
        type_boxes_.emplace_back(tc.code, ck);
    }
    lay->addStretch();
    btn_exclude_ = new QPushButton(tr("设置排除关键字"), this);
    btn_exclude_->setToolTip(tr("消息中包含任意一个关键字时，不爬取该消息，其它消息照常爬取；\n"
                                "设置后须在配置页点击【💾 保存】才生效"));
    btn_include_ = new QPushButton(tr("设置包含关键字"), this);
    btn_include_->setToolTip(tr("消息中包含任意一个关键字时才爬取该消息，其它消息不爬取；\n"
                                "设置后须在配置页点击【💾 保存】才生效"));
    lay->addWidget(btn_exclude_);
    lay->addWidget(btn_include_);
    lay->addStretch();
    ck_start_ = new QCheckBox(tr("激活方案"), this);
    lay->addWidget(ck_start_);
    lay->addSpacing(2);
    update_start_style();
    connect(ck_start_, &QCheckBox::toggled, this, [this] { update_start_style(); });
    connect(btn_exclude_, &QPushButton::clicked, this, [this] {
        if (auto r = edit_exclude_keywords(exclude_keywords_))
            exclude_keywords_ = *r;
    });
    connect(btn_include_, &QPushButton::clicked, this, [this] {
        if (auto r = edit_include_keywords(include_keywords_))
            include_keywords_ = *r;
    });
}

void WCCMsgType::update_start_style() {
    ck_start_->setStyleSheet(ck_start_->isChecked() ? QString() : QStringLiteral("color: red"));
}

void WCCMsgType::data2ctl(const Json& plan) {
    const Json part = cc_types_part(plan);
    exclude_keywords_ = part["exclude_keywords"];
    include_keywords_ = part["include_keywords"];
    ck_start_->setChecked(part["is_start"].get<bool>());
    update_start_style();
    const std::vector<int> ticked = part["src_tps"].get<std::vector<int>>();
    for (auto& [code, ck] : type_boxes_)
        ck->setChecked(cc_code_ticked(ticked, code));
}

Json WCCMsgType::get_data() const {
    Json tps = Json::array();
    for (const auto& [code, ck] : type_boxes_) {
        if (ck->isChecked())
            tps.push_back(code);
    }
    Json out = Json::object();
    out["is_start"] = ck_start_->isChecked();
    out["exclude_keywords"] = exclude_keywords_;
    out["include_keywords"] = include_keywords_;
    out["src_tps"] = std::move(tps);
    return out;
}
