// Memory: the panel's resident memory after 1,000,000 pushed log lines against what it was after the
// first 10,000. Lines travel the real path (stand-in, worker thread, routing, account bus, log lists).

#include "account/w_td_login.h"
#include "common/standin_fixture.h"
#include "link/http_req.h"
#include "link/ws_wrapper.h"
#include "shell/main_window.h"
#include "shell/status_texts.h"
#include "widgets/log_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

bool spin_until(const std::function<bool()>& done, int timeout_ms) {
    // A real event loop, as the program runs it; the condition is looked at every millisecond.
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeout_ms, &loop, [&loop] { loop.exit(1); });
    check.start();
    return loop.exec() == 0;
}

double rss_mb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    if (parts.size() < 2)
        return 0;
    return parts[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Peak resident memory so far (VmHWM), in MB.
double peak_mb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QString top_line(const QListWidget* l) {
    return l->count() ? l->item(0)->text() : QString();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    svc::http_global_init();
    auto* worker = new WSWrapper();
    QApplication app(argc, argv);
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    if (!s.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    s.point_panel_here();
    worker->set_url(s.ws_url());
    // Counted on the GUI thread after the window's own slot has taken the same message.
    long long handled = 0;
    QObject::connect(
        worker, &WSWrapper::out_app_msg, &app, [&handled] { ++handled; }, Qt::QueuedConnection);
    MainWindow w(worker);
    for (QCheckBox* b : w.findChildren<QCheckBox*>())
        if (b->text() == QStringLiteral("自动清除不重要日志"))
            b->setChecked(true);
    w.start_push_thread();
    if (!spin_until([&] { return w.lbl_conn_to_service->text() == HAS_CONNECT && s.clients() == 1; }, 10000)) {
        std::fprintf(stderr, "the panel did not connect\n");
        return 1;
    }
    const QListWidget* account_log = w.wTdLogin->findChild<WLogList*>();
    if (!account_log) {
        std::fprintf(stderr, "no log list on the account page\n");
        return 1;
    }

    // Sent in rounds of 5,000, each drained before the next, so that what is measured is what the panel
    // keeps, not a backlog of messages still queued for the GUI thread (a flood faster than the GUI thread
    // queues every pending message, and the allocator keeps that memory afterwards).
    constexpr int kFirst = 10000;
    constexpr int kTotal = 1000000;
    constexpr int kRound = 5000;
    auto send_round = [&](int count) {
        // The stand-in numbers each flood from 0.
        const QByteArray body =
            QStringLiteral(R"({"per_second": 200000, "batch": 100, "total": %1})").arg(count).toUtf8();
        const long long target = handled + count;
        s.control(QStringLiteral("POST"), QStringLiteral("/_test/flood"), body);
        const QString last = QStringLiteral("flood %1").arg(count - 1);
        return spin_until([&] { return handled >= target; }, 300000) && top_line(account_log) == last;
    };

    if (!send_round(kFirst))
        return 1;
    const double after_first = rss_mb();
    QElapsedTimer t;
    t.start();
    int sent = kFirst;
    while (sent < kTotal) {
        const int n = std::min(kRound, kTotal - sent);
        if (!send_round(n)) {
            std::fprintf(stderr, "round lost after %d lines\n", sent);
            return 1;
        }
        sent += n;
    }
    const double after_all = rss_mb();
    std::printf("memory, %d log lines pushed (LogX on the account bus, every log list cleaning up)\n", sent);
    std::printf("  RSS after the first %d: %8.1f MB\n", kFirst, after_first);
    std::printf("  RSS after all %d:    %8.1f MB\n", sent, after_all);
    std::printf("  growth:                     %8.1f MB   (need <= 20)\n", after_all - after_first);
    std::printf("  peak RSS:                   %8.1f MB   [%.0f lines/s]\n", peak_mb(),
                (sent - kFirst) / (t.nsecsElapsed() / 1e9));
    w.stop_worker();
    return 0;
}
