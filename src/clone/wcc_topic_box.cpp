#include "clone/wcc_topic_box.h"

#include "link/http_req_cc.h"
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
    auto* clear = new QPushButton(QStringLiteral("❌"), parent);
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
    url_edt = new QLineEdit(this);
    allow_any_length(url_edt);
    url_edt->setToolTip(options.url_tip);
    add_edit_row(lay, url_edt, options.clear_buttons, this);
    // Why "获取话题id" did nothing: right under the link it is about.
    refusal = make_refusal_line(this);
    lay->addWidget(refusal);
    auto* id_bar = new QHBoxLayout();
    id_bar->setContentsMargins(0, 0, 0, 0);
    id_bar->setSpacing(0);
    id_bar->addWidget(new QLabel(tr("话题id"), this));
    btn_fetch = new QPushButton(tr("获取话题id"), this);
    btn_fetch->setAutoDefault(false);
    id_bar->addWidget(btn_fetch);
    lay->addLayout(id_bar);
    id_edt = new QLineEdit(this);
    id_edt->setReadOnly(true);
    lay->addWidget(id_edt);
    lay->addWidget(new QLabel(tr("备注"), this));
    remark_edt = new QLineEdit(this);
    allow_any_length(remark_edt);
    add_edit_row(lay, remark_edt, options.clear_buttons, this);

    // Another link names another topic: the old id no longer holds.
    connect(url_edt, &QLineEdit::textChanged, this, [this] {
        if (loading_)
            return;
        id_edt->clear();
        tid = 0;
        clear_refusal(refusal);
    });
    connect(btn_fetch, &QPushButton::clicked, this, &WTopicBox::fetch_thread_id);
}

void WTopicBox::data2ctl(const Json& record) {
    loading_ = true;
    url_edt->setText(js::get_text(record, "url"));
    tid = js::get_int(record, "tid");
    id_edt->setText(QString::number(tid));
    remark_edt->setText(js::get_text(record, "remark"));
    loading_ = false;
}

Json WTopicBox::get_data() const {
    Json out = Json::object();
    out["url"] = url_edt->text().toStdString();
    out["tid"] = tid;
    out["remark"] = remark_edt->text().toStdString();
    return out;
}

void WTopicBox::reset() {
    loading_ = true;
    url_edt->clear();
    id_edt->clear();
    remark_edt->clear();
    tid = 0;
    loading_ = false;
}

void WTopicBox::fetch_thread_id() {
    const QString url = url_edt->text();
    if (url.isEmpty()) {
        refuse(refusal, tr("请先填写消息链接"), url_edt);
        return;
    }
    const svc::JsonResult r = svc::http_cc_get_msg_url_thread_id(url);
    if (!r.is_object())
        return;
    std::int64_t id = js::get_int(r.value(), "thread_id");
    if (id == 0 && msg_id_fallback_)
        id = js::get_int(r.value(), "msg_id");
    tid = id;
    id_edt->setText(QString::number(tid));
    remark_edt->setText(js::get_text(r.value(), "thread_name"));
}
