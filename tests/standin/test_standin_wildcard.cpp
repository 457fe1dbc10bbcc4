// The stand-in's replace-rule engine and message-link parser, called directly.

#include "msg_link.h"
#include "wildcard.h"

#include <QtTest>

class TestStandinWildcard final : public QObject {
    Q_OBJECT
private slots:
    void replace_all_data();
    void replace_all();
    void find_reports_leftmost_shortest();
    void rules_apply_in_order_with_one_step_each();
    void long_text_with_many_runs_stays_fast_enough_to_answer();
    void message_links_data();
    void message_links();
    void chat_links();
};

void TestStandinWildcard::replace_all_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shortest run takes dd, twice") << "abcdddddh"
                                                  << "d/*/d"
                                                  << "X"
                                                  << "abcXXdh";
    QTest::newRow("longest run takes ddddd") << "abcdddddh"
                                             << "d/**/d"
                                             << "X"
                                             << "abcXh";
    QTest::newRow("two single characters after 电话") << "电话1234 ok"
                                                      << "电话/?//?/"
                                                      << "T"
                                                      << "T34 ok";
    QTest::newRow("/?/ needs exactly one character") << "电话1"
                                                     << "电话/?//?/"
                                                     << "T"
                                                     << "电话1";
    QTest::newRow("line break is one character") << "a\nb a-b"
                                                 << "a/?/b"
                                                 << "X"
                                                 << "X X";
    QTest::newRow("shortest run crosses line breaks") << "<p>one\n</p><p>two</p>"
                                                      << "<p>/*/</p>"
                                                      << "[]"
                                                      << "[][]";
    QTest::newRow("longest run spans both") << "<p>one\n</p><p>two</p>"
                                            << "<p>/**/</p>"
                                            << "[]"
                                            << "[]";
    QTest::newRow("regex characters are literal") << "x.y*z (a)[b] $^"
                                                  << ".y*"
                                                  << "-"
                                                  << "x-z (a)[b] $^";
    QTest::newRow("brackets literal") << "(a)[b]"
                                      << "(a)"
                                      << ""
                                      << "[b]";
    QTest::newRow("half a marker is literal") << "a/*b c"
                                              << "/*b"
                                              << ""
                                              << "a c";
    QTest::newRow("slash question without closing slash") << "a/?b"
                                                          << "/?b"
                                                          << "_"
                                                          << "a_";
    QTest::newRow("empty pattern changes nothing") << "abc"
                                                   << ""
                                                   << "Z"
                                                   << "abc";
    QTest::newRow("no match changes nothing") << "hello"
                                              << "xyz"
                                              << "Z"
                                              << "hello";
    QTest::newRow("every occurrence") << "aaa"
                                      << "a"
                                      << "b"
                                      << "bbb";
    QTest::newRow("run at the end is empty when shortest") << "@user hi"
                                                           << "@/*/ "
                                                           << ""
                                                           << "hi";
    QTest::newRow("run at the end takes all when longest") << "keep https://t.me/x/1 tail"
                                                           << "https:/**/"
                                                           << ""
                                                           << "keep ";
    QTest::newRow("emoji count as one character") << "⛳ok"
                                                  << "/?/ok"
                                                  << "!"
                                                  << "!";
    QTest::newRow("replacement holds markdown as is") << "see site"
                                                      << "site"
                                                      << "[site](https://a.b)"
                                                      << "see [site](https://a.b)";
}

void TestStandinWildcard::replace_all() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(wildcard::replace_all(text.toStdString(), pattern.toStdString(), to.toStdString())),
             expected);
}

void TestStandinWildcard::find_reports_leftmost_shortest() {
    const auto m = wildcard::find(wildcard::to_u32("abcdddddh"), wildcard::to_u32("d/*/d"));
    QVERIFY(m.has_value());
    QCOMPARE(m->begin, std::size_t(3));
    QCOMPARE(m->end, std::size_t(5));
    const auto g = wildcard::find(wildcard::to_u32("abcdddddh"), wildcard::to_u32("d/**/d"));
    QVERIFY(g.has_value());
    QCOMPARE(g->end, std::size_t(8));
    QVERIFY(!wildcard::find(wildcard::to_u32("abc"), wildcard::to_u32("d/*/d")).has_value());
}

void TestStandinWildcard::rules_apply_in_order_with_one_step_each() {
    const Json rules = Json::parse(R"([
        {"tp": "ReplaceStr", "from": "电话/?//?/", "to": "电话**"},
        {"tp": "AddHead", "from": "H:"},
        {"tp": "Unknown", "from": "ignored"},
        {"tp": "AddTail", "from": "\n-end"}
    ])");
    const auto r = wildcard::apply_rules("电话1234", rules);
    QCOMPARE(r.steps.size(), std::size_t(4));
    QCOMPARE(QString::fromStdString(r.steps[0]), QStringLiteral("电话**34"));
    QCOMPARE(QString::fromStdString(r.steps[1]), QStringLiteral("H:电话**34"));
    QCOMPARE(QString::fromStdString(r.steps[2]), QStringLiteral("H:电话**34"));
    QCOMPARE(QString::fromStdString(r.result), QStringLiteral("H:电话**34\n-end"));
    QCOMPARE(wildcard::apply_rules("x", Json::object()).steps.size(), std::size_t(0));
}

void TestStandinWildcard::long_text_with_many_runs_stays_fast_enough_to_answer() {
    // A pattern that backtracks badly without remembering failures; it must still answer.
    const std::string text(3000, 'a');
    const std::string pattern = "a/*/a/*/a/*/a/*/a/*/b";
    QCOMPARE(wildcard::replace_all(text, pattern, "X"), text);
}

void TestStandinWildcard::message_links_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("chat_id");
    QTest::addColumn<qint64>("msg_id");
    QTest::addColumn<qint64>("thread_id");
    QTest::addColumn<QString>("username");
    const qint64 durov = chat_id_for_username("durov");
    QTest::newRow("public") << "https://t.me/durov/123" << true << durov << qint64(123) << qint64(0) << "durov";
    QTest::newRow("public, no scheme, telegram.me")
        << "telegram.me/durov/7" << true << durov << qint64(7) << qint64(0) << "durov";
    QTest::newRow("private") << "https://t.me/c/1234567890/123" << true << qint64(-1001234567890) << qint64(123)
                             << qint64(0) << "";
    QTest::newRow("private topic") << "https://t.me/c/1234567890/77/123" << true << qint64(-1001234567890)
                                   << qint64(123) << qint64(77) << "";
    QTest::newRow("public topic") << "https://t.me/durov/5/9" << true << durov << qint64(9) << qint64(5) << "durov";
    QTest::newRow("comment thread") << "https://t.me/durov/123?thread=456" << true << durov << qint64(123)
                                    << qint64(456) << "durov";
    QTest::newRow("comment") << "http://t.me/durov/1?comment=2" << true << durov << qint64(1) << qint64(2) << "durov";
    QTest::newRow("other host") << "https://example.com/durov/1" << false << qint64(0) << qint64(0) << qint64(0) << "";
    QTest::newRow("chat only") << "https://t.me/durov" << false << qint64(0) << qint64(0) << qint64(0) << "";
    QTest::newRow("private id not a number")
        << "https://t.me/c/abc/1" << false << qint64(0) << qint64(0) << qint64(0) << "";
    QTest::newRow("message id zero") << "https://t.me/c/123/0" << false << qint64(0) << qint64(0) << qint64(0) << "";
    QTest::newRow("too many parts") << "https://t.me/c/1/2/3/4" << false << qint64(0) << qint64(0) << qint64(0) << "";
    QTest::newRow("bad thread") << "https://t.me/durov/1?thread=x" << false << qint64(0) << qint64(0) << qint64(0)
                                << "";
    QTest::newRow("not a link") << "just words" << false << qint64(0) << qint64(0) << qint64(0) << "";
    QTest::newRow("empty") << "" << false << qint64(0) << qint64(0) << qint64(0) << "";
}

void TestStandinWildcard::message_links() {
    QFETCH(QString, link);
    QFETCH(bool, ok);
    const auto m = parse_msg_link(link.toStdString());
    QCOMPARE(m.has_value(), ok);
    if (!ok)
        return;
    QTEST(qint64(m->chat_id), "chat_id");
    QTEST(qint64(m->msg_id), "msg_id");
    QTEST(qint64(m->thread_id), "thread_id");
    QTEST(QString::fromStdString(m->username), "username");
    QVERIFY(m->chat_id < -(qint64(1) << 32)); // channel ids need more than 32 bits
}

void TestStandinWildcard::chat_links() {
    QCOMPARE(parse_chat_link("https://t.me/+AbCdEf123")->invite_hash, std::string("AbCdEf123"));
    QCOMPARE(parse_chat_link("https://t.me/joinchat/AbCdEf123")->invite_hash, std::string("AbCdEf123"));
    QCOMPARE(parse_chat_link("@durov")->username, std::string("durov"));
    QCOMPARE(parse_chat_link("t.me/durov")->username, std::string("durov"));
    QVERIFY(!parse_chat_link("https://t.me/durov/12").has_value());
    QVERIFY(!parse_chat_link("@x").has_value());
}

QTEST_APPLESS_MAIN(TestStandinWildcard)
#include "test_standin_wildcard.moc"
