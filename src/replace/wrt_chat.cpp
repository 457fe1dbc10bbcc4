#include "replace/wrt_chat.h"

#include "replace/rt_doc.h"
#include "widgets/caption_icon.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char* const NO_CHAT_TEXT = QT_TRANSLATE_NOOP("wrt_chat", " [请选择一个来源频道] ");
} // namespace

// ---- WRTTextFilter ----

WRTTextFilter::WRTTextFilter(QWidget* parent) : QWidget(parent) {
    setMaximumHeight(70);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    rb_text_ = new QRadioButton(tr("有文字"), this);
    rb_text_->setToolTip(tr("只处理带有文字说明的视频、动画、音频、图片"));
    rb_no_text_ = new QRadioButton(tr("无文字"), this);
    rb_no_text_->setToolTip(tr("只处理没有文字说明的视频、动画、音频、图片"));
    rb_all_ = new QRadioButton(tr("全部"), this);
    rb_all_->setToolTip(tr("有文字说明和没有文字说明的都处理"));
    rb_all_->setChecked(true);
    lay->addWidget(rb_text_);
    lay->addWidget(rb_no_text_);
    lay->addWidget(rb_all_);
    lay->addStretch();
}

void WRTTextFilter::data2ctl(const QString& value) {
    if (value == QLatin1String("Text"))
        rb_text_->setChecked(true);
    else if (value == QLatin1String("NoText"))
        rb_no_text_->setChecked(true);
    else if (value == QLatin1String("All"))
        rb_all_->setChecked(true);
}

QString WRTTextFilter::get_data() const {
    if (rb_text_->isChecked())
        return QStringLiteral("Text");
    if (rb_no_text_->isChecked())
        return QStringLiteral("NoText");
    return QStringLiteral("All");
}

// ---- WRTChat ----

WRTChat::WRTChat(QWidget* parent) : QWidget(parent), from_cid_(js::make_pair(0, QString())) {
    setMinimumWidth(300);
    setMaximumWidth(400);
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(8);

    lay->addWidget(new QLabel(tr("来源频道"), this));
    auto* chat_row = new QHBoxLayout();
    chat_row->setContentsMargins(0, 0, 0, 0);
    edt_chat_ = new QLineEdit(QCoreApplication::translate("wrt_chat", NO_CHAT_TEXT), this);
    edt_chat_->setReadOnly(true);
    edt_chat_->setToolTip(tr("从这个频道(群/联系人)中替换内容，只支持单选，若要处理多个，请新增方案"));
    btn_pick_ = new QToolButton(this);
    btn_pick_->setText(QStringLiteral("✝️"));
    show_caption_as_icon(btn_pick_);
    btn_pick_->setAutoRaise(true);
    btn_pick_->setFixedWidth(24);
    btn_pick_->setToolTip(tr("选择来源频道(群)"));
    chat_row->addWidget(edt_chat_);
    chat_row->addWidget(btn_pick_);
    lay->addLayout(chat_row);

    lay->addWidget(new QLabel(tr("发送者过滤(若针对频道,勾选匿名/全选)"), this));
    auto* sender_row = new QHBoxLayout();
    sender_row->setContentsMargins(0, 0, 0, 0);
    const std::pair<int, const char*> senders[] = {{1, QT_TRANSLATE_NOOP("wrt_chat", "我的消息")},
                                                   {2, QT_TRANSLATE_NOOP("wrt_chat", "匿名消息")},
                                                   {3, QT_TRANSLATE_NOOP("wrt_chat", "其它用户消息")}};
    for (const auto& [code, caption] : senders) {
        auto* ck = new QCheckBox(QCoreApplication::translate("wrt_chat", caption), this);
        sender_boxes_[code] = ck;
        sender_row->addWidget(ck);
    }
    sender_row->addStretch();
    lay->addLayout(sender_row);

    lay->addWidget(new QLabel(tr("文字内容过滤(针对[按关键字过滤]无效)"), this));
    text_filter_ = new WRTTextFilter(this);
    lay->addWidget(text_filter_);

    lay->addStretch();
    ck_monitor_ = new QCheckBox(tr("同时监控即时消息"), this);
    ck_monitor_->setToolTip(tr("勾选后，除了历史消息，新收到的即时消息也会被处理"));
    lay->addWidget(ck_monitor_);

    connect(btn_pick_, &QToolButton::clicked, this, &WRTChat::on_pick_chat);
}

void WRTChat::on_pick_chat() {
    const std::optional<Json> picked = sel_chats(true, QString());
    if (!picked || !picked->is_array() || picked->empty())
        return;
    const auto pair = js::chat_pair(picked->front());
    if (!pair)
        return;
    from_cid_ = js::make_pair(pair->id, pair->title);
    edt_chat_->setText(rt::chat_cell_text(*pair, true));
}

void WRTChat::data2ctl(const Json& plan) {
    const Json part = rt::chat_part(plan);
    tick_codes(sender_boxes_, part["sender_tps"]);
    from_cid_ = part["from_cid"];
    // The text tells a plan without a source chat from one whose chat is [0, ""].
    const auto pair = rt::source_pair(plan);
    edt_chat_->setText(pair ? rt::chat_cell_text(*pair, false) : QCoreApplication::translate("wrt_chat", NO_CHAT_TEXT));
    ck_monitor_->setChecked(part["monitor_now_msg"].get<bool>());
    text_filter_->data2ctl(js::to_text(part["filter_text_type"]));
}

Json WRTChat::get_data() const {
    Json out = Json::object();
    out["sender_tps"] = ticked_codes(sender_boxes_);
    out["from_cid"] = from_cid_;
    out["monitor_now_msg"] = ck_monitor_->isChecked();
    out["filter_text_type"] = js::ss(text_filter_->get_data());
    return out;
}
