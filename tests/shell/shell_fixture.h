#pragma once
// What the shell tests share: a temporary working folder, a request channel that finds no service, and
// a main window whose push worker never runs unless a test starts it.

#include "common/test_util.h"
#include "link/http_req.h"
#include "link/ws_wrapper.h"
#include "shell/main_window.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

namespace shell_test {

// Runs a test in a fresh working folder and puts the previous one back afterwards.
class WorkDir final {
public:
    WorkDir() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkDir() { QDir::setCurrent(old_); }
    Q_DISABLE_COPY_MOVE(WorkDir)
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString old_;
};

// Whether one of the page's log lists holds `line`.
inline bool page_shows_line(QWidget* page, const QString& line) {
    const auto lists = page->findChildren<QListWidget*>();
    for (const QListWidget* l : lists)
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text() == line)
                return true;
    return false;
}

// A status-bar label of the window, found by its field name ("lbl_conn_to_service", "net_status", ...).
inline QLabel* label(const MainWindow& w, const char* name) {
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    if (!l)
        qFatal("no status label %s", name);
    return l;
}

inline std::unique_ptr<MainWindow> make_window(const QUrl& ws_url = QUrl(QStringLiteral("ws://127.0.0.1:1/ws"))) {
    auto* worker = new WSWrapper();
    worker->set_url(ws_url);
    return std::make_unique<MainWindow>(worker);
}

} // namespace shell_test
