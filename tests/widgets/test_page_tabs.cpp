// The status and configuration tabs of a service page: added while the window is hidden they are laid out
// once shown; added to a tab widget on screen, at once.

#include "widgets/page_tabs.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A tab holding one label in a layout with margins of 7.
QWidget* make_tab(QLabel** label) {
    auto* page = new QWidget();
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(7, 7, 7, 7);
    *label = new QLabel(QStringLiteral("🚀 状态"), page);
    lay->addWidget(*label);
    return page;
}

void verify_laid_out(QWidget* page, QLabel* label) {
    QCOMPARE(label->geometry().topLeft(), QPoint(7, 7));
    QCOMPARE(label->width(), page->width() - 14);
    QVERIFY(page->layout()->isEnabled());
}

} // namespace

class TestPageTabs final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabs_added_while_hidden_are_laid_out_when_shown() {
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        auto* tabs = new QTabWidget(&window);
        lay->addWidget(tabs);
        QLabel* first_label = nullptr;
        QLabel* second_label = nullptr;
        QWidget* first = make_tab(&first_label);
        QWidget* second = make_tab(&second_label);
        QCOMPARE(add_page_tab(tabs, first, QStringLiteral("状态")), 0);
        QCOMPARE(add_page_tab(tabs, second, QStringLiteral("配置")), 1);
        QCOMPARE(tabs->tabText(1), QStringLiteral("配置"));
        QCOMPARE(tabs->currentWidget(), first);

        window.resize(500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(first->width() > 100);
        verify_laid_out(first, first_label);
        tabs->setCurrentIndex(1);
        QTRY_VERIFY(second->width() > 100);
        verify_laid_out(second, second_label);
    }

    void a_tab_added_on_screen_is_laid_out_at_once() {
        QWidget window;
        auto* lay = new QVBoxLayout(&window);
        auto* tabs = new QTabWidget(&window);
        lay->addWidget(tabs);
        window.resize(500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* label = nullptr;
        QWidget* page = make_tab(&label);
        add_page_tab(tabs, page, QStringLiteral("状态"));
        QVERIFY(page->isVisible());
        // Laid out before the next paint, without waiting for the event loop.
        page->resize(400, 200);
        verify_laid_out(page, label);
    }
};

QTEST_MAIN(TestPageTabs)
#include "test_page_tabs.moc"
