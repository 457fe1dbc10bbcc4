// The push channel's worker on its own thread against the stand-in (and a silent TCP server).

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/json_util.h"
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

// Waits short enough for tests: a retry after 200 ms, a ping every 600 ms, an open given up after 500 ms.
WSWrapper::Timing fast_timing() {
    WSWrapper::Timing t;
    t.retry_ms = 200;
    t.ping_ms = 600;
    t.open_timeout_ms = 500;
    return t;
}

// Runs one WSWrapper on its own thread, the way the main window does, and records what reaches the GUI
// thread in one ordered list: "+" connected, "-" disconnected, "m:<message as compact JSON>" a message.
class WorkerRig final : public QObject {
public:
    explicit WorkerRig(const QUrl& url, const WSWrapper::Timing& timing = fast_timing()) {
        worker_ = std::make_unique<WSWrapper>();
        worker_->set_url(url);
        worker_->set_timing(timing);
        worker_->moveToThread(&thread_);
        inbox_ = worker_->inbox();
        connect(&thread_, &QThread::started, worker_.get(), &WSWrapper::run);
        // Receivers live on this (GUI) thread, so both signals arrive as queued calls.
        connect(worker_.get(), &WSWrapper::out_app_msgs_ready, this, [this] {
            ++hand_overs;
            std::vector<Json> msgs = inbox_->take();
            for (const Json& m : msgs)
                events << QStringLiteral("m:") + js::qs(m.dump());
            // Handed back for the worker to free, as the main window does.
            inbox_->give_back(std::move(msgs));
        });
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
    int hand_overs = 0; // queued calls that brought messages

private:
    QThread thread_;
    std::unique_ptr<WSWrapper> worker_;
    std::shared_ptr<PushInbox> inbox_;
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
    void parse_frame_data();
    void parse_frame();
    void frames_data();
    void frames();
    void frames_waiting_are_handed_over_together();
    void inbox_takes_handled_messages_back();
    void reconnects_after_restart();
    void stops_promptly_when_connected();
    void stops_promptly_while_waiting_to_retry();
    void stop_before_start();
    void silent_server_does_not_hang_the_loop();
    void stalled_connect_does_not_hang_the_loop();
    void pings_every_ping_wait();
    void default_timing();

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
    QTest::newRow("blanks around") << " \n[ \"a\" ,\t\"b\" ]\r\n" << QStringList{"a", "b"};
    QTest::newRow("every escape") << R"(["q\"b\\s\/n\nt\tr\rf\fb\bu\u00e9"])"
                                  << QStringList{QStringLiteral("q\"b\\s/n\nt\tr\rf\fb\bu\u00e9")};
    QTest::newRow("surrogate pair") << R"(["\ud83d\ude00!"])" << QStringList{QStringLiteral("\U0001F600!")};
    QTest::newRow("escaped nul") << R"(["a\u0000b"])"
                                 << QStringList{QString(QStringLiteral("a_b")).replace(1, 1, QChar(0))};
    QTest::newRow("non-ascii as it is") << QStringLiteral(R"(["群 😀"])") << QStringList{QStringLiteral("群 😀")};
    QTest::newRow("empty text") << R"([""])" << QStringList{QString()};
    QTest::newRow("nested array skipped") << R"([["a"],"b"])" << QStringList{"b"};
    QTest::newRow("lone low surrogate") << R"(["a","\ude00"])" << QStringList();
    QTest::newRow("high surrogate alone") << R"(["\ud83dx"])" << QStringList();
    QTest::newRow("unknown escape") << R"(["a","\x"])" << QStringList();
    QTest::newRow("short unicode escape") << R"(["\u12"])" << QStringList();
    QTest::newRow("raw tab in text") << "[\"a\tb\"]" << QStringList();
    QTest::newRow("trailing comma") << R"(["a",])" << QStringList();
    QTest::newRow("missing comma") << R"(["a" "b"])" << QStringList();
    QTest::newRow("text after the array") << R"(["a"] x)" << QStringList();
    QTest::newRow("unterminated text") << R"(["a)" << QStringList();
    QTest::newRow("empty frame") << "" << QStringList();
}

void TestWsWrapper::split_frame() {
    QFETCH(QString, frame);
    QFETCH(QStringList, messages);
    QCOMPARE(::split_frame(frame), messages);
}

void TestWsWrapper::parse_frame_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("messages"); // compact JSON of each message kept

    QTest::newRow("objects in order") << R"(["{\"b\":1}", "{\"a\":{\"x\":[true]}}"])"
                                      << QStringList{R"({"b":1})", R"({"a":{"x":[true]}})"};
    QTest::newRow("key order kept") << R"(["{\"z\":1,\"a\":2}"])" << QStringList{R"({"z":1,"a":2})"};
    QTest::newRow("chat ids exact") << R"(["{\"id\":-1001234567890123456}"])"
                                    << QStringList{R"({"id":-1001234567890123456})"};
    QTest::newRow("texts that are no object left out")
        << R"(["\"x\"", "[1]", "5", "{\"a\":1}", "null"])" << QStringList{R"({"a":1})"};
    QTest::newRow("texts that are no JSON left out") << R"(["{", "{\"a\":1}", "x"])" << QStringList{R"({"a":1})"};
    QTest::newRow("escaped inner texts") << R"(["{\"k\":\"\\u4e2d\\\"\"}"])"
                                         << QStringList{QStringLiteral(R"({"k":"中\""})")};
    QTest::newRow("object frame") << R"({"a":"{}"})" << QStringList();
    QTest::newRow("malformed frame") << R"(["{}",)" << QStringList();
}

void TestWsWrapper::parse_frame() {
    QFETCH(QString, frame);
    QFETCH(QStringList, messages);
    QStringList got;
    for (const Json& m : ::parse_frame(frame))
        got << js::qs(m.dump());
    QCOMPARE(got, messages);
}

void TestWsWrapper::frames_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("messages");

    const QString cr = QStringLiteral(R"({"cr_td_ws_bus":{"Log":"a"}})");
    const QString login = QStringLiteral(R"({"td_login_ws_bus":{"Log":"b"}})");
    Json many = Json::array();
    QStringList many_msgs;
    for (int i = 0; i < 200; ++i) {
        const std::string m = Json{{"n", i}}.dump();
        many.push_back(m);
        many_msgs << js::qs(m);
    }

    QTest::newRow("empty array") << "[]" << QStringList();
    QTest::newRow("two messages, order kept")
        << QString::fromStdString(Json::array({cr.toStdString(), login.toStdString()}).dump())
        << QStringList{cr, login};
    QTest::newRow("object frame") << R"({"cr_td_ws_bus":{"Log":"a"}})" << QStringList();
    QTest::newRow("not json") << "[\"unterminated" << QStringList();
    QTest::newRow("texts that are no object") << R"(["b","a"])" << QStringList();
    QTest::newRow("non-ascii kept") << QStringLiteral(R"(["{\"t\":\"群 😀\"}"])")
                                    << QStringList{QStringLiteral(R"({"t":"群 😀"})")};
    QTest::newRow("200 in one frame") << js::qs(many.dump()) << many_msgs;
}

namespace {
const QString MARKER_FRAME = QStringLiteral(R"(["{\"marker\":1}"])");
const QString MARKER = QStringLiteral(R"(m:{"marker":1})");
} // namespace

void TestWsWrapper::frames() {
    QFETCH(QString, frame);
    QFETCH(QStringList, messages);
    rig_->events.clear();
    QCOMPARE(s_.push_raw(frame), 1);
    // A marker frame behind it: once it arrived, everything of the frame under test has too.
    QCOMPARE(s_.push_raw(MARKER_FRAME), 1);
    QTRY_VERIFY(rig_->events.contains(MARKER));
    QStringList expected;
    for (const QString& m : messages)
        expected << QStringLiteral("m:") + m;
    expected << MARKER;
    // The link was reported up once, when it opened; frames do not report it again.
    QCOMPARE(rig_->events, expected);
}

void TestWsWrapper::frames_waiting_are_handed_over_together() {
    // Frames that arrive while the GUI thread is busy wait in the inbox behind a single queued call; the
    // GUI thread is busy here with the blocking requests that make the stand-in send them.
    rig_->events.clear();
    rig_->hand_overs = 0;
    constexpr int kFrames = 20;
    QStringList expected;
    for (int i = 0; i < kFrames; ++i) {
        const std::string m = Json{{"frame", i}}.dump();
        QCOMPARE(s_.push_raw(js::qs(Json::array({m}).dump())), 1);
        expected << QStringLiteral("m:") + js::qs(m);
    }
    QCOMPARE(s_.push_raw(MARKER_FRAME), 1);
    expected << MARKER;
    QTRY_VERIFY(rig_->events.contains(MARKER));
    QCOMPARE(rig_->events, expected);
    QVERIFY2(rig_->hand_overs < kFrames, qPrintable(QString::number(rig_->hand_overs)));
}

void TestWsWrapper::inbox_takes_handled_messages_back() {
    auto texts = [](const std::vector<Json>& msgs) {
        QStringList out;
        for (const Json& m : msgs)
            out << js::qs(m.dump());
        return out;
    };
    PushInbox inbox;
    QVERIFY(inbox.put({Json{{"a", 1}}}));
    QVERIFY(!inbox.put({Json{{"b", 2}}})); // the taker has been told already
    std::vector<Json> taken = inbox.take();
    QCOMPARE(texts(taken), (QStringList{R"({"a":1})", R"({"b":2})"}));
    inbox.give_back(std::move(taken));
    // While one lot waits to be freed, the taker keeps the next one.
    std::vector<Json> second{Json{{"x", 0}}};
    inbox.give_back(std::move(second));
    QCOMPARE(texts(second), QStringList{R"({"x":0})"});
    // What was handed back never comes out again; the next put frees it and tells the taker.
    QVERIFY(inbox.put({Json{{"c", 3}}}));
    QCOMPARE(texts(inbox.take()), QStringList{R"({"c":3})"});
    std::vector<Json> third{Json{{"y", 0}}};
    inbox.give_back(std::move(third));
    QVERIFY(third.empty());
    QVERIFY(inbox.take().empty());
}

void TestWsWrapper::reconnects_after_restart() {
    rig_->events.clear();
    s_.stop();
    QTRY_VERIFY(rig_->events.contains(QStringLiteral("-")));
    // While the service is away the worker retries once per retry wait; one retry timer, not a growing
    // number (each attempt reports at most twice: the error and the close).
    const int retry = rig_->worker().timing().retry_ms;
    QTest::qWait(retry * 7 / 2);
    const int downs = rig_->count(QStringLiteral("-"));
    QVERIFY2(downs >= 2 && downs <= 10, qPrintable(rig_->events.join(' ')));
    QVERIFY(!rig_->events.contains(QStringLiteral("+")));

    QVERIFY(s_.start());
    QTRY_VERIFY_WITH_TIMEOUT(rig_->events.contains(QStringLiteral("+")), 5000);
    QTRY_COMPARE(s_.clients(), 1);
    // Exactly one connection stays open: no second attempt was scheduled behind the first.
    QTest::qWait(retry * 3 / 2);
    QCOMPARE(s_.clients(), 1);
    rig_->events.clear();
    QCOMPARE(s_.push_raw(QStringLiteral(R"(["{\"again\":1}"])")), 1);
    QTRY_COMPARE(rig_->events, (QStringList{QStringLiteral(R"(m:{"again":1})")}));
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
    QTest::qWait(rig.worker().timing().retry_ms * 3);
    QCOMPARE(s_.clients(), 1);
    QVERIFY(rig.worker().stop_requested());
}

void TestWsWrapper::stops_promptly_while_waiting_to_retry() {
    const int port = tu::closed_port();
    // The usual one-second retry wait, to show that a stop does not sit it out.
    WorkerRig rig(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)), WSWrapper::Timing{});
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
    // The first attempt is given up after the open time-out, then a new one follows a retry wait later.
    const WSWrapper::Timing t = rig.worker().timing();
    QTRY_VERIFY_WITH_TIMEOUT(accepted.size() >= 2, t.open_timeout_ms + t.retry_ms + 3000);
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
    const WSWrapper::Timing t = rig.worker().timing();
    const int one_round = t.open_timeout_ms + t.retry_ms;
    QTRY_VERIFY_WITH_TIMEOUT(rig.count(QStringLiteral("-")) >= 1, t.open_timeout_ms + 2000);
    QTRY_VERIFY_WITH_TIMEOUT(rig.count(QStringLiteral("-")) >= 2, one_round + 2000);
    QVERIFY(!rig.events.contains(QStringLiteral("+")));
    rig.worker().request_stop();
    QVERIFY(rig.thread().wait(2000));
}

void TestWsWrapper::pings_every_ping_wait() {
    PingCounter server;
    QVERIFY(server.port() > 0);
    WorkerRig rig(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port())));
    rig.start();
    QTRY_VERIFY(rig.events.contains(QStringLiteral("+")));
    const int ping = rig.worker().timing().ping_ms;
    QElapsedTimer t;
    t.start();
    QTest::qWait(ping / 2);
    QCOMPARE(server.pings, 0);
    QTRY_COMPARE_WITH_TIMEOUT(server.pings, 1, 3000);
    QVERIFY2(t.elapsed() >= ping - 100, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(rig.events, QStringList{QStringLiteral("+")});
}

void TestWsWrapper::default_timing() {
    // What the program runs with: a retry a second after a failure, a ping every five seconds, an
    // opening connection given up after three.
    WSWrapper w;
    QCOMPARE(w.timing().retry_ms, 1000);
    QCOMPARE(w.timing().ping_ms, 5000);
    QCOMPARE(w.timing().open_timeout_ms, 3000);
}

QTEST_GUILESS_MAIN(TestWsWrapper)
#include "test_ws_wrapper.moc"
