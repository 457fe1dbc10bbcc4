#include "widgets/link_dialogs.h"

#include "widgets/dlg_warn.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QHBoxLayout* lay_out_one_field_dialog(QDialog* dlg, QLabel* lbl, QLineEdit* edt,
                                      std::initializer_list<QPushButton*> buttons) {
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->setWindowIcon(sys_icon());

    auto* lay = new QVBoxLayout(dlg);
    lay->addWidget(lbl);
    lay->addWidget(edt);

    auto* bar = new QWidget(dlg);
    auto* bar_lay = new QHBoxLayout(bar);
    bar_lay->setContentsMargins(2, 2, 2, 2);
    bar_lay->setSpacing(2);
    for (QPushButton* b : buttons)
        bar_lay->addWidget(b);
    lay->addWidget(bar);
    return bar_lay;
}

namespace {

constexpr int kMinWidth = 240;

// "确定" (the default) and "退出", laid out under the label and the field. Returns "确定".
QPushButton* build_link_dialog(QDialog* dlg, QLabel* lbl, QLineEdit* edt) {
    auto* btn_ok = new QPushButton(QCoreApplication::translate("link_dialogs", "确定"), dlg);
    auto* btn_quit = new QPushButton(QCoreApplication::translate("link_dialogs", "退出"), dlg);
    btn_ok->setDefault(true);
    lay_out_one_field_dialog(dlg, lbl, edt, {btn_ok, btn_quit});
    dlg->setWindowTitle(QCoreApplication::translate("link_dialogs", "输入窗"));
    dlg->setMinimumWidth(kMinWidth);
    QObject::connect(btn_quit, &QPushButton::clicked, dlg, [dlg] { dlg->done(DLG_CANCEL); });
    return btn_ok;
}

// The text is the user's own link: an empty field is not an answer, anything else is taken as typed.
void accept_unless_empty(QDialog* dlg, const QLineEdit* edt) {
    if (edt->text().isEmpty())
        return;
    dlg->done(DLG_OK);
}

std::optional<QString> run_msg_url(const QString& title, const QString& label) {
    DlgJoinChatMsgUrl dlg;
    dlg.setWindowTitle(title);
    dlg.set_prompt(label);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.link();
}

const char* const kMsgUrlLabel = QT_TRANSLATE_NOOP("link_dialogs", "请输入消息链接:");

} // namespace

DlgJoinChat::DlgJoinChat(QWidget* parent) : QDialog(parent) {
    auto* lbl = new QLabel(tr("请输入邀请链接(或群公开链接):"), this);
    url_edt_ = new QLineEdit(this);
    url_edt_->setToolTip(tr("请输入群的（外部）s公开链接或群的邀请链接"));
    connect(build_link_dialog(this, lbl, url_edt_), &QPushButton::clicked, this, &DlgJoinChat::on_ok);
}

void DlgJoinChat::on_ok() {
    accept_unless_empty(this, url_edt_);
}

QString DlgJoinChat::link() const {
    return url_edt_->text();
}

DlgJoinChatMsgUrl::DlgJoinChatMsgUrl(QWidget* parent) : QDialog(parent) {
    lbl_ = new QLabel(QCoreApplication::translate("link_dialogs", kMsgUrlLabel), this);
    lbl_->setTextFormat(Qt::PlainText);
    url_edt_ = new QLineEdit(this);
    connect(build_link_dialog(this, lbl_, url_edt_), &QPushButton::clicked, this, &DlgJoinChatMsgUrl::on_ok);
}

void DlgJoinChatMsgUrl::on_ok() {
    accept_unless_empty(this, url_edt_);
}

void DlgJoinChatMsgUrl::set_prompt(const QString& text) {
    lbl_->setText(text);
}

QString DlgJoinChatMsgUrl::link() const {
    return url_edt_->text();
}

std::optional<QString> dlg_join_chat() {
    DlgJoinChat dlg;
    dlg.setWindowTitle(QCoreApplication::translate("link_dialogs", "输入窗"));
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.link();
}

std::optional<QString> dlg_join_chat_of_msg_url() {
    return run_msg_url(QCoreApplication::translate("link_dialogs", "输入窗"),
                       QCoreApplication::translate("link_dialogs", kMsgUrlLabel));
}

std::optional<QString> dlg_parse_of_msg_url() {
    return run_msg_url(QCoreApplication::translate("link_dialogs", "消息链接解析-输入窗"),
                       QCoreApplication::translate("link_dialogs", kMsgUrlLabel));
}

std::optional<QString> dlg_url_craw_to() {
    return run_msg_url(QCoreApplication::translate("link_dialogs", "爬取进度-输入窗"),
                       QCoreApplication::translate("link_dialogs", kMsgUrlLabel));
}

std::optional<QString> dlg_discuss_slave_url() {
    return run_msg_url(QCoreApplication::translate("link_dialogs", "回复区消息链接-输入窗"),
                       QCoreApplication::translate("link_dialogs", "请输入回复区的消息链接:"));
}
