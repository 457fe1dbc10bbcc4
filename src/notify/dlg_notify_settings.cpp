#include "notify/dlg_notify_settings.h"

#include "shell/ui_language.h"
#include "widgets/dlg_warn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

DlgNotifySettings::DlgNotifySettings(const PanelSettings& current, bool tray, QWidget* parent)
    : QDialog(parent), base_(current) {
    setWindowTitle(QCoreApplication::translate("DlgNotifySettings", DLG_NOTIFY_SETTINGS_TITLE));
    setWindowIcon(sys_icon());
    setModal(true);
    auto* lay = new QVBoxLayout(this);

    auto* group = new QGroupBox(tr("发送桌面通知"), this);
    auto* group_lay = new QVBoxLayout(group);
    auto add_kind = [group, group_lay](const QString& caption, bool on) {
        auto* ck = new QCheckBox(caption, group);
        ck->setChecked(on);
        group_lay->addWidget(ck);
        return ck;
    };
    ck_link_ = add_kind(tr(CK_NOTIFY_LINK), current.notify.link);
    ck_login_ = add_kind(tr(CK_NOTIFY_LOGIN), current.notify.login);
    ck_stopped_ = add_kind(tr(CK_NOTIFY_STOPPED), current.notify.stopped);
    ck_errors_ = add_kind(tr(CK_NOTIFY_ERRORS), current.notify.errors);
    lay->addWidget(group);

    if (tray) {
        ck_close_to_tray_ = new QCheckBox(tr(CK_CLOSE_TO_TRAY), this);
        ck_close_to_tray_->setChecked(current.close_to_tray);
        ck_close_to_tray_->setToolTip(
            tr("关闭窗口后程序在托盘中继续运行；从托盘菜单“💃🏻 退出”结束程序。"));
        lay->addWidget(ck_close_to_tray_);
    }

    // The language row: read once at start, so the note says when a change applies. The names of the
    // two languages are written in their own language, whatever the panel speaks.
    auto* lang_row = new QHBoxLayout();
    lang_row->addWidget(new QLabel(tr("界面语言"), this));
    cb_ui_language_ = new QComboBox(this);
    cb_ui_language_->setObjectName(QStringLiteral("cb_ui_language"));
    cb_ui_language_->addItem(tr("跟随系统"), ui_lang::word_of(ui_lang::Choice::System));
    cb_ui_language_->addItem(QStringLiteral("简体中文"), ui_lang::word_of(ui_lang::Choice::Chinese));
    cb_ui_language_->addItem(QStringLiteral("English"), ui_lang::word_of(ui_lang::Choice::English));
    cb_ui_language_->setCurrentIndex(
        std::max(0, cb_ui_language_->findData(ui_lang::word_of(ui_lang::choice_of(current.ui_language)))));
    lang_row->addWidget(cb_ui_language_, 1);
    lay->addLayout(lang_row);
    auto* lang_note = new QLabel(tr("界面语言的更改在下次启动本程序时生效。"), this);
    lang_note->setObjectName(QStringLiteral("lbl_ui_language_note"));
    lay->addWidget(lang_note);

    auto* buttons = new QWidget(this);
    auto* btn_lay = new QHBoxLayout(buttons);
    btn_lay->setContentsMargins(2, 2, 2, 2);
    btn_lay->setSpacing(2);
    btn_lay->addStretch(1);
    auto* ok = new QPushButton(tr("确定"), buttons);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), buttons);
    btn_lay->addWidget(ok);
    btn_lay->addWidget(cancel);
    lay->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

PanelSettings DlgNotifySettings::chosen() const {
    PanelSettings s = base_;
    s.notify.link = ck_link_->isChecked();
    s.notify.login = ck_login_->isChecked();
    s.notify.stopped = ck_stopped_->isChecked();
    s.notify.errors = ck_errors_->isChecked();
    if (ck_close_to_tray_)
        s.close_to_tray = ck_close_to_tray_->isChecked();
    s.ui_language = cb_ui_language_->currentData().toString();
    return s;
}

std::optional<PanelSettings> run_notify_settings(const PanelSettings& current, bool tray, QWidget* parent) {
    DlgNotifySettings dlg(current, tray, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.chosen();
}
