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
    rb_text = new QRadioButton(tr("有文字"), this);
    rb_text->setToolTip(tr("只处理带有文字说明的视频、动画、音频、图片"));
    rb_no_text = new QRadioButton(tr("无文字"), this);
    rb_no_text->setToolTip(tr("只处理没有文字说明的视频、动画、音频、图片"));
    rb_all = new QRadioButton(tr("全部"), this);
    rb_all->setToolTip(tr("有文字说明和没有文字说明的都处理"));
    rb_all->setChecked(true);
    lay->addWidget(rb_text);
    lay->addWidget(rb_no_text);
    lay->addWidget(rb_all);
    lay->addStretch();
}

void WRTTextFilter::data2ctl(const QString& value) {
    if (value == QLatin1String("Text"))
        rb_text->setChecked(true);
    else if (value == QLatin1String("NoText"))
        rb_no_text->setChecked(true);
    else if (value == QLatin1String("All"))
        rb_all->setChecked(true);
}

QString WRTTextFilter::get_data() const {
    if (rb_text->isChecked())
        return QStringLiteral("Text");
    if (rb_no_text->isChecked())
        return QStringLiteral("NoText");
    return QStringLiteral("All");
}

// ---- WRTChat ----

WRTChat::WRTChat(QWidget* parent) : QWidget(parent), from_cid(js::make_pair(0, QString())) {
    setMinimumWidth(300);
    setMaximumWidth(400);
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(8);

    lay->addWidget(new QLabel(tr("来源频道"), this));
    auto* chat_row = new QHBoxLayout();
    chat_row->setContentsMargins(0, 0, 0, 0);
    edt_chat = new QLineEdit(QCoreApplication::translate("wrt_chat", NO_CHAT_TEXT), this);
    edt_chat->setReadOnly(true);
    edt_chat->setToolTip(tr("从这个频道(群/联系人)中替换内容，只支持单选，若要处理多个，请新增方案"));
    btn_pick = new QToolButton(this);
    btn_pick->setText(QStringLiteral("✝️"));
    show_caption_as_icon(btn_pick);
    btn_pick->setAutoRaise(true);
    btn_pick->setFixedWidth(24);
    btn_pick->setToolTip(tr("选择来源频道(群)"));
    chat_row->addWidget(edt_chat);
    chat_row->addWidget(btn_pick);
    lay->addLayout(chat_row);

    lay->addWidget(new QLabel(tr("发送者过滤(若针对频道,勾选匿名/全选)"), this));
    auto* sender_row = new QHBoxLayout();
    sender_row->setContentsMargins(0, 0, 0, 0);
    const std::pair<int, const char*> senders[] = {{1, QT_TRANSLATE_NOOP("wrt_chat", "我的消息")},
                                                   {2, QT_TRANSLATE_NOOP("wrt_chat", "匿名消息")},
                                                   {3, QT_TRANSLATE_NOOP("wrt_chat", "其它用户消息")}};
    for (const auto& [code, caption] : senders) {
        auto* ck = new QCheckBox(QCoreApplication::translate("wrt_chat", caption), this);
        sender_boxes[code] = ck;
        sender_row->addWidget(ck);
    }
    sender_row->addStretch();
    lay->addLayout(sender_row);

    lay->addWidget(new QLabel(tr("文字内容过滤(针对[按关键字过滤]无效)"), this));
    text_filter = new WRTTextFilter(this);
    lay->addWidget(text_filter);

    lay->addStretch();
    ck_monitor = new QCheckBox(tr("同时监控即时消息"), this);
    ck_monitor->setToolTip(tr("勾选后，除了历史消息，新收到的即时消息也会被处理"));
    lay->addWidget(ck_monitor);

    connect(btn_pick, &QToolButton::clicked, this, &WRTChat::on_pick_chat);
}

void WRTChat::on_pick_chat() {
    const std::optional<Json> picked = sel_chats(true, QString());
    if (!picked || !picked->is_array() || picked->empty())
        return;
    const auto pair = js::chat_pair(picked->front());
    if (!pair)
        return;
    from_cid = js::make_pair(pair->id, pair->title);
    edt_chat->setText(rt::chat_cell_text(*pair, true));
}

void WRTChat::data2ctl(const Json& plan) {
    for (auto& [code, ck] : sender_boxes)
        ck->setChecked(false);
    for (const Json& v : js::get_array(plan, "sender_tps")) {
        const std::int64_t code = js::to_int(v, -1);
        if (code >= 1 && code <= 3)
            sender_boxes[static_cast<int>(code)]->setChecked(true);
    }
    const auto pair = rt::source_pair(plan);
    if (pair) {
        from_cid = js::make_pair(pair->id, pair->title);
        edt_chat->setText(rt::chat_cell_text(*pair, false));
    } else {
        from_cid = js::make_pair(0, QString());
        edt_chat->setText(QCoreApplication::translate("wrt_chat", NO_CHAT_TEXT));
    }
    ck_monitor->setChecked(js::get_bool(plan, "monitor_now_msg"));
    text_filter->data2ctl(js::get_text(plan, "filter_text_type", QStringLiteral("All")));
}

Json WRTChat::get_data() const {
    Json senders = Json::array();
    for (const auto& [code, ck] : sender_boxes) {
        if (ck->isChecked())
            senders.push_back(code);
    }
    Json out = Json::object();
    out["sender_tps"] = std::move(senders);
    out["from_cid"] = from_cid;
    out["monitor_now_msg"] = ck_monitor->isChecked();
    out["filter_text_type"] = js::ss(text_filter->get_data());
    return out;
}
