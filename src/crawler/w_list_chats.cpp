#include "crawler/w_list_chats.h"

#include "crawler/cr_doc.h"
#include "crawler/cr_item_data.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/plain_text.h"
#include "widgets/tool_row.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
void show_pack(QListWidgetItem* item, const Json& pack) {
    const std::int64_t now = now_secs();
    item->setText(cr::pack_text(pack, true, now));
    item->setToolTip(plain_tip(cr::pack_text(pack, false, now)));
    set_item_entry(item, pack);
}
} // namespace

WListChats::WListChats(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(420);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);

    toolbar_ = new ToolRow(this);
    act_add_ = toolbar_->add(QStringLiteral("✝️"), tr("新增"));
    act_his_ = toolbar_->add(QStringLiteral("🗓"), tr("设置/修改开始结束条件"));
    act_del_ = toolbar_->add(QStringLiteral("❌"), tr("删除单条数据"));
    act_clear_ = toolbar_->add(QStringLiteral("🗑"), tr("清除所有"));
    lay->addWidget(toolbar_);

    list_ = new QListWidget(this);
    lay->addWidget(list_);

    ck_download_ = new QCheckBox(tr("强制下载"), this);
    ck_download_->setToolTip(tr("每条消息都先下载，再重新发送；\n适合搜索机器人建立索引，但非常耗费流量"));
    lay->addWidget(ck_download_);

    connect(act_add_, &QAction::triggered, this, &WListChats::do_add);
    connect(act_his_, &QAction::triggered, this, &WListChats::do_edit_his);
    connect(act_del_, &QAction::triggered, this, &WListChats::do_del);
    connect(act_clear_, &QAction::triggered, this, &WListChats::do_clear);
}

bool WListChats::has_cid(ChatId cid) const {
    for (int i = 0; i < list_->count(); ++i)
        if (cr::pack_cid(item_entry(list_->item(i))) == cid)
            return true;
    return false;
}

bool WListChats::add_pack(const Json& pack) {
    if (auto cid = cr::pack_cid(pack); cid && has_cid(*cid))
        return false;
    auto* item = new QListWidgetItem;
    show_pack(item, pack);
    list_->addItem(item);
    return true;
}

void WListChats::data2ctl(const Json& plan) {
    const Json part = cr::src_part(plan);
    ck_download_->setChecked(part["always_download"].get<bool>());
    list_->clear();
    // The packs arrive without repeats already, so they go in without the per-item check.
    for (const auto& pack : part["from_cid_packs"]) {
        auto* item = new QListWidgetItem;
        show_pack(item, pack);
        list_->addItem(item);
    }
}

Json WListChats::packs() const {
    Json out = Json::array();
    for (int i = 0; i < list_->count(); ++i)
        out.push_back(item_entry(list_->item(i)));
    return out;
}

Json WListChats::get_data() const {
    Json part = Json::object();
    part["always_download"] = ck_download_->isChecked();
    part["from_cid_packs"] = packs();
    return part;
}

void WListChats::do_add() {
    const auto chosen = sel_chats(false);
    if (!chosen || !chosen->is_array())
        return;
    const std::int64_t now = now_secs();
    for (const auto& v : *chosen) {
        auto p = js::chat_pair(v);
        if (p)
            add_pack(cr::new_pack(p->id, p->title, now));
    }
}

void WListChats::do_edit_his() {
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    Json pack = item_entry(item);
    const auto window = dlg_his_start_end(pack);
    if (!window || !pack.is_object())
        return;
    pack["start"] = js::get_object(*window, "start");
    pack["end"] = js::get_object(*window, "end");
    show_pack(item, pack);
}

void WListChats::do_del() {
    const int row = list_->currentRow();
    if (row >= 0)
        delete list_->takeItem(row);
}

void WListChats::do_clear() {
    list_->clear();
}
