#include "clone/dlg_lost.h"

#include "clone/cc_doc.h"
#include "clone/dlg_manual_discuss.h"
#include "link/http_req_cc.h"
#include "widgets/dlg_warn.h"
#include "widgets/glb_vars.h"
#include "widgets/link_dialogs.h"
#include "widgets/msgbox.h"
#include "widgets/plain_text.h"
#include "widgets/table_dialogs.h"
#include "widgets/ui_consts.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void style_table(QTableWidget* t) {
    set_table_style(t);
    t->setAutoScrollMargin(2);
    t->setFrameShape(QFrame::Box);
    t->setAutoScroll(true);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

LabelCopy* link_label(const QString& text, const QString& tip, const Json& ids, QWidget* parent) {
    auto* l = new LabelCopy(text, parent);
    l->setToolTip(plain_tip(tip));
    l->set_data(ids);
    return l;
}

} // namespace

// ---- CCLostGrid ----

CCLostGrid::CCLostGrid(QWidget* parent) : QTableWidget(parent) {
    style_table(this);
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("原消息链接"), tr("目标频道-邻近消息链接"), tr("最后更新时间")});
    setMinimumSize(800, 400);
    reset_column_width();
}

void CCLostGrid::reset_column_width() {
    setColumnWidth(0, 300);
    setColumnWidth(1, 200);
    setColumnWidth(2, 180);
}

void CCLostGrid::fill_data(const Json& records) {
    setRowCount(0);
    if (!records.is_array())
        return;
    const std::int64_t now = now_secs();
    for (const auto& r : records) {
        const QString from_url = js::get_text(r, "from_url");
        if (from_url.isEmpty())
            continue;
        const int row = rowCount();
        insertRow(row);
        Json ids = Json::object();
        ids["from_cid"] = js::get_int(r, "from_cid");
        ids["master_id"] = js::get_int(r, "master_id");
        ids["to_cid"] = js::get_int(r, "to_cid");
        ids["from_url"] = from_url.toStdString();
        setCellWidget(row, 0, link_label(from_url, tr("双击可复制链接"), ids, this));
        const QString target_tip = tr("双击可复制链接\n") + js::get_text(r, "to_cid_title") + QLatin1Char('(') +
                                   QString::number(js::get_int(r, "to_cid")) + QLatin1Char(')');
        setCellWidget(row, 1, link_label(js::get_text(r, "to_recent_url"), target_tip, Json(), this));
        auto* item = new QTableWidgetItem(cc_lost_time_text(js::get_int(r, "last_updated"), now, true));
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, 2, item);
        reset_column_width();
    }
}

// ---- CCUrlGrid ----

CCUrlGrid::CCUrlGrid(QWidget* parent) : QTableWidget(parent) {
    style_table(this);
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("消息链接"), tr("最后更新时间")});
    setMinimumSize(600, 400);
    reset_column_width();
}

void CCUrlGrid::reset_column_width() {
    setColumnWidth(0, 300);
    setColumnWidth(1, 200);
}

void CCUrlGrid::fill_data(const Json& records) {
    setRowCount(0);
    if (!records.is_array())
        return;
    const std::int64_t now = now_secs();
    for (const auto& r : records) {
        QString url = js::get_text(r, "from_url");
        if (url.isEmpty())
            url = tr("无效链接");
        const int row = rowCount();
        insertRow(row);
        Json ids = Json::object();
        ids["from_cid"] = js::get_int(r, "from_cid");
        ids["master_id"] = js::get_int(r, "master_id");
        setCellWidget(row, 0, link_label(url, tr("双击可复制链接"), ids, this));
        setItem(row, 1, new QTableWidgetItem(cc_lost_time_text(js::get_int(r, "last_updated"), now, false)));
        reset_column_width();
    }
}

// ---- DlgLostBase ----

DlgLostBase::DlgLostBase(QWidget* parent, bool last_lost) : QDialog(parent), last_lost_(last_lost) {
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(sys_icon());
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    auto* client = new QHBoxLayout();
    auto* gb_chats = new QGroupBox(tr("群列表"), this);
    gb_chats->setMaximumWidth(220);
    auto* cl = new QVBoxLayout(gb_chats);
    cl->setContentsMargins(2, 2, 2, 2);
    cl->setSpacing(2);
    chat_list_ = new QListWidget(gb_chats);
    cl->addWidget(chat_list_);
    client->addWidget(gb_chats);
    auto* gb_table = new QGroupBox(last_lost ? tr("同步失败url") : tr("获取新id失败url"), this);
    auto* tl = new QVBoxLayout(gb_table);
    tl->setContentsMargins(2, 2, 2, 2);
    tl->setSpacing(2);
    if (last_lost)
        table_ = new CCUrlGrid(gb_table);
    else
        table_ = new CCLostGrid(gb_table);
    tl->addWidget(table_);
    action_bar_ = new QHBoxLayout();
    action_bar_->setContentsMargins(2, 2, 2, 2);
    action_bar_->setSpacing(2);
    tl->addLayout(action_bar_);
    client->addWidget(gb_table);
    lay->addLayout(client);
    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(10, 2, 10, 5);
    bottom->setSpacing(1);
    btn_reload_all_ = new QPushButton(tr("刷新"), this);
    btn_reload_all_->setDefault(true);
    auto* close = new QPushButton(tr("关闭"), this);
    close->setAutoDefault(false);
    bottom->addWidget(btn_reload_all_);
    bottom->addWidget(close);
    lay->addLayout(bottom);
    connect(btn_reload_all_, &QPushButton::clicked, this, &DlgLostBase::load_chat_list);
    connect(close, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(chat_list_, &QListWidget::currentItemChanged, this, [this] { load_item_data(); });
}

QPushButton* DlgLostBase::add_action(const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    b->setToolTip(tip);
    action_bar_->addWidget(b);
    return b;
}

void DlgLostBase::finish_layout() {
    action_bar_->addStretch();
}

ChatId DlgLostBase::current_channel() const {
    const QListWidgetItem* item = chat_list_->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void DlgLostBase::load_chat_list() {
    const ChatId kept = current_channel();
    const svc::JsonResult r = last_lost_ ? svc::http_cc_get_last_lost_chan() : svc::http_cc_get_lost_chan();
    chat_list_->blockSignals(true);
    chat_list_->clear();
    // No channel is current until the user chooses one. Setting the (empty) current index explicitly also
    // keeps the list from making its first item current when it takes the focus.
    chat_list_->setCurrentIndex(QModelIndex());
    chat_list_->blockSignals(false);
    if (!r.is_array()) {
        table_->setRowCount(0);
        return;
    }
    int kept_row = -1;
    for (const auto& e : r.value()) {
        const ChatId id = js::get_int(e, "id");
        if (id == 0)
            continue;
        auto* item = new QListWidgetItem(cc_lost_channel_text(e));
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
        chat_list_->addItem(item);
        if (id == kept)
            kept_row = chat_list_->count() - 1;
    }
    // The channel chosen before stays chosen (its records fetched again) while it is still listed.
    if (kept_row >= 0)
        chat_list_->setCurrentRow(kept_row);
    else
        table_->setRowCount(0);
}

void DlgLostBase::reload_after_change() {
    // The channel's count in the list changes with its records: both come from the service again, and the
    // channel stays chosen while it is listed.
    load_chat_list();
}

void DlgLostBase::reload_records() {
    if (!chat_list_->currentItem()) {
        msgbox::information(this, tr("警告"), tr("请先选择左侧的频道"));
        return;
    }
    load_item_data();
}

void DlgLostBase::load_item_data() {
    QListWidgetItem* item = chat_list_->currentItem();
    if (!item)
        return;
    const ChatId cid = item->data(Qt::UserRole).toLongLong();
    const svc::JsonResult r =
        last_lost_ ? svc::http_cc_get_last_lost_chan_data(cid) : svc::http_cc_get_lost_chan_data(cid);
    if (!r.is_array())
        return;
    if (auto* g = qobject_cast<CCLostGrid*>(table_))
        g->fill_data(r.value());
    else if (auto* u = qobject_cast<CCUrlGrid*>(table_))
        u->fill_data(r.value());
}

std::optional<Json> DlgLostBase::current_row_ids() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= table_->rowCount())
        return std::nullopt;
    auto* label = qobject_cast<LabelCopy*>(table_->cellWidget(row, 0));
    if (!label)
        return std::nullopt;
    return label->data();
}

// ---- DlgLost ----

DlgLost::DlgLost(QWidget* parent) : DlgLostBase(parent, false) {
    setWindowTitle(tr("新id获取失败-消息管理"));
    setMinimumSize(1000, 450);
    auto* reload = add_action(tr("刷新"), tr("刷新当前频道数据"));
    auto* manual = add_action(tr("✋ 手动指定对应"), tr("手动指定对应来源-目标id对应关系"));
    auto* del = add_action(tr("❌  删除"), tr("直接删除当前选择的一条记录"));
    finish_layout();
    connect(reload, &QPushButton::clicked, this, &DlgLost::reload_records);
    connect(manual, &QPushButton::clicked, this, &DlgLost::do_manual);
    connect(del, &QPushButton::clicked, this, &DlgLost::do_delete);
}

void DlgLost::do_manual() {
    auto ids = current_row_ids();
    if (!ids)
        return;
    const QString from_url = js::get_text(*ids, "from_url");
    if (from_url.isEmpty())
        return;
    auto triple = dlg_manual_discuss_from_url(from_url);
    if (!triple)
        return;
    svc::http_cc_manual_discuss_progress(Json::array({from_url.toStdString(), (*triple)[1], std::string()}));
    reload_after_change();
}

void DlgLost::do_delete() {
    auto ids = current_row_ids();
    if (!ids)
        return;
    svc::http_cc_del_lost(js::get_int(*ids, "from_cid"), js::get_int(*ids, "master_id"), js::get_int(*ids, "to_cid"));
    reload_after_change();
}

// ---- DlgLastLost ----

DlgLastLost::DlgLastLost(QWidget* parent) : DlgLostBase(parent, true) {
    setWindowTitle(tr("同步失败消息管理"));
    setMinimumSize(800, 400);
    auto* reload = add_action(tr("刷新"), tr("刷新当前频道数据"));
    auto* resync = add_action(tr("✋ 手动指定同步"), tr("输入回复区的url或回复区主消息的url,以触发自动同步，须已登录"));
    auto* gen = add_action(tr("✝️  重新生成消息链接"), tr("当消息链接不存在时重新生成"));
    auto* del = add_action(tr("❌  删除"), tr("删除当前选择的一条记录"));
    finish_layout();
    connect(reload, &QPushButton::clicked, this, &DlgLastLost::reload_records);
    connect(resync, &QPushButton::clicked, this, &DlgLastLost::do_resync);
    connect(gen, &QPushButton::clicked, this, &DlgLastLost::do_gen);
    connect(del, &QPushButton::clicked, this, &DlgLastLost::do_delete);
}

void DlgLastLost::do_resync() {
    auto ids = current_row_ids();
    if (!ids || js::get_int(*ids, "from_cid") == 0)
        return;
    auto url = dlg_discuss_slave_url();
    if (!url)
        return;
    svc::http_cc_slave_url_re_sync(js::get_int(*ids, "from_cid"), js::get_int(*ids, "master_id"), *url);
    reload_after_change();
}

void DlgLastLost::do_gen() {
    const int row = table()->currentRow();
    if (row < 0 || row >= table()->rowCount()) {
        msgbox::information(this, tr("警告"), tr("  无法继续，还没有选择行 "));
        return;
    }
    auto ids = current_row_ids();
    if (!ids) {
        msgbox::information(this, tr("警告"), tr("  无法继续，错误的初始化数据 "));
        return;
    }
    svc::http_cc_gen_last_lost(js::get_int(*ids, "from_cid"), js::get_int(*ids, "master_id"));
    reload_after_change();
}

void DlgLastLost::do_delete() {
    auto ids = current_row_ids();
    if (!ids)
        return;
    svc::http_cc_del_last_lost(js::get_int(*ids, "from_cid"), js::get_int(*ids, "master_id"));
    reload_after_change();
}

void dlg_lost() {
    DlgLost dlg;
    dlg.load_chat_list();
    dlg.exec();
}

void dlg_last_lost() {
    DlgLastLost dlg;
    dlg.load_chat_list();
    dlg.exec();
}
