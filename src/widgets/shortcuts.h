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
// Gives `action` those keys, effective while the focus is inside `scope` (or anywhere in the window when
// `scope` is nullptr), and ends its tooltip with `named`.
void set_shortcut(QAction* action, QWidget* scope, QKeySequence::StandardKey standard, const QKeySequence& named);
// An action on `scope` that runs `slot` on the keys, for a control that is not an action (a push button, a
// line edit); the control's tooltip (`tip_of`, when given) ends with `named`.
QAction* add_shortcut(QWidget* scope, QKeySequence::StandardKey standard, const QKeySequence& named, QWidget* tip_of);
