// What the panel remembers between two login requests: which request is a refusal, what was typed, and
// which line of the service says why.

#include "account/login_recall.h"

#include <QTest>

Q_DECLARE_METATYPE(LoginStep)

class TestLoginRecall final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reason_line_data();
    void reason_line();
    void refusal_is_the_same_step_asked_again_data();
    void refusal_is_the_same_step_asked_again();
    void a_refusal_is_said_once();
    void lines_before_the_send_say_nothing();
    void lines_are_bounded();
};

void TestLoginRecall::reason_line_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("reason");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("the newest without a mark") << QStringList{"a", "b"} << "b";
    QTest::newRow("the newest warning wins") << QStringList{"❗️ x", "⛳️ y", "❗️ z", "✅ w"} << "❗️ z";
    QTest::newRow("blanks before the mark") << QStringList{"  ❗ code", "later"} << "  ❗ code";
    QTest::newRow("warning sign") << QStringList{"⚠️ limited", "info"} << "⚠️ limited";
    QTest::newRow("a mark later in the line does not count") << QStringList{"x ❗", "y"} << "y";
}

void TestLoginRecall::reason_line() {
    QFETCH(QStringList, lines);
    QFETCH(QString, reason);
    QCOMPARE(refusal_reason_line(lines), reason);
}

void TestLoginRecall::refusal_is_the_same_step_asked_again_data() {
    QTest::addColumn<LoginStep>("sent");
    QTest::addColumn<LoginStep>("asked");
    QTest::addColumn<bool>("refused");
    QTest::newRow("phone again") << LoginStep::Phone << LoginStep::Phone << true;
    QTest::newRow("code again") << LoginStep::AuthCode << LoginStep::AuthCode << true;
    QTest::newRow("password again") << LoginStep::Password << LoginStep::Password << true;
    QTest::newRow("phone taken, code asked") << LoginStep::Phone << LoginStep::AuthCode << false;
    QTest::newRow("code taken, password asked") << LoginStep::AuthCode << LoginStep::Password << false;
}

void TestLoginRecall::refusal_is_the_same_step_asked_again() {
    QFETCH(LoginStep, sent);
    QFETCH(LoginStep, asked);
    QFETCH(bool, refused);
    LoginRecall r;
    r.sent(sent, QStringLiteral("typed"));
    r.heard(QStringLiteral("❗️ why"));
    const PromptStart start = r.asked(asked);
    QCOMPARE(start.refused, refused);
    QCOMPARE(start.typed, refused ? QStringLiteral("typed") : QString());
    QCOMPARE(start.service_reason, refused ? QStringLiteral("❗️ why") : QString());
}

// Once asked, the send is forgotten: a later request of the same step (the user cancelled and started the
// login again) opens afresh; so does one after the login ended.
void TestLoginRecall::a_refusal_is_said_once() {
    LoginRecall r;
    r.sent(LoginStep::AuthCode, QStringLiteral("1"));
    QVERIFY(r.asked(LoginStep::AuthCode).refused);
    QVERIFY(!r.asked(LoginStep::AuthCode).refused);
    r.sent(LoginStep::Password, QStringLiteral("p"));
    r.reset();
    QVERIFY(!r.asked(LoginStep::Password).refused);
}

void TestLoginRecall::lines_before_the_send_say_nothing() {
    LoginRecall r;
    r.heard(QStringLiteral("❗️ old"));
    r.sent(LoginStep::Phone, QStringLiteral("8613"));
    const PromptStart start = r.asked(LoginStep::Phone);
    QVERIFY(start.refused);
    QCOMPARE(start.service_reason, QString());
}

void TestLoginRecall::lines_are_bounded() {
    LoginRecall r;
    r.sent(LoginStep::Phone, QStringLiteral("x"));
    r.heard(QStringLiteral("❗️ first"));
    for (int i = 0; i < LoginRecall::kMaxLines; ++i)
        r.heard(QStringLiteral("line %1").arg(i));
    // The warning went out with the oldest lines: the newest line is what remains to say.
    QCOMPARE(r.asked(LoginStep::Phone).service_reason, QStringLiteral("line %1").arg(LoginRecall::kMaxLines - 1));
}

QTEST_MAIN(TestLoginRecall)
#include "test_login_recall.moc"
