#pragma once
// Keyboard shortcuts: the platform's standard keys for a standard action, always including the key the
// panel documents for it, and a tooltip that ends with that key.

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

// The keys of `standard` on this platform, with `named` added when the platform does not bind it.
QList<QKeySequence> shortcut_keys(QKeySequence::StandardKey standard, const QKeySequence& named);
// The shortcut as a tooltip ends with it: " (Ctrl+S)".
QString shortcut_suffix(const QKeySequence& named);
// Gives `action` those keys and ends its tooltip with `named`. With a `scope` the keys work while that
// widget is shown in the active window, wherever the focus is in it (a tab bar, the navigation tree): a
// page's keys act on the page on screen and never on another. Without one, anywhere in the window.
void set_shortcut(QAction* action, QWidget* scope, QKeySequence::StandardKey standard, const QKeySequence& named);
// An action on `scope` that runs `slot` on the keys (while `scope` is shown, as above), for a control that is
// not an action (a push button, a line edit); the control's tooltip (`tip_of`, when given) ends with `named`.
QAction* add_shortcut(QWidget* scope, QKeySequence::StandardKey standard, const QKeySequence& named, QWidget* tip_of);
