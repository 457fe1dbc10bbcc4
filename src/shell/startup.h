#pragma once
// The program's start-up sequence.

// The whole sequence: worker, application, screen size, proxy list on first start, service launch,
// main window, push thread, event loop. Returns the event loop's exit code.
int run_panel(int argc, char** argv);

// Steps before the main window is built, once the application object exists: the primary screen's
// size, the proxy dialog when the proxy file does not exist, and launching the service when it does not
// answer a ping (with the start-up warning when that fails).
void prepare_service();
