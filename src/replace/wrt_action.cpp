#include "replace/wrt_action.h"

#include "replace/rt_doc.h"
#include "widgets/filters.h"
#include "widgets/replace_rules.h"
#include "widgets/ui_consts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// ---- WRTDelKeywords ----

WRTDelKeywords::WRTDelKeywords(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(new QLabel(tr("监控以下内容:"), this));
    edt = new QPlainTextEdit(this);
    edt->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    edt->setToolTip(tr("消息内容包含以下任意一行时才删除该消息（纯文本，不支持通配符，每行一条）；\n"
                       "留空则删除本方案选中的所有消息"));
    lay->addWidget(edt);
}

void WRTDelKeywords::data2ctl(const Json& keywords) {
    edt->setPlainText(keywords_to_text(keywords));
}

Json WRTDelKeywords::get_data() const {
    return keywords_from_text(edt->toPlainText());
}

// ---- WRTAction ----

WRTAction::WRTAction(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(300);
    setMaximumWidth(400);
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);

    auto* mode_row = new QHBoxLayout();
    mode_row->setContentsMargins(0, 0, 0, 0);
    mode_row->setSpacing(5);
    rb_replace = new QRadioButton(tr("替换"), this);
    rb_replace->setToolTip(tr("替换选中内容中的文字，支持正则表达式"));
    rb_del = new QRadioButton(tr("删除"), this);
    rb_del->setToolTip(tr("删除选中的内容，可按关键字删除"));
    group_ = new QButtonGroup(this);
    group_->addButton(rb_replace);
    group_->addButton(rb_del);
    mode_row->addWidget(rb_replace);
    mode_row->addWidget(rb_del);
    mode_row->addStretch();
    lay->addLayout(mode_row);

    list_replace = new WRTListReplace(this);
    lay->addWidget(list_replace);
    ck_no_right_del = new QCheckBox(tr("无法替换时删除"), this);
    ck_no_right_del->setToolTip(tr("消息无法修改，或没有修改的权限时，改为删除该消息（若也无法删除，则不处理）；\n"
                                   "没有匹配任何替换规则的消息保持不变"));
    lay->addWidget(ck_no_right_del);
    del_keywords = new WRTDelKeywords(this);
    lay->addWidget(del_keywords);
    lay->addStretch();

    connect(rb_replace, &QRadioButton::clicked, this, [this] { show_mode(); });
    connect(rb_del, &QRadioButton::clicked, this, [this] { show_mode(); });
    show_mode();
}

void WRTAction::show_mode() {
    const bool replace = rb_replace->isChecked();
    const bool del = rb_del->isChecked();
    list_replace->setVisible(replace);
    ck_no_right_del->setVisible(replace);
    del_keywords->setVisible(del);
}

void WRTAction::data2ctl(const Json& plan) {
    const Json* a = js::member(plan, "action");
    const QString action = !a || a->is_null() ? QString::fromLatin1(rt::ACTION_DEL) : js::to_text(*a);
    kept_action_ = Json::object();
    if (action == QLatin1String(rt::ACTION_DEL)) {
        rb_del->setChecked(true);
        del_keywords->data2ctl(js::get_array(plan, "del_keywords"));
    } else if (action == QLatin1String(rt::ACTION_REPLACE)) {
        rb_replace->setChecked(true);
        ck_no_right_del->setChecked(js::get_bool(plan, "no_right_del"));
        list_replace->data2ctl(js::get_array(plan, "replaces"));
    } else {
        // An action this editor does not know: neither mode is shown, and the plan's action keys are written
        // back as they came until a mode is chosen.
        kept_action_ = rt::kept_action_part(plan);
        group_->setExclusive(false);
        rb_replace->setChecked(false);
        rb_del->setChecked(false);
        group_->setExclusive(true);
    }
    show_mode();
}

Json WRTAction::get_data() const {
    QString action;
    if (rb_del->isChecked())
        action = QString::fromLatin1(rt::ACTION_DEL);
    else if (rb_replace->isChecked())
        action = QString::fromLatin1(rt::ACTION_REPLACE);
    else
        return kept_action_;
    return rt::action_part(action, del_keywords->get_data(), list_replace->get_data(), ck_no_right_del->isChecked());
}
