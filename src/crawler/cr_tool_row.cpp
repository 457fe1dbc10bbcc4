#include "crawler/cr_tool_row.h"

#include "widgets/caption_icon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>

namespace {
// Keyed by the font and the caption; the GUI thread is the only user.
QHash<QString, QSize>& hint_cache() {
    static QHash<QString, QSize> cache;
    return cache;
}
} // namespace

CachedToolButton::CachedToolButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
}

QSize CachedToolButton::sizeHint() const {
    const QString key = font().key() + QLatin1Char('\n') + text();
    auto it = hint_cache().find(key);
    if (it == hint_cache().end())
        it = hint_cache().insert(key, QToolButton::sizeHint());
    return *it;
}

// A tool button needs its whole caption: its smallest size is its size.
QSize CachedToolButton::minimumSizeHint() const {
    return sizeHint();
}

CrToolRow::CrToolRow(QWidget* parent) : QWidget(parent) {
    lay_ = new QHBoxLayout(this);
    lay_->setContentsMargins(0, 0, 0, 0);
    lay_->setSpacing(0);
    lay_->addStretch();
}

QAction* CrToolRow::add(const QString& caption, const QString& tip) {
    auto* action = new QAction(caption, this);
    action->setToolTip(tip);
    auto* button = new CachedToolButton(this);
    button->setDefaultAction(action);
    show_caption_as_icon(button);
    lay_->insertWidget(lay_->count() - 1, button);
    return action;
}
