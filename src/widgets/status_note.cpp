#include "widgets/status_note.h"

#include <QMainWindow>
#include <QStatusBar>

void show_status_note(QWidget* from, const QString& text) {
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(w)) {
            main->statusBar()->showMessage(text, STATUS_NOTE_MS);
            return;
        }
    }
}
