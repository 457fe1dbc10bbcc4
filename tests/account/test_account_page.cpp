// The account page against the stand-in: fetching and saving the account configuration, the echo-mode
// rule, login and logout, the tools, the log list and the disconnected mark.

#include "account/w_td_login.h"
#include "account_test_util.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(Json)

using tu::part;

namespace {

// Where a widget sits in its grid: "row,column", or empty when not in that grid.
QString grid_cell(QGridLayout* grid, QWidget* w) {
    const int idx = grid->indexOf(w);
    if (idx < 0)
        return {};
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(idx, &r, &c, &rs, &cs);
    return QStringLiteral("%1,%2").arg(r).arg(c);
}

// Each payload's array sorted by chat id.
Json sorted_inner(Json payloads) {
    for (Json& a : payloads)
        if (a.is_array())
            std::sort(a.begin(), a.end(),
                      [](const Json& x, const Json& y) { return js::to_int(x[0]) < js::to_int(y[0]); });
    return payloads;
}

QLabel* label_with_text(QWidget* parent, const QString& text) {
    for (auto* l : parent->findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

} // namespace

class TestAccountPage final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layout_and_texts();
    void fetch_fills_widgets_and_clears_flag_data();
    void fetch_fills_widgets_and_clears_flag();
    void failed_fetch_keeps_widgets_and_flag_data();
    void failed_fetch_keeps_widgets_and_flag();
    void refresh_button_fetches_whatever_the_flag();
    void save_sends_the_five_keys_data();
    void save_sends_the_five_keys();
    void save_sends_what_was_typed();
    void save_without_phone_is_refused();
    void echo_mode_follows_the_check_box();
    void login_clears_log_then_sends_do_login();
    void logout_asks_first_data();
    void logout_asks_first();
    void batch_exit_chats_data();
    void batch_exit_chats();
    void link_tools_data();
    void link_tools();
    void log_keeps_newest_500_on_top();
    void log_clean_up_follows_its_check_box();
    void log_clear_button_and_non_text_values();
    void phone_label_and_disconnection();
    void double_click_copies_the_whole_line();

private:
    // The next request is answered with this body (status 200 unless given).
    void answer_next(const QByteArray& body, int status = 200) const {
        s_.next_answer(Json{{"status", status}, {"body", body.toStdString()}});
    }
    void answer_cfg(const Json& cfg) const { answer_next(QByteArray::fromStdString(cfg.dump())); }

    Standin s_;
    std::unique_ptr<WTdLogin> page_;
};

void TestAccountPage::initTestCase() {
    QVERIFY(s_.start());
}

void TestAccountPage::init() {
    s_.point_panel_here();
    s_.next_answer(Json{{"count", 0}});
    s_.clear_journal();
    page_ = std::make_unique<WTdLogin>();
}

void TestAccountPage::cleanup() {
    page_.reset();
}

void TestAccountPage::layout_and_texts() {
    WTdLogin& p = *page_;
    const auto boxes = p.findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(part<QGroupBox>(p, "gb_status")->title(), QStringLiteral("td客户端状态"));
    QCOMPARE(part<QGroupBox>(p, "gb_tools")->title(), QStringLiteral("小工具"));
    QCOMPARE(part<QGroupBox>(p, "gb_log")->title(), QStringLiteral("运行日志"));
    QCOMPARE(part<QGroupBox>(p, "gb_status")->minimumWidth(), 400);
    QCOMPARE(part<QGroupBox>(p, "gb_status")->maximumWidth(), 440);
    QCOMPARE(part<QGroupBox>(p, "gb_status")->maximumHeight(), 300);
    QCOMPARE(part<QGroupBox>(p, "gb_tools")->maximumWidth(), 340);
    QCOMPARE(part<QGroupBox>(p, "gb_tools")->maximumHeight(), 300);

    // Status box, row by row.
    auto* grid = qobject_cast<QGridLayout*>(part<QGroupBox>(p, "gb_status")->layout());
    QVERIFY(grid);
    const QMargins one(1, 1, 1, 1);
    QCOMPARE(grid->contentsMargins(), one);
    const std::pair<QWidget*, const char*> cells[] = {
        {label_with_text(part<QGroupBox>(p, "gb_status"), QStringLiteral("TG绑定的手机号")), "0,0"},
        {part<QLineEdit>(p, "edt_phone"), "0,1"},
        {label_with_text(part<QGroupBox>(p, "gb_status"), QStringLiteral("最大请求次数(分钟):")), "1,0"},
        {part<QSpinBox>(p, "sb_req_limit"), "1,1"},
        {label_with_text(part<QGroupBox>(p, "gb_status"), QStringLiteral("api_id:")), "2,0"},
        {part<QLineEdit>(p, "edt_api_id"), "2,1"},
        {label_with_text(part<QGroupBox>(p, "gb_status"), QStringLiteral("api_hash:")), "3,0"},
        {part<QLineEdit>(p, "edt_api_hash"), "3,1"},
        {part<QCheckBox>(p, "ck_hide_phone"), "4,1"},
        {part<QPushButton>(p, "btn_reload"), "5,0"},
        {part<QPushButton>(p, "btn_save"), "5,1"},
        {label_with_text(part<QGroupBox>(p, "gb_status"), QStringLiteral("登录帐号")), "6,0"},
        {part<QLabel>(p, "lbl_phone"), "6,1"},
        {part<QPushButton>(p, "btn_login"), "7,0"},
        {part<QPushButton>(p, "btn_logout"), "7,1"},
    };
    for (const auto& [w, cell] : cells) {
        QVERIFY2(w, cell);
        QCOMPARE(grid_cell(grid, w), QString::fromLatin1(cell));
    }
    QCOMPARE(grid->count(), int(std::size(cells)));
    QCOMPARE(part<QCheckBox>(p, "ck_hide_phone")->text(), QStringLiteral("隐藏电话号码"));
    QCOMPARE(part<QPushButton>(p, "btn_reload")->text(), QStringLiteral("🔄 刷新配置"));
    QCOMPARE(part<QPushButton>(p, "btn_save")->text(), QStringLiteral("💾 保存配置"));
    QCOMPARE(part<QPushButton>(p, "btn_login")->text(), QStringLiteral("👨 开始登录"));
    QCOMPARE(part<QPushButton>(p, "btn_logout")->text(), QStringLiteral("⚪️ 退出登录"));
    for (QPushButton* b : {part<QPushButton>(p, "btn_reload"), part<QPushButton>(p, "btn_save"),
                           part<QPushButton>(p, "btn_login"), part<QPushButton>(p, "btn_logout")}) {
        QCOMPARE(b->minimumWidth(), BUTTON_WIDTH_SERVICE);
        QCOMPARE(b->maximumWidth(), BUTTON_WIDTH_SERVICE);
    }
    QVERIFY(part<QLineEdit>(p, "edt_phone")->minimumWidth() >= 120);
    QVERIFY(part<QSpinBox>(p, "sb_req_limit")->minimumWidth() >= 120);
    QCOMPARE(part<QSpinBox>(p, "sb_req_limit")->minimum(), 1);
    QCOMPARE(part<QSpinBox>(p, "sb_req_limit")->maximum(), 50);
    QCOMPARE(part<QSpinBox>(p, "sb_req_limit")->value(), 15);
    QCOMPARE(part<QSpinBox>(p, "sb_req_limit")->toolTip(),
             QStringLiteral("限制服务的每分钟请求次数，次数过大时容易封号，初次使用时，建议设置为15-25"));
    QVERIFY(!part<QCheckBox>(p, "ck_hide_phone")->isChecked());
    QCOMPARE(part<QLabel>(p, "lbl_phone")->text(), QString());
    QCOMPARE(part<QLabel>(p, "lbl_phone")->textFormat(), Qt::PlainText);
    for (QWidget* w : {static_cast<QWidget*>(part<QLineEdit>(p, "edt_phone")),
                       static_cast<QWidget*>(part<QLineEdit>(p, "edt_api_id")),
                       static_cast<QWidget*>(part<QLineEdit>(p, "edt_api_hash")),
                       static_cast<QWidget*>(part<QPushButton>(p, "btn_login")),
                       static_cast<QWidget*>(part<QPushButton>(p, "btn_logout"))})
        QVERIFY(!w->toolTip().isEmpty());
    QVERIFY(part<QLineEdit>(p, "edt_phone")->toolTip().contains(QStringLiteral("区号")));
    QCOMPARE(part<QLineEdit>(p, "edt_api_id")->toolTip(), part<QLineEdit>(p, "edt_api_hash")->toolTip());

    // Tools box.
    auto* tools = qobject_cast<QGridLayout*>(part<QGroupBox>(p, "gb_tools")->layout());
    QVERIFY(tools);
    const QString join_tip = QStringLiteral("加入群或频道(可用于在其它终端加入无效时，每次加群会刷新用户列表)");
    struct Tool {
        QPushButton* b;
        const char* text;
        const char* cell;
        QString tip;
    };
    const Tool tool_rows[] = {
        {part<QPushButton>(p, "btn_exit_chats"), "❌ 批量退群", "0,0",
         QStringLiteral("批量退出群组或删除联系人，有利于减少网络流量及cpu占用，提高爬取效率")},
        {part<QPushButton>(p, "btn_join_chat"), "✝️ 群链接-加群", "1,0", join_tip},
        {part<QPushButton>(p, "btn_join_chat_of_msg_url"), "✝️ 消息链接-加群", "1,1", join_tip},
        {part<QPushButton>(p, "btn_parse_msg_url"), "💡 消息链接解析", "2,0",
         QStringLiteral("根据消息链接获取群/消息id")},
        {part<QPushButton>(p, "btn_msg_url_markdown"), "💡 消息链接markdown", "2,1",
         QStringLiteral("根据消息链接获取消息的markdown文本，可用于各模块中的替换测试")},
    };
    for (const Tool& t : tool_rows) {
        QCOMPARE(t.b->text(), QString::fromUtf8(t.text));
        QCOMPARE(grid_cell(tools, t.b), QString::fromLatin1(t.cell));
        QCOMPARE(t.b->toolTip(), t.tip);
        QVERIFY(t.b->minimumWidth() >= 140);
    }

    // Log box: the clean-up is off at start on this page.
    QCOMPARE(part<QCheckBox>(p, "ck_clear_light")->text(), QStringLiteral("自动清除不重要日志"));
    QVERIFY(!part<QCheckBox>(p, "ck_clear_light")->isChecked());
    QCOMPARE(part<QPushButton>(p, "btn_clear_log")->text(), QStringLiteral("清除日志"));
    QVERIFY(part<WLogList>(p, "log_list")->wordWrap());
    QCOMPARE(part<WLogList>(p, "log_list")->toolTip(), QStringLiteral("双击可以复制当前行的内容"));
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 0);
    QVERIFY(p.require_reload_config);

    // Nothing is asked of the service while the page is built.
    QCOMPARE_JSON(s_.journal(), Json::array());
}

void TestAccountPage::fetch_fills_widgets_and_clears_flag_data() {
    QTest::addColumn<Json>("cfg");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("req_limit");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("api_id");
    QTest::addColumn<QString>("api_hash");
    QTest::newRow("full") << Json{{"phone", "+8613912345678"},
                                  {"req_limit", 22},
                                  {"hide_phone", false},
                                  {"api_id", "94575"},
                                  {"api_hash", "a3406de8d171bb422bb6ddf3bbd800e2"}}
                          << "+8613912345678" << 22 << false << "94575"
                          << "a3406de8d171bb422bb6ddf3bbd800e2";
    QTest::newRow("req_limit 80 shows 50")
        << Json{{"phone", "+1555"}, {"req_limit", 80}} << "+1555" << 50 << false << ""
        << "";
    QTest::newRow("hide_phone true") << Json{{"phone", "+447700900123"},
                                             {"hide_phone", true},
                                             {"api_id", "1"},
                                             {"api_hash", "h"}}
                                     << "+447700900123" << 15 << true << "1"
                                     << "h";
    QTest::newRow("no api keys") << Json{{"phone", "+8613912345678"}, {"req_limit", 15}, {"hide_phone", false}}
                                 << "+8613912345678" << 15 << false << ""
                                 << "";
    QTest::newRow("empty object") << Json::object() << "" << 15 << false << ""
                                  << "";
}

void TestAccountPage::fetch_fills_widgets_and_clears_flag() {
    QFETCH(Json, cfg);
    QFETCH(bool, hide);
    WTdLogin& p = *page_;
    // Leftovers of an earlier fill must be replaced, not merged.
    p.data2ctl(Json{{"phone", "old"}, {"req_limit", 40}, {"hide_phone", !hide}, {"api_id", "9"}, {"api_hash", "x"}});
    answer_cfg(cfg);
    QVERIFY(p.require_reload_config);
    p.reload_if_necessary();

    QCOMPARE_JSON(s_.payloads("td_web_req", "GetAntConfig"), Json::array({1}));
    QVERIFY(!p.require_reload_config);
    QTEST(part<QLineEdit>(p, "edt_phone")->text(), "phone");
    QTEST(part<QSpinBox>(p, "sb_req_limit")->value(), "req_limit");
    QCOMPARE(part<QCheckBox>(p, "ck_hide_phone")->isChecked(), hide);
    QTEST(part<QLineEdit>(p, "edt_api_id")->text(), "api_id");
    QTEST(part<QLineEdit>(p, "edt_api_hash")->text(), "api_hash");
    const auto echo = hide ? QLineEdit::Password : QLineEdit::Normal;
    QCOMPARE(part<QLineEdit>(p, "edt_phone")->echoMode(), echo);
    QCOMPARE(part<QLineEdit>(p, "edt_api_id")->echoMode(), echo);
    QCOMPARE(part<QLineEdit>(p, "edt_api_hash")->echoMode(), echo);

    // The flag is cleared: showing the page again asks nothing.
    p.reload_if_necessary();
    QCOMPARE(int(s_.payloads("td_web_req", "GetAntConfig").size()), 1);
}

void TestAccountPage::failed_fetch_keeps_widgets_and_flag_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("service_down");
    QTest::newRow("array") << QByteArray("[{\"phone\": \"+1\"}]") << 200 << false;
    QTest::newRow("json text") << QByteArray("\"+8613912345678\"") << 200 << false;
    QTest::newRow("json null") << QByteArray("null") << 200 << false;
    QTest::newRow("not json") << QByteArray("<html>oops</html>") << 200 << false;
    QTest::newRow("status 500 not json") << QByteArray("internal error") << 500 << false;
    QTest::newRow("service down") << QByteArray() << 200 << true;
}

void TestAccountPage::failed_fetch_keeps_widgets_and_flag() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, service_down);
    WTdLogin& p = *page_;
    const Json before{
        {"phone", "+8613912345678"}, {"req_limit", 33}, {"hide_phone", true}, {"api_id", "77"}, {"api_hash", "hash"}};
    p.data2ctl(before);
    if (service_down)
        svc::set_host_port(1);
    else
        answer_next(body, status);

    p.reload_if_necessary();
    QVERIFY(p.require_reload_config);
    QCOMPARE_JSON(p.get_data(), before);
    QCOMPARE(part<QLineEdit>(p, "edt_phone")->echoMode(), QLineEdit::Password);
    // No message box: nothing is modal now.
    QVERIFY(!QApplication::activeModalWidget());
    s_.point_panel_here();
    QCOMPARE(int(s_.payloads("td_web_req", "GetAntConfig").size()), service_down ? 0 : 1);

    // The next visit tries again and succeeds.
    answer_cfg(Json{{"phone", "+1555"}});
    p.reload_if_necessary();
    QVERIFY(!p.require_reload_config);
    QCOMPARE(part<QLineEdit>(p, "edt_phone")->text(), QStringLiteral("+1555"));
}

void TestAccountPage::refresh_button_fetches_whatever_the_flag() {
    WTdLogin& p = *page_;
    p.require_reload_config = false;
    answer_cfg(Json{{"phone", "+8613900000000"}, {"req_limit", 5}});
    part<QPushButton>(p, "btn_reload")->click();
    QCOMPARE_JSON(s_.payloads("td_web_req", "GetAntConfig"), Json::array({1}));
    QCOMPARE(part<QLineEdit>(p, "edt_phone")->text(), QStringLiteral("+8613900000000"));
    QCOMPARE(part<QSpinBox>(p, "sb_req_limit")->value(), 5);
    QVERIFY(!p.require_reload_config);
}

void TestAccountPage::save_sends_the_five_keys_data() {
    QTest::addColumn<Json>("fetched");
    QTest::addColumn<Json>("sent");
    QTest::newRow("as fetched") << Json{{"phone", "+8613912345678"},
                                        {"req_limit", 20},
                                        {"hide_phone", false},
                                        {"api_id", "94575"},
                                        {"api_hash", "abc"}}
                                << Json{{"phone", "+8613912345678"},
                                        {"req_limit", 20},
                                        {"hide_phone", false},
                                        {"api_id", "94575"},
                                        {"api_hash", "abc"}};
    QTest::newRow("req_limit 80 saves 50")
        << Json{{"phone", "+1555"}, {"req_limit", 80}}
        << Json{{"phone", "+1555"}, {"req_limit", 50}, {"hide_phone", false}, {"api_id", ""}, {"api_hash", ""}};
    QTest::newRow("no api keys saves two empty texts")
        << Json{{"phone", "+1555"}, {"req_limit", 15}, {"hide_phone", true}}
        << Json{{"phone", "+1555"}, {"req_limit", 15}, {"hide_phone", true}, {"api_id", ""}, {"api_hash", ""}};
    QTest::newRow("other keys dropped, order fixed")
        << Json{{"api_hash", "h"}, {"extra", 1}, {"phone", "+1555"}, {"api_id", "12"}}
        << Json{{"phone", "+1555"}, {"req_limit", 15}, {"hide_phone", false}, {"api_id", "12"}, {"api_hash", "h"}};
}

void TestAccountPage::save_sends_the_five_keys() {
    QFETCH(Json, fetched);
    QFETCH(Json, sent);
    WTdLogin& p = *page_;
    answer_cfg(fetched);
    p.do_reload_config();
    part<QPushButton>(p, "btn_save")->click();
    const Json flushed = s_.payloads("td_web_req", "FlushAntConfig");
    QCOMPARE(int(flushed.size()), 1);
    // Key order matters to a reader of the saved file: compare the text.
    QCOMPARE(acc::json_text(flushed[0]), acc::json_text(sent));
    QCOMPARE(p.cursor().shape(), Qt::ArrowCursor);
}

void TestAccountPage::save_sends_what_was_typed() {
    WTdLogin& p = *page_;
    acc::type_text(part<QLineEdit>(p, "edt_phone"), QStringLiteral("+8613912345678"));
    part<QSpinBox>(p, "sb_req_limit")->selectAll();
    acc::type_text(part<QSpinBox>(p, "sb_req_limit"), QStringLiteral("99"));
    acc::type_text(part<QLineEdit>(p, "edt_api_id"), QStringLiteral("0123"));
    acc::type_text(part<QLineEdit>(p, "edt_api_hash"), QStringLiteral("f0e1"));
    QTest::mouseClick(part<QCheckBox>(p, "ck_hide_phone"), Qt::LeftButton, {},
                      QPoint(4, part<QCheckBox>(p, "ck_hide_phone")->height() / 2));
    QVERIFY(part<QCheckBox>(p, "ck_hide_phone")->isChecked());
    part<QPushButton>(p, "btn_save")->click();
    // The spin box holds its range whatever is typed; the id stays text with its leading zero.
    QCOMPARE_JSON(s_.payloads("td_web_req", "FlushAntConfig"), Json::array({Json{{"phone", "+8613912345678"},
                                                                                 {"req_limit", 9},
                                                                                 {"hide_phone", true},
                                                                                 {"api_id", "0123"},
                                                                                 {"api_hash", "f0e1"}}}));
}

void TestAccountPage::save_without_phone_is_refused() {
    WTdLogin& p = *page_;
    p.data2ctl(Json{{"phone", ""}, {"req_limit", 20}, {"api_id", "1"}});
    QString title, text;
    Qt::CursorShape cursor_meanwhile = Qt::ArrowCursor;
    tu::when_modal([&](QWidget* w) {
        title = w->windowTitle();
        text = tu::message_text(w);
        cursor_meanwhile = p.cursor().shape();
        tu::close_active_modal();
    });
    part<QPushButton>(p, "btn_save")->click();
    QCOMPARE(title, QStringLiteral("警告"));
    QCOMPARE(text, QStringLiteral("还没有设置电话号码，无法保存"));
    QCOMPARE(cursor_meanwhile, Qt::WaitCursor);
    QCOMPARE(p.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE_JSON(s_.journal(), Json::array());
}

void TestAccountPage::echo_mode_follows_the_check_box() {
    WTdLogin& p = *page_;
    auto modes = [&p] {
        return QList<int>{part<QLineEdit>(p, "edt_phone")->echoMode(), part<QLineEdit>(p, "edt_api_id")->echoMode(),
                          part<QLineEdit>(p, "edt_api_hash")->echoMode()};
    };
    const QList<int> hidden{QLineEdit::Password, QLineEdit::Password, QLineEdit::Password};
    const QList<int> shown{QLineEdit::Normal, QLineEdit::Normal, QLineEdit::Normal};
    QCOMPARE(modes(), shown);
    const QPoint box(4, part<QCheckBox>(p, "ck_hide_phone")->height() / 2);
    QTest::mouseClick(part<QCheckBox>(p, "ck_hide_phone"), Qt::LeftButton, {}, box);
    QCOMPARE(modes(), hidden);
    QTest::mouseClick(part<QCheckBox>(p, "ck_hide_phone"), Qt::LeftButton, {}, box);
    QCOMPARE(modes(), shown);
    // A fill follows the value it brings, in both directions.
    p.data2ctl(Json{{"hide_phone", true}});
    QCOMPARE(modes(), hidden);
    p.data2ctl(Json::object());
    QCOMPARE(modes(), shown);
    // Nothing to fill: nothing changes.
    p.data2ctl(Json{{"hide_phone", true}});
    p.data2ctl(Json());
    QCOMPARE(modes(), hidden);
    QVERIFY(part<QCheckBox>(p, "ck_hide_phone")->isChecked());
}

void TestAccountPage::login_clears_log_then_sends_do_login() {
    WTdLogin& p = *page_;
    p.on_ws_notify_str(Json("旧的日志"));
    p.on_ws_notify_str(Json("另一行"));
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 2);
    part<QPushButton>(p, "btn_login")->click();
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 0);
    QCOMPARE_JSON(s_.journal(), Json::array({Json{{"td_web_req", {{"DoLogin", 1}}}}}));
}

void TestAccountPage::logout_asks_first_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Json>("journal");
    QTest::newRow("yes") << QStringLiteral("是") << Json::array({Json{{"td_web_req", {{"DoLogout", 1}}}}});
    QTest::newRow("no") << QStringLiteral("否") << Json::array();
}

void TestAccountPage::logout_asks_first() {
    QFETCH(QString, answer);
    QFETCH(Json, journal);
    WTdLogin& p = *page_;
    p.on_ws_notify_str(Json("保留"));
    QString question, title;
    bool sent_before_answer = true;
    tu::when_modal([&](QWidget* w) {
        question = tu::message_text(w);
        title = w->windowTitle();
        sent_before_answer = !s_.journal().empty();
        QVERIFY(tu::click(w, answer));
    });
    part<QPushButton>(p, "btn_logout")->click();
    QCOMPARE(question, QStringLiteral("确定要退出当前帐号吗？"));
    QCOMPARE(title, QStringLiteral("TovrikTG助手"));
    QVERIFY(!sent_before_answer);
    QCOMPARE_JSON(s_.journal(), journal);
    QCOMPARE(tu::item_texts(part<WLogList>(p, "log_list")), QStringList{QStringLiteral("保留")});
}

void TestAccountPage::batch_exit_chats_data() {
    QTest::addColumn<QString>("action"); // what the user does in the picker
    QTest::addColumn<Json>("sent");      // payloads of BatchExitChat
    const Json chats = Json::array({Json::array({-1001234567890123LL, "频道A"}), Json::array({42, "张三"})});
    QTest::newRow("confirmed empty") << "确定" << Json::array({Json::array()});
    QTest::newRow("cancelled") << "取消" << Json::array();
    QTest::newRow("all chosen") << ">>" << Json::array({chats});
}

void TestAccountPage::batch_exit_chats() {
    QFETCH(QString, action);
    QFETCH(Json, sent);
    set_all_my_chats(Json::array({Json::array({-1001234567890123LL, "频道A"}), Json::array({42, "张三"})}));
    QString title;
    tu::when_modal([&](QWidget* w) {
        title = w->windowTitle();
        if (action == QLatin1String(">>")) {
            tu::click(w, action);
            tu::click(w, QStringLiteral("确定"));
        } else {
            tu::click(w, action);
        }
    });
    part<QPushButton>(*page_, "btn_exit_chats")->click();
    QCOMPARE(title, QStringLiteral("请选择需要删除(退出)的群组或联系人"));
    // The picker decides the order of what it shows; what matters is which chats go out.
    QCOMPARE_JSON(sorted_inner(s_.payloads("td_web_req", "BatchExitChat")), sorted_inner(sent));
    set_all_my_chats(Json::array());
}

void TestAccountPage::link_tools_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("command");
    QTest::newRow("join chat") << "✝️ 群链接-加群"
                               << "输入窗"
                               << "JoinChat";
    QTest::newRow("join by message link") << "✝️ 消息链接-加群"
                                          << "输入窗"
                                          << "JoinChatOfMsgLink";
    QTest::newRow("parse message link") << "💡 消息链接解析"
                                        << "消息链接解析-输入窗"
                                        << "MsgUrl";
    QTest::newRow("message markdown") << "💡 消息链接markdown"
                                      << "消息链接解析-输入窗"
                                      << "DispatchUrlMarkDown";
}

void TestAccountPage::link_tools() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, command);
    auto* b = tu::find_button(page_.get(), button);
    QVERIFY(b);
    const std::string cmd = command.toStdString();

    // Cancelled: nothing goes out.
    tu::when_modal([](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(), QStringLiteral("https://t.me/a/1"));
        tu::click(w, QStringLiteral("退出"));
    });
    b->click();
    QCOMPARE_JSON(s_.journal(), Json::array());

    // Confirmed: the link as typed, blanks included.
    QString seen_title;
    const QString link = QStringLiteral(" https://t.me/c/1234567890/77 ");
    tu::when_modal([&](QWidget* w) {
        seen_title = w->windowTitle();
        QTest::keyClicks(w->findChild<QLineEdit*>(), link);
        tu::click(w, QStringLiteral("确定"));
    });
    b->click();
    QCOMPARE(seen_title, title);
    QCOMPARE_JSON(s_.journal(), Json::array({Json{{"td_web_req", {{cmd, link.toStdString()}}}}}));
}

void TestAccountPage::log_keeps_newest_500_on_top() {
    WTdLogin& p = *page_;
    for (int i = 1; i <= HIGH_LOG_LEN; ++i)
        p.on_ws_notify_str(Json(QStringLiteral("第%1行").arg(i).toStdString()));
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 500);
    QCOMPARE(part<WLogList>(p, "log_list")->item(499)->text(), QStringLiteral("第1行"));
    p.on_ws_notify_str(Json("第501行"));
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 500);
    QCOMPARE(part<WLogList>(p, "log_list")->item(0)->text(), QStringLiteral("第501行"));
    QCOMPARE(part<WLogList>(p, "log_list")->item(499)->text(), QStringLiteral("第2行"));
    // Each line keeps its full text for copying.
    QCOMPARE(part<WLogList>(p, "log_list")->item(0)->data(Qt::UserRole).toString(), QStringLiteral("第501行"));
}

void TestAccountPage::log_clean_up_follows_its_check_box() {
    WTdLogin& p = *page_;
    const QString light = QStringLiteral("⛳️ 请求速度");
    auto fill = [&p, &light] {
        p.clear_log();
        p.push_to_list(Json(light.toStdString()));
        for (int i = 0; i < 5; ++i)
            p.push_to_list(Json("line " + std::to_string(i)));
    };
    fill();
    QVERIFY(tu::item_texts(part<WLogList>(p, "log_list")).contains(light));
    part<QCheckBox>(p, "ck_clear_light")->click();
    fill();
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 5);
    QVERIFY(!tu::item_texts(part<WLogList>(p, "log_list")).contains(light));
}

void TestAccountPage::log_clear_button_and_non_text_values() {
    WTdLogin& p = *page_;
    p.on_ws_notify_str(Json(3));
    p.on_ws_notify_str(Json());
    p.on_ws_notify_str(Json::object({{"a", 1}}));
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 0);
    p.on_ws_notify_str(Json("<b>不是粗体</b>"));
    QCOMPARE(tu::item_texts(part<WLogList>(p, "log_list")), QStringList{QStringLiteral("<b>不是粗体</b>")});
    part<QPushButton>(p, "btn_clear_log")->click();
    QCOMPARE(part<WLogList>(p, "log_list")->count(), 0);
}

void TestAccountPage::phone_label_and_disconnection() {
    WTdLogin& p = *page_;
    p.set_phone(QStringLiteral("+86*****5678"));
    QCOMPARE(part<QLabel>(p, "lbl_phone")->text(), QStringLiteral("+86*****5678"));
    p.notify_bo_disconnected();
    QCOMPARE(part<QLabel>(p, "lbl_phone")->text(), QStringLiteral("❓"));
    p.set_phone(QStringLiteral("<i>+1***</i>"));
    QCOMPARE(part<QLabel>(p, "lbl_phone")->text(), QStringLiteral("<i>+1***</i>"));
    QCOMPARE(part<QLabel>(p, "lbl_phone")->textFormat(), Qt::PlainText);
    QCOMPARE_JSON(s_.journal(), Json::array());
}

void TestAccountPage::double_click_copies_the_whole_line() {
    WTdLogin& p = *page_;
    p.resize(900, 600);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    const QString line = QStringLiteral("✅ 登录成功: +86*****5678 ") + QString(200, QLatin1Char('x'));
    p.on_ws_notify_str(Json(line.toStdString()));
    p.on_ws_notify_str(Json("较新的一行"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const QPoint at = part<WLogList>(p, "log_list")->visualItemRect(part<WLogList>(p, "log_list")->item(1)).center();
    // A widget double-click in QTest is only the second click; the view wants the first press too.
    QTest::mouseClick(part<WLogList>(p, "log_list")->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(part<WLogList>(p, "log_list")->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(QApplication::clipboard()->text(), line);
}

QTEST_MAIN(TestAccountPage)
#include "test_account_page.moc"
