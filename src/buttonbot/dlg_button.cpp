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
    edt_title = new QLineEdit(this);
    allow_any_length(edt_title);
    edt_title->setToolTip(tr("按钮标题"));
    lay->addWidget(edt_title);
    lay->addWidget(new QLabel(tr("按钮链接"), this));
    edt_url = new QLineEdit(this);
    allow_any_length(edt_url);
    edt_url->setToolTip(tr("按钮链接"));
    lay->addWidget(edt_url);
    refusal = make_refusal_line(this);
    lay->addWidget(refusal);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(tr("取消"), this);
    btn_cancel->setAutoDefault(false);
    bar->addWidget(btn_ok);
    bar->addWidget(btn_cancel);
    lay->addLayout(bar);

    connect(btn_ok, &QPushButton::clicked, this, &DlgButton::on_ok);
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

void DlgButton::on_ok() {
    if (edt_title->text().isEmpty()) {
        refuse(refusal, tr("请填写按钮标题"), edt_title);
        return;
    }
    if (edt_url->text().isEmpty()) {
        refuse(refusal, tr("请填写按钮链接"), edt_url);
        return;
    }
    done(DLG_OK);
}

void DlgButton::data2ctl(const Json& button) {
    edt_title->setText(js::get_text(button, "title"));
    edt_url->setText(js::get_text(button, "url"));
}

Json DlgButton::get_data() const {
    return Json{{"title", js::ss(edt_title->text())}, {"url", js::ss(edt_url->text())}};
}

std::optional<Json> add_button() {
    DlgButton dlg;
    dlg.setWindowTitle(QCoreApplication::translate("dlg_button", "新增按钮"));
    dlg.edt_url->setText(LINK_PREFIX);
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
