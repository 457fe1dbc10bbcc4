#pragma once
// Small helpers of the account tests.

#include "link/json_util.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

namespace acc {

// Typing into a field as a user does: key presses for ASCII, an input-method commit for everything else
// (Chinese, emoji), the way an IME delivers it.
inline void type_text(QWidget* field, const QString& text) {
    // Runs of ASCII go key by key; each run of other characters is one commit (surrogate pairs stay whole).
    QString run;
    bool run_ascii = true;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        if (run_ascii) {
            QTest::keyClicks(field, run);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(run);
            QApplication::sendEvent(field, &commit);
        }
        run.clear();
    };
    for (const QChar c : text) {
        const bool ascii = c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (ascii != run_ascii)
            flush();
        run_ascii = ascii;
        run += c;
    }
    flush();
}

// JSON values compared through their text, so that a failure shows both.
inline QString json_text(const Json& v) {
    return QString::fromStdString(v.dump());
}

} // namespace acc

#define QCOMPARE_JSON(actual, expected) QCOMPARE(acc::json_text(actual), acc::json_text(expected))
