// The three login prompts against the stand-in: the typed value reaches the service unchanged on confirm,
// nothing is sent on an empty confirm or on cancel.

#include "account/dlg_authcode.h"
#include "account_test_util.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Prompt {
    const char* name;
    std::optional<QString> (*run)();
    const char* command;
    const char* title;
    const char* label;
    const char* confirm;
    const char* cancel;
    QStringList buttons;
    bool password;
};

const Prompt kPrompts[] = {
    {"phone",
     dlg_get_phone,
     "SendPhone",
     "登录窗",
     "电话号码",
     "开始登录",
     "退出",
     {QStringLiteral("🌐设置代理"), QStringLiteral("开始登录"), QStringLiteral("退出")},
     false},
    {"code",
     dlg_get_authcode,
     "SendAuthCode",
     "验证码输入窗",
     "请输入您在telegram上收到的验证码(authcode):",
     "确定",
     "取消",
     {QStringLiteral("确定"), QStringLiteral("取消")},
     false},
    {"password",
     dlg_get_password,
     "SendPassword",
     "密码输入窗",
     "请输入您二次验证密码:",
     "确定",
     "取消",
     {QStringLiteral("确定"), QStringLiteral("取消")},
     true},
};

QStringList buttons_left_to_right(QWidget* w) {
    auto buttons = w->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    QStringList out;
    for (auto* b : buttons)
        out << b->text();
    return out;
}

} // namespace

class TestLoginPrompts final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void layout_data() { rows(); }
    void layout();
    void confirm_sends_typed_text_data();
    void confirm_sends_typed_text();
    void return_key_confirms_data() { rows(); }
    void return_key_confirms();
    void empty_field_is_refused_data() { rows(); }
    void empty_field_is_refused();
    void cancel_sends_nothing_data();
    void cancel_sends_nothing();
    void confirm_with_service_down_still_closes_data() { rows(); }
    void confirm_with_service_down_still_closes();
    void phone_prompt_proxy_button_sends_proxy_list();

private:
    static void rows() {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < int(std::size(kPrompts)); ++i)
            QTest::newRow(kPrompts[i].name) << i;
    }
    Standin s_;
};

void TestLoginPrompts::initTestCase() {
    QVERIFY(s_.start());
    s_.point_panel_here();
}

void TestLoginPrompts::init() {
    s_.point_panel_here();
    s_.clear_journal();
}

void TestLoginPrompts::layout() {
    QFETCH(int, kind);
    const Prompt& p = kPrompts[kind];
    QString title, label, tip, default_button;
    QStringList buttons;
    bool app_modal = false;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    tu::when_modal([&](QWidget* w) {
        title = w->windowTitle();
        label = w->findChild<QLabel*>()->text();
        auto* e = w->findChild<QLineEdit*>();
        echo = e->echoMode();
        tip = e->toolTip();
        buttons = buttons_left_to_right(w);
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->isDefault())
                default_button = b->text();
        app_modal = w->windowModality() == Qt::ApplicationModal;
        tu::click(w, QString::fromUtf8(p.cancel));
    });
    QVERIFY(!p.run());
    QCOMPARE(title, QString::fromUtf8(p.title));
    QCOMPARE(label, QString::fromUtf8(p.label));
    QCOMPARE(buttons, p.buttons);
    QCOMPARE(default_button, QString::fromUtf8(p.confirm));
    QVERIFY(app_modal);
    QCOMPARE(echo, p.password ? QLineEdit::Password : QLineEdit::Normal);
    // The phone field says what a number looks like; the other two fields carry no tooltip.
    QCOMPARE(tip.isEmpty(), kind != 0);
}

void TestLoginPrompts::confirm_sends_typed_text_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::newRow("phone") << 0 << QStringLiteral("+8613912345678");
    QTest::newRow("phone with blanks kept") << 0 << QStringLiteral(" +86 139 1234 5678 ");
    QTest::newRow("phone, lone blank") << 0 << QStringLiteral(" ");
    QTest::newRow("code") << 1 << QStringLiteral("12345");
    QTest::newRow("code not checked") << 1 << QStringLiteral("12a 4");
    QTest::newRow("password") << 2 << QStringLiteral("s3cret!");
    QTest::newRow("password unicode and blanks") << 2 << QStringLiteral(" 密码 pass 🔑 ");
}

void TestLoginPrompts::confirm_sends_typed_text() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    const Prompt& p = kPrompts[kind];
    tu::when_modal([&](QWidget* w) {
        acc::type_text(w->findChild<QLineEdit*>(), typed);
        tu::click(w, QString::fromUtf8(p.confirm));
    });
    QCOMPARE(p.run(), std::optional<QString>(typed));
    const Json sent = s_.payloads("td_web_req", p.command);
    QCOMPARE(int(sent.size()), 1);
    QVERIFY(sent[0].is_string());
    QCOMPARE(js::qs(sent[0].get<std::string>()), typed);
    // One request in all: nothing else went out with it.
    QCOMPARE(int(s_.journal().size()), 1);
}

void TestLoginPrompts::return_key_confirms() {
    QFETCH(int, kind);
    const Prompt& p = kPrompts[kind];
    tu::when_modal([&](QWidget* w) {
        auto* e = w->findChild<QLineEdit*>();
        QTest::keyClicks(e, QStringLiteral("777"));
        QTest::keyClick(e, Qt::Key_Return);
    });
    QCOMPARE(p.run(), std::optional<QString>(QStringLiteral("777")));
    QCOMPARE_JSON(s_.payloads("td_web_req", p.command), Json::array({"777"}));
}

void TestLoginPrompts::empty_field_is_refused() {
    QFETCH(int, kind);
    const Prompt& p = kPrompts[kind];
    bool open_after_confirm = false;
    tu::when_modal([&](QWidget* w) {
        QVERIFY(tu::click(w, QString::fromUtf8(p.confirm)));
        QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return);
        open_after_confirm = w->isVisible();
        tu::click(w, QString::fromUtf8(p.cancel));
    });
    QVERIFY(!p.run());
    QVERIFY(open_after_confirm);
    QCOMPARE_JSON(s_.journal(), Json::array());
}

void TestLoginPrompts::cancel_sends_nothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("way");
    const char* ways[] = {"button", "Escape", "close"};
    for (int i = 0; i < int(std::size(kPrompts)); ++i)
        for (int w = 0; w < 3; ++w)
            QTest::addRow("%s %s", kPrompts[i].name, ways[w]) << i << w;
}

void TestLoginPrompts::cancel_sends_nothing() {
    QFETCH(int, kind);
    QFETCH(int, way);
    const Prompt& p = kPrompts[kind];
    tu::when_modal([&](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(), QStringLiteral("12345"));
        if (way == 0)
            tu::click(w, QString::fromUtf8(p.cancel));
        else if (way == 1)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->close();
    });
    QVERIFY(!p.run());
    QCOMPARE_JSON(s_.journal(), Json::array());

    // A later request opens the prompt afresh, empty, and works.
    QString field_at_open = QStringLiteral("unset");
    tu::when_modal([&](QWidget* w) {
        auto* e = w->findChild<QLineEdit*>();
        field_at_open = e->text();
        QTest::keyClicks(e, QStringLiteral("42"));
        tu::click(w, QString::fromUtf8(p.confirm));
    });
    QCOMPARE(p.run(), std::optional<QString>(QStringLiteral("42")));
    QCOMPARE(field_at_open, QString());
    QCOMPARE_JSON(s_.payloads("td_web_req", p.command), Json::array({"42"}));
}

void TestLoginPrompts::confirm_with_service_down_still_closes() {
    QFETCH(int, kind);
    const Prompt& p = kPrompts[kind];
    // Port 1 on the loopback refuses at once.
    svc::set_host_port(1);
    tu::when_modal([&](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(), QStringLiteral("5"));
        tu::click(w, QString::fromUtf8(p.confirm));
    });
    QCOMPARE(p.run(), std::optional<QString>(QStringLiteral("5")));
    s_.point_panel_here();
    QCOMPARE_JSON(s_.journal(), Json::array());
}

void TestLoginPrompts::phone_prompt_proxy_button_sends_proxy_list() {
    // The proxy list lives below the working folder: keep the test's own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString old_cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir().mkpath(QStringLiteral("app")));
    QFile yml(QStringLiteral("app/ui-proxy.yml"));
    QVERIFY(yml.open(QIODevice::WriteOnly));
    yml.write("- enabled: true\n  password: ''\n  port: 7890\n  server: 127.0.0.1\n  tp: http\n  user_name: ''\n");
    yml.close();

    QString proxy_tip;
    QString proxy_title;
    bool prompt_open_after = false;
    tu::when_modal([&](QWidget* prompt) {
        auto* proxy = tu::find_button(prompt, QStringLiteral("🌐设置代理"));
        QVERIFY(proxy);
        proxy_tip = proxy->toolTip();
        // The proxy list opens over the prompt; close it without choosing.
        tu::when_modal_other(
            prompt,
            [&proxy_title](QWidget* list) {
                proxy_title = list->windowTitle();
                tu::close_active_modal();
            },
            2000);
        proxy->click();
        prompt_open_after = prompt->isVisible();
        tu::click(prompt, QStringLiteral("退出"));
    });
    const auto got = dlg_get_phone();
    QDir::setCurrent(old_cwd);

    QVERIFY(!got);
    QVERIFY(prompt_open_after);
    QCOMPARE(proxy_tip, QStringLiteral("在限制访问区域登录时，请设置vpn或其它的mtp代理"));
    // Whatever the proxy list held goes to the service, even when the list was closed without "确定".
    const Json sent = s_.payloads("td_web_req", "FlushUiProxies");
    QCOMPARE(proxy_title, QStringLiteral("代理设置[若使用机器人功能，请务必设置一个http代理]"));
    QCOMPARE(int(sent.size()), 1);
    QVERIFY(sent[0].is_array());
    QCOMPARE(int(sent[0].size()), 1);
    QCOMPARE(js::get_text(sent[0][0], "server"), QStringLiteral("127.0.0.1"));
    QCOMPARE(js::get_int(sent[0][0], "port"), 7890);
    QCOMPARE(js::get_bool(sent[0][0], "enabled"), true);
    QCOMPARE_JSON(s_.payloads("td_web_req", "SendPhone"), Json::array());
}

QTEST_MAIN(TestLoginPrompts)
#include "test_login_prompts.moc"
