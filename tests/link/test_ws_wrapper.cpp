// The push channel's worker on its own thread against the stand-in (and a silent TCP server).

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/ws_wrapper.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <arpa/inet.h>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Runs one WSWrapper on its own thread, the way the main window does, and records what reaches the GUI
// thread in one ordered list: "+" connected, "-" disconnected, "m:<text>" a message.
class WorkerRig final : public QObject {
public:
    explicit WorkerRig(const QUrl& url) {
        worker_ = std::make_unique<WSWrapper>();
        worker_->set_url(url);
        worker_->moveToThread(&thread_);
        connect(&thread_, &QThread::started, worker_.get(), &WSWrapper::run);
        // Receivers live on this (GUI) thread, so both signals arrive as queued calls.
        connect(worker_.get(), &WSWrapper::out_app_msg, this,
                [this](const QString& m) { events << QStringLiteral("m:") + m; });
        connect(worker_.get(), &WSWrapper::out_bo_connected, this,
                [this](bool c) { events << (c ? QStringLiteral("+") : QStringLiteral("-")); });
    }
    ~WorkerRig() override {
        worker_->request_stop();
        if (!thread_.wait(5000)) {
            thread_.terminate();
            thread_.wait();
        }
    }
    Q_DISABLE_COPY_MOVE(WorkerRig)

    void start() { thread_.start(); }
    WSWrapper& worker() { return *worker_; }
    QThread& thread() { return thread_; }
    int count(const QString& e) const { return int(events.count(e)); }

    QStringList events;

private:
    QThread thread_;
    std::unique_ptr<WSWrapper> worker_;
};

// A listening socket whose accept queue is full and never drained: the kernel drops further SYNs, so a
// new connection stays in the connecting state (what a hung service looks like).
class FullBacklog final {
public:
    FullBacklog() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        for (int i = 0; i < 3; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            (void)::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            fillers_.push_back(fd);
        }
    }
    ~FullBacklog() {
        for (int fd : fillers_)
            ::close(fd);
        if (listener_ >= 0)
            ::close(listener_);
    }
    Q_DISABLE_COPY_MOVE(FullBacklog)
    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// A bare WebSocket server that completes the handshake, then only counts the ping frames it receives
// (a Qt server answers pings without telling anyone).
class PingCounter final : public QObject {
public:
    PingCounter() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = server_.nextPendingConnection())
                connect(c, &QTcpSocket::readyRead, this, [this, c] { on_read(c); });
        });
    }
    Q_DISABLE_COPY_MOVE(PingCounter)
    int port() const { return server_.serverPort(); }
    int pings = 0;
    bool opened = false;

private:
    void on_read(QTcpSocket* c) {
        buf_ += c->readAll();
        if (!opened) {
            const qsizetype end = buf_.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            QByteArray key;
            for (const QByteArray& line : buf_.left(end).split('\n')) {
                if (line.toLower().startsWith("sec-websocket-key:"))
                    key = line.mid(18).trimmed();
            }
            const QByteArray accept =
                QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                    .toBase64();
            c->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Accept: " +
                     accept + "\r\n\r\n");
            buf_ = buf_.mid(end + 4);
            opened = true;
        }
        // Client frames are masked; control frames carry at most 125 bytes.
        while (buf_.size() >= 2) {
            const int opcode = buf_[0] & 0x0F;
            const int len = buf_[1] & 0x7F;
            const int size = 2 + 4 + len;
            if (len > 125 || buf_.size() < size)
                return;
            if (opcode == 0x9)
                ++pings;
            buf_ = buf_.mid(size);
        }
    }

    QTcpServer server_;
    QByteArray buf_;
};

// Objects made on the wrong thread show up as Qt warnings (timers or socket notifiers started from another
// thread, children across threads): any warning fails the case.
void fail_on_any_warning() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

} // namespace

class TestWsWrapper final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void split_frame_data();
    void split_frame();
    void frames_data();
    void frames();
    void reconnects_after_restart();
    void stops_promptly_when_connected();
    void stops_promptly_while_waiting_to_retry();
    void stop_before_start();
    void silent_server_does_not_hang_the_loop();
    void stalled_connect_does_not_hang_the_loop();
    void pings_every_five_seconds();

private:
    // No spontaneous pushes: every frame the worker sees is one the test sent.
    Standin s_{{QStringLiteral("--rate"), QStringLiteral("0")}};
    std::unique_ptr<WorkerRig> rig_; // one connection shared by the frame cases
};

void TestWsWrapper::initTestCase() {
    fail_on_any_warning();
    QVERIFY(s_.start());
    rig_ = std::make_unique<WorkerRig>(s_.ws_url());
    rig_->start();
    QTRY_VERIFY_WITH_TIMEOUT(rig_->events.contains(QStringLiteral("+")), 10000);
    QTRY_COMPARE(s_.clients(), 1);
}

void TestWsWrapper::init() {
    fail_on_any_warning();
}

void TestWsWrapper::cleanupTestCase() {
    rig_.reset();
}

void TestWsWrapper::split_frame_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("empty array") << "[]" << QStringList();
    QTest::newRow("two in order") << R"(["b","a"])" << QStringList{"b", "a"};
    QTest::newRow("object") << R"({"x":["a"]})" << QStringList();
    QTest::newRow("not json") << "[\"a\"" << QStringList();
    QTest::newRow("string") << R"("a")" << QStringList();
    QTest::newRow("non-strings skipped") << R"([1,"a",null,{"b":2},"c"])" << QStringList{"a", "c"};
    QTest::newRow("escapes undone") << R"(["{\"k\":\"\u4e2d\"}"])" << QStringList{QStringLiteral(R"({"k":"中"})")};
}

void TestWsWrapper::split_frame() {
    QFETCH(QString, frame);
    QFETCH(QStringList, messages);
    QCOMPARE(::split_frame(frame), messages);
}

void TestWsWrapper::frames_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("messages");

    const QString cr = QStringLiteral(R"({"cr_td_ws_bus":{"Log":"a"}})");
    const QString login = QStringLiteral(R"({"td_login_ws_bus":{"Log":"b"}})");
    QString many = QStringLiteral("[");
    QStringList many_msgs;
    for (int i = 0; i < 200; ++i) {
        many_msgs << QString::number(i);
        many += (i ? QStringLiteral(",\"") : QStringLiteral("\"")) + QString::number(i) + QStringLiteral("\"");
    }
    many += QStringLiteral("]");

    QTest::newRow("empty array") << "[]" << QStringList();
    QTest::newRow("two strings, order kept")
        << QString::fromStdString(Json::array({cr.toStdString(), login.toStdString()}).dump())
        << QStringList{cr, login};
    QTest::newRow("object frame") << R"({"cr_td_ws_bus":{"Log":"a"}})" << QStringList();
    QTest::newRow("not json") << "[\"unterminated" << QStringList();
    QTest::newRow("non-ascii kept") << QStringLiteral(R"(["群 😀"])") << QStringList{QStringLiteral("群 😀")};
    QTest::newRow("200 in one frame") << many << many_msgs;
}

void TestWsWrapper::frames() {
    QFETCH(QString, frame);
    QFETCH(QStringList, messages);
    rig_->events.clear();
    QCOMPARE(s_.push_raw(frame), 1);
    // A marker frame behind it: once it arrived, everything of the frame under test has too.
    QCOMPARE(s_.push_raw(QStringLiteral(R"(["marker"])")), 1);
    QTRY_VERIFY(rig_->events.contains(QStringLiteral("m:marker")));
    QStringList expected{QStringLiteral("+")};
    for (const QString& m : messages)
        expected << QStringLiteral("m:") + m;
    expected << QStringLiteral("+") << QStringLiteral("m:marker");
    QCOMPARE(rig_->events, expected);
}

void TestWsWrapper::reconnects_after_restart() {
    rig_->events.clear();
    s_.stop();
    QTRY_VERIFY(rig_->events.contains(QStringLiteral("-")));
    // While the service is away the worker retries about once a second; one retry timer, not a growing number.
    QTest::qWait(3500);
    const int downs = rig_->count(QStringLiteral("-"));
    QVERIFY2(downs >= 2 && downs <= 10, qPrintable(rig_->events.join(' ')));
    QVERIFY(!rig_->events.contains(QStringLiteral("+")));

    QVERIFY(s_.start());
    QTRY_VERIFY_WITH_TIMEOUT(rig_->events.contains(QStringLiteral("+")), 5000);
    QTRY_COMPARE(s_.clients(), 1);
    // Exactly one connection stays open: no second attempt was scheduled behind the first.
    QTest::qWait(1500);
    QCOMPARE(s_.clients(), 1);
    rig_->events.clear();
    QCOMPARE(s_.push_raw(QStringLiteral(R"(["again"])")), 1);
    QTRY_COMPARE(rig_->events, (QStringList{"+", "m:again"}));
}

void TestWsWrapper::stops_promptly_when_connected() {
    WorkerRig rig(s_.ws_url());
    rig.start();
    QTRY_VERIFY(rig.events.contains(QStringLiteral("+")));
    QTRY_COMPARE(s_.clients(), 2);
    rig.worker().request_stop();
    QVERIFY(rig.thread().wait(2000));
    QTRY_COMPARE(s_.clients(), 1);
    // No reconnection afterwards.
    QTest::qWait(1500);
    QCOMPARE(s_.clients(), 1);
    QVERIFY(rig.worker().stop_requested());
}

void TestWsWrapper::stops_promptly_while_waiting_to_retry() {
    const int port = tu::closed_port();
    WorkerRig rig(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    rig.start();
    QTRY_VERIFY(rig.events.contains(QStringLiteral("-")));
    QElapsedTimer t;
    t.start();
    rig.worker().request_stop();
    QVERIFY(rig.thread().wait(2000));
    // Finished before the 1 s retry wait would have run out.
    QVERIFY2(t.elapsed() < 900, qPrintable(QString::number(t.elapsed())));
}

void TestWsWrapper::stop_before_start() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    WorkerRig rig(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.serverPort())));
    rig.worker().request_stop();
    rig.start();
    QVERIFY(rig.thread().wait(2000));
    QTest::qWait(200);
    QVERIFY(!server.hasPendingConnections());
    QVERIFY(rig.events.isEmpty());
}

void TestWsWrapper::silent_server_does_not_hang_the_loop() {
    // Accepts TCP and never answers the handshake.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket*> accepted;
    connect(&silent, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* c = silent.nextPendingConnection())
            accepted << c;
    });
    WorkerRig rig(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(silent.serverPort())));
    rig.start();
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 5000);
    // The first attempt is given up after the open time-out, then a new one follows 1 s later.
    QTRY_VERIFY_WITH_TIMEOUT(accepted.size() >= 2, WSWrapper::kOpenTimeoutMs + WSWrapper::kRetryMs + 3000);
    QVERIFY(rig.events.contains(QStringLiteral("-")));
    QVERIFY(!rig.events.contains(QStringLiteral("+")));
    // The abandoned connection was closed by the worker.
    QTRY_COMPARE(accepted.first()->state(), QAbstractSocket::UnconnectedState);
    rig.worker().request_stop();
    QVERIFY(rig.thread().wait(2000));
}

void TestWsWrapper::stalled_connect_does_not_hang_the_loop() {
    FullBacklog hung;
    QVERIFY(hung.port() > 0);
    WorkerRig rig(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(hung.port())));
    rig.start();
    // Each attempt is given up after the open time-out and reported; the loop goes on trying.
    const int one_round = WSWrapper::kOpenTimeoutMs + WSWrapper::kRetryMs;
    QTRY_VERIFY_WITH_TIMEOUT(rig.count(QStringLiteral("-")) >= 1, WSWrapper::kOpenTimeoutMs + 2000);
    QTRY_VERIFY_WITH_TIMEOUT(rig.count(QStringLiteral("-")) >= 2, one_round + 2000);
    QVERIFY(!rig.events.contains(QStringLiteral("+")));
    rig.worker().request_stop();
    QVERIFY(rig.thread().wait(2000));
}

void TestWsWrapper::pings_every_five_seconds() {
    PingCounter server;
    QVERIFY(server.port() > 0);
    WorkerRig rig(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port())));
    rig.start();
    QTRY_VERIFY(rig.events.contains(QStringLiteral("+")));
    QElapsedTimer t;
    t.start();
    QTest::qWait(WSWrapper::kPingMs - 1000);
    QCOMPARE(server.pings, 0);
    QTRY_COMPARE_WITH_TIMEOUT(server.pings, 1, 3000);
    QVERIFY2(t.elapsed() >= WSWrapper::kPingMs - 600, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(rig.events, QStringList{QStringLiteral("+")});
}

QTEST_GUILESS_MAIN(TestWsWrapper)
#include "test_ws_wrapper.moc"
