#pragma once
// The program's start-up sequence.

#include <memory>

class MainWindow;
class QApplication;
class WSWrapper;

// The whole sequence: worker, application, screen size, proxy list on first start, service launch,
// main window, push thread, event loop. Returns the event loop's exit code.
int run_panel(int argc, char** argv);

// Steps before the main window is built, once the application object exists: the primary screen's
// size, the proxy dialog when the proxy file does not exist, and launching the service when it does not
// answer a ping (with the start-up warning when that fails).
void prepare_service();

// The application-wide steps once the application object exists: the interface language, the icon, the
// panel's event filters and fonts, and the panel's own settings.
void set_up_application(QApplication& app);

// Once the application object exists: prepare_service(), then the main window (which takes the worker)
// with its desktop notices and tray icon, its push thread, and the window shown as it was left (maximized
// at first). Only the page shown first is built before the window is painted; the others are built once
// it has been painted (or when the user goes to one before), and then the documents the pages fetch as they
// are built are fetched in their usual order (a HeldLoads, a child of the window, which tells when they are
// all in). Pushed messages wait until every page is built.
std::unique_ptr<MainWindow> open_main_window(WSWrapper* worker);
