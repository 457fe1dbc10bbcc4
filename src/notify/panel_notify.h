#pragma once
// Notices and the tray, fitted to the main window from outside: listens to every bus and to the link,
// names the services as the page table does, keeps the tray's tooltip in step with the status bar, adds
// the settings action after the toolbar's own, and hides the window in the tray when the user closes it
// and the settings say so.

#include "link/push_router.h"

#include <QObject>
#include <QPointer>

class MainWindow;
class Notifier;
class PanelTray;
class QAction;
class QLabel;

class PanelNotify final : public QObject {
    Q_OBJECT
public:
    // Becomes a child of the window. Takes the settings in force (panel_settings::current()). Made once
    // the window is built and before its push thread starts.
    explicit PanelNotify(MainWindow* window);
    Q_DISABLE_COPY_MOVE(PanelNotify)

    Notifier* notifier() const { return notifier_; }
    PanelTray* tray() const { return tray_; }
    QAction* settings_action() const { return settings_action_; }

    // Closing the window hides it in the tray instead: the setting is on and the icon is in a tray.
    bool keeps_running_in_tray() const;
    void hide_to_tray();
    void show_window();
    // Shows the window on the page a notice is about (a service's status tab, the account page); None
    // leaves the page as it is.
    void show_page_about(PushRouter::Bus about);
    // The settings dialog; confirmed settings are stored and take effect at once.
    void open_settings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void name_services();
    // The notices learn of the stops the user asks for in this panel.
    void watch_user_stops();
    void refresh_tooltip();
    void exit_from_tray();

    MainWindow* window_;
    Notifier* notifier_ = nullptr;
    PanelTray* tray_ = nullptr;
    QAction* settings_action_ = nullptr;
    // The status bar's link and login fields, whose words the tooltip repeats.
    QPointer<QLabel> link_label_;
    QPointer<QLabel> login_label_;
};
