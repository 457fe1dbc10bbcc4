#include "crawler/w_list_chats_dst.h"

#include "crawler/cr_doc.h"
#include "crawler/cr_item_data.h"
#include "widgets/tool_row.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
QListWidgetItem* make_item(const Json& pair) {
    auto* item = new QListWidgetItem(cr::dst_item_text(pair));
    set_item_entry(item, pair);
    return item;
}
} // namespace

WListChatsDst::WListChatsDst(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(120);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);

    toolbar_ = new ToolRow(this);
    act_add_ = toolbar_->add(QStringLiteral("✝️"), tr("新增"));
    act_del_ = toolbar_->add(QStringLiteral("❌"), tr("删除单条数据"));
    act_clear_ = toolbar_->add(QStringLiteral("🗑"), tr("清除所有"));
    lay->addWidget(toolbar_);

    list_ = new QListWidget(this);
    lay->addWidget(list_);
    lay->addStretch();

    ck_no_send_empty_ = new QCheckBox(tr("不发送没有标题的消息"), this);
    ck_no_send_empty_->setToolTip(tr(" 替换后，消息如果没有标题，则不发送 "));
    lay->addWidget(ck_no_send_empty_);

    connect(act_add_, &QAction::triggered, this, &WListChatsDst::do_add);
    connect(act_del_, &QAction::triggered, this, &WListChatsDst::do_del);
    connect(act_clear_, &QAction::triggered, this, &WListChatsDst::do_clear);
}

bool WListChatsDst::has_cid(ChatId cid) const {
    for (int i = 0; i < list_->count(); ++i)
        if (cr::pair_cid(item_entry(list_->item(i))) == cid)
            return true;
    return false;
}

bool WListChatsDst::add_pair(const Json& pair) {
    auto cid = cr::pair_cid(pair);
    if (!cid || has_cid(*cid))
        return false;
    list_->addItem(make_item(pair));
    return true;
}

void WListChatsDst::data2ctl(const Json& plan) {
    const Json part = cr::dst_part(plan);
    ck_no_send_empty_->setChecked(part["no_send_empty_caption_msg"].get<bool>());
    list_->clear();
    for (const auto& pair : part["to_cids"])
        list_->addItem(make_item(pair));
}

Json WListChatsDst::pairs() const {
    Json out = Json::array();
    for (int i = 0; i < list_->count(); ++i)
        out.push_back(item_entry(list_->item(i)));
    return out;
}

Json WListChatsDst::get_data() const {
    Json part = Json::object();
    part["no_send_empty_caption_msg"] = ck_no_send_empty_->isChecked();
    part["to_cids"] = pairs();
    return part;
}

void WListChatsDst::do_add() {
    const auto chosen = sel_chats(false);
    if (!chosen || !chosen->is_array())
        return;
    for (const auto& v : *chosen)
        add_pair(v);
}

void WListChatsDst::do_del() {
    const int row = list_->currentRow();
    if (row >= 0)
        delete list_->takeItem(row);
}

void WListChatsDst::do_clear() {
    list_->clear();
}
