// Start-up: the time from process start to the first painted main window, and to the moment every page
// holds its document, with the stand-in serving a 500-plan crawler document, a 300-plan clone document
// and 200-plan replace and button bot documents; beside a bare Qt program that opens a window of the same
// size, in the same run. Each program is this executable started again in a child mode, so that the time
// counts from the process's own start; the panel runs the program's own start-up sequence, in Chinese. The
// panel's resident memory is reported once every page holds its document; with "--soak SECONDS" also after
// that many seconds of 200 pushed log lines a second. "--runs N" (3 by default) sets the number of runs.

#include "bench_util.h"
#include "common/standin_fixture.h"
#include "link/http_req.h"
#include "link/ws_wrapper.h"
#include "proxy/proxy_file.h"
#include "shell/main_window.h"
#include "shell/panel_settings.h"
#include "shell/startup.h"
#include "stats/stats_history.h"
#include "stats/stats_store.h"
#include "widgets/held_loads.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCrawlerPlans = 500;
constexpr int kClonePlans = 300;
constexpr int kReplacePlans = 200;
constexpr int kBotPlans = 200;
constexpr int kRuns = 3;

// Monotonic clock in nanoseconds, the same in the parent and its children.
long long now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Calls `done` once, when the event loop is back after the first paint of `w`.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget* w, std::function<void()> done) : done_(std::move(done)) { w->installEventFilter(this); }
    Q_DISABLE_COPY_MOVE(FirstPaint)

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            o->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { done_(); });
        }
        return false;
    }

private:
    std::function<void()> done_;
    bool seen_ = false;
};

// ---- the children ----

int bare_child(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    FirstPaint fp(&w, [] {
        std::printf("paint %lld\n", now_ns());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    w.showMaximized();
    return app.exec();
}

// The program's own start-up sequence (run_panel), pointed at the stand-in. The pages' documents arrive
// once the window has painted; the child ends when it has seen both (and the soak, when asked for).
int panel_child(int argc, char** argv, int http_port, const QUrl& ws_url, int soak_seconds) {
    svc::http_global_init();
    svc::set_host_port(http_port);
    auto* worker = new WSWrapper();
    worker->set_url(ws_url);
    QApplication app(argc, argv);
    set_up_application(app);
    stats::StatsStore history(stats::StatsStore::default_path());
    const std::unique_ptr<MainWindow> w = open_main_window(worker);
    stats::attach_stats_history(*w, history);
    bool painted = false;
    bool loaded = false;
    const auto settle = [&] {
        if (!painted || !loaded)
            return;
        std::printf("rss %.1f\n", bench::rss_mb());
        std::fflush(stdout);
        if (soak_seconds <= 0) {
            QCoreApplication::quit();
            return;
        }
        // The parent starts the flood once it has read the paint line.
        QTimer::singleShot((soak_seconds + 5) * 1000, [] {
            std::printf("rss_soak %.1f\n", bench::rss_mb());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    };
    FirstPaint fp(w.get(), [&] {
        std::printf("paint %lld\n", now_ns());
        std::fflush(stdout);
        painted = true;
        settle();
    });
    const auto on_loaded = [&] {
        std::printf("docs %lld\n", now_ns());
        std::fflush(stdout);
        loaded = true;
        settle();
    };
    auto* held = w->findChild<HeldLoads*>();
    if (!held || held->done())
        on_loaded();
    else
        QObject::connect(held, &HeldLoads::loaded, on_loaded);
    const int rc = app.exec();
    w->stop_worker();
    return rc;
}

// ---- the parent ----

// Grows the "rulers" array of the document file to `count` plans by repeating the seeded ones.
bool grow_document(const QString& path, int count) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    auto doc = js::parse(f.readAll());
    f.close();
    if (!doc || !doc->is_object() || !(*doc)["rulers"].is_array() || (*doc)["rulers"].empty())
        return false;
    const Json seeded = (*doc)["rulers"];
    Json rulers = Json::array();
    for (int i = 0; i < count; ++i)
        rulers.push_back(seeded[static_cast<std::size_t>(i) % seeded.size()]);
    (*doc)["rulers"] = rulers;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(QByteArray::fromStdString(doc->dump(2)));
    return true;
}

struct Child {
    double docs_ms = -1;
    double paint_ms = -1;
    double rss = 0;
    double rss_soak = 0;
};

// Runs this executable in a child mode; `on_paint` runs once the child has said it painted.
Child run_child(const QStringList& args, const QString& work_dir, int timeout_ms,
                const std::function<void()>& on_paint = {}) {
    QProcess p;
    p.setWorkingDirectory(work_dir);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long t0 = now_ns();
    p.start(QCoreApplication::applicationFilePath(), args);
    Child c;
    QByteArray out;
    bool painted = false;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < timeout_ms) {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
        if (!painted && out.contains("paint ")) {
            painted = true;
            if (on_paint)
                on_paint();
        }
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return c;
    }
    out += p.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> kv = line.split(' ');
        if (kv.size() != 2)
            continue;
        if (kv[0] == "docs")
            c.docs_ms = (kv[1].toLongLong() - t0) / 1e6;
        else if (kv[0] == "paint")
            c.paint_ms = (kv[1].toLongLong() - t0) / 1e6;
        else if (kv[0] == "rss")
            c.rss = kv[1].toDouble();
        else if (kv[0] == "rss_soak")
            c.rss_soak = kv[1].toDouble();
    }
    return c;
}

int parent(int argc, char** argv) {
    int soak = 0;
    int runs = kRuns;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--soak")
            soak = QByteArray(argv[i + 1]).toInt();
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(0, QByteArray(argv[i + 1]).toInt());
    }
    QCoreApplication app(argc, argv);
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    // A first start writes the seeded documents; they are grown while the stand-in is down.
    if (!s.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    s.stop();
    const QDir data(s.data_dir());
    struct Grow {
        const char* what;
        int plans;
        bool done;
    };
    std::vector<Grow> grown{{"crawler", kCrawlerPlans, false},
                            {"clone", kClonePlans, false},
                            {"replace", kReplacePlans, false},
                            {"bot", kBotPlans, false}};
    for (const QString& name : data.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QString lower = name.toLower();
        for (Grow& g : grown) {
            const bool match = (QByteArray(g.what) == "crawler" &&
                                (lower.contains(QStringLiteral("cr_")) || lower.contains(QStringLiteral("crawl")))) ||
                               (QByteArray(g.what) == "clone" &&
                                (lower.contains(QStringLiteral("cc_")) || lower.contains(QStringLiteral("clone")))) ||
                               (QByteArray(g.what) == "replace" && lower.contains(QStringLiteral("replace"))) ||
                               (QByteArray(g.what) == "bot" && lower.contains(QStringLiteral("bot")));
            if (match && !g.done)
                g.done = grow_document(data.filePath(name), g.plans);
        }
    }
    for (const Grow& g : grown) {
        if (!g.done) {
            std::fprintf(stderr, "no %s document found in %s (%s)\n", g.what, qPrintable(data.path()),
                         qPrintable(data.entryList(QDir::Files).join(QLatin1Char(' '))));
            return 1;
        }
    }
    if (!s.start()) {
        std::fprintf(stderr, "the stand-in did not start again\n");
        return 1;
    }
    QTemporaryDir work;
    // The proxy list exists, so that the first-start dialog does not open.
    QDir(work.path()).mkpath(QStringLiteral("app"));
    proxy_file::save(work.filePath(QStringLiteral("app/ui-proxy.yml")), Json::array());
    // The panel in its own language, whatever the machine's locale.
    QDir(work.path()).mkpath(QStringLiteral("config"));
    PanelSettings settings;
    settings.ui_language = QStringLiteral("zh_CN");
    panel_settings::write(settings, work.filePath(QStringLiteral("config/panel-settings.json")));

    const QStringList panel_args{QStringLiteral("--child"),      QStringLiteral("panel"), QStringLiteral("--http"),
                                 QString::number(s.http_port()), QStringLiteral("--ws"),  s.ws_url().toString()};
    std::printf("start-up, stand-in serving %d crawler, %d clone, %d replace and %d button bot plans\n", kCrawlerPlans,
                kClonePlans, kReplacePlans, kBotPlans);
    for (int run = 1; run <= runs; ++run) {
        const Child bare = run_child({QStringLiteral("--child"), QStringLiteral("bare")}, work.path(), 60000);
        const Child panel = run_child(panel_args, work.path(), 120000);
        const double goal = 1.5 * bare.paint_ms + 100;
        std::printf("run %d\n", run);
        std::printf("  bare window, first paint:          %8.1f ms\n", bare.paint_ms);
        std::printf("  panel, every page has its document: %7.1f ms   (goal < 1000)\n", panel.docs_ms);
        std::printf("  panel, first paint:                %8.1f ms   (goal < 1.5 x bare + 100 = %.1f; ratio %.2f)\n",
                    panel.paint_ms, goal, bare.paint_ms > 0 ? panel.paint_ms / bare.paint_ms : 0.0);
        std::printf("  panel RSS, every page filled:      %8.1f MB\n", panel.rss);
    }
    if (soak > 0) {
        QStringList args = panel_args;
        args << QStringLiteral("--soak") << QString::number(soak);
        const Child c = run_child(args, work.path(), (soak + 120) * 1000, [&s, soak] {
            const QByteArray body =
                QStringLiteral(R"({"per_second": 200, "batch": 1, "total": %1})").arg(200 * soak).toUtf8();
            s.control(QStringLiteral("POST"), QStringLiteral("/_test/flood"), body);
        });
        std::printf("after %d s of 200 pushed lines a second: RSS %.1f MB (once every page had its document %.1f MB, "
                    "growth %.1f MB)\n",
                    soak, c.rss_soak, c.rss, c.rss_soak - c.rss);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QStringList args = [&] {
        QStringList l;
        for (int i = 0; i < argc; ++i)
            l << QString::fromLocal8Bit(argv[i]);
        return l;
    }();
    const auto arg = [&args](const QString& name) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QString child = arg(QStringLiteral("--child"));
    if (child == QStringLiteral("bare"))
        return bare_child(argc, argv);
    if (child == QStringLiteral("panel"))
        return panel_child(argc, argv, arg(QStringLiteral("--http")).toInt(), QUrl(arg(QStringLiteral("--ws"))),
                           arg(QStringLiteral("--soak")).toInt());
    return parent(argc, argv);
}
