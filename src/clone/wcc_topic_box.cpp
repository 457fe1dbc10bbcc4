#include "clone/wcc_topic_box.h"

#include "link/http_req_cc.h"
#include "widgets/caption_icon.h"
#include "widgets/plan_kit.h"
#include "widgets/refusal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The line edit, followed by a flat "❌" that clears it when asked.
void add_edit_row(QVBoxLayout* lay, QLineEdit* edit, bool clear_button, QWidget* parent) {
    if (!clear_button) {
        lay->addWidget(edit);
        return;
    }
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    auto* clear = new CaptionButton(QStringLiteral("❌"), parent);
    clear->setFlat(true);
    clear->setMaximumWidth(20);
    bar->addWidget(edit);
    bar->addWidget(clear);
    lay->addLayout(bar);
    QObject::connect(clear, &QPushButton::clicked, edit, &QLineEdit::clear);
}
} // namespace

WTopicBox::WTopicBox(const Options& options, QWidget* parent)
    : QGroupBox(tr("话题设置"), parent), msg_id_fallback_(options.msg_id_fallback) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    lay->addWidget(new QLabel(tr("消息链接"), this));
    url_edt_ = new QLineEdit(this);
    allow_any_length(url_edt_);
    url_edt_->setToolTip(options.url_tip);
    add_edit_row(lay, url_edt_, options.clear_buttons, this);
    // Why "获取话题id" did nothing: right under the link it is about.
    refusal_ = make_refusal_line(this);
    lay->addWidget(refusal_);
    auto* id_bar = new QHBoxLayout();
    id_bar->setContentsMargins(0, 0, 0, 0);
    id_bar->setSpacing(0);
    id_bar->addWidget(new QLabel(tr("话题id"), this));
    btn_fetch_ = new QPushButton(tr("获取话题id"), this);
    btn_fetch_->setAutoDefault(false);
    id_bar->addWidget(btn_fetch_);
    lay->addLayout(id_bar);
    id_edt_ = new QLineEdit(this);
    id_edt_->setReadOnly(true);
    lay->addWidget(id_edt_);
    lay->addWidget(new QLabel(tr("备注"), this));
    remark_edt_ = new QLineEdit(this);
    allow_any_length(remark_edt_);
    add_edit_row(lay, remark_edt_, options.clear_buttons, this);

    // Another link names another topic: the old id no longer holds.
    connect(url_edt_, &QLineEdit::textChanged, this, [this] {
        if (loading_)
            return;
        id_edt_->clear();
        tid_ = 0;
        clear_refusal(refusal_);
    });
    connect(btn_fetch_, &QPushButton::clicked, this, &WTopicBox::fetch_thread_id);
}

void WTopicBox::data2ctl(const Json& record) {
    loading_ = true;
    url_edt_->setText(js::get_text(record, "url"));
    tid_ = js::get_int(record, "tid");
    id_edt_->setText(QString::number(tid_));
    remark_edt_->setText(js::get_text(record, "remark"));
    loading_ = false;
}

Json WTopicBox::get_data() const {
    Json out = Json::object();
    out["url"] = url_edt_->text().toStdString();
    out["tid"] = tid_;
    out["remark"] = remark_edt_->text().toStdString();
    return out;
}

void WTopicBox::reset() {
    loading_ = true;
    url_edt_->clear();
    id_edt_->clear();
    remark_edt_->clear();
    tid_ = 0;
    loading_ = false;
}

void WTopicBox::fetch_thread_id() {
    const QString url = url_edt_->text();
    if (url.isEmpty()) {
        refuse(refusal_, tr("请先填写消息链接"), url_edt_);
        return;
    }
    const svc::JsonResult r = svc::http_cc_get_msg_url_thread_id(url);
    if (!r.is_object())
        return;
    std::int64_t id = js::get_int(r.value(), "thread_id");
    if (id == 0 && msg_id_fallback_)
        id = js::get_int(r.value(), "msg_id");
    tid_ = id;
    id_edt_->setText(QString::number(tid_));
    remark_edt_->setText(js::get_text(r.value(), "thread_name"));
}
