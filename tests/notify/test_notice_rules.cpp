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

// A script of link events: "u@t" link up at t ms, "d@t" link down, "t@t" a timer tick, "a@t" the user
// asks the background service to stop. Returns the notices it produced, each with the time it came:
// "后台服务已断开@5000", with its body after a slash when it has one; a withdrawal is "-@t".
QStringList run_link_script(const QString& script) {
    NoticeRules rules;
    QStringList out;
    const auto steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const QChar what = step.at(0);
        const std::int64_t t = step.mid(2).toLongLong();
        std::vector<Notice> got;
        if (what == QLatin1Char('u'))
            got = rules.on_link(true, t);
        else if (what == QLatin1Char('d'))
            got = rules.on_link(false, t);
        else if (what == QLatin1Char('a'))
            rules.user_stops_service(t);
        else
            got = rules.on_tick(t);
        for (const Notice& n : got) {
            QString text = n.withdraw ? S("-") : n.summary;
            if (!n.body.isEmpty())
                text += QLatin1Char('/') + n.body;
            out << text + QLatin1Char('@') + QString::number(t);
        }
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

// "Summary|body" of each notice, "-" for a withdrawal.
QStringList texts(const std::vector<Notice>& notices) {
    QStringList out;
    for (const Notice& n : notices)
        out << (n.withdraw ? S("-") : n.summary + QLatin1Char('|') + n.body);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(notify::Notice)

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
    void stops_gather_into_one_notice();
    void stop_flips_are_counted();
    void stops_the_user_asked_for_data();
    void stops_the_user_asked_for();
    void services_start_afresh_after_an_asked_stop();
    void login_notice_follows_the_login();
    void notice_slots_data();
    void notice_slots();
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
        << "u@0 d@10 t@5010 u@6000 d@70000 t@75000 u@76000"
        << QStringList{down + S("@5010"), back + S("@6000"), down + S("@75000"), back + S("@76000")};
    QTest::newRow("late tick still sends") << "u@0 d@0 t@100000" << QStringList{down + S("@100000")};
    // One drop notice a minute; a drop within it takes "back" off the screen, as it no longer holds, and
    // is counted in the next drop notice.
    QTest::newRow("drops within the minute are counted")
        << "u@0 d@10 t@5010 u@6000 d@7000 t@12000 u@13000 d@20000 t@25000 u@26000 d@70000 t@75000 u@76000"
        << QStringList{down + S("@5010"), back + S("@6000"), S("-@12000"), down + S("/另有 2 次断开@75000"),
                       back + S("@76000")};
    // The user stopped the service in the panel: its drop is no news, and neither is its return.
    QTest::newRow("a drop the user asked for") << "u@0 a@100 d@1100 t@6100 t@60000 u@61000" << QStringList{};
    QTest::newRow("asked long before") << "u@0 a@100 d@40000 t@45000" << QStringList{down + S("@45000")};
    QTest::newRow("asked: a \"back\" on screen goes") << "u@0 d@10 t@5010 u@6000 a@7000 d@7100 t@12100"
                                                      << QStringList{down + S("@5010"), back + S("@6000"), S("-@7100")};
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
    QCOMPARE(rules.on_tick(6000).size(), std::size_t(1));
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
    QTest::newRow("the window stops at LoginSuccess") << login << R"({"LoginSuccess": "", "AskPhone": 1})" << QString();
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
    QVERIFY(notices[0] == (Notice{Kind::Login, QStringLiteral("需要登录"), body, Bus::Login}));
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
    // Each state more than the quiet minute after the one before, and the gathering of stops run out.
    std::int64_t t = 0;
    for (const QString& s : states) {
        std::vector<Notice> notices = rules.on_push(static_cast<Bus>(bus), Json::parse(s.toStdString()), t += 70000);
        for (Notice& n : rules.on_tick(t + notify::STOP_GATHER_MS))
            notices.push_back(n);
        for (const Notice& n : notices) {
            QCOMPARE(n.kind, Kind::Stopped);
            if (n.withdraw)
                continue;
            QVERIFY(n.body.isEmpty());
            QCOMPARE(n.about, static_cast<Bus>(bus));
            got << n.summary;
        }
    }
    QCOMPARE(got, expected);
}

void TestNoticeRules::stops_gather_into_one_notice() {
    NoticeRules rules = named_rules();
    const Json on{{"ServiceIsRunning", true}};
    const Json off{{"ServiceIsRunning", false}};
    for (Bus b : {Bus::Crawler, Bus::Replace, Bus::Clone})
        QVERIFY(rules.on_push(b, on, 0).empty());
    QVERIFY(rules.on_push(Bus::ButtonBot, Json{{"BotIsRunning", true}}, 0).empty());
    // A restart of the service: all four stop within a few seconds.
    QVERIFY(rules.on_push(Bus::Clone, off, 10000).empty());
    QCOMPARE(rules.next_due().value_or(-1), std::int64_t(10000 + notify::STOP_GATHER_MS));
    QVERIFY(rules.on_push(Bus::Crawler, off, 10500).empty());
    QVERIFY(rules.on_push(Bus::ButtonBot, Json{{"BotIsRunning", false}}, 11000).empty());
    QVERIFY(rules.on_tick(12999).empty());
    // The replace service stops after the notice: a notice of its own names all that stand stopped, in place
    // of the first.
    const auto first = rules.on_tick(13000);
    QCOMPARE(texts(first), QStringList{S("频道群克隆服务、TD爬虫服务、按钮机器人服务 已停止|")});
    QCOMPARE(first[0].about, Bus::Clone);
    QVERIFY(!rules.next_due());
    QVERIFY(rules.on_push(Bus::Replace, off, 20000).empty());
    const auto second = rules.on_tick(23000);
    QCOMPARE(texts(second), QStringList{S("频道群克隆服务、TD爬虫服务、按钮机器人服务、批量替换/删除服务 已停止|")});
    QCOMPARE(second[0].about, Bus::Replace);
    QCOMPARE(notify::slot_of(first[0]), notify::slot_of(second[0]));
    // Running again, one after the other: once none of them stands stopped the notice goes.
    for (Bus b : {Bus::Crawler, Bus::Replace, Bus::Clone})
        QVERIFY(rules.on_push(b, on, 30000).empty());
    const auto gone = rules.on_push(Bus::ButtonBot, Json{{"BotIsRunning", true}}, 30000);
    QCOMPARE(texts(gone), QStringList{S("-")});
    QCOMPARE(notify::slot_of(gone[0]), notify::slot_of(first[0]));
}

// 200 stop flips: one notice, and the stops that came meanwhile are counted.
void TestNoticeRules::stop_flips_are_counted() {
    NoticeRules rules = named_rules();
    const Json on{{"ServiceIsRunning", true}};
    const Json off{{"ServiceIsRunning", false}};
    std::vector<Notice> got;
    std::int64_t t = 0;
    const auto add = [&got](std::vector<Notice> more) { got.insert(got.end(), more.begin(), more.end()); };
    for (int i = 0; i < 200; ++i) {
        add(rules.on_push(Bus::Crawler, on, t += 100));
        add(rules.on_push(Bus::Crawler, off, t += 100));
        add(rules.on_tick(t));
    }
    add(rules.on_tick(t + notify::STOP_GATHER_MS));
    // The flips before the last were over before a notice was due: counted, not told.
    QCOMPARE(texts(got), QStringList{S("TD爬虫服务 已停止|TD爬虫服务 另有 199 次停止")});
    got.clear();
    // Within the quiet minute after it, 200 more: a withdrawal when it runs again, then only counting.
    const std::int64_t shown = t + notify::STOP_GATHER_MS;
    t = shown;
    for (int i = 0; i < 200; ++i) {
        add(rules.on_push(Bus::Crawler, on, t += 100));
        add(rules.on_push(Bus::Crawler, off, t += 100));
        add(rules.on_tick(t));
    }
    QCOMPARE(texts(got), QStringList{S("-")});
    got.clear();
    add(rules.on_push(Bus::Crawler, on, shown + notify::QUIET_MS));
    add(rules.on_push(Bus::Crawler, off, shown + notify::QUIET_MS + 1));
    add(rules.on_tick(shown + notify::QUIET_MS + 1 + notify::STOP_GATHER_MS));
    QCOMPARE(texts(got), QStringList{S("TD爬虫服务 已停止|TD爬虫服务 另有 200 次停止")});
}

void TestNoticeRules::stops_the_user_asked_for_data() {
    QTest::addColumn<QString>("script"); // "u" running, "s" stopped, "a" the user stops it, "A" the service
    QTest::addColumn<QStringList>("expected");
    const QStringList stopped{S("TD爬虫服务 已停止|")};
    QTest::newRow("asked") << "u a s" << QStringList{};
    QTest::newRow("asked the whole service") << "u A s" << QStringList{};
    QTest::newRow("one ask, one stop") << "u a s u s" << stopped;
    QTest::newRow("not asked") << "u s" << stopped;
}

void TestNoticeRules::stops_the_user_asked_for() {
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    NoticeRules rules = named_rules();
    std::vector<Notice> got;
    std::int64_t t = 0;
    for (const QString& step : script.split(QLatin1Char(' '))) {
        t += 1000;
        if (step == QLatin1String("a"))
            rules.user_stops(Bus::Crawler, t);
        else if (step == QLatin1String("A"))
            rules.user_stops_service(t);
        else
            rules.on_push(Bus::Crawler, Json{{"ServiceIsRunning", step == QLatin1String("u")}}, t);
        for (Notice& n : rules.on_tick(t + notify::STOP_GATHER_MS))
            got.push_back(n);
        t += notify::STOP_GATHER_MS;
    }
    QCOMPARE(texts(got), expected);
}

// After a stop of the service the user asked for, the services start afresh: found stopped when the
// service is back, they were not stopped behind the user's back.
void TestNoticeRules::services_start_afresh_after_an_asked_stop() {
    for (bool asked : {true, false}) {
        NoticeRules rules = named_rules();
        rules.on_link(true, 0);
        rules.on_push(Bus::Clone, Json{{"ServiceIsRunning", true}}, 0);
        if (asked)
            rules.user_stops_service(50000);
        rules.on_link(false, 51000);
        rules.on_tick(56000);
        rules.on_link(true, 90000);
        rules.on_push(Bus::Clone, Json{{"ServiceIsRunning", false}}, 91000);
        const auto got = rules.on_tick(91000 + notify::STOP_GATHER_MS);
        QCOMPARE(got.size(), std::size_t(asked ? 0 : 1));
    }
}

void TestNoticeRules::login_notice_follows_the_login() {
    NoticeRules rules = named_rules();
    const auto ask = [&rules](const char* key, std::int64_t t) { return rules.on_push(Bus::Login, Json{{key, 1}}, t); };
    const auto phone = ask("AskPhone", 0);
    QCOMPARE(texts(phone), QStringList{S("需要登录|请输入电话号码")});
    // 200 more phone requests within the minute: counted only.
    for (int i = 0; i < 200; ++i)
        QVERIFY(ask("AskPhone", 100 + i).empty());
    // The login goes on to its next steps: the notice follows at once, in the same place.
    const auto code = ask("AskAuthCode", 20000);
    QCOMPARE(texts(code), QStringList{S("需要登录|请输入验证码\n另有 200 次登录请求")});
    QCOMPARE(notify::slot_of(code[0]), notify::slot_of(phone[0]));
    QVERIFY(ask("AskPhone", 21000).empty()); // not forward: counted
    QCOMPARE(texts(ask("AskPassword", 22000)), QStringList{S("需要登录|请输入二次验证密码\n另有 1 次登录请求")});
    // Logged in: the notice no longer holds.
    QVERIFY(rules.on_push(Bus::Login, Json{{"LoginSuccess", ""}}, 23000).empty());
    const auto done = rules.on_push(Bus::Login, Json{{"LoginSuccess", "+86 ***1"}}, 24000);
    QCOMPARE(texts(done), QStringList{S("-")});
    QCOMPARE(notify::slot_of(done[0]), notify::slot_of(phone[0]));
    QVERIFY(rules.on_push(Bus::Login, Json{{"LoginSuccess", "+86 ***1"}}, 25000).empty());
    // A new request within the minute of the last notice waits for the quiet to end.
    QVERIFY(ask("AskPhone", 30000).empty());
    QCOMPARE(texts(ask("AskPhone", 82000)), QStringList{S("需要登录|请输入电话号码\n另有 1 次登录请求")});
}

void TestNoticeRules::notice_slots_data() {
    QTest::addColumn<Notice>("a");
    QTest::addColumn<Notice>("b");
    QTest::addColumn<bool>("same");
    const Notice crawler_error{Kind::Error, S("x"), S("y"), Bus::Crawler};
    QTest::newRow("errors of one service") << crawler_error << Notice{Kind::Error, S("z"), S(""), Bus::Crawler} << true;
    QTest::newRow("errors of two") << crawler_error << Notice{Kind::Error, S("x"), S("y"), Bus::Clone} << false;
    QTest::newRow("stops of two") << Notice{Kind::Stopped, S("a"), S(""), Bus::Crawler}
                                  << Notice{Kind::Stopped, S("b"), S(""), Bus::Clone} << true;
    QTest::newRow("down and back") << Notice{Kind::Link, S("down"), S(""), Bus::None}
                                   << Notice{Kind::Link, S("back"), S(""), Bus::None} << true;
    QTest::newRow("withdrawal") << Notice{Kind::Login, S("a"), S("b"), Bus::Login}
                                << Notice{Kind::Login, S(""), S(""), Bus::Login, true} << true;
    QTest::newRow("two kinds") << Notice{Kind::Login, S("a"), S(""), Bus::Login}
                               << Notice{Kind::Link, S("a"), S(""), Bus::None} << false;
    QTest::newRow("error and stop") << crawler_error << Notice{Kind::Stopped, S("x"), S("y"), Bus::Crawler} << false;
}

void TestNoticeRules::notice_slots() {
    QFETCH(Notice, a);
    QFETCH(Notice, b);
    QFETCH(bool, same);
    QCOMPARE(notify::slot_of(a) == notify::slot_of(b), same);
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
    QCOMPARE(texts(clone), QStringList{S("频道群克隆服务 报告错误|d")});
    // The stop is told once the stops around it are gathered.
    QCOMPARE(texts(rules.on_tick(40 + notify::STOP_GATHER_MS)), QStringList{S("频道群克隆服务 已停止|")});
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
