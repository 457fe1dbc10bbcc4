// The crawler status page: the dispatch of the crawler bus, the statistics panel, the tab reload rule,
// the service buttons and the clear-history picker.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "cr_test_docs.h"
#include "crawler/dlg_cr_clear_his.h"
#include "crawler/w_crawler.h"
#include "crawler/w_grid.h"
#include "crawler/w_log.h"
#include "crawler/w_ruler.h"
#include "link/http_req_cr.h"
#include "widgets/link_dialogs.h"
#include "widgets/log_list.h"
#include "widgets/two_list_picker.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

using namespace crt;

namespace {
QListWidget* all_list(WCrawler& p) {
    return p.status_tab()->log_all();
}
QListWidget* err_list(WCrawler& p) {
    return p.status_tab()->log_err();
}
WCCLogAll* all_widget(WCrawler& p) {
    return p.status_tab()->log_all_widget();
}
QString top(QListWidget* l) {
    return l->count() ? l->item(0)->text() : QString();
}
} // namespace

class TestCrStatus final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void page_at_start();
    void dispatch_data();
    void dispatch();
    void account_lines_go_in_even_when_empty();
    void service_state_and_disconnection();
    void statistics_labels();
    void reload_pushed_by_the_service();
    void first_switch_to_configuration_reloads_once();
    void start_clears_both_lists_even_when_service_is_down();
    void service_buttons_send_their_commands();
    void craw_to_sends_the_link_or_nothing();
    void progress_button_opens_the_send_progress();
    void clear_history_lists_the_saved_sources();
    void clear_history_confirm_empty_sends_empty_array();
    void clear_history_cancel_sends_nothing();
    void clear_history_service_down_shows_empty_list();

private:
    std::unique_ptr<Standin> s_;
    QTemporaryDir work_;
};

void TestCrStatus::initTestCase() {
    QVERIFY(work_.isValid());
    QDir::setCurrent(work_.path());
    s_ = std::make_unique<Standin>();
    QVERIFY(s_->start());
    s_->point_panel_here();
}

void TestCrStatus::init() {
    if (!s_->running())
        QVERIFY(s_->start());
    s_->clear_journal();
}

void TestCrStatus::page_at_start() {
    WCrawler p;
    QCOMPARE(p.tabs()->count(), 2);
    QCOMPARE(p.tabs()->tabText(0), QStringLiteral("爬虫-服务状态"));
    QCOMPARE(p.tabs()->tabText(1), QStringLiteral("爬虫-服务配置"));
    QCOMPARE(p.tabs()->currentIndex(), 0);
    QVERIFY(p.require_reload_config);
    WLog* st = p.status_tab();
    QCOMPARE(st->status_label()->text(), QStringLiteral("❓ 未知"));
    QCOMPARE(st->sub_status_label()->text(), QString());
    QCOMPARE(st->stat_label("day_craw")->text(), QStringLiteral("0"));
    QCOMPARE(st->stat_label("upload_space")->text(), QString());
    QCOMPARE(st->stat_label("err_count")->styleSheet(), QStringLiteral("color:red"));
    QCOMPARE(st->button("btn_progress")->text(), QStringLiteral("💡 查看爬取进度"));
    for (QPushButton* b : {st->button("btn_start"), st->button("btn_stop"), st->button("btn_progress"),
                           st->button("btn_stop_craw"), st->button("btn_craw_to"), st->button("btn_clear_his")})
        QCOMPARE(b->width(), 180);
    QVERIFY(all_widget(p)->upload_bar()->isHidden());
    QVERIFY(all_widget(p)->download_bar()->isHidden());
    // The editor loaded the seeded document when the page was created.
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(1));
    QVERIFY(p.editor()->loaded());
}

void TestCrStatus::dispatch_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("all_lines");
    QTest::addColumn<int>("err_lines");
    QTest::addColumn<QString>("all_top");
    QTest::addColumn<QString>("day_craw");
    QTest::addColumn<bool>("upload_shown");
    QTest::addColumn<bool>("download_shown");
    const QString zero = QStringLiteral("0");
    QTest::newRow("LogX and LogErr: one line each")
        << QByteArray(R"({"LogX":"a","LogErr":"e"})") << 1 << 1 << QStringLiteral("a") << zero << false << false;
    QTest::newRow("Stats stops before LogX") << QByteArray(R"({"Stats":{"day_craw":12},"LogX":"a"})") << 0 << 0
                                             << QString() << QStringLiteral("12") << false << false;
    QTest::newRow("LogX goes on to UploadProgress")
        << QByteArray(R"({"LogX":"a","UploadProgress":{"all":10,"done":5,"file_name":"f"}})") << 1 << 0
        << QStringLiteral("a") << zero << true << false;
    QTest::newRow("LogErr stops before DownloadProgress")
        << QByteArray(R"({"LogErr":"e","DownloadProgress":{"all":10,"done":5}})") << 0 << 1 << QString() << zero
        << false << false;
    QTest::newRow("DownloadProgress alone")
        << QByteArray(R"({"DownloadProgress":{"queue_len":3}})") << 0 << 0 << QString() << zero << false << true;
    QTest::newRow("empty LogX adds nothing")
        << QByteArray(R"({"LogX":""})") << 0 << 0 << QString() << zero << false << false;
    QTest::newRow("empty LogErr adds nothing")
        << QByteArray(R"({"LogErr":""})") << 0 << 0 << QString() << zero << false << false;
    QTest::newRow("LogX that is not text")
        << QByteArray(R"({"LogX":5,"LogErr":["x"]})") << 0 << 0 << QString() << zero << false << false;
    QTest::newRow("Markdown goes on to LogErr")
        << QByteArray(R"({"Markdown":"**m**","LogErr":"e"})") << 0 << 1 << QString() << zero << false << false;
    QTest::newRow("UiCfg stops") << QByteArray(R"({"UiCfg":{},"LogX":"a"})") << 0 << 0 << QString() << zero << false
                                 << false;
    QTest::newRow("ServiceIsRunning stops")
        << QByteArray(R"({"ServiceIsRunning":true,"LogX":"a"})") << 0 << 0 << QString() << zero << false << false;
    QTest::newRow("null values do not count") << QByteArray(R"({"Stats":null,"ServiceIsRunning":null,"LogX":"a"})") << 1
                                              << 0 << QStringLiteral("a") << zero << false << false;
    QTest::newRow("unknown keys") << QByteArray(R"({"Other":1})") << 0 << 0 << QString() << zero << false << false;
}

void TestCrStatus::dispatch() {
    QFETCH(QByteArray, message);
    QFETCH(int, all_lines);
    QFETCH(int, err_lines);
    QFETCH(QString, all_top);
    QFETCH(QString, day_craw);
    QFETCH(bool, upload_shown);
    QFETCH(bool, download_shown);
    WCrawler p;
    p.on_ws_receive(Json::parse(message.toStdString()));
    QCOMPARE(all_list(p)->count(), all_lines);
    QCOMPARE(err_list(p)->count(), err_lines);
    QCOMPARE(top(all_list(p)), all_top);
    QCOMPARE(p.status_tab()->stat_label("day_craw")->text(), day_craw);
    QCOMPARE(!all_widget(p)->upload_bar()->isHidden(), upload_shown);
    QCOMPARE(!all_widget(p)->download_bar()->isHidden(), download_shown);
    if (upload_shown)
        QCOMPARE(all_widget(p)->upload_progress()->value(), 50);
}

void TestCrStatus::account_lines_go_in_even_when_empty() {
    WCrawler p;
    p.on_ws_notify_str(Json(""));
    p.on_ws_notify_str(Json("x"));
    p.on_ws_notify_str(Json(5));
    QCOMPARE(all_list(p)->count(), 2);
    QCOMPARE(all_list(p)->item(0)->text(), QStringLiteral("x"));
    QCOMPARE(all_list(p)->item(1)->text(), QString());
    QCOMPARE(err_list(p)->count(), 0);
}

void TestCrStatus::service_state_and_disconnection() {
    WCrawler p;
    QLabel* status = p.status_tab()->status_label();
    p.on_ws_receive(J(R"({"ServiceIsRunning":true})"));
    QCOMPARE(status->text(), QStringLiteral("🟢 已启动"));
    p.on_ws_receive(J(R"({"Stats":{"day_craw":3,"err_count":2}})"));
    p.on_ws_receive(J(R"({"ServiceIsRunning":false})"));
    QCOMPARE(status->text(), QStringLiteral("🚫 已停止"));
    p.on_ws_receive(J(R"({"ServiceIsRunning":"yes"})"));
    QCOMPARE(status->text(), QStringLiteral("🚫 已停止"));
    p.notify_bo_disconnected();
    QCOMPARE(status->text(), QStringLiteral("❓ 未知"));
    // Everything else keeps its value.
    QCOMPARE(p.status_tab()->stat_label("day_craw")->text(), QStringLiteral("3"));
    QCOMPARE(p.status_tab()->stat_label("err_count")->text(), QStringLiteral("2"));
}

void TestCrStatus::statistics_labels() {
    WCrawler p;
    WLog* st = p.status_tab();
    p.on_ws_receive(J(R"({"Stats":{"day_craw":9000000000,"day_send":2,"hour_craw":3,"hour_send":4,"his_buffer_len":5,
        "send_buffer_len":6,"upload_space":1.5,"err_count":7,"sub_craw_is_running":true,"send_progress_len":4}})"));
    QCOMPARE(st->stat_label("day_craw")->text(), QStringLiteral("9000000000"));
    QCOMPARE(st->stat_label("day_send")->text(), QStringLiteral("2"));
    QCOMPARE(st->stat_label("hour_craw")->text(), QStringLiteral("3"));
    QCOMPARE(st->stat_label("hour_send")->text(), QStringLiteral("4"));
    QCOMPARE(st->stat_label("his_buffer_len")->text(), QStringLiteral("5"));
    QCOMPARE(st->stat_label("send_buffer_len")->text(), QStringLiteral("6"));
    QCOMPARE(st->stat_label("upload_space")->text(), QStringLiteral("1.50 m"));
    QCOMPARE(st->stat_label("err_count")->text(), QStringLiteral("7"));
    QCOMPARE(st->sub_status_label()->text(), QString());
    QCOMPARE(st->button("btn_progress")->text(), QStringLiteral("💡 查看爬取进度 -> [4]"));

    p.on_ws_receive(J(R"({"Stats":{"send_progress_len":0}})"));
    QCOMPARE(st->button("btn_progress")->text(), QStringLiteral("💡 查看爬取进度"));
    QCOMPARE(st->sub_status_label()->text(), QStringLiteral("[♦️爬取已停止]"));
    QCOMPARE(st->stat_label("day_craw")->text(), QStringLiteral("0"));

    // A record that is not an object changes nothing.
    p.on_ws_receive(J(R"({"Stats":{"day_craw":8}})"));
    p.on_ws_receive(J(R"({"Stats":[1]})"));
    QCOMPARE(st->stat_label("day_craw")->text(), QStringLiteral("8"));
}

void TestCrStatus::reload_pushed_by_the_service() {
    WCrawler p;
    const int rows_before = p.editor()->grid()->row_count();
    QVERIFY(svc::http_cr_td_cfg_flush(
        doc({plan({1}, {2}), plan({3}, {4}), plan({5}, {6}), plan({7}, {8}), plan({9}, {10})})));
    QVERIFY(rows_before != 5);
    s_->clear_journal();
    p.on_ws_receive(J(R"({"DoUiReloadCfg":true,"LogX":"a"})"));
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(1));
    QCOMPARE(p.editor()->grid()->row_count(), 5);
    QCOMPARE(all_list(p)->count(), 0);
}

void TestCrStatus::first_switch_to_configuration_reloads_once() {
    WCrawler p;
    s_->clear_journal();
    p.tabs()->setCurrentIndex(1);
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(1));
    QVERIFY(!p.require_reload_config);
    p.tabs()->setCurrentIndex(0);
    p.tabs()->setCurrentIndex(1);
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(1));
    // A login prompt makes the main window ask again.
    p.require_reload_config = true;
    p.tabs()->setCurrentIndex(0);
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(1));
    p.tabs()->setCurrentIndex(1);
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(2));
}

void TestCrStatus::start_clears_both_lists_even_when_service_is_down() {
    WCrawler p;
    p.on_ws_receive(J(R"({"LogX":"a","LogErr":"e"})"));
    p.on_ws_receive(J(R"({"ServiceIsRunning":false})"));
    p.on_ws_receive(J(R"({"UploadProgress":{"all":1,"done":1}})"));
    QVERIFY(!all_widget(p)->upload_bar()->isHidden());
    s_->stop();
    p.status_tab()->button("btn_start")->click();
    QCOMPARE(all_list(p)->count(), 0);
    QCOMPARE(err_list(p)->count(), 0);
    QVERIFY(all_widget(p)->upload_bar()->isHidden());
    QCOMPARE(p.status_tab()->status_label()->text(), QStringLiteral("🚫 已停止"));
}

void TestCrStatus::service_buttons_send_their_commands() {
    WCrawler p;
    p.status_tab()->button("btn_start")->click();
    p.status_tab()->button("btn_stop_craw")->click();
    p.status_tab()->button("btn_stop")->click();
    const char* bus = "cr_td_web_req";
    QCOMPARE(s_->payloads(bus, "StartService").size(), std::size_t(1));
    QCOMPARE(s_->payloads(bus, "StopServiceOnlyCraw").size(), std::size_t(1));
    QCOMPARE(s_->payloads(bus, "StopService").size(), std::size_t(1));
    // And in the order the buttons were pressed.
    QStringList order;
    for (const auto& e : s_->journal())
        if (const Json* inner = js::member(e, bus))
            order << QString::fromStdString(inner->begin().key());
    QCOMPARE(order.filter(QRegularExpression(QStringLiteral("^(Start|Stop)"))),
             (QStringList{QStringLiteral("StartService"), QStringLiteral("StopServiceOnlyCraw"),
                          QStringLiteral("StopService")}));
}

void TestCrStatus::craw_to_sends_the_link_or_nothing() {
    WCrawler p;
    QString title;
    tu::when_modal([&](QWidget* w) {
        title = w->windowTitle();
        w->findChild<QLineEdit*>()->setText(QStringLiteral("https://t.me/c/123/45"));
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
    p.status_tab()->button("btn_craw_to")->click();
    QCOMPARE(title, QStringLiteral("爬取进度-输入窗"));
    QCOMPARE(dumpq(s_->payloads("cr_td_web_req", "SetCrawTo")), QStringLiteral("[\"https://t.me/c/123/45\"]"));
    tu::when_modal([&](QWidget* w) {
        w->findChild<QLineEdit*>()->setText(QStringLiteral("x"));
        QVERIFY(tu::click(w, QStringLiteral("退出")));
    });
    p.status_tab()->button("btn_craw_to")->click();
    QCOMPARE(s_->payloads("cr_td_web_req", "SetCrawTo").size(), std::size_t(1));
}

void TestCrStatus::progress_button_opens_the_send_progress() {
    QVERIFY(svc::http_cr_td_cfg_flush(doc({plan({1}, {-100777}), plan({2}, {-100888})})));
    WCrawler p;
    s_->clear_journal();
    QString title;
    int items = -1;
    tu::when_modal([&](QWidget* w) {
        title = w->windowTitle();
        items = w->findChild<QListWidget*>()->count();
        QVERIFY(tu::click(w, QStringLiteral("关闭")));
    });
    p.status_tab()->button("btn_progress")->click();
    QCOMPARE(title, QStringLiteral("发送进度查看"));
    QCOMPARE(items, 2);
    QCOMPARE(s_->payloads("cr_td_web_req", "GetSendProgress").size(), std::size_t(1));
}

void TestCrStatus::clear_history_lists_the_saved_sources() {
    // Chat 5 is a source of two plans and is listed once.
    QVERIFY(svc::http_cr_td_cfg_flush(doc({plan({-1009007199254740993, 5}, {2}), plan({5, 6}, {3})})));
    WCrawler p;
    s_->clear_journal();
    QStringList texts;
    QString title;
    QSize min;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgTwoListPicker*>(w);
        QVERIFY(dlg);
        title = dlg->windowTitle();
        min = dlg->minimumSize();
        QVERIFY(!tu::find_button(dlg, QStringLiteral("刷新列表")) ||
                !tu::find_button(dlg, QStringLiteral("刷新列表"))->isVisible());
        texts = tu::item_texts(dlg->source_list());
        // Filtering fetches the configuration again.
        dlg->filter_edit()->setText(QStringLiteral("s6"));
        dlg->move_item_all(dlg->source_list(), dlg->chosen_list());
        dlg->filter_edit()->setText(QString());
        dlg->move_item(dlg->source_list()->item(0), dlg->source_list(), dlg->chosen_list());
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    p.status_tab()->button("btn_clear_his")->click();
    QCOMPARE(title, QStringLiteral("清除爬取历史"));
    QVERIFY(min.width() >= 800 && min.height() >= 600);
    QCOMPARE(texts, (QStringList{QStringLiteral("s-1009007199254740993 (-1009007199254740993)"),
                                 QStringLiteral("s5 (5)"), QStringLiteral("s6 (6)")}));
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(3));
    QCOMPARE(dumpq(s_->payloads("cr_td_web_req", "ClearCrawHis")), QStringLiteral("[[6,-1009007199254740993]]"));
}

void TestCrStatus::clear_history_confirm_empty_sends_empty_array() {
    WCrawler p;
    tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("确定"))); });
    p.status_tab()->button("btn_clear_his")->click();
    QCOMPARE(dumpq(s_->payloads("cr_td_web_req", "ClearCrawHis")), QStringLiteral("[[]]"));
}

void TestCrStatus::clear_history_cancel_sends_nothing() {
    WCrawler p;
    tu::when_modal([](QWidget* w) {
        auto* dlg = qobject_cast<DlgTwoListPicker*>(w);
        dlg->move_item_all(dlg->source_list(), dlg->chosen_list());
        QVERIFY(tu::click(w, QStringLiteral("取消")));
    });
    p.status_tab()->button("btn_clear_his")->click();
    QCOMPARE(s_->payloads("cr_td_web_req", "ClearCrawHis").size(), std::size_t(0));
}

void TestCrStatus::clear_history_service_down_shows_empty_list() {
    s_->stop();
    int count = -1;
    tu::when_modal([&](QWidget* w) {
        count = qobject_cast<DlgTwoListPicker*>(w)->source_list()->count();
        QVERIFY(tu::click(w, QStringLiteral("取消")));
    });
    QVERIFY(!sel_cr_clear_his_chats());
    QCOMPARE(count, 0);
}

QTEST_MAIN(TestCrStatus)
#include "test_cr_status.moc"
