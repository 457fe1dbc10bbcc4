#pragma once
// Double-clicks on items of item views, as the user does them (a click, then the double-click).

#include <QAbstractItemView>
#include <QListWidget>
#include <QTest>

namespace wt {

inline void dbl_click_at(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    const QPoint pos = view->visualRect(index).center();
    QWidget* vp = view->viewport();
    // QTest's widget double-click is the second click only; the view wants the press before it.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, pos);
}

inline void dbl_click(QListWidget* list, QListWidgetItem* item) {
    QVERIFY2(item, "no such item");
    dbl_click_at(list, list->indexFromItem(item));
}

} // namespace wt
