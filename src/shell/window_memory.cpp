#include "shell/window_memory.h"

#include "shell/main_window.h"
#include "shell/nav_tree.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

namespace window_memory {

namespace {

// Follows the window's normal geometry (which the window system may change while the window is
// maximised, without Qt keeping it) and stores the window's state when it closes.
class Keeper final : public QObject {
public:
    Keeper(MainWindow* w, const std::optional<QRect>& normal) : QObject(w), window_(w), normal_(normal) {
        w->installEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(Keeper)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (window_->isVisible() &&
                !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
                normal_ = window_->geometry();
            break;
        case QEvent::Close:
            store();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void store() {
        PanelSettings s = panel_settings::current();
        s.window.normal = normal_;
        s.window.maximized = window_->isMaximized();
        if (const QSplitter* splitter = nav_splitter(*window_))
            s.window.nav_sizes = splitter->sizes();
        if (!(s == panel_settings::current()))
            panel_settings::store(s);
    }

    MainWindow* window_;
    std::optional<QRect> normal_;
};

QList<QRect> available_screens() {
    QList<QRect> out;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        out << screen->availableGeometry();
    return out;
}

} // namespace

bool fits_screens(const QRect& r, const QList<QRect>& screens) {
    for (const QRect& screen : screens) {
        const QRect seen = r.intersected(screen);
        if (seen.width() >= MIN_VISIBLE_WIDTH && seen.height() >= MIN_VISIBLE_HEIGHT)
            return true;
    }
    return false;
}

QSplitter* nav_splitter(const MainWindow& w) {
    return w.nav_tree() ? qobject_cast<QSplitter*>(w.nav_tree()->parentWidget()) : nullptr;
}

void show_remembered(MainWindow& w, const WindowSettings& s) {
    std::optional<QRect> normal = s.normal;
    if (normal && !fits_screens(*normal, available_screens()))
        normal.reset();
    new Keeper(&w, normal);
    if (normal)
        w.setGeometry(*normal); // also where the window goes back to from maximised
    if (s.maximized || !normal)
        w.showMaximized();
    else
        w.show();
    // Once the window is laid out at its size: sizes given to a splitter that has no width yet do not keep
    // their proportions.
    QSplitter* splitter = nav_splitter(w);
    if (splitter && s.nav_sizes.size() == splitter->count())
        QTimer::singleShot(0, splitter, [splitter, sizes = s.nav_sizes] { splitter->setSizes(sizes); });
}

} // namespace window_memory
