#pragma once
// The two tabs of a service page (status, configuration), added so that building the page stays cheap while
// the page is hidden.

class QString;
class QTabWidget;
class QWidget;
class WPlanEditor;

// Adds `page` as the last tab of `tabs`. A tab widget shows the first tab it gets at once, and showing a
// widget lays it out (measuring every text in it) even while its window is hidden; a tab added here is
// laid out when it is shown on screen.
int add_page_tab(QTabWidget* tabs, QWidget* page, const QString& caption);

// Fills the tab widget of a service page: the status tab, then the configuration editor under its own
// caption, both added with add_page_tab; then the tab bar's style; then the editor fetches its document.
void fill_service_tabs(QTabWidget* tabs, QWidget* status, const QString& status_caption, WPlanEditor* editor);
