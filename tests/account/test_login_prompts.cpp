// The three login prompts against the stand-in: the typed value reaches the service unchanged on confirm,
// nothing is sent on an empty confirm or on cancel.

#include "account/dlg_authcode.h"
#include "account_test_util.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req.h"
#include "proxy/proxy_choice.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Prompt {
    const char* name;
    std::optional<QString> (*run)();
    std::optional<QString> (*run_from)(const PromptStart&);
    const char* command;
    const char* title;
    const char* label;
    const char* confirm;
    const char* cancel;
    QStringList buttons;
    bool password;
    const char* empty_reason;
    LoginStep step;
};

const Prompt kPrompts[] = {
    {"phone",
     dlg_get_phone,
     dlg_get_phone,
     "SendPhone",
     "登录窗",
     "电话号码",
     "开始登录",
     "退出",
     {QStringLiteral("🌐设置代理"), QStringLiteral("开始登录"), QStringLiteral("退出")},
     false,
     "请输入电话号码",
     LoginStep::Phone},
    {"code",
     dlg_get_authcode,
     dlg_get_authcode,
     "SendAuthCode",
     "验证码输入窗",
     "请输入您在telegram上收到的验证码(authcode):",
     "确定",
     "取消",
     {QStringLiteral("确定"), QStringLiteral("取消")},
     false,
     "请输入验证码",
     LoginStep::AuthCode},
    {"password",
     dlg_get_password,
     dlg_get_password,
     "SendPassword",
     "密码输入窗",
     "请输入您二次验证密码:",
     "确定",
     "取消",
     {QStringLiteral("确定"), QStringLiteral("取消")},
     true,
     "请输入密码",
     LoginStep::Password},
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
    void refused_prompt_keeps_typed_and_says_why_data();
    void refused_prompt_keeps_typed_and_says_why();
    void phone_prompt_opens_with_a_number_data();
    void phone_prompt_opens_with_a_number();
    void cancel_sends_nothing_data();
    void cancel_sends_nothing();
    void confirm_with_service_down_still_closes_data() { rows(); }
    void confirm_with_service_down_still_closes();
    void phone_prompt_proxy_list_sends_only_a_change_data();
    void phone_prompt_proxy_list_sends_only_a_change();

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
    bool reason_hidden_at_first = false;
    QString reason;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgLoginPrompt*>(w);
        QVERIFY(dlg);
        const auto close = tu::reject_at_exit(dlg);
        reason_hidden_at_first = dlg->refusal_line()->isHidden();
        QVERIFY(tu::click(w, QString::fromUtf8(p.confirm)));
        QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return);
        open_after_confirm = w->isVisible();
        // The prompt says why it did not go on.
        if (!dlg->refusal_line()->isHidden())
            reason = dlg->refusal_line()->text();
        tu::click(w, QString::fromUtf8(p.cancel));
    });
    QVERIFY(!p.run());
    QVERIFY(open_after_confirm);
    QVERIFY(reason_hidden_at_first);
    QCOMPARE(reason, QString::fromUtf8(p.empty_reason));
    QCOMPARE_JSON(s_.journal(), Json::array());
}

void TestLoginPrompts::refused_prompt_keeps_typed_and_says_why_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("why");
    QTest::newRow("phone without +")
        << 0 << QStringLiteral("8613912345678")
        << QStringLiteral("❗️ 手机号格式错误: 8613912345678 (须以+和国家代码开头)")
        << QStringLiteral("电话号码须以+和国家代码开头，如: +8613912345678\n"
                          "后台服务: ❗️ 手机号格式错误: 8613912345678 (须以+和国家代码开头)");
    QTest::newRow("phone with +, no line") << 0 << QStringLiteral("+1 555") << QString()
                                           << QStringLiteral("后台服务没有接受这个电话号码，请检查后重新输入");
    QTest::newRow("code")
        << 1 << QStringLiteral("11111")
        << QStringLiteral("❗️ 验证码错误(PHONE_CODE_INVALID)，请重新输入，第1次")
        << QStringLiteral("后台服务没有接受这个验证码，请检查后重新输入\n"
                          "后台服务: ❗️ 验证码错误(PHONE_CODE_INVALID)，请重新输入，第1次");
    QTest::newRow("password, line shown as plain text")
        << 2 << QStringLiteral("pw") << QStringLiteral("<b>PASSWORD_HASH_INVALID</b>")
        << QStringLiteral("后台服务没有接受这个密码，请检查后重新输入\n后台服务: <b>PASSWORD_HASH_INVALID</b>");
}

// A prompt the service asked for again opens with what was typed, selected for retyping, and the reason under
// the field; confirming sends the (retyped) text as always.
void TestLoginPrompts::refused_prompt_keeps_typed_and_says_why() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, service);
    QFETCH(QString, why);
    const Prompt& p = kPrompts[kind];
    PromptStart start;
    start.typed = typed;
    start.refused = true;
    start.service_reason = service;
    QCOMPARE(login_refusal_text(p.step, start), why);
    QString field, selected, reason;
    Qt::TextFormat format = Qt::AutoText;
    bool focused = false;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgLoginPrompt*>(w);
        QVERIFY(dlg);
        const auto close = tu::reject_at_exit(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        field = dlg->field()->text();
        selected = dlg->field()->selectedText();
        focused = dlg->field()->hasFocus();
        reason = dlg->refusal_line()->isHidden() ? QString() : dlg->refusal_line()->text();
        format = dlg->refusal_line()->textFormat();
        QTest::keyClicks(dlg->field(), QStringLiteral("+42"));
        tu::click(w, QString::fromUtf8(p.confirm));
    });
    QCOMPARE(p.run_from(start), std::optional<QString>(QStringLiteral("+42")));
    QCOMPARE(field, typed);
    QCOMPARE(selected, typed);
    QVERIFY(focused);
    QCOMPARE(reason, why);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE_JSON(s_.payloads("td_web_req", p.command), Json::array({"+42"}));
}

// The phone prompt opens with a number given to it; kept hidden on the account page, it shows dots until edited.
void TestLoginPrompts::phone_prompt_opens_with_a_number_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

void TestLoginPrompts::phone_prompt_opens_with_a_number() {
    QFETCH(bool, hidden);
    PromptStart start;
    start.typed = QStringLiteral("+8613912345678");
    start.hide_text = hidden;
    QString field;
    bool reason_hidden = false;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgLoginPrompt*>(w);
        QVERIFY(dlg);
        const auto close = tu::reject_at_exit(dlg);
        field = dlg->field()->text();
        echo = dlg->field()->echoMode();
        reason_hidden = dlg->refusal_line()->isHidden();
        tu::click(w, QStringLiteral("开始登录"));
    });
    QCOMPARE(dlg_get_phone(start), std::optional<QString>(QStringLiteral("+8613912345678")));
    QCOMPARE(field, QStringLiteral("+8613912345678"));
    QCOMPARE(echo, hidden ? QLineEdit::PasswordEchoOnEdit : QLineEdit::Normal);
    QVERIFY(reason_hidden);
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

void TestLoginPrompts::phone_prompt_proxy_list_sends_only_a_change_data() {
    QTest::addColumn<QString>("action");  // what the user does in the list
    QTest::addColumn<QString>("closing"); // "确定", "取消" or "" (the window's close button)
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("enabled_sent"); // `enabled` of the one record sent
    QTest::newRow("cancel") << QString() << QStringLiteral("取消") << false << false;
    QTest::newRow("closed") << QString() << QString() << false << false;
    QTest::newRow("confirmed unchanged") << QString() << QStringLiteral("确定") << false << false;
    QTest::newRow("unticked, cancelled") << QStringLiteral("untick") << QStringLiteral("取消") << false << false;
    QTest::newRow("unticked, confirmed") << QStringLiteral("untick") << QStringLiteral("确定") << true << false;
}

// The proxy list opened from the phone prompt tells the service only of a change the user confirmed: "取消",
// or "确定" on the list as it was, sends nothing, so the service logs no "代理设置已更新".
void TestLoginPrompts::phone_prompt_proxy_list_sends_only_a_change() {
    QFETCH(QString, action);
    QFETCH(QString, closing);
    QFETCH(bool, sent);
    QFETCH(bool, enabled_sent);
    // The proxy list lives below the working folder: keep the test's own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString old_cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const auto back = qScopeGuard([&old_cwd] { QDir::setCurrent(old_cwd); });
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
        // The proxy list opens over the prompt.
        tu::when_modal_other(
            prompt,
            [&](QWidget* list) {
                proxy_title = list->windowTitle();
                auto* dlg = qobject_cast<DlgProxyChoice*>(list);
                QVERIFY(dlg);
                const auto close = tu::reject_at_exit(dlg);
                if (action == QLatin1String("untick"))
                    dlg->proxy_list()->item(0)->setCheckState(Qt::Unchecked);
                if (closing.isEmpty())
                    dlg->close();
                else
                    QVERIFY(tu::click(dlg, closing));
            },
            2000);
        proxy->click();
        prompt_open_after = prompt->isVisible();
        tu::click(prompt, QStringLiteral("退出"));
    });
    const auto got = dlg_get_phone();

    QVERIFY(!got);
    QVERIFY(prompt_open_after);
    QCOMPARE(proxy_tip, QStringLiteral("在限制访问区域登录时，请设置vpn或其它的mtp代理"));
    QCOMPARE(proxy_title, QStringLiteral("代理设置[若使用机器人功能，请务必设置一个http代理]"));
    const Json flushed = s_.payloads("td_web_req", "FlushUiProxies");
    QCOMPARE_JSON(s_.payloads("td_web_req", "SendPhone"), Json::array());
    if (!sent) {
        QCOMPARE_JSON(flushed, Json::array());
        return;
    }
    QCOMPARE(int(flushed.size()), 1);
    QVERIFY(flushed[0].is_array());
    QCOMPARE(int(flushed[0].size()), 1);
    QCOMPARE(js::get_text(flushed[0][0], "server"), QStringLiteral("127.0.0.1"));
    QCOMPARE(js::get_int(flushed[0][0], "port"), 7890);
    QCOMPARE(js::get_bool(flushed[0][0], "enabled"), enabled_sent);
}

QTEST_MAIN(TestLoginPrompts)
#include "test_login_prompts.moc"
