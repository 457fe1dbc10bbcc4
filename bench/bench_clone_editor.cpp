// Loads 300 clone plans into the editor and runs the save validation; prints the times beside a bare
// QTableWidget fill of the same size.
#include "clone/cc_doc.h"
#include "clone/wcc_config.h"
#include "plan_docs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int kPlans = 300;
    const Json doc = bench::clone_doc(kPlans);

    WCCConfig cfg(nullptr, false);
    cfg.resize(1600, 900);
    cfg.show();
    QElapsedTimer t;
    t.start();
    cfg.data2ctl(doc);
    QApplication::processEvents();
    const double load_ms = t.nsecsElapsed() / 1e6;

    // Rows build their cells as they come into view: scrolling through the whole table builds every row.
    t.restart();
    QScrollBar* bar = cfg.grid()->table()->verticalScrollBar();
    for (int v = 0; v <= bar->maximum(); v += cfg.grid()->table()->viewport()->height()) {
        bar->setValue(v);
        QApplication::processEvents();
    }
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const double scroll_ms = t.nsecsElapsed() / 1e6;
    const int unbuilt = cfg.grid()->pending_rows();

    t.restart();
    const Json back = cfg.get_data();
    const double read_ms = t.nsecsElapsed() / 1e6;

    t.restart();
    const CcVerdict v = cc_verify(back);
    const double verify_ms = t.nsecsElapsed() / 1e6;

    // The bare fill: the same rows, five cells each, each a widget with a few plain children.
    QTableWidget bare;
    bare.resize(1600, 900);
    bare.show();
    bare.setColumnCount(5);
    t.restart();
    bare.setUpdatesEnabled(false);
    for (int r = 0; r < kPlans; ++r) {
        bare.insertRow(r);
        bare.setRowHeight(r, 260);
        for (int c = 0; c < 5; ++c) {
            auto* w = new QWidget(&bare);
            auto* lay = new QVBoxLayout(w);
            for (int k = 0; k < 6; ++k)
                lay->addWidget(new QLabel(QStringLiteral("cell %1").arg(k), w));
            bare.setCellWidget(r, c, w);
        }
    }
    bare.setUpdatesEnabled(true);
    QApplication::processEvents();
    const double bare_ms = t.nsecsElapsed() / 1e6;

    std::printf("clone editor, %d plans (10 destinations each)\n", kPlans);
    std::printf("  load into editor     : %8.1f ms\n", load_ms);
    std::printf("  scroll through all   : %8.1f ms (rows left unbuilt: %d)\n", scroll_ms, unbuilt);
    std::printf("  read document back   : %8.1f ms\n", read_ms);
    std::printf("  save validation      : %8.3f ms (%s)\n", verify_ms,
                v.kind == CcVerdict::Kind::Ok ? "valid" : "refused");
    std::printf("  bare QTableWidget    : %8.1f ms (6 labels per cell)\n", bare_ms);
    std::printf("  load / bare          : %8.2f x\n", load_ms / bare_ms);
    std::printf("  round trip unchanged : %s\n", back["rulers"] == doc["rulers"] ? "yes" : "no");
    return 0;
}
