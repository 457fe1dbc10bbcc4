#pragma once
// A place in a layout that holds at most one widget, kept hidden while empty so that the layout looks as if
// it were not there. The status tabs and the account page keep their chart in one.

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class WWidgetSlot final : public QWidget {
    Q_OBJECT
public:
    explicit WWidgetSlot(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WWidgetSlot)

    // Takes `w` (and owns it), replacing and deleting what the slot held; nullptr empties and hides it.
    void set_widget(QWidget* w);
    QWidget* widget() const { return widget_; }

private:
    QVBoxLayout* lay_ = nullptr;
    QPointer<QWidget> widget_;
};
