// The whole login against the stand-in, through the main window: "👨 开始登录" sends DoLogin, the service
// asks for the phone, the code and the password by pushed messages, the prompts send what the user typed,
// and the login indicator, the masked phone and the chat lists arrive.

#include "account/dlg_authcode.h"
#include "account/w_td_login.h"
#include "account_test_util.h"
#include "common/standin_fixture.h"
#include "common/status_literals.h"
#include "common/test_util.h"
#include "link/http_req.h"
#include "link/ws_wrapper.h"
#include "shell/main_window.h"
#include "shell/page_table.h"
#include "shell/shell_fixture.h"
#include "widgets/dirty_watch.h"
#include "widgets/glb_vars.h"
#include "widgets/latest_problem.h"
#include "widgets/log_list.h"
#include "widgets/service_status.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using shell_test::label;
using tu::part;
using Step = MainWindow::LoginStep;

namespace {

// Runs `act` on the first visible modal widget with this window title (polling every 10 ms).
void poll_prompt(std::shared_ptr<QDeadlineTimer> deadline, const QString& title, std::function<void(QWidget*)> act) {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible() && w->windowTitle() == title) {
        act(w);
        return;
    }
    if (deadline->hasExpired()) {
        qWarning("when_prompt: no modal widget titled %s", qPrintable(title));
        return;
    }
    QTimer::singleShot(10, [deadline, title, act] { poll_prompt(deadline, title, act); });
}

void when_prompt(const QString& title, std::function<void(QWidget*)> act, int timeout_ms = 10000) {
    auto deadline = std::make_shared<QDeadlineTimer>(timeout_ms);
    QTimer::singleShot(0, [deadline, title, act] { poll_prompt(deadline, title, act); });
}

// Types over whatever the field holds (the phone prompt opens with the saved number, a refused prompt with
// what was typed), as a user retyping it does.
void type_and_confirm(QWidget* prompt, const QString& text, const QString& confirm) {
    auto* field = prompt->findChild<QLineEdit*>();
    field->selectAll();
    acc::type_text(field, text);
    tu::click(prompt, confirm);
}

struct PromptSeen {
    QString field;        // the field's text at opening
    QString refusal;      // the reason line, empty while hidden
    QString page_problem; // what the account page says under its login buttons meanwhile
};

PromptSeen seen_in(QWidget* prompt, WTdLogin* page) {
    auto* refusal = prompt->findChild<QLabel*>(QStringLiteral("refusal"));
    const WLatestProblem* problem = page->latest_problem();
    return {prompt->findChild<QLineEdit*>()->text(), refusal && !refusal->isHidden() ? refusal->text() : QString(),
            problem->isHidden() ? QString() : problem->problem()};
}

int visible_of_title(const QString& title) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            ++n;
    return n;
}

QStringList texts_of(const Json& payloads) {
    QStringList out;
    for (const Json& p : payloads)
        out << js::to_text(p, QStringLiteral("<not text>"));
    return out;
}

} // namespace

class TestLoginFlow final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void demo_login_end_to_end();
    void one_prompt_of_each_kind_at_a_time();
    void one_account_after_logout_and_login();
    void refused_start_said_under_the_service_buttons();
    void refused_steps_say_why_in_the_prompt();

private:
    StandinCase case_;
    Standin& s_ = case_.standin();
    std::unique_ptr<MainWindow> win_;
};

void TestLoginFlow::initTestCase() {
    // The window reads and writes its marker and proxy files below the working folder.
    QVERIFY(case_.enter());
    auto* worker = new WSWrapper();
    worker->set_url(s_.ws_url());
    win_ = std::make_unique<MainWindow>(worker);
    win_->start_push_thread();
    QTRY_VERIFY_WITH_TIMEOUT(s_.clients() >= 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(label(*win_, "lbl_conn_to_service")->text(), lit::HAS_CONNECT, 10000);
}

void TestLoginFlow::init() {
    s_.clear_journal();
}

void TestLoginFlow::cleanupTestCase() {
    if (win_)
        win_->stop_worker();
    win_.reset();
    case_.leave();
}

void TestLoginFlow::demo_login_end_to_end() {
    WTdLogin* page = win_->page<WTdLogin>();
    const QString phone = QStringLiteral("+86 139 1234 5678");
    QStringList seen; // prompt titles, in the order they opened
    bool done = false;

    when_prompt(QStringLiteral("登录窗"), [&](QWidget* p) {
        seen << p->windowTitle();
        // A mistyped code first: the service asks again and the code prompt opens a second time.
        when_prompt(QStringLiteral("验证码输入窗"), [&](QWidget* c1) {
            seen << c1->windowTitle();
            when_prompt(QStringLiteral("验证码输入窗"), [&](QWidget* c2) {
                seen << c2->windowTitle();
                when_prompt(QStringLiteral("密码输入窗"), [&](QWidget* pw) {
                    seen << pw->windowTitle();
                    type_and_confirm(pw, QStringLiteral("demo"), QStringLiteral("确定"));
                    done = true;
                });
                type_and_confirm(c2, QStringLiteral("12345"), QStringLiteral("确定"));
            });
            type_and_confirm(c1, QStringLiteral("00000"), QStringLiteral("确定"));
        });
        type_and_confirm(p, phone, QStringLiteral("开始登录"));
    });

    page->push_to_list(Json("旧的一行"));
    part<QPushButton>(*page, "btn_login")->click();
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(label(*win_, "lbl_login_status")->text(), lit::HAS_LOGIN + QLatin1Char(' '), 10000);

    QCOMPARE(seen, (QStringList{QStringLiteral("登录窗"), QStringLiteral("验证码输入窗"),
                                QStringLiteral("验证码输入窗"), QStringLiteral("密码输入窗")}));
    QCOMPARE_JSON(s_.payloads("td_web_req", "DoLogin"), Json::array({1}));
    QCOMPARE(texts_of(s_.payloads("td_web_req", "SendPhone")), QStringList{phone});
    QCOMPARE(texts_of(s_.payloads("td_web_req", "SendAuthCode")),
             (QStringList{QStringLiteral("00000"), QStringLiteral("12345")}));
    QCOMPARE(texts_of(s_.payloads("td_web_req", "SendPassword")), QStringList{QStringLiteral("demo")});

    // What the service reports after the login reaches the page and the registry.
    QTRY_VERIFY_WITH_TIMEOUT(!part<QLabel>(*page, "lbl_phone")->text().isEmpty() &&
                                 part<QLabel>(*page, "lbl_phone")->text() != QStringLiteral("❓"),
                             5000);
    QVERIFY(part<QLabel>(*page, "lbl_phone")->text().contains(QLatin1Char('*')));
    QTRY_VERIFY_WITH_TIMEOUT(!all_my_chats().empty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
        !part<WLogList>(*page, "log_list")->findItems(QStringLiteral("✅ 登录成功"), Qt::MatchStartsWith).isEmpty(),
        5000);
    // The login cleared the old lines.
    QVERIFY(part<WLogList>(*page, "log_list")->findItems(QStringLiteral("旧的一行"), Qt::MatchExactly).isEmpty());
    QVERIFY(!win_->prompt_open(Step::Phone) && !win_->prompt_open(Step::AuthCode) &&
            !win_->prompt_open(Step::Password));

    // The login steps marked the page for a fresh fetch, and the completed login fetched it at once: the page
    // shows the number the service kept without being visited again.
    QTRY_VERIFY_WITH_TIMEOUT(!page->require_reload_config, 5000);
    QCOMPARE(part<QLineEdit>(*page, "edt_phone")->text(), QStringLiteral("+8613912345678"));
}

void TestLoginFlow::one_prompt_of_each_kind_at_a_time() {
    WTdLogin* page = win_->page<WTdLogin>();
    page->require_reload_config = false;
    int phone_prompts_after_repeat = -1;
    int phone_prompts_with_password = -1;
    bool phone_flag = false;
    bool password_flag = false;
    QPointer<QWidget> phone;
    bool done = false;

    when_prompt(QStringLiteral("登录窗"), [&](QWidget* p) {
        phone = p;
        // The service asks again while the prompt is open: no second phone prompt.
        s_.push_message("td_login_ws_bus", Json{{"AskPhone", true}});
        QTimer::singleShot(500, [&] {
            phone_prompts_after_repeat = visible_of_title(QStringLiteral("登录窗"));
            phone_flag = win_->prompt_open(Step::Phone);
            // Another kind still opens over it.
            when_prompt(QStringLiteral("密码输入窗"), [&](QWidget* pw) {
                phone_prompts_with_password = visible_of_title(QStringLiteral("登录窗"));
                password_flag = win_->prompt_open(Step::Password);
                tu::click(pw, QStringLiteral("取消"));
                QTimer::singleShot(0, [&] {
                    if (phone)
                        tu::click(phone, QStringLiteral("退出"));
                    done = true;
                });
            });
            s_.push_message("td_login_ws_bus", Json{{"AskPassword", true}});
        });
    });
    s_.push_message("td_login_ws_bus", Json{{"AskPhone", true}});
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!win_->prompt_open(Step::Phone), 5000);

    QCOMPARE(phone_prompts_after_repeat, 1);
    QVERIFY(phone_flag);
    QCOMPARE(phone_prompts_with_password, 1);
    QVERIFY(password_flag);
    QVERIFY(!win_->prompt_open(Step::Password));
    // Every request marked the page for a fresh fetch, the repeated one too; cancelled prompts sent nothing.
    QVERIFY(page->require_reload_config);
    QCOMPARE_JSON(s_.payloads("td_web_req", "SendPhone"), Json::array());
    QCOMPARE_JSON(s_.payloads("td_web_req", "SendPassword"), Json::array());

    // A later request opens the phone prompt again.
    bool reopened = false;
    when_prompt(QStringLiteral("登录窗"), [&](QWidget* p) {
        reopened = true;
        tu::click(p, QStringLiteral("退出"));
    });
    s_.push_message("td_login_ws_bus", Json{{"AskPhone", true}});
    QTRY_VERIFY_WITH_TIMEOUT(reopened, 10000);
}

// The service keeps one account: after a logout the page stops showing the old number, and after a login the
// account configuration holds the number that logged in, even when another one was saved before.
void TestLoginFlow::one_account_after_logout_and_login() {
    WTdLogin* page = win_->page<WTdLogin>();
    QTRY_VERIFY_WITH_TIMEOUT(part<QLabel>(*page, "lbl_phone")->text().contains(QLatin1Char('*')), 5000);
    QVERIFY(svc::http_do_logout());
    QTRY_COMPARE_WITH_TIMEOUT(label(*win_, "lbl_login_status")->text(), lit::UNKNOWN_LOGIN, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(part<QLabel>(*page, "lbl_phone")->text(), QString(), 5000);

    Json other = svc::http_get_ant_cfg().value();
    other["phone"] = "+12025550123";
    QVERIFY(svc::http_flush_ant_cfg(other));

    bool done = false;
    when_prompt(QStringLiteral("登录窗"), [&](QWidget* p) {
        when_prompt(QStringLiteral("验证码输入窗"), [&](QWidget* c) {
            when_prompt(QStringLiteral("密码输入窗"), [&](QWidget* pw) {
                type_and_confirm(pw, QStringLiteral("demo"), QStringLiteral("确定"));
                done = true;
            });
            type_and_confirm(c, QStringLiteral("12345"), QStringLiteral("确定"));
        });
        type_and_confirm(p, QStringLiteral("+86 139 1234 5678"), QStringLiteral("开始登录"));
    });
    part<QPushButton>(*page, "btn_login")->click();
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(label(*win_, "lbl_login_status")->text(), lit::HAS_LOGIN + QLatin1Char(' '), 10000);
    QCOMPARE(js::get_text(svc::http_get_ant_cfg().value(), "phone"), QStringLiteral("+8613912345678"));
    // The page shows that number on its next visit, and saving it is not refused.
    page->reload_if_necessary();
    QCOMPARE(part<QLineEdit>(*page, "edt_phone")->text(), QStringLiteral("+8613912345678"));
    s_.clear_journal();
    part<QPushButton>(*page, "btn_save")->click();
    QCOMPARE(s_.payloads("td_web_req", "FlushAntConfig").size(), std::size_t(1));
}

// Logged out, "▶️ 启动爬虫服务" is refused by the service: the reason stands under the crawler's buttons, and
// a second click clears it and brings it back (the error list keeps the specified routing).
void TestLoginFlow::refused_start_said_under_the_service_buttons() {
    QVERIFY(svc::http_do_logout());
    QTRY_COMPARE_WITH_TIMEOUT(label(*win_, "lbl_login_status")->text(), lit::UNKNOWN_LOGIN, 5000);
    WServiceLog* tab = find_service_status(win_->page_widget(DATA_CRAWLER));
    QVERIFY(tab);
    WLatestProblem* problem = tab->latest_problem();
    const QString refusal =
        QStringLiteral("❗️ TD用户未登录，请先在[TDlib全局设置]中登录后再启动");
    for (int click = 0; click < 2; ++click) {
        tab->button("btn_start")->click();
        QVERIFY(problem->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(problem->problem(), refusal, 5000);
        QVERIFY(!problem->isHidden());
        QCOMPARE(tu::item_texts(tab->log_err()), QStringList{refusal});
        QCOMPARE(tab->log_area()->err_choice()->text(), QStringLiteral("错误(1)"));
    }
    QCOMPARE(tab->status_label()->text(), QStringLiteral("🚫 已停止"));
}

// Each step the service refuses opens its prompt again with what was typed and why (the panel's own words and
// the service's line); the phone prompt opens with the saved number; the account page says it too, and once
// the login is through it shows the number that logged in without being visited again.
void TestLoginFlow::refused_steps_say_why_in_the_prompt() {
    WTdLogin* page = win_->page<WTdLogin>();
    QVERIFY(svc::http_do_logout());
    QTRY_COMPARE_WITH_TIMEOUT(label(*win_, "lbl_login_status")->text(), lit::UNKNOWN_LOGIN, 5000);
    Json saved = svc::http_get_ant_cfg().value();
    saved["phone"] = "+12025550123";
    QVERIFY(svc::http_flush_ant_cfg(saved));
    page->do_reload_config();
    QCOMPARE(part<QLineEdit>(*page, "edt_phone")->text(), QStringLiteral("+12025550123"));

    PromptSeen phone1, empty, phone2, code2, password2;
    bool password_echo = false;
    bool done = false;
    when_prompt(QStringLiteral("登录窗"), [&](QWidget* p1) {
        phone1 = seen_in(p1, page);
        p1->findChild<QLineEdit*>()->clear();
        tu::click(p1, QStringLiteral("开始登录"));
        empty = seen_in(p1, page);
        when_prompt(QStringLiteral("登录窗"), [&](QWidget* p2) {
            phone2 = seen_in(p2, page);
            when_prompt(QStringLiteral("验证码输入窗"), [&](QWidget* c1) {
                when_prompt(QStringLiteral("验证码输入窗"), [&](QWidget* c2) {
                    code2 = seen_in(c2, page);
                    when_prompt(QStringLiteral("密码输入窗"), [&](QWidget* pw1) {
                        when_prompt(QStringLiteral("密码输入窗"), [&](QWidget* pw2) {
                            password2 = seen_in(pw2, page);
                            password_echo = pw2->findChild<QLineEdit*>()->echoMode() == QLineEdit::Password;
                            type_and_confirm(pw2, QStringLiteral("demo"), QStringLiteral("确定"));
                            done = true;
                        });
                        type_and_confirm(pw1, QStringLiteral("wrong"), QStringLiteral("确定"));
                    });
                    type_and_confirm(c2, QStringLiteral("12345"), QStringLiteral("确定"));
                });
                type_and_confirm(c1, QStringLiteral("11111"), QStringLiteral("确定"));
            });
            type_and_confirm(p2, QStringLiteral("+8613912345678"), QStringLiteral("开始登录"));
        });
        // Without its "+": the service refuses it.
        type_and_confirm(p1, QStringLiteral("8613912345678"), QStringLiteral("开始登录"));
    });
    part<QPushButton>(*page, "btn_login")->click();
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(label(*win_, "lbl_login_status")->text(), lit::HAS_LOGIN + QLatin1Char(' '), 10000);

    // The phone prompt opened with the saved number and no reason; an empty field is refused by the panel.
    QCOMPARE(phone1.field, QStringLiteral("+12025550123"));
    QCOMPARE(phone1.refusal, QString());
    QCOMPARE(empty.refusal, QStringLiteral("请输入电话号码"));
    // Each refused step: what was typed, the panel's words and the service's line, in the prompt and on the page.
    QCOMPARE(phone2.field, QStringLiteral("8613912345678"));
    QVERIFY2(phone2.refusal.startsWith(QStringLiteral("电话号码须以+和国家代码开头")), qPrintable(phone2.refusal));
    QVERIFY2(phone2.refusal.contains(QStringLiteral("手机号格式错误")), qPrintable(phone2.refusal));
    QCOMPARE(phone2.page_problem, phone2.refusal);
    QCOMPARE(code2.field, QStringLiteral("11111"));
    QVERIFY2(code2.refusal.startsWith(QStringLiteral("后台服务没有接受这个验证码")), qPrintable(code2.refusal));
    QVERIFY2(code2.refusal.contains(QStringLiteral("PHONE_CODE_INVALID")), qPrintable(code2.refusal));
    QCOMPARE(code2.page_problem, code2.refusal);
    QCOMPARE(password2.field, QStringLiteral("wrong"));
    QVERIFY(password_echo);
    QVERIFY2(password2.refusal.contains(QStringLiteral("PASSWORD_HASH_INVALID")), qPrintable(password2.refusal));
    QCOMPARE(texts_of(s_.payloads("td_web_req", "SendPhone")),
             (QStringList{QStringLiteral("8613912345678"), QStringLiteral("+8613912345678")}));

    // Logged in: the page's refusal is gone and "TG绑定的手机号" shows the number that logged in, unvisited.
    QTRY_VERIFY_WITH_TIMEOUT(page->latest_problem()->isHidden(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(part<QLineEdit>(*page, "edt_phone")->text(), QStringLiteral("+8613912345678"), 5000);
    QVERIFY(!page->dirty_watch()->check());
}

QTEST_MAIN(TestLoginFlow)
#include "test_login_flow.moc"
