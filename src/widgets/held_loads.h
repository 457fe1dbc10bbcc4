#pragma once
// What the pages load while the main window is built: their documents from the service, their charts from
// the statistics history. At start-up these loads wait until the window has been painted once: the window
// shows at once, and its pages fill a moment later, in the order in which they asked.

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

class HeldLoads final : public QObject {
    Q_OBJECT
public:
    // From now until run(), the loads asked for through load_or_hold() wait here. One lives at a time.
    HeldLoads();
    ~HeldLoads() override;
    Q_DISABLE_COPY_MOVE(HeldLoads)

    // Runs a page's load now, or holds it while a HeldLoads has not run yet. Only the GUI thread asks.
    static void load_or_hold(QObject* page, std::function<void()> load);

    // The number of loads held so far (0 while nothing is held).
    static std::size_t held_count();
    // While one lives, the loads asked for go in among the held ones from place `at` on, one after the
    // other, as though they had been asked for at that point; without a holder they run at once as always.
    class HoldAt final {
    public:
        explicit HoldAt(std::size_t at);
        ~HoldAt();
        Q_DISABLE_COPY_MOVE(HoldAt)
    };

    // Runs `first` at the moment the held loads run, before them, while loads are still held (once).
    void set_before_run(std::function<void()> first) { before_run_ = std::move(first); }

    // Becomes a child of `window` and runs the held loads once the window has been painted for the first
    // time, or at the latest after kLatestMs (a window that is not painted, minimized say, still fills).
    void run_after_first_paint(QWidget* window);
    // Runs the held loads now, in the order they were asked for; a load whose page is gone is skipped. Loads
    // asked for from now on run at once. A request among them that finds no service tells nobody: the user
    // did not ask for it. Runs once.
    void run();
    bool done() const { return done_; }

    static constexpr int kLatestMs = 1000;

Q_SIGNALS:
    // Every held load has run.
    void loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> held_;
    std::function<void()> before_run_;
    bool done_ = false;
};
