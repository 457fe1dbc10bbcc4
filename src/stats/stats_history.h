#pragma once
// Puts the statistics history into the main window: every bus's statistics are recorded as they are
// pushed, each status page and the account page get their chart, and the account log hears when the
// history's database had to be set aside.

class MainWindow;

namespace stats {

class StatsStore;

// `store` must outlive the window's pages. While the window's pages are not all built yet, all this waits
// until they are (MainWindow::when_pages_built); while its start-up loads are held (HeldLoads), the charts
// wait for them.
void attach_stats_history(MainWindow& window, StatsStore& store);

} // namespace stats
