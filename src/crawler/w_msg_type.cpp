#include "crawler/w_msg_type.h"

#include "crawler/cr_doc.h"
#include "widgets/filters.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const char* const TIP_EXCLUDE =
    QT_TRANSLATE_NOOP("WMsgType", "消息中包含任意一个排除关键字时，该消息不会被爬取，其它消息照常爬取；\n"
                                  "设置后须点击【💾 保存】才会生效");
const char* const TIP_INCLUDE =
    QT_TRANSLATE_NOOP("WMsgType", "消息中包含任意一个包含关键字时，该消息才会被爬取，其它消息不爬取；\n"
                                  "设置后须点击【💾 保存】才会生效");
} // namespace

WMsgType::WMsgType(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(120);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);
    for (const MsgType& t : MSG_TYPES) {
        auto* ck = new QCheckBox(QCoreApplication::translate("msg_types", t.caption), this);
        ck_types_.push_back(ck);
        lay->addWidget(ck);
    }
    lay->addStretch();
    btn_exclude_ = new QPushButton(tr("设置排除关键字"), this);
    btn_include_ = new QPushButton(tr("设置包含关键字"), this);
    btn_include_->setToolTip(tr(TIP_INCLUDE));
    lay->addWidget(btn_exclude_);
    lay->addWidget(btn_include_);
    lay->addStretch();
    ck_start_ = new QCheckBox(tr("激活方案"), this);
    lay->addWidget(ck_start_);
    lay->addSpacing(2);
    paint_start();

    connect(btn_exclude_, &QPushButton::clicked, this, &WMsgType::on_exclude);
    connect(btn_include_, &QPushButton::clicked, this, &WMsgType::on_include);
    connect(ck_start_, &QCheckBox::toggled, this, &WMsgType::paint_start);
}

// An inactive plan is easy to overlook, so its box stays red until it is ticked.
void WMsgType::paint_start() {
    ck_start_->setStyleSheet(ck_start_->isChecked() ? QString() : QStringLiteral("color:red"));
}

void WMsgType::data2ctl(const Json& plan) {
    const Json part = cr::msg_type_part(plan);
    exclude_ = part["exclude_keywords"];
    include_ = part["include_keywords"];
    btn_exclude_->setToolTip(tr(TIP_EXCLUDE));
    const std::vector<int> codes = cr::read_craw_types(part["craw_types"]);
    for (std::size_t i = 0; i < MSG_TYPES.size(); ++i) {
        const bool on = std::find(codes.begin(), codes.end(), MSG_TYPES[i].code) != codes.end();
        ck_types_[i]->setChecked(on);
    }
    ck_start_->setChecked(part["is_start"].get<bool>());
    paint_start();
}

Json WMsgType::get_data() const {
    std::vector<int> ticked;
    for (std::size_t i = 0; i < MSG_TYPES.size(); ++i)
        if (ck_types_[i]->isChecked())
            ticked.push_back(MSG_TYPES[i].code);
    Json part = Json::object();
    part["is_start"] = ck_start_->isChecked();
    part["exclude_keywords"] = exclude_;
    part["include_keywords"] = include_;
    part["craw_types"] = cr::write_craw_types(ticked);
    return part;
}

void WMsgType::on_exclude() {
    if (auto kw = edit_exclude_keywords(exclude_))
        exclude_ = *kw;
}

void WMsgType::on_include() {
    if (auto kw = edit_include_keywords(include_))
        include_ = *kw;
}
