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
    edt_ = new QPlainTextEdit(this);
    edt_->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    edt_->setToolTip(tr("消息内容包含以下任意一行时才删除该消息（纯文本，不支持通配符，每行一条）；\n"
                        "留空则删除本方案选中的所有消息"));
    lay->addWidget(edt_);
    connect(edt_, &QPlainTextEdit::textChanged, this, [this] { edited_ = true; });
}

void WRTDelKeywords::data2ctl(const Json& keywords) {
    filled_ = rt::del_keywords_shown(keywords);
    lines_.fill(edt_, filled_);
    edited_ = false;
}

Json WRTDelKeywords::get_data() const {
    return edited_ ? lines_.read(edt_) : filled_;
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
    rb_replace_ = new QRadioButton(tr("替换"), this);
    rb_replace_->setToolTip(tr("替换选中内容中的文字，支持正则表达式"));
    rb_del_ = new QRadioButton(tr("删除"), this);
    rb_del_->setToolTip(tr("删除选中的内容，可按关键字删除"));
    group_ = new QButtonGroup(this);
    group_->addButton(rb_replace_);
    group_->addButton(rb_del_);
    mode_row->addWidget(rb_replace_);
    mode_row->addWidget(rb_del_);
    mode_row->addStretch();
    lay->addLayout(mode_row);

    list_replace_ = new WRTListReplace(this);
    lay->addWidget(list_replace_);
    ck_no_right_del_ = new QCheckBox(tr("无法替换时删除"), this);
    ck_no_right_del_->setToolTip(tr("消息无法修改，或没有修改的权限时，改为删除该消息（若也无法删除，则不处理）；\n"
                                    "没有匹配任何替换规则的消息保持不变"));
    lay->addWidget(ck_no_right_del_);
    del_keywords_ = new WRTDelKeywords(this);
    lay->addWidget(del_keywords_);
    lay->addStretch();

    connect(rb_replace_, &QRadioButton::clicked, this, [this] { show_mode(); });
    connect(rb_del_, &QRadioButton::clicked, this, [this] { show_mode(); });
    show_mode();
}

void WRTAction::show_mode() {
    const bool replace = rb_replace_->isChecked();
    const bool del = rb_del_->isChecked();
    list_replace_->setVisible(replace);
    ck_no_right_del_->setVisible(replace);
    del_keywords_->setVisible(del);
}

void WRTAction::data2ctl(const Json& plan) {
    const QString action = rt::plan_action(plan);
    const Json part = rt::plan_action_part(plan);
    kept_action_ = Json::object();
    if (action == QLatin1String(rt::ACTION_DEL)) {
        rb_del_->setChecked(true);
        del_keywords_->data2ctl(part["del_keywords"]);
    } else if (action == QLatin1String(rt::ACTION_REPLACE)) {
        rb_replace_->setChecked(true);
        ck_no_right_del_->setChecked(part["no_right_del"].get<bool>());
        list_replace_->data2ctl(part["replaces"]);
    } else {
        // An action this editor does not know: neither mode is shown, and the plan's action keys are written
        // back as they came until a mode is chosen.
        kept_action_ = part;
        group_->setExclusive(false);
        rb_replace_->setChecked(false);
        rb_del_->setChecked(false);
        group_->setExclusive(true);
    }
    show_mode();
}

Json WRTAction::get_data() const {
    QString action;
    if (rb_del_->isChecked())
        action = QString::fromLatin1(rt::ACTION_DEL);
    else if (rb_replace_->isChecked())
        action = QString::fromLatin1(rt::ACTION_REPLACE);
    else
        return kept_action_;
    return rt::action_part(action, del_keywords_->get_data(), list_replace_->get_data(), ck_no_right_del_->isChecked());
}
