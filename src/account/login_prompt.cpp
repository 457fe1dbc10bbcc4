#include "account/login_prompt.h"

#include "widgets/link_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DlgLoginPrompt::DlgLoginPrompt(const LoginPromptTexts& texts, std::function<bool(const QString&)> send, QWidget* parent)
    : QDialog(parent), send_(std::move(send)) {
    auto* lbl = new QLabel(texts.label, this);
    edt_ = new QLineEdit(this);
    edt_->setToolTip(texts.field_tip);
    if (texts.password)
        edt_->setEchoMode(QLineEdit::Password);
    auto* btn_confirm = new QPushButton(texts.confirm, this);
    btn_confirm->setDefault(true);
    btn_cancel_ = new QPushButton(texts.cancel, this);
    bar_ = lay_out_one_field_dialog(this, lbl, edt_, {btn_confirm, btn_cancel_});
    setWindowTitle(texts.title);

    connect(btn_confirm, &QPushButton::clicked, this, &DlgLoginPrompt::on_confirm);
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString DlgLoginPrompt::text() const {
    return edt_->text();
}

void DlgLoginPrompt::on_confirm() {
    const QString value = edt_->text();
    if (value.isEmpty())
        return;
    // The service judges the value; a wrong one comes back as a new request, so the answer is not read.
    send_(value);
    done(DLG_OK);
}

std::optional<QString> run_login_prompt(DlgLoginPrompt& dlg) {
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.text();
}
