#pragma once
// The small tool bar at the top of the crawler list cells: flat text buttons, each driven by a QAction.
// A plan table holds hundreds of these rows, so the row is lighter than a QToolBar (no extension button and its
// icons per bar) and each button measures its caption once per caption and font, not once per button: emoji
// captions are costly to measure.

#include <QString>
#include <QToolButton>
#include <QWidget>

class QAction;
class QHBoxLayout;

class CachedToolButton final : public QToolButton {
    Q_OBJECT
public:
    explicit CachedToolButton(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CachedToolButton)
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class CrToolRow final : public QWidget {
    Q_OBJECT
public:
    explicit CrToolRow(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CrToolRow)
    // Appends a button showing `caption`; the returned action (owned by the row) carries the tooltip.
    QAction* add(const QString& caption, const QString& tip);

private:
    QHBoxLayout* lay_ = nullptr;
};
