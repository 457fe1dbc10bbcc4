#include "notify/panel_notify.h"

#include "buttonbot/bb_doc.h"
#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_manager.h"
#include "notify/desktop_notices.h"
#include "notify/dlg_notify_settings.h"
#include "notify/notifier.h"
#include "notify/panel_tray.h"
#include "shell/main_window.h"
#include "shell/nav_tree.h"
#include "shell/page_table.h"
#include "shell/panel_settings.h"
#include "shell/status_texts.h"
#include "widgets/dlg_warn.h"
#include "widgets/service_status.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

PanelNotify::PanelNotify(MainWindow* window) : QObject(window), window_(window) {
    auto* desktop = new DesktopNotices(this);
    desktop->set_app(QCoreApplication::translate("status", WINDOW_TITLE), sys_icon().pixmap(64, 64).toImage(),
                     QGuiApplication::desktopFileName());
    notifier_ = new Notifier(desktop, this);
    notifier_->set_settings(panel_settings::current().notify);
    name_services();
    // The button bot's page hides the bot's token in what it shows; its notices do the same (the page may
    // be built after this).
    window->when_pages_built([this] {
        if (auto* bot = window_->page<WBBManager>()) {
            QPointer<WBBConfig> cfg = bot->config_tab();
            notifier_->rules().set_text_filter(PushRouter::Bus::ButtonBot, [cfg](const QString& text) {
                return cfg ? bb::mask_token(text, cfg->token()) : text;
            });
        }
    });

    // After the toolbar's specified actions and its check box.
    window_->tool_bar()->addSeparator();
    settings_action_ = window_->tool_bar()->addAction(QCoreApplication::translate("status", TBN_NOTIFY_SETTINGS));
    settings_action_->setData(TAG_NOTIFY_SETTINGS);
    settings_action_->setToolTip(tr("选择哪些事件发送桌面通知，以及关闭窗口时是否最小化到托盘。"));
    connect(settings_action_, &QAction::triggered, this, &PanelNotify::open_settings);

    tray_ = new PanelTray(this);
    notifier_->set_fallback([this](const notify::Notice& n) { return tray_->show_notice(n); });
    connect(tray_, &PanelTray::show_window_requested, this, &PanelNotify::show_window);
    connect(tray_, &PanelTray::start_requested, this, [this] {
        if (QAction* a = window_->toolbar_action(TAG_START_SERVICE))
            a->trigger();
    });
    connect(tray_, &PanelTray::settings_requested, this, &PanelNotify::open_settings);
    connect(tray_, &PanelTray::exit_requested, this, &PanelNotify::exit_from_tray);
    connect(tray_, &PanelTray::notice_clicked, this, &PanelNotify::show_page_about);
    connect(notifier_, &Notifier::clicked, this, &PanelNotify::show_page_about);
    tray_->show_if_available();
    watch_user_stops();

    // Before the pages: a page's receiver may run a nested event loop (a message box), and a notice must
    // not wait for the user to answer it.
    using Bus = PushRouter::Bus;
    for (Bus bus : {Bus::ButtonBot, Bus::Replace, Bus::Clone, Bus::Crawler, Bus::Login}) {
        window_->add_push_listener(
            bus, [this](Bus b, const Json& inner) { notifier_->on_push(b, inner); }, PushRouter::When::BeforeReceiver);
    }
    // The status bar's fields carry their names as object names.
    link_label_ = window_->findChild<QLabel*>(QStringLiteral("lbl_conn_to_service"));
    login_label_ = window_->findChild<QLabel*>(QStringLiteral("lbl_login_status"));
    // After the account page: by then the status bar shows the new login state.
    window_->add_push_listener(Bus::Login, [this](Bus, const Json&) { refresh_tooltip(); });
    connect(window_, &MainWindow::link_state_changed, this, [this](bool up) {
        notifier_->on_link(up);
        refresh_tooltip();
    });
    refresh_tooltip();
    window_->installEventFilter(this);
}

void PanelNotify::name_services() {
    for (const PageEntry& e : page_table()) {
        if (e.bus != PushRouter::Bus::None && e.bus != PushRouter::Bus::Login)
            notifier_->rules().set_service_name(e.bus, e.caption);
    }
}

void PanelNotify::watch_user_stops() {
    connect(window_, &MainWindow::service_stop_asked, notifier_, &Notifier::on_user_stops_service);
    window_->when_pages_built([this] {
        for (const PageEntry& e : page_table()) {
            if (e.bus == PushRouter::Bus::None || e.bus == PushRouter::Bus::Login)
                continue;
            const WServiceLog* status = find_service_status(window_->page_widget(e.tag));
            QPushButton* stop = status ? status->button("btn_stop") : nullptr;
            if (stop)
                connect(stop, &QPushButton::clicked, notifier_,
                        [n = notifier_, bus = e.bus] { n->on_user_stops(bus); });
        }
    });
}

void PanelNotify::refresh_tooltip() {
    tray_->set_states(link_label_ ? link_label_->text() : QCoreApplication::translate("status", NO_CONNECT),
                      login_label_ ? login_label_->text() : QCoreApplication::translate("status", NO_LOGIN));
}

bool PanelNotify::keeps_running_in_tray() const {
    return panel_settings::current().close_to_tray && tray_->shown();
}

bool PanelNotify::eventFilter(QObject* watched, QEvent* event) {
    // Only the user's own closing of the window (through the window system) may hide it; the program's
    // exit closes it programmatically and goes through as always.
    if (watched == window_ && event->type() == QEvent::Close && event->spontaneous() && keeps_running_in_tray()) {
        event->ignore();
        hide_to_tray();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PanelNotify::hide_to_tray() {
    // A hidden window must not let the closing of some dialog count as the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    window_->hide();
}

void PanelNotify::show_window() {
    QApplication::setQuitOnLastWindowClosed(true);
    if (window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void PanelNotify::show_page_about(PushRouter::Bus about) {
    show_window();
    if (about == PushRouter::Bus::None)
        return;
    // The window itself listens to the login bus; the login is the account page's business.
    if (about == PushRouter::Bus::Login) {
        window_->nav_tree()->set_active_node(DATA_TD_LOGIN);
        return;
    }
    for (const PageEntry& e : page_table()) {
        if (e.bus != about)
            continue;
        window_->nav_tree()->set_active_node(e.tag);
        // A service's notices are about what its status tab shows.
        QWidget* status = find_service_status(window_->page_widget(e.tag));
        for (QWidget* w = status; w; w = w->parentWidget()) {
            auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            if (tabs && tabs->indexOf(w) >= 0) {
                tabs->setCurrentWidget(w);
                break;
            }
        }
        return;
    }
}

void PanelNotify::open_settings() {
    const auto chosen = run_notify_settings(panel_settings::current(), tray_->shown(), window_);
    if (!chosen)
        return;
    panel_settings::store(*chosen);
    notifier_->set_settings(chosen->notify);
}

void PanelNotify::exit_from_tray() {
    // The toolbar's own exit: unsaved edits, the close-all check box and all.
    const bool hidden = !QApplication::quitOnLastWindowClosed();
    // A hidden window that closes is not the last window closing: end the program here, unless the user
    // chose to stay.
    if (window_->exit_panel() && hidden)
        QApplication::quit();
}
