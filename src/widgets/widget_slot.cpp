#include "widgets/widget_slot.h"

#include <QVBoxLayout>

WWidgetSlot::WWidgetSlot(QWidget* parent) : QWidget(parent) {
    lay_ = new QVBoxLayout(this);
    lay_->setContentsMargins(0, 0, 0, 0);
    hide();
}

void WWidgetSlot::set_widget(QWidget* w) {
    if (widget_ == w)
        return;
    delete widget_.data();
    widget_ = w;
    if (w)
        lay_->addWidget(w);
    setVisible(w != nullptr);
}
