// Routing of one pushed message text by its bus key, with the guard around the receiver's work.

#include "link/push_router.h"

#include <QRegularExpression>
#include <QTest>
#include <stdexcept>
#include <vector>

Q_DECLARE_METATYPE(PushRouter::Bus)

namespace {

const char* const kOrder[] = {"button_bot_ws_bus", "replace_td_ws_bus", "cc_td_ws_bus", "cr_td_ws_bus",
                              "td_login_ws_bus"};
const PushRouter::Bus kBuses[] = {PushRouter::Bus::ButtonBot, PushRouter::Bus::Replace, PushRouter::Bus::Clone,
                                  PushRouter::Bus::Crawler, PushRouter::Bus::Login};

// Records every delivery as (bus, dumped inner object).
struct Recorder {
    std::vector<std::pair<PushRouter::Bus, std::string>> calls;

    void attach(PushRouter& r) {
        for (PushRouter::Bus b : kBuses)
            r.set_receiver(b, [this, b](const Json& inner) { calls.emplace_back(b, inner.dump()); });
    }
};

} // namespace

class TestPushRouter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routes_data();
    void routes();
    void bus_order_table();
    void failing_receiver_drops_only_that_message_data();
    void failing_receiver_drops_only_that_message();
    void missing_receiver_is_harmless();
    void listeners_follow_the_receiver_of_their_bus();
    void early_listeners_run_before_a_receiver_that_fails();
};

void TestPushRouter::routes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<PushRouter::Bus>("bus");
    QTest::addColumn<QString>("inner"); // dump of what the receiver gets; empty when nothing is delivered

    using B = PushRouter::Bus;
    QTest::newRow("clone wins over login")
        << QStringLiteral(R"({"td_login_ws_bus":{"Log":"l"},"cc_td_ws_bus":{"Stats":{"n":1}}})") << B::Clone
        << QStringLiteral(R"({"Stats":{"n":1}})");
    QTest::newRow("all five: button bot")
        << QStringLiteral(R"({"td_login_ws_bus":{"a":1},"cr_td_ws_bus":{"a":2},"cc_td_ws_bus":{"a":3},)"
                          R"("replace_td_ws_bus":{"a":4},"button_bot_ws_bus":{"a":5}})")
        << B::ButtonBot << QStringLiteral(R"({"a":5})");
    QTest::newRow("crawler only") << QStringLiteral(R"({"cr_td_ws_bus":{"Log":"x"}})") << B::Crawler
                                  << QStringLiteral(R"({"Log":"x"})");
    QTest::newRow("login only") << QStringLiteral(R"({"td_login_ws_bus":{"AskPhone":1}})") << B::Login
                                << QStringLiteral(R"({"AskPhone":1})");
    QTest::newRow("null login dropped") << QStringLiteral(R"({"td_login_ws_bus":null})") << B::None << QString();
    QTest::newRow("null skipped to next key")
        << QStringLiteral(R"({"button_bot_ws_bus":null,"cc_td_ws_bus":null,"cr_td_ws_bus":{"k":[1,2]}})") << B::Crawler
        << QStringLiteral(R"({"k":[1,2]})");
    QTest::newRow("non-object value handed on")
        << QStringLiteral(R"({"replace_td_ws_bus":5})") << B::Replace << QStringLiteral("5");
    QTest::newRow("64-bit ids intact") << QStringLiteral(R"({"cc_td_ws_bus":{"cid":-1001234567890123457}})") << B::Clone
                                       << QStringLiteral(R"({"cid":-1001234567890123457})");
    QTest::newRow("no bus key") << QStringLiteral(R"({"other_bus":{"a":1}})") << B::None << QString();
    QTest::newRow("array") << QStringLiteral(R"([{"cr_td_ws_bus":{}}])") << B::None << QString();
    QTest::newRow("string") << QStringLiteral(R"("cr_td_ws_bus")") << B::None << QString();
    QTest::newRow("not json") << QStringLiteral(R"({"cr_td_ws_bus":)") << B::None << QString();
    QTest::newRow("empty text") << QString() << B::None << QString();
}

void TestPushRouter::routes() {
    QFETCH(QString, text);
    QFETCH(PushRouter::Bus, bus);
    QFETCH(QString, inner);
    PushRouter router;
    Recorder rec;
    rec.attach(router);
    QCOMPARE(router.route(text), bus);
    if (bus == PushRouter::Bus::None) {
        QVERIFY(rec.calls.empty());
        return;
    }
    QCOMPARE(rec.calls.size(), std::size_t(1));
    QCOMPARE(rec.calls[0].first, bus);
    QCOMPARE(QString::fromStdString(rec.calls[0].second), inner);
}

void TestPushRouter::bus_order_table() {
    // For every pair of keys, in both orders of writing, the earlier key of the fixed order wins.
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 5; ++k) {
            if (i == k)
                continue;
            for (bool reversed : {false, true}) {
                Json msg = Json::object();
                const int first = reversed ? k : i;
                const int second = reversed ? i : k;
                msg[kOrder[first]] = Json::object({{"from", kOrder[first]}});
                msg[kOrder[second]] = Json::object({{"from", kOrder[second]}});
                PushRouter router;
                Recorder rec;
                rec.attach(router);
                const int winner = std::min(i, k);
                const QByteArray what = QByteArray::fromStdString(msg.dump());
                QVERIFY2(router.route(QString::fromUtf8(what)) == kBuses[winner], what.constData());
                QVERIFY2(rec.calls.size() == 1, what.constData());
                QVERIFY2(rec.calls[0].second == Json::object({{"from", kOrder[winner]}}).dump(), what.constData());
            }
        }
    }
}

void TestPushRouter::failing_receiver_drops_only_that_message_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("nlohmann at() on a missing key") << 0;
    QTest::newRow("nlohmann type error") << 1;
    QTest::newRow("std::runtime_error") << 2;
    QTest::newRow("non-standard throw") << 3;
}

void TestPushRouter::failing_receiver_drops_only_that_message() {
    QFETCH(int, how);
    PushRouter router;
    std::vector<std::string> got;
    router.set_receiver(PushRouter::Bus::Crawler, [&got, how](const Json& inner) {
        if (js::present(inner, "bad")) {
            switch (how) {
            case 0:
                (void)inner.at("no_such_key");
                break;
            case 1:
                (void)inner.at("bad").get<std::string>();
                break;
            case 2:
                throw std::runtime_error("page failed");
            default:
                throw 42;
            }
        }
        got.push_back(inner.at("n").dump());
    });
    const QString frame[] = {QStringLiteral(R"({"cr_td_ws_bus":{"n":1}})"),
                             QStringLiteral(R"({"cr_td_ws_bus":{"bad":5,"n":2}})"),
                             QStringLiteral(R"({"cr_td_ws_bus":{"n":3}})")};
    // The one dropped message leaves a warning of the push path's category, naming its bus.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\Acr_td_ws_bus: message dropped: .+")));
    for (const QString& m : frame)
        QVERIFY_THROWS_NO_EXCEPTION(router.route(m));
    QCOMPARE(got, (std::vector<std::string>{"1", "3"}));
}

void TestPushRouter::missing_receiver_is_harmless() {
    PushRouter router;
    std::vector<std::string> got;
    router.set_receiver(PushRouter::Bus::Login, [&got](const Json& inner) { got.push_back(inner.dump()); });
    // The clone key wins even without a receiver: the message is not handed to the next bus.
    QCOMPARE(router.route(QStringLiteral(R"({"cc_td_ws_bus":{"a":1},"td_login_ws_bus":{"b":2}})")),
             PushRouter::Bus::Clone);
    QVERIFY(got.empty());
    QCOMPARE(router.route(QStringLiteral(R"({"td_login_ws_bus":{"b":2}})")), PushRouter::Bus::Login);
    QCOMPARE(got, (std::vector<std::string>{R"({"b":2})"}));
}

void TestPushRouter::listeners_follow_the_receiver_of_their_bus() {
    PushRouter router;
    std::vector<std::string> order;
    router.set_receiver(PushRouter::Bus::Clone, [&order](const Json& in) { order.push_back("page " + in.dump()); });
    router.add_listener(PushRouter::Bus::Clone, [&order](PushRouter::Bus b, const Json& in) {
        QCOMPARE(b, PushRouter::Bus::Clone);
        order.push_back("first " + in.dump());
        if (js::present(in, "bad"))
            throw std::runtime_error("listener failed");
    });
    router.add_listener(PushRouter::Bus::Clone,
                        [&order](PushRouter::Bus, const Json& in) { order.push_back("second " + in.dump()); });
    router.add_listener(PushRouter::Bus::Login,
                        [&order](PushRouter::Bus, const Json& in) { order.push_back("login " + in.dump()); });
    // The clone key wins, so the account-bus listener sees nothing; a throwing listener costs only itself.
    QTest::ignoreMessage(QtWarningMsg, "cc_td_ws_bus: listener failed: listener failed");
    router.route(QStringLiteral(R"({"cc_td_ws_bus":{"bad":1},"td_login_ws_bus":{"b":2}})"));
    router.route(QStringLiteral(R"({"td_login_ws_bus":{"b":3}})"));
    QCOMPARE(order, (std::vector<std::string>{R"(page {"bad":1})", R"(first {"bad":1})", R"(second {"bad":1})",
                                              R"(login {"b":3})"}));
}

void TestPushRouter::early_listeners_run_before_a_receiver_that_fails() {
    PushRouter router;
    std::vector<std::string> order;
    router.set_receiver(PushRouter::Bus::Login, [&order](const Json& in) {
        order.push_back("page " + in.dump());
        throw std::runtime_error("page failed");
    });
    router.add_listener(PushRouter::Bus::Login,
                        [&order](PushRouter::Bus, const Json& in) { order.push_back("after " + in.dump()); });
    router.add_listener(
        PushRouter::Bus::Login,
        [&order](PushRouter::Bus, const Json& in) {
            order.push_back("before " + in.dump());
            throw std::runtime_error("listener failed");
        },
        PushRouter::When::BeforeReceiver);
    router.add_listener(
        PushRouter::Bus::Clone, [&order](PushRouter::Bus, const Json& in) { order.push_back("clone " + in.dump()); },
        PushRouter::When::BeforeReceiver);
    router.route(QStringLiteral(R"({"td_login_ws_bus":{"a":1}})"));
    QCOMPARE(order, (std::vector<std::string>{R"(before {"a":1})", R"(page {"a":1})", R"(after {"a":1})"}));
}

QTEST_GUILESS_MAIN(TestPushRouter)
#include "test_push_router.moc"
