#pragma once
// The small tool row at the top of the list cells of the plan tables: flat buttons, each driven by a QAction,
// with separators between groups. A plan table holds hundreds of these rows, so the row is lighter than a
// QToolBar (no extension button, its icon and its layout per bar) and each button measures its caption once
// per caption and font, not once per button: emoji captions are costly to measure. The row's actions() list
// its actions and separators in order, as a tool bar's would.

#include <QString>
#include <QWidget>

class QAction;
class QHBoxLayout;

class ToolRow final : public QWidget {
    Q_OBJECT
public:
    explicit ToolRow(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ToolRow)
    // Appends a button showing `caption`; the returned action (owned by the row) carries the tooltip.
    QAction* add(const QString& caption, const QString& tip);
    // Appends a separator line after the buttons added so far.
    void add_separator();

Q_SIGNALS:
    // One of the row's actions was triggered.
    void action_triggered(QAction* action);

private:
    QHBoxLayout* lay_ = nullptr;
};
