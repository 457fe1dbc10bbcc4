#include "widgets/page_tabs.h"

#include <QLayout>
#include <QTabWidget>

int add_page_tab(QTabWidget* tabs, QWidget* page, const QString& caption) {
    QLayout* lay = page->layout();
    if (!lay || !lay->isEnabled())
        return tabs->addTab(page, caption);
    lay->setEnabled(false);
    const int index = tabs->addTab(page, caption);
    lay->setEnabled(true);
    // A tab shown on screen right away is laid out now.
    if (page->isVisible())
        lay->activate();
    return index;
}
