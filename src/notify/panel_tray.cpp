#include "notify/panel_tray.h"

#include "notify/notice_rules.h"
#include "shell/status_texts.h"
#include "widgets/dlg_warn.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>

PanelTray::PanelTray(QObject* parent) : QObject(parent), menu_(std::make_unique<QMenu>()) {
    icon_ = new QSystemTrayIcon(sys_icon(), this);
    connect(menu_->addAction(QCoreApplication::translate("PanelTray", TRAY_SHOW_WINDOW)), &QAction::triggered, this,
            &PanelTray::show_window_requested);
    connect(menu_->addAction(QCoreApplication::translate("status", TBN_START_SERVICE)), &QAction::triggered, this,
            &PanelTray::start_requested);
    connect(menu_->addAction(QCoreApplication::translate("status", TBN_NOTIFY_SETTINGS)), &QAction::triggered, this,
            &PanelTray::settings_requested);
    menu_->addSeparator();
    connect(menu_->addAction(QCoreApplication::translate("status", TBN_EXIT)), &QAction::triggered, this,
            &PanelTray::exit_requested);
    icon_->setContextMenu(menu_.get());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT show_window_requested();
    });
    connect(icon_, &QSystemTrayIcon::messageClicked, this, [this] { Q_EMIT notice_clicked(message_about_); });
    set_states(QCoreApplication::translate("status", NO_CONNECT), QCoreApplication::translate("status", NO_LOGIN));
}

PanelTray::~PanelTray() {
    // The icon goes before the menu it shows.
    delete icon_;
}

bool PanelTray::available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void PanelTray::show_if_available() {
    if (available())
        icon_->show();
}

bool PanelTray::shown() const {
    return icon_->isVisible();
}

void PanelTray::set_states(const QString& link, const QString& login) {
    // Every message of the account bus asks again; the desktop hears of a change only (a tray over D-Bus
    // sends each new tooltip as a signal). The program's name does not change while it runs.
    if (states_ && states_->first == link && states_->second == login)
        return;
    states_.emplace(link, login);
    icon_->setToolTip(QCoreApplication::translate("status", WINDOW_TITLE) + QLatin1Char('\n') + link.trimmed() +
                      QLatin1Char('\n') + login.trimmed());
}

QString PanelTray::tooltip() const {
    return icon_->toolTip();
}

bool PanelTray::show_notice(const notify::Notice& n) {
    if (!shown())
        return false;
    message_about_ = n.about;
    icon_->showMessage(n.summary, n.body, QSystemTrayIcon::Information);
    return true;
}

QAction* PanelTray::menu_action(const QString& caption) const {
    const auto actions = menu_->actions();
    for (QAction* a : actions) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}
