#pragma once
// Helpers for driving modal dialogs the way a user meets them, and a port nobody listens on.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace tu {

// Rejects the dialog, if it is still open, when the returned guard goes out of scope: a failed check inside a
// modal handler then returns from the handler without leaving the dialog (and the test) waiting forever.
inline auto reject_at_exit(QDialog* dlg) {
    return qScopeGuard([dlg] {
        if (dlg->isVisible())
            dlg->reject();
    });
}

// Once a modal widget is active (polling every 10 ms, up to `timeout_ms`), runs `act` on it.
// Call before the code that opens the dialog. `act` usually clicks or types and closes the dialog.
void when_modal(std::function<void(QWidget*)> act, int timeout_ms = 5000);

// Like when_modal, but waits for an active modal widget other than `not_this` (a dialog opened from a dialog).
void when_modal_other(QWidget* not_this, std::function<void(QWidget*)> act, int timeout_ms = 5000);

// The first push button (or tool button) of `w` whose text is exactly `text`; nullptr when none.
QAbstractButton* find_button(QWidget* w, const QString& text);
// Clicks the button of `w` whose text is exactly `text`; false when there is none.
bool click(QWidget* w, const QString& text);

// The text of a message box (QMessageBox) that is the given widget; empty otherwise.
QString message_text(QWidget* w);
// Closes whatever modal widget is active now (accepting message boxes).
void close_active_modal();

// Triggers the action captioned `text` of a tool bar or tool row inside `w`; false when there is none.
bool trigger_tool(QWidget* w, const QString& text);

// The texts of a list's items, top to bottom.
QStringList item_texts(const QListWidget* list);

// The child of `parent` of class W with the object name `name`; the run stops when there is none.
template <class W> W* part(const QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Records every modal widget that shows up while it lives, and closes it (message boxes accepted).
class ModalWatch final {
public:
    struct Seen {
        QString title, text;
        QStringList cells; // table dialogs: every cell's text, row by row
    };
    ModalWatch();
    ~ModalWatch();
    Q_DISABLE_COPY_MOVE(ModalWatch)

    std::vector<Seen> seen;

private:
    std::unique_ptr<QTimer> timer_;
};

// A loopback port that was free a moment ago and on which nothing listens: requests to it fail at once.
int closed_port();

} // namespace tu
