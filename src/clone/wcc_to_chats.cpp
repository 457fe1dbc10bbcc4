#include "clone/wcc_to_chats.h"

#include "clone/cc_doc.h"
#include "clone/wcc_topic_box.h"
#include "link/http_req_cc.h"
#include "widgets/dlg_warn.h"
#include "widgets/plain_text.h"
#include "widgets/tool_row.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kTopicUrlTip = QT_TRANSLATE_NOOP(
    "wcc_to_chats", "从话题群中想要转发到的话题里，复制任意一条消息链接粘贴到这里，再点击【获取话题id】；\n"
                    "消息将只发送到该话题");

QListWidgetItem* make_item(const Json& record) {
    const QString text = cc_to_chat_text(record);
    auto* item = new QListWidgetItem(text);
    item->setToolTip(plain_tip(text));
    item->setData(Qt::UserRole, QString::fromStdString(record.dump(-1, ' ', false, Json::error_handler_t::replace)));
    return item;
}

Json item_record(const QListWidgetItem* item) {
    auto j = js::parse(item->data(Qt::UserRole).toString().toStdString());
    return j ? *j : Json::object();
}
} // namespace

// ---- WCCToChats ----

WCCToChats::WCCToChats(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(5, 10, 5, 10);
    lay->setSpacing(0);
    toolbar_ = new ToolRow(this);
    struct Act {
        const char* caption;
        const char* tip;
        void (WCCToChats::*slot)();
    };
    const Act acts[] = {{"✝️", QT_TR_NOOP("新增"), &WCCToChats::do_add},
                        {"👫️", QT_TR_NOOP("设置发送到话题"), &WCCToChats::do_topic},
                        {"❌", QT_TR_NOOP("删除单条数据"), &WCCToChats::do_del},
                        {"🗑", QT_TR_NOOP("清除所有"), &WCCToChats::do_clear}};
    for (const Act& a : acts) {
        QAction* action = toolbar_->add(QString::fromUtf8(a.caption), tr(a.tip));
        auto slot = a.slot;
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    }
    lay->addWidget(toolbar_);
    list_ = new QListWidget(this);
    lay->addWidget(list_);
    ck_placeholder_ = new QCheckBox(tr("发送错误时使用占位消息 "), this);
    ck_placeholder_->setToolTip(tr("勾选：发送出错时，用一条占位消息代替发送失败的消息；\n"
                                   "不勾选：不发送任何代替消息，错误可在【查看爬取进度】中查看"));
    lay->addWidget(ck_placeholder_);
}

bool WCCToChats::add_record(const Json& record) {
    const ChatId cid = js::get_int(record, "cid");
    for (int i = 0; i < list_->count(); ++i) {
        if (js::get_int(item_record(list_->item(i)), "cid") == cid)
            return false;
    }
    list_->addItem(make_item(record));
    return true;
}

void WCCToChats::data2ctl(const Json& plan) {
    const Json part = cc_dest_part(plan);
    ck_placeholder_->setChecked(part["stop_on_send_err"].get<bool>());
    list_->clear();
    for (const auto& r : part["to_chats"])
        list_->addItem(make_item(r));
}

Json WCCToChats::get_data() const {
    Json to = Json::array();
    for (int i = 0; i < list_->count(); ++i)
        to.push_back(item_record(list_->item(i)));
    Json out = Json::object();
    out["to_chats"] = std::move(to);
    out["stop_on_send_err"] = ck_placeholder_->isChecked();
    return out;
}

void WCCToChats::do_add() {
    auto chosen = sel_chats_full(false);
    if (!chosen || !chosen->is_array())
        return;
    for (const auto& c : *chosen) {
        if (!c.is_array() || c.size() < 2)
            continue;
        Json record = Json::object();
        record["cid"] = js::to_int(c[0]);
        record["title"] = js::value_text(c[1]).toStdString();
        record["is_channel"] = c.size() > 2 && js::to_bool(c[2]);
        add_record(record);
    }
}

void WCCToChats::do_topic() {
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    Json record = item_record(item);
    auto info = dlg_get_topic_info(record);
    if (!info)
        return;
    record["url"] = (*info)["url"];
    record["tid"] = (*info)["tid"];
    record["remark"] = (*info)["remark"];
    const QString text = cc_to_chat_text(record);
    item->setText(text);
    item->setToolTip(plain_tip(text));
    item->setData(Qt::UserRole, QString::fromStdString(record.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

void WCCToChats::do_del() {
    if (QListWidgetItem* item = list_->currentItem())
        delete list_->takeItem(list_->row(item));
}

void WCCToChats::do_clear() {
    list_->clear();
}

// ---- DlgTopicSet ----

DlgTopicSet::DlgTopicSet(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("设置转发到话题"));
    setWindowIcon(sys_icon());
    setMinimumWidth(270);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    box_ = new WTopicBox(
        {QCoreApplication::translate("wcc_to_chats", kTopicUrlTip), /*clear_buttons=*/false, /*msg_id_fallback=*/true},
        this);
    lay->addWidget(box_);
    box_->remark_edit()->setToolTip(tr("此处是让您手动备注的，否则话题多了，容易混乱！ "));
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(10, 2, 10, 5);
    bar->setSpacing(1);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setAutoDefault(false);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    lay->addLayout(bar);

    connect(ok, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

void DlgTopicSet::data2ctl(const Json& record) {
    box_->data2ctl(record);
}

Json DlgTopicSet::get_data() const {
    return box_->get_data();
}

void DlgTopicSet::fetch_thread_id() {
    box_->fetch_thread_id();
}

std::optional<Json> dlg_get_topic_info(const Json& record) {
    DlgTopicSet dlg;
    dlg.data2ctl(record);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
