#include "buttonbot/dlg_button.h"

#include "widgets/plan_kit.h"
#include "widgets/refusal.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Most buttons lead to a public Telegram link; the prefix saves typing.
const QString LINK_PREFIX = QStringLiteral("https://t.me/");
} // namespace

DlgButton::DlgButton(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(400);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(tr("按钮标题"), this));
    edt_title_ = new QLineEdit(this);
    allow_any_length(edt_title_);
    edt_title_->setToolTip(tr("按钮标题"));
    lay->addWidget(edt_title_);
    lay->addWidget(new QLabel(tr("按钮链接"), this));
    edt_url_ = new QLineEdit(this);
    allow_any_length(edt_url_);
    edt_url_->setToolTip(tr("按钮链接"));
    lay->addWidget(edt_url_);
    refusal_ = make_refusal_line(this);
    lay->addWidget(refusal_);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    btn_ok_ = new QPushButton(tr("确定"), this);
    btn_ok_->setDefault(true);
    btn_cancel_ = new QPushButton(tr("取消"), this);
    btn_cancel_->setAutoDefault(false);
    bar->addWidget(btn_ok_);
    bar->addWidget(btn_cancel_);
    lay->addLayout(bar);

    connect(btn_ok_, &QPushButton::clicked, this, &DlgButton::on_ok);
    connect(btn_cancel_, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

void DlgButton::on_ok() {
    if (edt_title_->text().isEmpty()) {
        refuse(refusal_, tr("请填写按钮标题"), edt_title_);
        return;
    }
    if (edt_url_->text().isEmpty()) {
        refuse(refusal_, tr("请填写按钮链接"), edt_url_);
        return;
    }
    done(DLG_OK);
}

void DlgButton::data2ctl(const Json& button) {
    edt_title_->setText(js::get_text(button, "title"));
    edt_url_->setText(js::get_text(button, "url"));
}

Json DlgButton::get_data() const {
    return Json{{"title", js::ss(edt_title_->text())}, {"url", js::ss(edt_url_->text())}};
}

std::optional<Json> add_button() {
    DlgButton dlg;
    dlg.setWindowTitle(QCoreApplication::translate("dlg_button", "新增按钮"));
    dlg.url_edit()->setText(LINK_PREFIX);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}

std::optional<Json> edit_button(const Json& button) {
    if (button.is_null())
        return std::nullopt;
    DlgButton dlg;
    dlg.setWindowTitle(QCoreApplication::translate("dlg_button", "修改按钮"));
    dlg.data2ctl(button);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
