#include "widgets/shortcuts.h"

#include <QAction>
#include <QWidget>

QList<QKeySequence> shortcut_keys(QKeySequence::StandardKey standard, const QKeySequence& named) {
    QList<QKeySequence> keys =
        standard == QKeySequence::UnknownKey ? QList<QKeySequence>() : QKeySequence::keyBindings(standard);
    if (!keys.contains(named))
        keys.prepend(named);
    return keys;
}

QString shortcut_suffix(const QKeySequence& named) {
    return QStringLiteral(" (%1)").arg(named.toString(QKeySequence::NativeText));
}

namespace {

// A window-wide key of an action that belongs to `scope` only: Qt offers it only while one of the action's
// widgets is visible, and of the pages in the window's stack (and of the tabs of a page) only the one on
// screen is. The focus may be anywhere in the window: on the tab bar just clicked, in the navigation tree.
void scope_to(QAction* action, QWidget* scope) {
    action->setShortcutContext(Qt::WindowShortcut);
    if (!scope->actions().contains(action))
        scope->addAction(action);
}

void end_tip_with(QWidget* w, const QKeySequence& named) {
    const QString suffix = shortcut_suffix(named);
    if (!w->toolTip().endsWith(suffix))
        w->setToolTip(w->toolTip() + suffix);
}
} // namespace

void set_shortcut(QAction* action, QWidget* scope, QKeySequence::StandardKey standard, const QKeySequence& named) {
    action->setShortcuts(shortcut_keys(standard, named));
    if (scope)
        scope_to(action, scope);
    else
        action->setShortcutContext(Qt::WindowShortcut);
    // A QAction's tooltip defaults to its text followed by the shortcut; a tooltip of its own does not.
    const QString suffix = shortcut_suffix(named);
    const QString tip = action->toolTip();
    if (!tip.endsWith(suffix))
        action->setToolTip(tip + suffix);
}

QAction* add_shortcut(QWidget* scope, QKeySequence::StandardKey standard, const QKeySequence& named, QWidget* tip_of) {
    auto* action = new QAction(scope);
    action->setShortcuts(shortcut_keys(standard, named));
    scope_to(action, scope);
    if (tip_of)
        end_tip_with(tip_of, named);
    return action;
}
