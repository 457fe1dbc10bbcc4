#include "account/login_prompt.h"

#include "widgets/link_dialogs.h"
#include "widgets/refusal.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString login_refusal_text(LoginStep step, const PromptStart& start) {
    QString why;
    switch (step) {
    case LoginStep::Phone:
        why = start.typed.trimmed().startsWith(QLatin1Char('+'))
                  ? QCoreApplication::translate("login_prompt", "后台服务没有接受这个电话号码，请检查后重新输入")
                  : QCoreApplication::translate("login_prompt", "电话号码须以+和国家代码开头，如: +8613912345678");
        break;
    case LoginStep::AuthCode:
        why = QCoreApplication::translate("login_prompt", "后台服务没有接受这个验证码，请检查后重新输入");
        break;
    case LoginStep::Password:
        why = QCoreApplication::translate("login_prompt", "后台服务没有接受这个密码，请检查后重新输入");
        break;
    }
    const QString service = start.service_reason.trimmed();
    if (!service.isEmpty())
        why += QLatin1Char('\n') + QCoreApplication::translate("login_prompt", "后台服务: %1").arg(service);
    return why;
}

QString login_empty_text(LoginStep step) {
    switch (step) {
    case LoginStep::Phone:
        return QCoreApplication::translate("login_prompt", "请输入电话号码");
    case LoginStep::AuthCode:
        return QCoreApplication::translate("login_prompt", "请输入验证码");
    case LoginStep::Password:
        break;
    }
    return QCoreApplication::translate("login_prompt", "请输入密码");
}

DlgLoginPrompt::DlgLoginPrompt(const LoginPromptTexts& texts, std::function<bool(const QString&)> send, QWidget* parent)
    : QDialog(parent), step_(texts.step), send_(std::move(send)) {
    auto* lbl = new QLabel(texts.label, this);
    edt_ = new QLineEdit(this);
    edt_->setToolTip(texts.field_tip);
    if (texts.password)
        edt_->setEchoMode(QLineEdit::Password);
    auto* btn_confirm = new QPushButton(texts.confirm, this);
    btn_confirm->setDefault(true);
    btn_cancel_ = new QPushButton(texts.cancel, this);
    bar_ = lay_out_one_field_dialog(this, lbl, edt_, {btn_confirm, btn_cancel_});
    // Between the field and the buttons: why the last confirm or the service refused.
    refusal_ = make_refusal_line(this);
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout()))
        lay->insertWidget(2, refusal_);
    setWindowTitle(texts.title);

    connect(btn_confirm, &QPushButton::clicked, this, &DlgLoginPrompt::on_confirm);
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void DlgLoginPrompt::open_with(const PromptStart& start) {
    edt_->setText(start.typed);
    // A number kept hidden on the account page stays hidden here, except while it is being edited.
    if (start.hide_text && edt_->echoMode() == QLineEdit::Normal)
        edt_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    if (start.refused)
        refuse(refusal_, login_refusal_text(step_, start), edt_);
}

QString DlgLoginPrompt::text() const {
    return edt_->text();
}

void DlgLoginPrompt::on_confirm() {
    const QString value = edt_->text();
    if (value.isEmpty()) {
        refuse(refusal_, login_empty_text(step_), edt_);
        return;
    }
    // The service judges the value; a wrong one comes back as a new request, so the answer is not read.
    send_(value);
    done(DLG_OK);
}

std::optional<QString> run_login_prompt(DlgLoginPrompt& dlg, const PromptStart& start) {
    dlg.open_with(start);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.text();
}
