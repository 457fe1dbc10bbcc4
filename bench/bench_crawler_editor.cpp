// Loading a large crawler document into the plan editor and building it back, against a bare table filled
// with the same number of rows and plain child widgets; then a save through the stand-in and a check that
// the document comes back unchanged.

#include "cr_big_doc.h"

#include "common/standin_fixture.h"
#include "crawler/cr_doc.h"
#include "crawler/w_grid.h"
#include "crawler/w_ruler.h"
#include "link/http_req_cr.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {
using bench_doc::big_document;
using bench_doc::PER_LIST;
using bench_doc::PLANS;

struct BareCell {
    QStringList checks_before;
    QStringList push_buttons;
    QStringList tool_buttons;
    QStringList list_items;
    QStringList checks_after;
};

QWidget* bare_cell(QWidget* parent, const BareCell& spec) {
    auto* w = new QWidget(parent);
    auto* lay = new QVBoxLayout(w);
    if (!spec.tool_buttons.isEmpty()) {
        auto* row = new QHBoxLayout;
        for (const QString& t : spec.tool_buttons) {
            auto* b = new QToolButton(w);
            b->setText(t);
            b->setAutoRaise(true);
            row->addWidget(b);
        }
        lay->addLayout(row);
    }
    for (const QString& t : spec.checks_before)
        lay->addWidget(new QCheckBox(t, w));
    for (const QString& t : spec.push_buttons)
        lay->addWidget(new QPushButton(t, w));
    if (!spec.list_items.isEmpty()) {
        auto* l = new QListWidget(w);
        l->addItems(spec.list_items);
        lay->addWidget(l);
    }
    for (const QString& t : spec.checks_after)
        lay->addWidget(new QCheckBox(t, w));
    return w;
}

// The same rows with the same kinds, numbers and captions of child widgets, without any logic; with
// `ascii` every caption is a short plain word instead (to show what the emoji captions cost).
double fill_bare_table(QWidget* host, bool ascii) {
    const auto c = [ascii](const char* text) { return ascii ? QStringLiteral("ab") : QString::fromUtf8(text); };
    QStringList items;
    for (int i = 0; i < PER_LIST; ++i)
        items << c("来源频道 0-0 中文标题很长很**(-1009007199254000000)  [2023-11-15  -  ]");
    const BareCell cells[4] = {
        {{c("视频"), c("动画"), c("音频"), c("文档"), c("图片"), c("文本")},
         {c("设置排除关键字"), c("设置包含关键字")},
         {},
         {},
         {c("激活方案")}},
        {{}, {}, {c("✝️"), c("🗓"), c("❌"), c("🗑")}, items, {c("强制下载")}},
        {{},
         {},
         {c("✝️"), c("⚙️"), c("❌"), c("🅰️"), c("🆎"), c("⬆️"), c("⬇️️"), c("🗑"), c("🔂")},
         items,
         {}},
        {{}, {}, {c("✝️"), c("❌"), c("🗑")}, items, {c("不发送没有标题的消息")}},
    };
    auto* table = new QTableWidget(host);
    host->layout()->addWidget(table);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    table->setColumnCount(4);
    table->setRowCount(PLANS);
    for (int r = 0; r < PLANS; ++r) {
        table->setRowHeight(r, ROW_HEIGHT);
        for (int col = 0; col < 4; ++col)
            table->setCellWidget(r, col, bare_cell(table, cells[col]));
    }
    QApplication::processEvents();
    const double secs = static_cast<double>(t.nsecsElapsed()) / 1e9;
    delete table;
    return secs;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    Standin s;
    if (!s.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 2;
    }
    s.point_panel_here();

    const Json doc = big_document();
    WRuler ruler;
    ruler.resize(1400, 900);
    ruler.show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    ruler.data2ctl(doc);
    QApplication::processEvents();
    const double load_s = static_cast<double>(t.nsecsElapsed()) / 1e9;

    t.restart();
    const Json built = *ruler.get_data();
    const double build_s = static_cast<double>(t.nsecsElapsed()) / 1e9;

    // Rows get their cells as they come into view; building every row (as scrolling through all of them
    // would) shows what the cells themselves cost.
    t.restart();
    for (int r = 0; r < PLANS; ++r)
        ruler.grid()->cell(r, 0);
    QApplication::processEvents();
    const double all_rows_s = static_cast<double>(t.nsecsElapsed()) / 1e9;
    t.restart();
    const Json built_from_cells = *ruler.get_data();
    const double build_cells_s = static_cast<double>(t.nsecsElapsed()) / 1e9;

    QWidget bare_host;
    new QVBoxLayout(&bare_host);
    bare_host.resize(1400, 900);
    bare_host.show();
    QApplication::processEvents();
    const double bare_s = fill_bare_table(&bare_host, false);
    const double bare_ascii_s = fill_bare_table(&bare_host, true);

    t.restart();
    ruler.flush_to_disk();
    const double save_s = static_cast<double>(t.nsecsElapsed()) / 1e9;
    const svc::JsonResult fetched = svc::http_cr_get_td_cfg();

    t.restart();
    ruler.load_from_bo();
    QApplication::processEvents();
    const double reload_s = static_cast<double>(t.nsecsElapsed()) / 1e9;

    const bool built_same = built.dump() == doc.dump() && built_from_cells.dump() == doc.dump();
    const bool round_trip = fetched.is_object() && fetched.value().dump() == doc.dump();
    const double ratio = load_s / bare_s;

    std::printf("plans: %d (each %d source packs, %d destinations, %d rules, keywords)\n", PLANS, PER_LIST, PER_LIST,
                PER_LIST);
    std::printf("editor load (data2ctl + first layout): %.3f s\n", load_s);
    std::printf("build document back (get_data):       %.3f s\n", build_s);
    std::printf("cells of all %d rows built afterwards: %.3f s\n", PLANS, all_rows_s);
    std::printf("build document back from all cells:   %.3f s\n", build_cells_s);
    std::printf("bare QTableWidget fill, same widgets and captions: %.3f s\n", bare_s);
    std::printf("bare fill, same widgets, short ASCII captions:     %.3f s\n", bare_ascii_s);
    std::printf("load / bare fill:                      %.2f (limit 2.00)\n", ratio);
    std::printf("save through the stand-in (FlushCfg):  %.3f s\n", save_s);
    std::printf("reload from the stand-in (GetCfg):     %.3f s\n", reload_s);
    std::printf("built documents equal the loaded one:  %s\n", built_same ? "yes" : "NO");
    std::printf("round trip unchanged (keys, order, 64-bit ids): %s\n", round_trip ? "yes" : "NO");
    std::printf("load under 2 s: %s; within 2x of the bare fill: %s\n", load_s < 2.0 ? "yes" : "NO",
                ratio <= 2.0 ? "yes" : "NO");
    return built_same && round_trip ? 0 : 1;
}
