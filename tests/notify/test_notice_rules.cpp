// The notice rules on their own: link drops and the grace, login requests, stopped services, the error
// throttle and its count, cutting and escaping texts.

#include "notify/notice_rules.h"
#include "notify_test_util.h"

#include <QTest>

using notify::Kind;
using notify::Notice;
using notify::NoticeRules;
using Bus = PushRouter::Bus;
using notify_test::S;

namespace {

// A script of link events: "u@t" link up at t ms, "d@t" link down, "t@t" a timer tick.
// Returns the summaries of the notices it produced, each with the time it came: "后台服务已断开@5000".
QStringList run_link_script(const QString& script) {
    NoticeRules rules;
    QStringList out;
    const auto steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const QChar what = step.at(0);
        const std::int64_t t = step.mid(2).toLongLong();
        std::optional<Notice> n;
        if (what == QLatin1Char('u'))
            n = rules.on_link(true, t);
        else if (what == QLatin1Char('d'))
            n = rules.on_link(false, t);
        else
            n = rules.on_tick(t);
        if (n)
            out << n->summary + QLatin1Char('@') + QString::number(t);
    }
    return out;
}

NoticeRules named_rules() {
    NoticeRules rules;
    rules.set_service_name(Bus::Crawler, QStringLiteral("TD爬虫服务"));
    rules.set_service_name(Bus::Replace, QStringLiteral("批量替换/删除服务"));
    rules.set_service_name(Bus::Clone, QStringLiteral("频道群克隆服务"));
    rules.set_service_name(Bus::ButtonBot, QStringLiteral("按钮机器人服务"));
    return rules;
}

Json err(const std::string& text) {
    return Json{{"LogErr", text}};
}

QStringList sl(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << S(t);
    return out;
}

} // namespace

class TestNoticeRules final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void link_grace_data();
    void link_grace();
    void next_due_follows_the_first_drop();
    void login_requests_data();
    void login_requests();
    void stopped_data();
    void stopped();
    void error_throttle();
    void error_throttle_is_per_service();
    void error_text_is_cut_to_whole_characters();
    void error_text_filter_runs_before_the_cut();
    void cut_chars_data();
    void cut_chars();
    void escape_markup_data();
    void escape_markup();
};

void TestNoticeRules::link_grace_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    const QString down = QString::fromUtf8(notify::LINK_DOWN);
    const QString back = QString::fromUtf8(notify::LINK_BACK);
    QTest::newRow("one-second outage") << "u@0 d@1000 t@2000 u@2000 t@7000 t@60000" << QStringList{};
    QTest::newRow("five seconds down") << "u@0 d@1000 t@5999 t@6000 t@7000" << QStringList{down + S("@6000")};
    // While down the worker repeats its state every second: the grace runs from the first one.
    QTest::newRow("repeated downs do not restart the grace")
        << "u@0 d@1000 d@2000 d@3000 d@4000 d@5000 t@6000" << QStringList{down + S("@6000")};
    QTest::newRow("back after the notice")
        << "u@0 d@1000 t@6500 d@7000 u@9000 u@9500" << QStringList{down + S("@6500"), back + S("@9000")};
    QTest::newRow("a break restarts the grace")
        << "u@0 d@1000 u@4000 d@5000 t@6500 t@9999 t@10000" << QStringList{down + S("@10000")};
    QTest::newRow("never connected since the start") << "d@0 d@1000 t@6000 t@60000 u@61000" << QStringList{};
    QTest::newRow("two drops, two pairs")
        << "u@0 d@10 t@5010 u@6000 d@7000 t@12000 u@13000"
        << QStringList{down + S("@5010"), back + S("@6000"), down + S("@12000"), back + S("@13000")};
    QTest::newRow("late tick still sends") << "u@0 d@0 t@100000" << QStringList{down + S("@100000")};
}

void TestNoticeRules::link_grace() {
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QCOMPARE(run_link_script(script), expected);
}

void TestNoticeRules::next_due_follows_the_first_drop() {
    NoticeRules rules;
    QVERIFY(!rules.next_due());
    rules.on_link(true, 0);
    QVERIFY(!rules.next_due());
    rules.on_link(false, 1000);
    rules.on_link(false, 2000);
    QCOMPARE(rules.next_due().value_or(-1), std::int64_t(6000));
    QVERIFY(rules.on_tick(6000));
    QVERIFY(!rules.next_due()); // announced: nothing more is pending
    rules.on_link(false, 7000);
    QVERIFY(!rules.next_due());
}

void TestNoticeRules::login_requests_data() {
    QTest::addColumn<int>("bus");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("body"); // empty: no notice
    const int login = static_cast<int>(Bus::Login);
    QTest::newRow("phone") << login << R"({"AskPhone": 1})" << QString::fromUtf8(notify::ASK_PHONE_BODY);
    QTest::newRow("code") << login << R"({"AskAuthCode": true})" << QString::fromUtf8(notify::ASK_AUTH_CODE_BODY);
    QTest::newRow("password") << login << R"({"AskPassword": ""})" << QString::fromUtf8(notify::ASK_PASSWORD_BODY);
    QTest::newRow("null is absent") << login << R"({"AskPhone": null})" << QString();
    QTest::newRow("other names") << login << R"({"LoginSuccess": "x", "LogX": "AskPhone"})" << QString();
    QTest::newRow("code before phone, as the window looks")
        << login << R"({"AskPhone": 1, "AskAuthCode": 1})" << QString::fromUtf8(notify::ASK_AUTH_CODE_BODY);
    QTest::newRow("not on another bus") << static_cast<int>(Bus::Crawler) << R"({"AskPhone": 1})" << QString();
}

void TestNoticeRules::login_requests() {
    QFETCH(int, bus);
    QFETCH(QString, inner);
    QFETCH(QString, body);
    NoticeRules rules = named_rules();
    const auto notices = rules.on_push(static_cast<Bus>(bus), Json::parse(inner.toStdString()), 0);
    if (body.isEmpty()) {
        QVERIFY(notices.empty());
        return;
    }
    QCOMPARE(notices.size(), std::size_t(1));
    QVERIFY(notices[0] == (Notice{Kind::Login, QStringLiteral("需要登录"), body}));
}

void TestNoticeRules::stopped_data() {
    QTest::addColumn<int>("bus");
    QTest::addColumn<QStringList>("states"); // the pushed inner objects, in order
    QTest::addColumn<QStringList>("expected");
    const int cr = static_cast<int>(Bus::Crawler);
    const int bb = static_cast<int>(Bus::ButtonBot);
    const QString on = S(R"({"ServiceIsRunning": true})");
    const QString off = S(R"({"ServiceIsRunning": false})");
    QTest::newRow("running then stopped") << cr << QStringList{on, off} << sl({"TD爬虫服务 已停止"});
    QTest::newRow("stopped twice: one notice") << cr << QStringList{on, off, off} << sl({"TD爬虫服务 已停止"});
    QTest::newRow("first report is stopped") << cr << QStringList{off, off} << QStringList{};
    QTest::newRow("running stays running") << cr << QStringList{on, on} << QStringList{};
    QTest::newRow("null leaves the last state")
        << cr << QStringList{on, S(R"({"ServiceIsRunning": null})"), off} << sl({"TD爬虫服务 已停止"});
    QTest::newRow("each stop after a start") << static_cast<int>(Bus::Clone) << QStringList{on, off, on, off}
                                             << sl({"频道群克隆服务 已停止", "频道群克隆服务 已停止"});
    QTest::newRow("replace") << static_cast<int>(Bus::Replace) << QStringList{on, off}
                             << sl({"批量替换/删除服务 已停止"});
    QTest::newRow("the bot's own name") << bb << sl({R"({"BotIsRunning": true})", R"({"BotIsRunning": false})"})
                                        << sl({"按钮机器人服务 已停止"});
    QTest::newRow("the bot ignores the services' name") << bb << QStringList{on, off} << QStringList{};
    QTest::newRow("the account bus has no service")
        << static_cast<int>(Bus::Login) << QStringList{on, off} << QStringList{};
}

void TestNoticeRules::stopped() {
    QFETCH(int, bus);
    QFETCH(QStringList, states);
    QFETCH(QStringList, expected);
    NoticeRules rules = named_rules();
    QStringList got;
    std::int64_t t = 0;
    for (const QString& s : states) {
        for (const Notice& n : rules.on_push(static_cast<Bus>(bus), Json::parse(s.toStdString()), t += 1000)) {
            QCOMPARE(n.kind, Kind::Stopped);
            QVERIFY(n.body.isEmpty());
            got << n.summary;
        }
    }
    QCOMPARE(got, expected);
}

void TestNoticeRules::error_throttle() {
    NoticeRules rules = named_rules();
    struct Step {
        std::int64_t t;
        const char* text;
        const char* body; // nullptr: no notice
    };
    const Step steps[] = {
        {0, "first", "first"},
        {1000, "held 1", nullptr},
        {30000, "", nullptr}, // an empty text is no error
        {59999, "held 2", nullptr},
        {60000, "after a quiet minute", "after a quiet minute\n另有 2 条错误"},
        {60001, "held 3", nullptr},
        {200000, "much later", "much later\n另有 1 条错误"},
        {300000, "alone again", "alone again"},
    };
    for (const Step& s : steps) {
        const auto got = rules.on_push(Bus::Replace, err(s.text), s.t);
        if (!s.body) {
            QVERIFY2(got.empty(), s.text);
            continue;
        }
        QCOMPARE(got.size(), std::size_t(1));
        QCOMPARE(got[0].kind, Kind::Error);
        QCOMPARE(got[0].summary, QStringLiteral("批量替换/删除服务 报告错误"));
        QCOMPARE(got[0].body, QString::fromUtf8(s.body));
    }
    // Values that are not texts count for nothing.
    QVERIFY(rules.on_push(Bus::Replace, Json{{"LogErr", 5}}, 400000).empty());
    QVERIFY(rules.on_push(Bus::Replace, Json{{"LogErr", nullptr}}, 400000).empty());
    QCOMPARE(rules.on_push(Bus::Replace, err("x"), 400000).size(), std::size_t(1));
}

void TestNoticeRules::error_throttle_is_per_service() {
    NoticeRules rules = named_rules();
    QCOMPARE(rules.on_push(Bus::Crawler, err("a"), 0).size(), std::size_t(1));
    QCOMPARE(rules.on_push(Bus::Crawler, err("b"), 10).size(), std::size_t(0));
    // Another service has a throttle of its own, and the bot's error sits beside its stop in one object.
    const auto bot = rules.on_push(Bus::ButtonBot, Json{{"BotIsRunning", false}, {"LogErr", "c"}}, 20);
    QCOMPARE(bot.size(), std::size_t(1));
    QCOMPARE(bot[0].summary, QStringLiteral("按钮机器人服务 报告错误"));
    const auto both = rules.on_push(Bus::Clone, Json{{"ServiceIsRunning", true}}, 30);
    QVERIFY(both.empty());
    const auto clone = rules.on_push(Bus::Clone, Json{{"ServiceIsRunning", false}, {"LogErr", "d"}}, 40);
    QCOMPARE(clone.size(), std::size_t(2));
    QCOMPARE(clone[0].summary, QStringLiteral("频道群克隆服务 已停止"));
    QCOMPARE(clone[1].summary, QStringLiteral("频道群克隆服务 报告错误"));
    QCOMPARE(clone[1].body, QStringLiteral("d"));
    const auto crawler = rules.on_push(Bus::Crawler, err("e"), 60000);
    QCOMPARE(crawler.size(), std::size_t(1));
    QCOMPARE(crawler[0].body, QStringLiteral("e\n另有 1 条错误"));
}

void TestNoticeRules::error_text_is_cut_to_whole_characters() {
    NoticeRules rules = named_rules();
    // 199 letters and then a family emoji (several code points joined): the emoji stays whole.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString text = QString(199, QLatin1Char('a')) + family + QStringLiteral("tail");
    const auto got = rules.on_push(Bus::Crawler, err(text.toStdString()), 0);
    QCOMPARE(got.size(), std::size_t(1));
    QCOMPARE(got[0].body, QString(199, QLatin1Char('a')) + family);
}

void TestNoticeRules::error_text_filter_runs_before_the_cut() {
    NoticeRules rules = named_rules();
    const QString token = QStringLiteral("123456:ABCDEFGHIJKLMNOP");
    rules.set_text_filter(Bus::ButtonBot, [token](const QString& t) {
        QString out = t;
        return out.replace(token, QStringLiteral("******"));
    });
    // The token straddles the 200th character: cut first, a part of it would be shown.
    const QString text = QString(190, QLatin1Char('x')) + token;
    const auto got = rules.on_push(Bus::ButtonBot, err(text.toStdString()), 0);
    QCOMPARE(got.size(), std::size_t(1));
    QCOMPARE(got[0].body, QString(190, QLatin1Char('x')) + QStringLiteral("******"));
    // Other services are not filtered.
    const auto crawler = rules.on_push(Bus::Crawler, err(token.toStdString()), 0);
    QCOMPARE(crawler.at(0).body, token);
}

void TestNoticeRules::cut_chars_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 units
    const QString e_acute = QStringLiteral("e\u0301");  // a letter and its combining mark
    QTest::newRow("short") << "abc" << 5 << "abc";
    QTest::newRow("exact") << "abcde" << 5 << "abcde";
    QTest::newRow("ascii") << "abcdef" << 5 << "abcde";
    QTest::newRow("surrogate pairs") << smile + smile + smile << 2 << smile + smile;
    QTest::newRow("combining mark") << e_acute + e_acute + QStringLiteral("x") << 2 << e_acute + e_acute;
    QTest::newRow("chinese") << QStringLiteral("后台服务已断开") << 4 << QStringLiteral("后台服务");
    QTest::newRow("zero") << "abc" << 0 << "";
    QTest::newRow("empty") << "" << 3 << "";
}

void TestNoticeRules::cut_chars() {
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(notify::cut_chars(text, n), expected);
}

void TestNoticeRules::escape_markup_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "no markup 中文"
                           << "no markup 中文";
    QTest::newRow("tags") << "<b>x</b> <a href=\"u\">y</a>"
                          << "&lt;b&gt;x&lt;/b&gt; &lt;a href=\"u\"&gt;y&lt;/a&gt;";
    QTest::newRow("entities stay literal") << "&amp; & &lt;"
                                           << "&amp;amp; &amp; &amp;lt;";
    QTest::newRow("line breaks kept") << "a\nb"
                                      << "a\nb";
}

void TestNoticeRules::escape_markup() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(notify::escape_markup(text), expected);
}

QTEST_GUILESS_MAIN(TestNoticeRules)
#include "test_notice_rules.moc"
