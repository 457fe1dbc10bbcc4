// Figures of the service link: how fast the push worker stops, how precisely the ping gives up,
// and what one request costs against the stand-in.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req.h"
#include "link/ws_wrapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Stats {
    double min = 0, median = 0, p90 = 0, max = 0;
};

Stats stats_of(std::vector<double> v) {
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.max = v.back();
    s.median = v[v.size() / 2];
    s.p90 = v[std::min(v.size() - 1, v.size() * 9 / 10)];
    return s;
}

void print(const char* what, const std::vector<double>& ms) {
    const Stats s = stats_of(ms);
    std::printf("%-52s n=%-3zu min %8.2f  median %8.2f  p90 %8.2f  max %8.2f ms\n", what, ms.size(), s.min, s.median,
                s.p90, s.max);
    std::fflush(stdout);
}

// Spins the event loop until `done` or the time runs out.
template <typename F> bool wait_until(F done, int timeout_ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeout_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// request_stop() from this thread until the worker's thread has finished, for a connected worker
// (`connected`) or one waiting between attempts.
std::vector<double> stop_latency(const QUrl& url, bool connected, int rounds) {
    std::vector<double> out;
    for (int i = 0; i < rounds; ++i) {
        QThread thread;
        auto worker = std::make_unique<WSWrapper>();
        worker->set_url(url);
        worker->moveToThread(&thread);
        bool up = false, down = false;
        QObject sink;
        QObject::connect(worker.get(), &WSWrapper::out_bo_connected, &sink, [&](bool c) { (c ? up : down) = true; });
        QObject::connect(&thread, &QThread::started, worker.get(), &WSWrapper::run);
        thread.start();
        if (!wait_until([&] { return connected ? up : down; }, 5000)) {
            std::printf("worker did not reach its state in round %d\n", i);
            worker->request_stop();
            thread.wait();
            continue;
        }
        if (!connected)
            QThread::msleep(200); // well inside the 1 s retry wait
        QElapsedTimer t;
        t.start();
        worker->request_stop();
        thread.wait();
        out.push_back(t.nsecsElapsed() / 1e6);
    }
    return out;
}

std::vector<double> time_pings(int rounds, bool expect) {
    std::vector<double> out;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const bool ok = svc::http_ping_ok();
        out.push_back(t.nsecsElapsed() / 1e6);
        if (ok != expect)
            std::printf("unexpected ping result %d in round %d\n", ok, i);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    svc::http_global_init();
    QCoreApplication app(argc, argv);

    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    if (!s.start()) {
        std::printf("the stand-in did not start\n");
        return 1;
    }

    std::printf("== push worker stop latency (request_stop -> thread finished) ==\n");
    print("connected to the stand-in", stop_latency(s.ws_url(), true, 30));
    print("service down, waiting to retry",
          stop_latency(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(tu::closed_port())), false, 30));

    std::printf("== ping time-out precision (time-out 300 ms) ==\n");
    {
        // The kernel completes the TCP handshake from the backlog; nobody ever answers.
        QTcpServer silent;
        silent.listen(QHostAddress::LocalHost, 0);
        svc::set_host_port(silent.serverPort());
        print("port accepting TCP, never answering", time_pings(20, false));
    }
    svc::set_host_port(tu::closed_port());
    print("refused port", time_pings(50, false));
    s.point_panel_here();
    print("stand-in answering", time_pings(50, true));

    std::printf("== one request against the stand-in ==\n");
    {
        std::vector<double> b, j;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            svc::http_do_login();
            b.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            svc::http_get_ant_cfg();
            j.push_back(t.nsecsElapsed() / 1e6);
        }
        print("boolean kind (DoLogin)", b);
        print("JSON kind (GetAntConfig)", j);
    }
    return 0;
}
