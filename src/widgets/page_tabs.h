#pragma once
// The two tabs of a service page (status, configuration), added so that building the page stays cheap while
// the page is hidden.

class QString;
class QTabWidget;
class QWidget;

// Adds `page` as the last tab of `tabs`. A tab widget shows the first tab it gets at once, and showing a
// widget lays it out (measuring every text in it) even while its window is hidden; a tab added here is
// laid out when it is shown on screen.
int add_page_tab(QTabWidget* tabs, QWidget* page, const QString& caption);
