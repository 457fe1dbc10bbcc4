#include "crawler/w_grid.h"

#include "crawler/cr_doc.h"
#include "crawler/w_list_chats.h"
#include "crawler/w_list_chats_dst.h"
#include "crawler/w_msg_type.h"
#include "widgets/replace_rules.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {
const char* const TIP_COL_TYPES = QT_TRANSLATE_NOOP(
    "w_grid", "选择需要爬取的消息类型，可多选；\n相册中只要包含一种选中的类型就会被爬取；\n【文本】指纯文字消息");
const char* const TIP_COL_SOURCES =
    QT_TRANSLATE_NOOP("w_grid", "需要监控并爬取的群：公开群、私有群、频道、机器人、私聊均可");
const char* const TIP_COL_RULES =
    QT_TRANSLATE_NOOP("w_grid", "替换爬取到的消息中的部分内容，例如视频标题中的广告、联系方式等");
const char* const TIP_COL_DESTS =
    QT_TRANSLATE_NOOP("w_grid", "接收爬取内容的群、频道、联系人或机器人；\n发送频率在上方【转发群限速管理】中设置");

std::vector<QWidget*> make_cells(QWidget* parent) {
    QWidget* cells[] = {new WMsgType(parent), new WListChats(parent), new WReplaceCell(parent),
                        new WListChatsDst(parent)};
    const char* tips[] = {TIP_COL_TYPES, TIP_COL_SOURCES, TIP_COL_RULES, TIP_COL_DESTS};
    for (int i = 0; i < 4; ++i)
        cells[i]->setToolTip(QCoreApplication::translate("w_grid", tips[i]));
    return {cells, cells + 4};
}
} // namespace

WReplaceCell::WReplaceCell(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    rules_ = new WListReplace(this);
    lay->addWidget(rules_);
}

void WReplaceCell::data2ctl(const Json& plan) {
    rules_->data2ctl(plan);
}

Json WReplaceCell::get_data() const {
    return rules_->get_data();
}

WGrid::WGrid(QWidget* parent)
    : WPlanGrid({tr("状态/消息类型"), tr("来源群-过滤"), tr("替换规则"), tr("转发群")}, {200, 450, 300, 300},
                ROW_HEIGHT, make_cells, parent,
                [](const Json& plan, std::int64_t /*now*/) { return cr::plan_for_save(plan); }) {}
