#include "crawler/w_grid.h"

#include "crawler/cr_doc.h"
#include "crawler/w_list_chats.h"
#include "crawler/w_list_chats_dst.h"
#include "crawler/w_msg_type.h"
#include "widgets/replace_rules.h"

#include <QEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const char* const TIP_COL_TYPES =
    "选择需要爬取的消息类型，可多选；\n相册中只要包含一种选中的类型就会被爬取；\n【文本】指纯文字消息";
const char* const TIP_COL_SOURCES = "需要监控并爬取的群：公开群、私有群、频道、机器人、私聊均可";
const char* const TIP_COL_RULES = "替换爬取到的消息中的部分内容，例如视频标题中的广告、联系方式等";
const char* const TIP_COL_DESTS = "接收爬取内容的群、频道、联系人或机器人；\n发送频率在上方【转发群限速管理】中设置";

std::vector<QWidget*> make_cells(QWidget* parent) {
    QWidget* cells[] = {new WMsgType(parent), new WListChats(parent), new WReplaceCell(parent),
                        new WListChatsDst(parent)};
    const char* tips[] = {TIP_COL_TYPES, TIP_COL_SOURCES, TIP_COL_RULES, TIP_COL_DESTS};
    for (int i = 0; i < 4; ++i)
        cells[i]->setToolTip(QString::fromUtf8(tips[i]));
    return {cells, cells + 4};
}

// Rows just outside the view are built too, so that scrolling by a row shows them at once.
constexpr int MARGIN_ROWS = 1;
} // namespace

WReplaceCell::WReplaceCell(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    rules = new WListReplace(this);
    lay->addWidget(rules);
}

void WReplaceCell::data2ctl(const Json& plan) {
    rules->data2ctl(plan);
}

Json WReplaceCell::get_data() const {
    return rules->get_data();
}

WGrid::WGrid(QWidget* parent)
    : WPlanGrid({QStringLiteral("状态/消息类型"), QStringLiteral("来源群-过滤"), QStringLiteral("替换规则"),
                 QStringLiteral("转发群")},
                {200, 450, 300, 300}, ROW_HEIGHT, make_cells, parent) {
    table->viewport()->installEventFilter(this);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { materialize_visible(); });
}

bool WGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        materialize_visible();
    return WPlanGrid::eventFilter(watched, event);
}

void WGrid::data2ctl(const Json& plans) {
    if (!plans.is_array())
        return;
    reshaping_ = true;
    table->setRowCount(0);
    pending_.clear();
    table->setRowCount(static_cast<int>(plans.size()));
    pending_.reserve(plans.size());
    int row = 0;
    for (const auto& plan : plans) {
        table->setRowHeight(row++, ROW_HEIGHT);
        pending_.emplace_back(plan);
    }
    reset_column_width();
    reshaping_ = false;
    materialize_visible();
}

void WGrid::materialize(int row) {
    if (row < 0 || row >= static_cast<int>(pending_.size()) || !pending_[static_cast<std::size_t>(row)])
        return;
    const Json plan = std::move(*pending_[static_cast<std::size_t>(row)]);
    pending_[static_cast<std::size_t>(row)].reset();
    const std::vector<QWidget*> cells = make_cells(table);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        QWidget* w = cells[static_cast<std::size_t>(c)];
        if (auto* pc = dynamic_cast<PlanCell*>(w))
            pc->data2ctl(plan);
        table->setCellWidget(row, c, w);
    }
}

void WGrid::materialize_visible() {
    const int rows = table->rowCount();
    const int height = table->viewport()->height();
    if (reshaping_ || rows == 0 || !table->isVisible() || height <= 0)
        return;
    int first = table->rowAt(0);
    int last = table->rowAt(height - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = rows - 1;
    first = std::max(0, first - MARGIN_ROWS);
    last = std::min(rows - 1, last + MARGIN_ROWS);
    for (int r = first; r <= last; ++r)
        materialize(r);
}

QWidget* WGrid::cell(int row, int column) {
    materialize(row);
    return WPlanGrid::cell(row, column);
}

int WGrid::pending_rows() const {
    return static_cast<int>(
        std::count_if(pending_.begin(), pending_.end(), [](const auto& p) { return p.has_value(); }));
}

Json WGrid::get_row_data(int row) const {
    if (row >= 0 && row < static_cast<int>(pending_.size()) && pending_[static_cast<std::size_t>(row)])
        return plan_for_save(*pending_[static_cast<std::size_t>(row)]);
    return WPlanGrid::get_row_data(row);
}

Json WGrid::get_data() const {
    Json out = Json::array();
    for (int r = 0; r < table->rowCount(); ++r) {
        Json p = get_row_data(r);
        if (!p.empty())
            out.push_back(std::move(p));
    }
    return out;
}

std::optional<Json> WGrid::current_row_data() const {
    const int row = table->currentRow();
    if (row < 0 || row >= table->rowCount())
        return std::nullopt;
    return get_row_data(row);
}

void WGrid::add_row(const Json& plan) {
    reshaping_ = true;
    pending_.resize(static_cast<std::size_t>(table->rowCount()));
    pending_.emplace_back(std::nullopt);
    WPlanGrid::add_row(plan);
    reshaping_ = false;
}

void WGrid::del_row() {
    const int row = table->currentRow();
    if (row < 0 || row >= table->rowCount())
        return;
    reshaping_ = true;
    WPlanGrid::del_row();
    if (row < static_cast<int>(pending_.size()))
        pending_.erase(pending_.begin() + row);
    reshaping_ = false;
    materialize_visible();
}
