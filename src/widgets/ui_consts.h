#pragma once
// Constants shared by every page and dialog.

#include <QMargins>

// Dialog results.
constexpr int DLG_OK = 1;
constexpr int DLG_CANCEL = 0;

// Content margins of every plan-table cell widget (left, top, right, bottom).
inline const QMargins GRID_MARGINS(5, 10, 5, 10);
// Fixed width of the service buttons of every status page and of the account page's buttons.
constexpr int BUTTON_WIDTH_SERVICE = 180;
// Most lines of a log list.
constexpr int HIGH_LOG_LEN = 500;
// Style sheet of plain text editors.
inline constexpr const char* PLAIN_STYLE = "border: 2px solid blue;";
// Minimum width of date editors.
constexpr int QDT_WIDTH = 140;
