#pragma once
// Every page of the main window, named once. The navigation tree lists the table's pages (groups in order
// of first appearance, pages in table order), the main window creates them and puts them in its stack,
// and the push router hands each bus to the page that names it.

#include "link/push_router.h"

#include <QString>
#include <functional>
#include <vector>

class PanelPage;
class QWidget;

// Tags of the page nodes.
inline const QString DATA_TD_LOGIN = QStringLiteral("tdLogin");
inline const QString DATA_CRAWLER = QStringLiteral("crawler");
inline const QString DATA_REPLACE_TD = QStringLiteral("replace-td");
inline const QString DATA_CC_TD = QStringLiteral("cc-td");
inline const QString DATA_BTN_BOT = QStringLiteral("btn-bot");

// A page made by its factory: the same object seen as a widget and as a page.
struct MadePage {
    QWidget* widget = nullptr;
    PanelPage* page = nullptr;
};

// The factory of a page class W (a QWidget that implements PanelPage), parented to `parent`.
template <class W> MadePage make_page(QWidget* parent) {
    auto* w = new W(parent);
    return {w, w};
}

struct PageEntry {
    QString tag;     // the navigation node's tag
    QString caption; // the navigation node's text
    QString group;   // the navigation group the node stands in
    // The bus whose inner objects the page receives; None for a page without one.
    PushRouter::Bus bus = PushRouter::Bus::None;
    // The page's place in the creation sequence (service pages fetch their configuration while they are
    // built, so this keeps those requests in their fixed order) and in the window's page stack, which is
    // also the order in which pages hear of log lines and of the disconnection. A new page takes the next
    // free number of each.
    int created = 0;
    int stacked = 0;
    std::function<MadePage(QWidget* parent)> make;
};

// The pages in the navigation tree's order.
const std::vector<PageEntry>& page_table();
