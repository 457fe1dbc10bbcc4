#include "widgets/page_tabs.h"

#include "widgets/plan_editor.h"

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

void fill_service_tabs(QTabWidget* tabs, QWidget* status, const QString& status_caption, WPlanEditor* editor) {
    add_page_tab(tabs, status, status_caption);
    add_page_tab(tabs, editor, editor->caption());
    // Set once the tabs are in: a style sheet set before is handed down to every widget of a tab once more
    // as the tab moves into the tab widget's stack.
    tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));
    // Loaded once in its tab: moving a table of built rows into the tab would polish every row again.
    editor->load_from_bo();
}
