#include "clone/wcc_chat.h"

#include "clone/cc_doc.h"
#include "clone/wcc_topic_box.h"
#include "link/http_req_cc.h"
#include "widgets/caption_icon.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kTopicUrlTip =
    QT_TRANSLATE_NOOP("wcc_chat", "从话题群中想要爬取的话题里，复制任意一条消息链接粘贴到这里，再点击【获取话题id】；\n"
                                  "只会爬取该话题的内容，如需爬取多个话题，请新增多个方案");
}

// ---- WChatTopic ----

WChatTopic::WChatTopic(QWidget* parent) : QWidget(parent) {
    setToolTip(tr("此处是让您手动备注的，否则话题多了，容易混乱！ "));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    box_ = new WTopicBox(
        {QCoreApplication::translate("wcc_chat", kTopicUrlTip), /*clear_buttons=*/true, /*msg_id_fallback=*/false},
        this);
    outer->addWidget(box_);
}

void WChatTopic::data2ctl(const Json& record) {
    box_->data2ctl(record);
}

Json WChatTopic::get_data() const {
    return box_->get_data();
}

void WChatTopic::reset() {
    box_->reset();
}

void WChatTopic::fetch_thread_id() {
    box_->fetch_thread_id();
}

// ---- WChannelDiscuss ----

WChannelDiscuss::WChannelDiscuss(QWidget* parent) : QGroupBox(tr("讨论组类型设置"), parent) {
    setToolTip(tr("这是针对频道讨论组（评论区）消息的第二重消息类型过滤"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 10, 5, 10);
    grid->setSpacing(10);
    int i = 0;
    for (const MsgType& tc : MSG_TYPES) {
        auto* ck = new QCheckBox(QCoreApplication::translate("msg_types", tc.caption), this);
        grid->addWidget(ck, i / 3, i % 3);
        boxes_.emplace_back(tc.code, ck);
        ++i;
    }
}

void WChannelDiscuss::data2ctl(const Json& plan) {
    const std::vector<int> ticked = cc_ticked_codes(js::get_array(plan, "discuss_src_tps"));
    for (auto& [code, ck] : boxes_)
        ck->setChecked(cc_code_ticked(ticked, code));
}

Json WChannelDiscuss::get_data() const {
    Json out = Json::array();
    for (const auto& [code, ck] : boxes_) {
        if (ck->isChecked())
            out.push_back(code);
    }
    return out;
}

void WChannelDiscuss::reset(bool checked) {
    for (auto& [code, ck] : boxes_)
        ck->setChecked(checked);
}

// ---- WCCChat ----

WCCChat::WCCChat(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(300);
    setMaximumWidth(400);
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(2);
    lay->addWidget(new QLabel(tr("来源频道"), this));
    auto* src_bar = new QHBoxLayout();
    src_bar->setContentsMargins(0, 0, 0, 0);
    src_bar->setSpacing(0);
    src_edt_ = new QLineEdit(tr(" [请选择一个来源频道] "), this);
    src_edt_->setReadOnly(true);
    src_edt_->setToolTip(tr("从这个频道(群/联系人)中克隆内容，只支持单选，若要处理多个，请新增方案"));
    btn_pick_ = new CaptionButton(QStringLiteral("✝️"), this);
    btn_pick_->setFlat(true);
    btn_pick_->setFixedWidth(24);
    btn_pick_->setToolTip(tr("选择来源频道(群)"));
    src_bar->addWidget(src_edt_);
    src_bar->addWidget(btn_pick_);
    lay->addLayout(src_bar);
    auto* ck_bar = new QHBoxLayout();
    ck_bar->setContentsMargins(0, 0, 0, 0);
    ck_bar->setSpacing(0);
    ck_topic_or_discuss_ = new QCheckBox(tr("爬取话题或讨论组消息"), this);
    ck_topic_or_discuss_->setToolTip(tr("话题群或带评论区的频道请勾选：\n频道会同时爬取其评论区（讨论组）的消息；\n"
                                        "话题群请在下方设置要爬取的话题"));
    ck_download_ = new QCheckBox(tr("强制下载"), this);
    ck_download_->setToolTip(tr("所有消息都先下载再发送，有利于搜索机器人的索引，但会占用大量带宽"));
    ck_bar->addWidget(ck_topic_or_discuss_);
    ck_bar->addSpacing(20);
    ck_bar->addWidget(ck_download_);
    lay->addLayout(ck_bar);
    topic_ = new WChatTopic(this);
    topic_->hide();
    lay->addWidget(topic_);
    discuss_ = new WChannelDiscuss(this);
    discuss_->hide();
    lay->addWidget(discuss_);
    lay->addStretch();

    connect(btn_pick_, &QPushButton::clicked, this, &WCCChat::on_pick);
    connect(ck_topic_or_discuss_, &QCheckBox::clicked, this, &WCCChat::on_topic_clicked);
}

void WCCChat::set_source(ChatId cid, const QString& title, bool channel) {
    from_chat_ = Json::object();
    from_chat_["cid"] = cid;
    from_chat_["title"] = title.toStdString();
    from_chat_["is_channel"] = channel;
    is_channel_ = channel;
    src_edt_->setText(cc_source_pick_text(title, cid));
    src_edt_->setStyleSheet(QString());
    topic_->reset();
    ck_topic_or_discuss_->setChecked(false);
    topic_->hide();
    discuss_->hide();
}

void WCCChat::on_pick() {
    auto chosen = sel_chats_full(true, QString());
    if (!chosen || !chosen->is_array() || chosen->empty())
        return;
    const Json& first = (*chosen)[0];
    if (!first.is_array() || first.size() < 2)
        return;
    set_source(js::to_int(first[0]), js::value_text(first[1]), first.size() > 2 && js::to_bool(first[2]));
}

void WCCChat::on_topic_clicked(bool checked) {
    if (!checked) {
        topic_->hide();
        discuss_->hide();
        return;
    }
    if (is_channel_) {
        topic_->hide();
        discuss_->show();
        discuss_->reset(true);
    } else {
        topic_->show();
        topic_->reset();
        discuss_->hide();
    }
}

void WCCChat::data2ctl(const Json& plan) {
    loading_ = true;
    const Json part = cc_source_part(plan);
    const bool topic_or_discuss = part["craw_topic_or_discuss"].get<bool>();
    ck_topic_or_discuss_->setChecked(topic_or_discuss);
    ck_download_->setChecked(part["always_download"].get<bool>());
    from_chat_ = part["from_chat"];
    is_channel_ = js::get_bool(from_chat_, "is_channel");
    src_edt_->setText(cc_source_fill_text(from_chat_));
    src_edt_->setStyleSheet(QString());
    if (topic_or_discuss) {
        if (is_channel_) {
            topic_->hide();
            discuss_->data2ctl(part);
            discuss_->show();
        } else {
            topic_->data2ctl(from_chat_);
            topic_->show();
            discuss_->hide();
        }
    } else {
        topic_->hide();
        discuss_->hide();
    }
    loading_ = false;
}

Json WCCChat::get_data() const {
    Json record = from_chat_;
    Json discuss_tps = Json::array();
    if (!is_channel_) {
        const Json t = topic_->get_data();
        record["url"] = t["url"];
        record["tid"] = t["tid"];
        record["remark"] = t["remark"];
    } else {
        discuss_tps = discuss_->get_data();
    }
    Json out = Json::object();
    out["from_chat"] = std::move(record);
    out["discuss_src_tps"] = std::move(discuss_tps);
    out["always_download"] = ck_download_->isChecked();
    out["craw_topic_or_discuss"] = ck_topic_or_discuss_->isChecked();
    return out;
}
