#include "widgets/app_filters.h"

#include "widgets/msgbox.h"
#include "widgets/plain_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace {

class PanelFilter final : public QObject {
public:
    explicit PanelFilter(QObject* parent) : QObject(parent) {}
    Q_DISABLE_COPY_MOVE(PanelFilter)

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            name_window(static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::ToolTip && watched->isWidgetType())
            return tip_cut_entry(static_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event)) ||
                   tip_cut_label(static_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event));
        return false;
    }

private:
    static void name_window(QWidget* w) {
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && w->windowTitle().isEmpty())
            w->setWindowTitle(QCoreApplication::translate("msgbox", APP_NAME));
    }

    // The tooltip event of a one-line plain-text label narrower than its text (a status bar indicator in a
    // narrow window, say); true when it showed the whole text.
    static bool tip_cut_label(QWidget* w, QHelpEvent* help) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || label->textFormat() != Qt::PlainText || label->wordWrap() || label->text().isEmpty() ||
            !label->toolTip().isEmpty() || label->width() >= label->sizeHint().width())
            return false;
        QToolTip::showText(help->globalPos(), plain_tip(label->text()), label, label->rect());
        return true;
    }

    // The tooltip event of an item view's viewport; true when it showed the whole text of a cut entry.
    static bool tip_cut_entry(QWidget* viewport, QHelpEvent* help) {
        auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
        if (!view || view->viewport() != viewport)
            return false;
        const QModelIndex index = view->indexAt(help->pos());
        if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect rect = view->visualRect(index);
        if (text.isEmpty() || !view->itemDelegateForIndex(index))
            return false;
        QStyleOptionViewItem option;
        option.initFrom(viewport);
        option.font = view->font();
        option.rect = rect;
        // Cut by its column (elided) or by the edge of the view (a list that scrolls sideways).
        const int shown = rect.intersected(viewport->rect()).width();
        if (view->itemDelegateForIndex(index)->sizeHint(option, index).width() <= shown)
            return false;
        QToolTip::showText(help->globalPos(), plain_tip(text), viewport, rect);
        return true;
    }
};

} // namespace

void install_panel_filters(QApplication* app) {
    app->installEventFilter(new PanelFilter(app));
}
