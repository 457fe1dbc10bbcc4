#pragma once
// The main window as the user left it: its normal geometry, whether it was maximised and the navigation
// splitter's sizes. Kept in the panel's settings (panel_settings.h) when the window closes and put back
// when the program opens it next. Which page shows first is not part of it.

#include "shell/panel_settings.h"

#include <QList>
#include <QRect>

class MainWindow;
class QSplitter;

namespace window_memory {

// A remembered geometry is used only when at least this much of it lies on one of the screens.
inline constexpr int MIN_VISIBLE_WIDTH = 100;
inline constexpr int MIN_VISIBLE_HEIGHT = 50;

// Whether `r` shows enough of itself on one of `screens` (their available geometries) to be grabbed.
bool fits_screens(const QRect& r, const QList<QRect>& screens);

// The splitter between the navigation tree and the pages.
QSplitter* nav_splitter(const MainWindow& w);

// Puts `s` on the window and shows it: maximised, unless it was left in its normal state and that
// geometry still fits the screens. From then on, the window's state is stored in the settings file
// whenever it closes.
void show_remembered(MainWindow& w, const WindowSettings& s);

} // namespace window_memory
