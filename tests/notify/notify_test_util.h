#pragma once
// What the notification tests share.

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

} // namespace notify_test
