#pragma once
// The panel's icon in the desktop's tray: the application icon, a tooltip with the link and login states
// as the status bar words them, and a menu. It only asks for things through its signals; the main
// window's side decides what they do.

#include "link/push_router.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QMenu;
class QSystemTrayIcon;
namespace notify {
struct Notice;
}

inline constexpr const char* TRAY_SHOW_WINDOW = QT_TRANSLATE_NOOP("PanelTray", "显示主窗口");

class PanelTray final : public QObject {
    Q_OBJECT
public:
    explicit PanelTray(QObject* parent = nullptr);
    ~PanelTray() override;
    Q_DISABLE_COPY_MOVE(PanelTray)

    // Whether the desktop has a tray at all.
    static bool available();
    // Shows the icon when the desktop has a tray; without one the icon stays hidden and nothing changes.
    void show_if_available();
    // The icon is in the tray.
    bool shown() const;

    // The tooltip: the program's name, then one line per state (texts as the status bar shows them).
    void set_states(const QString& link, const QString& login);
    QString tooltip() const;
    // Shows the notice as the tray's own message; false when the icon is not in a tray. A click on the
    // message is told by notice_clicked with what the notice was about.
    bool show_notice(const notify::Notice& n);

    QSystemTrayIcon* icon() const { return icon_; }
    QMenu* menu() const { return menu_.get(); }
    // The menu's action with exactly this caption; nullptr when none.
    QAction* menu_action(const QString& caption) const;

Q_SIGNALS:
    void show_window_requested();
    void start_requested();
    void settings_requested();
    void exit_requested();
    void notice_clicked(PushRouter::Bus about);

private:
    std::unique_ptr<QMenu> menu_; // a tray's menu has no parent widget
    QSystemTrayIcon* icon_ = nullptr;
    std::optional<std::pair<QString, QString>> states_;     // the link and login states the tooltip shows
    PushRouter::Bus message_about_ = PushRouter::Bus::None; // what the last message shown was about
};
