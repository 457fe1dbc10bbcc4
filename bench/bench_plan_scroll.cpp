// Scrolling the plan tables page by page: the 300-plan clone table and the 500-plan crawler table, each in a
// shown window. Prints the first load, the time until the idle work on the rows is done (the rows around the
// view built, those far from it given back), and per page step (the row building it causes plus the paint)
// p50, p95 and max: right after a load, once more from the top, and after the idle time, beside the same
// steps through a bare table of as many plain rows.

#include "bench_util.h"
#include "clone/wcc_config.h"
#include "cr_big_doc.h"
#include "crawler/w_grid.h"
#include "plan_docs.h"
#include "push_run.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using bench::percentile;

namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 900;

double ms_since(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The processor time this thread has used, in ms: on a busy machine it shows what a step costs apart from
// the time other processes took the processor away.
double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Per page step: the time it took and the processor time it used.
struct Steps {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// From the top to the bottom of the table, one page step at a time, each step with its event-loop round
// (building what came into view, laying out and painting).
// With `idle`, the program idles between steps (not timed) until `idle` says its idle work is done, as when a
// user reads each page.
Steps page_down(QTableWidget* table, const std::function<bool()>& idle = {}) {
    QScrollBar* bar = table->verticalScrollBar();
    bar->setValue(0);
    QApplication::processEvents();
    Steps steps;
    while (bar->value() < bar->maximum()) {
        if (idle)
            bench::spin_until(idle, 10000);
        QElapsedTimer t;
        t.start();
        const double cpu = thread_cpu_ms();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
        steps.wall.push_back(ms_since(t));
        steps.cpu.push_back(thread_cpu_ms() - cpu);
    }
    return steps;
}

struct Figures {
    double load_ms = 0;
    double idle_done_ms = -1; // -1: the idle work on the rows did not end
    int built_rows = 0;       // rows with cell widgets once it ended
    Steps cold;               // scrolled right after the load
    Steps warm;               // scrolled after the idle time
    Steps again;              // scrolled again from the top, right after the first pass
    Steps paced;              // idling between steps until the idle work is done
};

void print_steps(const char* what, const Steps& steps, const Steps& bare) {
    const double p95 = percentile(steps.wall, 95);
    const double bare95 = percentile(bare.wall, 95);
    std::printf("  %-26s %3zu steps  p50 %5.1f  p95 %5.1f  max %5.1f ms  (cpu p50 %5.1f  p95 %5.1f)   bare p95 %4.1f "
                "(cpu %4.1f)  ratio %5.1f  (goal p95 < 16)\n",
                what, steps.wall.size(), percentile(steps.wall, 50), p95, percentile(steps.wall, 100),
                percentile(steps.cpu, 50), percentile(steps.cpu, 95), bare95, percentile(bare.cpu, 95),
                bare95 > 0 ? p95 / bare95 : 0.0);
}

// One table in a window of the usual size; `make` makes the grid, `plans` are loaded into it.
template <class Grid> Figures measure(const Json& plans) {
    Figures f;
    for (int pass = 0; pass < 2; ++pass) {
        QWidget host;
        auto* lay = new QVBoxLayout(&host);
        auto* grid = new Grid(&host);
        lay->addWidget(grid);
        host.resize(kWidth, kHeight);
        host.show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        grid->data2ctl(plans);
        QApplication::processEvents();
        if (pass == 0) {
            f.load_ms = ms_since(t);
            f.cold = page_down(grid->table());
            f.again = page_down(grid->table());
            continue;
        }
        t.restart();
        if (bench::spin_until([grid] { return !grid->building_ahead(); }, 10000))
            f.idle_done_ms = ms_since(t);
        f.built_rows = grid->row_count() - grid->pending_rows();
        f.warm = page_down(grid->table());
        f.paced = page_down(grid->table(), [grid] { return !grid->building_ahead(); });
    }
    return f;
}

// The same number of rows of the same height, each cell a plain label.
Steps bare_steps(int rows, int columns, int row_height) {
    QTableWidget table(rows, columns);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int r = 0; r < rows; ++r) {
        table.setRowHeight(r, row_height);
        for (int c = 0; c < columns; ++c)
            table.setItem(r, c, new QTableWidgetItem(QStringLiteral("cell %1").arg(r)));
    }
    table.resize(kWidth, kHeight);
    table.show();
    QApplication::processEvents();
    return page_down(&table);
}

void report(const char* name, int plans, const Figures& f, const Steps& bare) {
    std::printf("%s, %d plans\n", name, plans);
    std::printf("  first load (data2ctl + first paint): %6.1f ms   (goal < 150)\n", f.load_ms);
    if (f.idle_done_ms >= 0)
        std::printf("  idle work on the rows done after:    %6.1f ms   (%d rows built then)\n", f.idle_done_ms,
                    f.built_rows);
    else
        std::printf("  idle work on the rows done after:    not within 10 s\n");
    print_steps("page steps right after load", f.cold, bare);
    print_steps("page steps, second pass", f.again, bare);
    print_steps("page steps after idle", f.warm, bare);
    print_steps("page steps, idle between", f.paced, bare);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kClonePlans = 300;
    constexpr int kCrawlerPlans = bench_doc::PLANS;
    const Json clone_plans = bench::clone_doc(kClonePlans)["rulers"];
    const Json crawler_plans = bench_doc::big_document()["rulers"];

    const Figures clone = measure<WCCGrid>(clone_plans);
    const Steps clone_bare = bare_steps(kClonePlans, 5, WCCGrid::ROW_HEIGHT);
    const Figures crawler = measure<WGrid>(crawler_plans);
    const Steps crawler_bare = bare_steps(kCrawlerPlans, 4, ROW_HEIGHT);

    std::printf("plan tables scrolled page by page in a %dx%d window\n", kWidth, kHeight);
    report("clone table", kClonePlans, clone, clone_bare);
    report("crawler table", kCrawlerPlans, crawler, crawler_bare);
    return 0;
}
