// What looking for unsaved edits costs on a crawler editor holding 500 plans: one check (the document read
// at the pinned moment and compared with the saved one) with no row built yet, and with every row built.
// The check runs once input pauses, not per keystroke; these figures say how long that pause's work takes.

#include "bench_util.h"
#include "cr_big_doc.h"

#include "common/standin_fixture.h"
#include "crawler/w_ruler.h"
#include "link/http_req_cr.h"
#include "widgets/dirty_watch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int ROUNDS = 15;

// Median milliseconds of one check.
double median_check_ms(DirtyWatch* watch) {
    std::vector<double> ms;
    for (int i = 0; i < ROUNDS; ++i) {
        QElapsedTimer t;
        t.start();
        if (watch->check())
            std::printf("unexpected: the untouched editor holds edits\n");
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return bench::median(ms);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    Standin s;
    if (!s.start()) {
        std::printf("the stand-in did not start\n");
        return 1;
    }
    s.point_panel_here();
    if (!svc::http_cr_td_cfg_flush(bench_doc::big_document())) {
        std::printf("the document was not stored\n");
        return 1;
    }
    WRuler ed;
    ed.resize(1400, 900);
    ed.load_from_bo();
    std::printf("plans: %d\n", ed.plan_grid()->row_count());
    std::printf("check with no row built: %.2f ms (median of %d)\n", median_check_ms(ed.dirty_watch()), ROUNDS);
    {
        QElapsedTimer t;
        t.start();
        const auto doc = ed.document_to_save();
        std::printf("  of which reading the document: %.2f ms\n", static_cast<double>(t.nsecsElapsed()) / 1e6);
        t.start();
        const Json rows = ed.plan_grid()->get_data();
        std::printf("  of which reading the rows: %.2f ms\n", static_cast<double>(t.nsecsElapsed()) / 1e6);
        t.start();
        const bool same = doc == ed.document_to_save();
        std::printf("  reading again and comparing: %.2f ms (%d)\n", static_cast<double>(t.nsecsElapsed()) / 1e6, same);
    }
    for (int r = 0; r < ed.plan_grid()->row_count(); ++r)
        ed.plan_grid()->cell(r, 0);
    std::printf("rows not built: %d\n", ed.plan_grid()->pending_rows());
    std::printf("check with every row built: %.2f ms (median of %d)\n", median_check_ms(ed.dirty_watch()), ROUNDS);
    std::printf("the next check waits for %d ms of quiet input, not per keystroke\n", ed.dirty_watch()->settle_ms());
    return 0;
}
