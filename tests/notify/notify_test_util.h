#pragma once
// What the notification tests share.

#include "notify/panel_notify.h"
#include "shell/shell_fixture.h"

#include <QCheckBox>
#include <QString>
#include <QWidget>

namespace notify_test {

inline QString S(const char* text) {
    return QString::fromUtf8(text);
}

// The check box of `dlg` with exactly this caption; nullptr when none.
inline QCheckBox* box(QWidget* dlg, const QString& caption) {
    const auto boxes = dlg->findChildren<QCheckBox*>();
    for (QCheckBox* b : boxes) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// A window as the program opens it: with its notices, its tray icon and the settings action.
inline std::unique_ptr<MainWindow> notified_window(const QUrl& ws_url = QUrl(QStringLiteral("ws://127.0.0.1:1/ws"))) {
    auto w = shell_test::make_window(ws_url);
    new PanelNotify(w.get()); // a child of the window
    return w;
}

inline PanelNotify* notify_of(const MainWindow& w) {
    auto* n = w.findChild<PanelNotify*>(QString(), Qt::FindDirectChildrenOnly);
    if (!n)
        qFatal("the window has no notices");
    return n;
}

} // namespace notify_test
