// The stand-in's transport: ping, request envelope checks, journal, canned answers, pushes and floods.

#include "common/standin_fixture.h"
#include "ws_probe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStandinTransport final : public QObject {
    Q_OBJECT
private slots:
    void ping_fails_first_then_answers();
    void journal_keeps_bodies_in_order();
    void canned_answer_is_delayed_and_counted();
    void push_reaches_every_client();
    void flood_delivers_all_lines_in_batches();
    void stop_prog_ends_the_process();
    void test_routes_absent_without_flag();
    void ends_with_its_parent_when_asked();
};

void TestStandinTransport::ping_fails_first_then_answers() {
    Standin s({QStringLiteral("--fail-pings"), QStringLiteral("2")});
    QVERIFY(s.start());
    QCOMPARE(s.control(QStringLiteral("GET"), QStringLiteral("/ping")), QByteArray("starting"));
    QCOMPARE(s.control(QStringLiteral("GET"), QStringLiteral("/ping")), QByteArray("starting"));
    QCOMPARE(s.control(QStringLiteral("GET"), QStringLiteral("/ping")), QByteArray("pong"));
    s.next_ping({{"status", 404}, {"body", "nope"}});
    QCOMPARE(s.control(QStringLiteral("GET"), QStringLiteral("/ping")), QByteArray("nope"));
    QCOMPARE(s.control(QStringLiteral("GET"), QStringLiteral("/ping")), QByteArray("pong"));
}

void TestStandinTransport::journal_keeps_bodies_in_order() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    s.control(QStringLiteral("POST"), QStringLiteral("/req"), R"({"td_web_req":{"JoinChat":"https://t.me/abc"}})");
    s.control(QStringLiteral("POST"), QStringLiteral("/req"), "not json at all");
    s.control(QStringLiteral("POST"), QStringLiteral("/req"),
              R"({"cc_td_web_req":{"DiscussLostChannelData":-1001234567890123}})");
    const Json j = s.journal();
    QCOMPARE(j.size(), size_t(3));
    QCOMPARE(j[0]["td_web_req"]["JoinChat"].get<std::string>(), std::string("https://t.me/abc"));
    QCOMPARE(j[1].get<std::string>(), std::string("not json at all"));
    QCOMPARE(j[2]["cc_td_web_req"]["DiscussLostChannelData"].get<std::int64_t>(), std::int64_t(-1001234567890123));
    QCOMPARE(s.payloads("td_web_req", "JoinChat").size(), size_t(1));
    s.clear_journal();
    QCOMPARE(s.journal().size(), size_t(0));
}

void TestStandinTransport::canned_answer_is_delayed_and_counted() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    s.next_answer({{"status", 500}, {"body_hex", "ff00fe"}, {"delay_ms", 400}, {"count", 2}});
    const QByteArray req = R"({"td_web_req":{"GetMyChats":true}})";
    QElapsedTimer t;
    t.start();
    QCOMPARE(s.control(QStringLiteral("POST"), QStringLiteral("/req"), req), QByteArray::fromHex("ff00fe"));
    QVERIFY(t.elapsed() >= 380);
    QCOMPARE(s.control(QStringLiteral("POST"), QStringLiteral("/req"), req), QByteArray::fromHex("ff00fe"));
    QCOMPARE(s.control(QStringLiteral("POST"), QStringLiteral("/req"), req), QByteArray("ok"));
    QCOMPARE(s.journal().size(), size_t(3));
}

void TestStandinTransport::push_reaches_every_client() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    WsProbe a, b;
    QVERIFY(a.open(s.ws_url()));
    QVERIFY(b.open(s.ws_url()));
    QTRY_COMPARE(s.clients(), 2);
    QCOMPARE(s.push_raw(QStringLiteral("not even json")), 2);
    QTRY_COMPARE(a.frames.size(), 1);
    QTRY_COMPARE(b.frames.size(), 1);
    QCOMPARE(a.frames[0], QStringLiteral("not even json"));
    QCOMPARE(s.push_message("cr_td_ws_bus", {{"LogX", "你好 ⛳️"}}), 2);
    QTRY_VERIFY(a.has("cr_td_ws_bus", "LogX"));
    QCOMPARE(a.last("cr_td_ws_bus", "LogX")->get<std::string>(), std::string("你好 ⛳️"));
    b.close();
    QTRY_COMPARE(s.clients(), 1);
}

void TestStandinTransport::flood_delivers_all_lines_in_batches() {
    Standin s({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(s.start());
    WsProbe a;
    QVERIFY(a.open(s.ws_url()));
    QTRY_COMPARE(s.clients(), 1);
    s.control(QStringLiteral("POST"), QStringLiteral("/_test/flood"),
              R"({"per_second": 2000, "batch": 7, "total": 100, "bus": "cc_td_ws_bus", "name": "LogErr"})");
    QTRY_COMPARE(a.values("cc_td_ws_bus", "LogErr").size(), size_t(100));
    const auto v = a.values("cc_td_ws_bus", "LogErr");
    for (size_t i = 0; i < v.size(); ++i)
        QCOMPARE(v[i].get<std::string>(), "flood " + std::to_string(i));
    QCOMPARE(a.frames.size(), 15); // 14 frames of 7 and one of 2
}

void TestStandinTransport::stop_prog_ends_the_process() {
    Standin s;
    QVERIFY(s.start());
    QCOMPARE(s.control(QStringLiteral("POST"), QStringLiteral("/req"), R"({"td_web_req":{"StopProg":true}})"),
             QByteArray("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(!s.running(), 1000);
}

void TestStandinTransport::test_routes_absent_without_flag() {
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral(STANDIN_BIN),
            {QStringLiteral("--http-port"), QStringLiteral("0"), QStringLiteral("--ws-port"), QStringLiteral("0"),
             QStringLiteral("--data"), dir.path()});
    QVERIFY(p.waitForReadyRead(10000));
    const QString line = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("READY http=(\\d+) ws=(\\d+)")).match(line);
    QVERIFY(m.hasMatch());
    QNetworkAccessManager nam;
    auto get = [&](const QString& path) {
        QNetworkRequest r(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m.captured(1), path)));
        QNetworkReply* reply = nam.get(r);
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(5000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    };
    QCOMPARE(get(QStringLiteral("/ping")), 200);
    QCOMPARE(get(QStringLiteral("/_test/journal")), 404);
    QCOMPARE(get(QStringLiteral("/_test/clients")), 404);
    p.kill();
    p.waitForFinished();
}

void TestStandinTransport::ends_with_its_parent_when_asked() {
    // A shell starts the stand-in in the background, says its pid and leaves: the stand-in must not outlive it.
    QTemporaryDir data;
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$0\" --exit-with-parent --http-port 0 --ws-port 0 --rate 0 "
                                "--data \"$1\" >/dev/null & echo $!; sleep 1"),
                 QStringLiteral(STANDIN_BIN), data.path()});
    QVERIFY(shell.waitForFinished(10000));
    const qint64 pid = shell.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(pid > 0);
    // Gone, or a zombie nobody has reaped yet.
    const auto running = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray s = stat.readAll();
        const int close = s.lastIndexOf(')');
        return close < 0 || s.mid(close + 2, 1) != "Z";
    };
    QTRY_VERIFY_WITH_TIMEOUT(!running(), 10000);
}

QTEST_MAIN(TestStandinTransport)
#include "test_standin_transport.moc"
