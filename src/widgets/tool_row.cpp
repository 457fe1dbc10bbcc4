#include "widgets/tool_row.h"

#include "widgets/caption_icon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace {
// The line a tool bar draws between groups of buttons.
class RowSeparator final : public QWidget {
public:
    explicit RowSeparator(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    Q_DISABLE_COPY_MOVE(RowSeparator)

    QSize sizeHint() const override {
        const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, this);
        return {extent, extent};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        QStyleOption opt;
        opt.initFrom(this);
        opt.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &opt, &p, this);
    }
};
} // namespace

ToolRow::ToolRow(QWidget* parent) : QWidget(parent) {
    lay_ = new QHBoxLayout(this);
    lay_->setContentsMargins(0, 0, 0, 0);
    lay_->setSpacing(0);
    lay_->addStretch();
}

QAction* ToolRow::add(const QString& caption, const QString& tip) {
    auto* action = new QAction(caption, this);
    action->setToolTip(tip);
    addAction(action);
    auto* button = new CachedToolButton(this);
    button->setDefaultAction(action);
    show_caption_as_icon(button);
    lay_->insertWidget(lay_->count() - 1, button);
    connect(action, &QAction::triggered, this, [this, action] { Q_EMIT action_triggered(action); });
    return action;
}

void ToolRow::add_separator() {
    auto* action = new QAction(this);
    action->setSeparator(true);
    addAction(action);
    lay_->insertWidget(lay_->count() - 1, new RowSeparator(this));
}
