#pragma once
// The wait cursor for the length of a scope, restored however the scope is left: over the whole
// application, or on one widget only (a page that shows it while its own work runs, boxes included).

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

class WaitCursor final {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    explicit WaitCursor(QWidget* on) : on_(on), app_wide_(false) { on_->setCursor(Qt::WaitCursor); }
    ~WaitCursor() {
        if (app_wide_)
            QApplication::restoreOverrideCursor();
        else if (on_)
            on_->unsetCursor();
    }
    Q_DISABLE_COPY_MOVE(WaitCursor)

private:
    QPointer<QWidget> on_;
    bool app_wide_ = true;
};
