#pragma once
// The wait cursor for the length of a scope, restored however the scope is left.

#include <QApplication>
#include <QCursor>

class WaitCursor final {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(WaitCursor)
};
