// The clone page: status dispatch, plan editor actions, the round trip through the stand-in, recovery dialogs.
#include "clone/cc_test_docs.h"
#include "clone/dlg_lost.h"
#include "clone/dlg_manual_discuss.h"
#include "clone/wcc_chat.h"
#include "clone/wcc_config.h"
#include "clone/wcc_manager.h"
#include "clone/wcc_msg_type.h"
#include "clone/wcc_to_chats.h"
#include "clone/wcc_topic_box.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req_cc.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

class Standin;

// Declared before the documents below: moc stops reading at a multi-line raw string.
class TestClonePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void status_dispatch_first_key_only();
    void status_stats_texts();
    void status_wrong_types_ignored();
    void start_clears_logs_and_disconnect_mark();
    void add_without_and_with_template();
    void activate_all_keeps_current_row();
    void search_next_and_prior();
    void unbuilt_rows_read_back_as_built_rows_data();
    void unbuilt_rows_read_back_as_built_rows();
    void rows_get_cells_when_they_come_into_view();
    void round_trip_through_standin();
    void save_refused_sends_nothing();
    void clear_history_sends_pairs();
    void recovery_dialogs_reach_standin();
    void recovery_dialog_shown_chooses_no_channel_data();
    void recovery_dialog_shown_chooses_no_channel();
    void recovery_records_reload_needs_a_channel();
    void recovery_records_refetched_after_a_change_data();
    void recovery_records_refetched_after_a_change();
    void recovery_refresh_keeps_the_chosen_channel();
    void recovery_count_follows_a_delete_data();
    void recovery_count_follows_a_delete();
    void manual_discuss_says_why();
    void topic_lookup_without_link_says_why();
    void topic_lookup_data();
    void topic_lookup();

private:
    std::unique_ptr<Standin> standin_;
};

namespace {
Json parse(const char* text) {
    return *js::parse(std::string(text));
}

// Compares two documents key by key and in key order.
void compare_ordered(const Json& a, const Json& b, const std::string& path = "$") {
    // Signed and unsigned integers of the same value are the same number.
    QVERIFY2(a.type() == b.type() || (a.is_number() && b.is_number()), path.c_str());
    if (a.is_object()) {
        QVERIFY2(a.size() == b.size(), path.c_str());
        auto ia = a.begin();
        auto ib = b.begin();
        for (; ia != a.end(); ++ia, ++ib) {
            QVERIFY2(ia.key() == ib.key(), (path + "." + ia.key() + " vs " + ib.key()).c_str());
            compare_ordered(ia.value(), ib.value(), path + "." + ia.key());
        }
    } else if (a.is_array()) {
        QVERIFY2(a.size() == b.size(), path.c_str());
        for (size_t i = 0; i < a.size(); ++i)
            compare_ordered(a[i], b[i], path + "[" + std::to_string(i) + "]");
    } else {
        QVERIFY2(a == b, (path + ": " + a.dump() + " vs " + b.dump()).c_str());
    }
}

} // namespace

void TestClonePage::initTestCase() {
    standin_ = std::make_unique<Standin>(QStringList{QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(standin_->start());
    standin_->point_panel_here();
}

void TestClonePage::status_dispatch_first_key_only() {
    WCCLog log;
    log.on_ws_notify(parse(R"({"LogX":"line one","Stats":{"day_craw":5,"upload_space":1,"send_progress_len":0}})"));
    QCOMPARE(log.log_all()->count(), 1);
    QCOMPARE(log.stat_label("day_craw")->text(), QString()); // the statistics stay
    log.on_ws_notify(parse(R"({"LogX":null,"LogXDetail":"detail"})"));
    QCOMPARE(log.log_all()->item(0)->text(), QStringLiteral("detail"));
    log.on_ws_notify(parse(R"({"LogErr":"bad"})"));
    QCOMPARE(log.log_err()->count(), 1);
    log.on_ws_notify(parse(R"({"ServiceIsRunning":true})"));
    QCOMPARE(log.status_label()->text(), QStringLiteral("🟢 已启动"));
    log.on_ws_notify(parse(R"({"ServiceIsRunning":false})"));
    QCOMPARE(log.status_label()->text(), QStringLiteral("🚫 已停止"));
}

void TestClonePage::status_stats_texts() {
    WCCLog log;
    log.show_stats(parse(R"({"day_craw":12,"upload_space":3.14159,"send_progress_len":0,"sub_craw_is_running":false,
        "not_found_discuss_new_id":4})"));
    QCOMPARE(log.stat_label("day_craw")->text(), QStringLiteral("12"));
    QCOMPARE(log.stat_label("day_send")->text(), QStringLiteral("0"));
    QCOMPARE(log.stat_label("upload_space")->text(), QStringLiteral("3.14 m"));
    QCOMPARE(log.button("btn_progress")->text(), QStringLiteral("💡 查看爬取进度"));
    QCOMPARE(log.sub_status_label()->text(), QStringLiteral("[♦️爬取已停止]"));
    QCOMPARE(log.button("btn_lost_new_id")->text(), QStringLiteral("讨论组消息-无新id -> [4]"));
    QCOMPARE(log.button("btn_lost_last")->text(), QStringLiteral("讨论组消息-无法同步 -> [0]"));
    QCOMPARE(log.stat_label("err_count")->styleSheet(), QStringLiteral("color:red"));
    log.show_stats(parse(R"({"upload_space":0,"send_progress_len":3,"sub_craw_is_running":true})"));
    QCOMPARE(log.button("btn_progress")->text(), QStringLiteral("💡 查看爬取进度 -> [3]"));
    QCOMPARE(log.sub_status_label()->text(), QString());
}

void TestClonePage::status_wrong_types_ignored() {
    WCCLog log;
    log.show_stats(parse(R"({"day_craw":1,"upload_space":1,"send_progress_len":0})"));
    log.on_ws_notify(parse(R"({"Stats":{"day_craw":99,"upload_space":"big","send_progress_len":0}})"));
    QCOMPARE(log.stat_label("day_craw")->text(), QStringLiteral("1"));
    log.on_ws_notify(parse(R"({"LogX":5,"LogErr":"not reached"})"));
    QCOMPARE(log.log_all()->count(), 0);
    QCOMPARE(log.log_err()->count(), 0);
    WCCManager page;
    page.on_ws_notify(parse(R"("a text")")); // not an object: nothing happens
    page.on_ws_notify_str(Json(3));
    QCOMPARE(page.status_tab()->log_all()->count(), 0);
    page.on_ws_notify_str(Json("<b>bold</b>"));
    QCOMPARE(page.status_tab()->log_all()->item(0)->text(), QStringLiteral("<b>bold</b>"));
}

void TestClonePage::start_clears_logs_and_disconnect_mark() {
    WCCLog log;
    log.on_ws_notify(parse(R"({"LogX":"x"})"));
    log.on_ws_notify(parse(R"({"LogErr":"y"})"));
    standin_->clear_journal();
    log.button("btn_start")->click();
    QCOMPARE(log.log_all()->count(), 0);
    QCOMPARE(log.log_err()->count(), 0);
    QCOMPARE(standin_->payloads("cc_td_web_req", "StartService"), Json::array({1}));
    log.notify_bo_disconnected();
    QCOMPARE(log.status_label()->text(), QStringLiteral("❓"));
}

void TestClonePage::add_without_and_with_template() {
    WCCConfig cfg(nullptr, false);
    cfg.do_add();
    Json plan = cfg.grid()->get_row_data(0);
    QCOMPARE(plan["src_tps"], Json::array({1, 6, 2, 5, 3, 4}));
    QCOMPARE(plan["is_start"].get<bool>(), true);
    QCOMPARE(plan["to_chats"], Json::array());
    cfg.data2ctl(parse(cct::DOC));
    cfg.grid()->table()->setCurrentCell(0, 0);
    cfg.do_add();
    QCOMPARE(cfg.grid()->row_count(), 3);
    plan = cfg.grid()->get_row_data(2);
    const Json tpl = cfg.grid()->get_row_data(0);
    QCOMPARE(plan["src_tps"], tpl["src_tps"]);
    QCOMPARE(plan["exclude_keywords"], tpl["exclude_keywords"]);
    QCOMPARE(plan["replaces"], tpl["replaces"]);
    QCOMPARE(plan["filter_sender"], tpl["filter_sender"]);
    QCOMPARE(plan["stop_on_send_err"], tpl["stop_on_send_err"]);
    QCOMPARE(plan["to_chats"], Json::array());
    QCOMPARE(js::get_int(plan["from_chat"], "cid"), std::int64_t(0));
    QVERIFY(plan["start"] != tpl["start"]); // the history window is not copied
    QCOMPARE(cfg.grid()->table()->currentRow(), 0);
}

void TestClonePage::activate_all_keeps_current_row() {
    WCCConfig cfg(nullptr, false);
    cfg.data2ctl(parse(cct::DOC));
    cfg.grid()->table()->setCurrentCell(1, 2);
    cfg.change_is_start(true);
    QCOMPARE(cfg.grid()->table()->currentRow(), 1);
    for (int r = 0; r < cfg.grid()->row_count(); ++r)
        QVERIFY(static_cast<WCCMsgType*>(cfg.grid()->cell(r, 0))->start_box()->isChecked());
    cfg.change_is_start(false);
    QCOMPARE(cfg.get_data()["rulers"][0]["is_start"].get<bool>(), false);
}

void TestClonePage::unbuilt_rows_read_back_as_built_rows_data() {
    QTest::addColumn<QString>("plan");
    for (const auto& [name, plan] : cct::read_back_cases())
        QTest::newRow(name) << QString::fromUtf8(plan);
}

// A row that has not been shown reads back what its cells give once built. A built row that gives its widgets
// back keeps reading the same, at a later moment too (an untouched default date still follows the clock), and
// so does the row built again from what it kept.
void TestClonePage::unbuilt_rows_read_back_as_built_rows() {
    QFETCH(QString, plan);
    WCCConfig cfg(nullptr, false); // never shown: no row builds by itself
    Json doc = parse(cct::DOC);
    doc["rulers"] = Json::array({*js::parse(plan.toStdString())});
    cfg.data2ctl(doc);
    QCOMPARE(cfg.grid()->pending_rows(), 1);
    const Json unbuilt = cfg.grid()->get_row_data(0);
    QVERIFY(cfg.grid()->cell(0, 0));
    QCOMPARE(cfg.grid()->pending_rows(), 0);
    const Json built = cfg.grid()->get_row_data(0);
    QCOMPARE(QString::fromStdString(unbuilt.dump()), QString::fromStdString(built.dump()));
    compare_ordered(unbuilt, built);

    const std::int64_t later = now_secs() + 400 * 24 * 3600;
    const auto read_later = [&cfg, later] {
        ClockPin pin(later);
        return cfg.grid()->get_row_data(0);
    };
    const Json built_later = read_later();
    QVERIFY(cfg.grid()->release_row(0));
    QCOMPARE(cfg.grid()->pending_rows(), 1);
    compare_ordered(cfg.grid()->get_row_data(0), built);
    compare_ordered(read_later(), built_later);
    QVERIFY(cfg.grid()->cell(0, 0));
    compare_ordered(cfg.grid()->get_row_data(0), built);
    compare_ordered(read_later(), built_later);
}

void TestClonePage::rows_get_cells_when_they_come_into_view() {
    Json doc = parse(cct::DOC);
    const Json first = doc["rulers"][0];
    doc["rulers"] = Json::array();
    for (int i = 0; i < 40; ++i) {
        Json p = first;
        p["from_chat"]["cid"] = -1000000000000LL - i;
        p["from_chat"]["title"] = "来源 " + std::to_string(i);
        doc["rulers"].push_back(p);
    }
    WCCConfig cfg(nullptr, false);
    // Only the rows that come into view: nothing built ahead while idle.
    cfg.grid()->set_build_ahead(false);
    cfg.resize(1200, 800);
    cfg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cfg));
    cfg.data2ctl(doc);
    QVERIFY(cfg.grid()->table()->cellWidget(0, 1));
    QVERIFY(!cfg.grid()->table()->cellWidget(39, 1));
    const Json all = cfg.get_data()["rulers"];
    QCOMPARE(int(all.size()), 40);
    QCOMPARE(js::get_int(all[39]["from_chat"], "cid"), -1000000000039LL);

    // The search finds a row that has no cells yet and shows it.
    cfg.search_bar()->line_edit()->setText(QStringLiteral("来源 33"));
    cfg.find_next();
    QCOMPARE(cfg.grid()->table()->currentRow(), 33);
    QTRY_VERIFY(cfg.grid()->table()->cellWidget(33, 1));

    // Deleting keeps rows and plans together; activating all reaches unbuilt rows.
    cfg.grid()->table()->setCurrentCell(2, 0);
    cfg.grid()->del_row();
    cfg.change_is_start(false);
    const Json after = cfg.get_data()["rulers"];
    QCOMPARE(int(after.size()), 39);
    QCOMPARE(js::get_int(after[2]["from_chat"], "cid"), -1000000000003LL);
    for (const auto& p : after)
        QCOMPARE(p["is_start"].get<bool>(), false);
    QCOMPARE(static_cast<WCCMsgType*>(cfg.grid()->cell(38, 0))->start_box()->isChecked(), false);
}

void TestClonePage::search_next_and_prior() {
    WCCConfig cfg(nullptr, false);
    Json doc = parse(cct::DOC);
    doc["rulers"].push_back(doc["rulers"][0]);
    doc["rulers"][2]["to_chats"][0]["title"] = "中国新闻";
    cfg.data2ctl(doc);
    cfg.search_bar()->line_edit()->setText(QStringLiteral("zgxw"));
    QCOMPARE(cfg.grid()->table()->currentRow(), 0);
    cfg.find_next();
    QCOMPARE(cfg.grid()->table()->currentRow(), 2);
    // Backwards by title text, not only by initials; from row 0 the scan starts at the last row.
    cfg.search_bar()->line_edit()->setText(QStringLiteral("话题源"));
    cfg.find_prior();
    QCOMPARE(cfg.grid()->table()->currentRow(), 1);
    cfg.search_bar()->line_edit()->setText(QStringLiteral("-1004444444444-8"));
    cfg.grid()->table()->setCurrentCell(2, 0);
    cfg.find_next();
    QCOMPARE(cfg.grid()->table()->currentRow(), 2); // no wrap-around
}

void TestClonePage::round_trip_through_standin() {
    Json doc = parse(cct::DOC);
    // A date boundary holds the local midnight of its day, so it reads back unchanged.
    doc["rulers"][0]["end"] = Json{{"tp", "date"}, {"date", qdate_to_secs(QDate(2030, 1, 2))}, {"url", ""}};
    QVERIFY(!svc::http_cc_td_cfg_flush(doc));
    WCCConfig cfg; // loads at once
    QCOMPARE(cfg.grid()->row_count(), 2);
    cfg.flush_to_bo_disk();
    const svc::JsonResult back = svc::http_cc_get_td_cfg();
    QVERIFY(back.is_object());
    compare_ordered(back.value(), doc);
    // An edit through a cell reaches the service.
    static_cast<WCCMsgType*>(cfg.grid()->cell(1, 0))->start_box()->click();
    cfg.flush_to_bo_disk();
    QCOMPARE(svc::http_cc_get_td_cfg().value()["rulers"][1]["is_start"].get<bool>(), true);
}

void TestClonePage::save_refused_sends_nothing() {
    WCCConfig cfg(nullptr, false);
    Json doc = parse(cct::DOC);
    doc["rulers"][1]["to_chats"] = doc["rulers"][0]["to_chats"]; // the same destinations twice
    cfg.data2ctl(doc);
    standin_->clear_journal();
    QString info;
    int rows = -1;
    tu::when_modal([&](QWidget* w) {
        auto labels = w->findChildren<QLabel*>();
        for (auto* l : labels)
            if (l->text().contains(QStringLiteral("以下目标群")))
                info = l->text();
        if (auto* t = w->findChild<QTableWidget*>())
            rows = t->rowCount();
        tu::click(w, QStringLiteral("关闭"));
    });
    cfg.flush_to_bo_disk();
    QVERIFY(info.startsWith(QStringLiteral("  以下目标群存在于两个或多个方案中")));
    QCOMPARE(rows, 2);
    QCOMPARE(standin_->payloads("cc_td_web_req", "FlushCfg"), Json::array());
}

void TestClonePage::clear_history_sends_pairs() {
    QVERIFY(!svc::http_cc_td_cfg_flush(parse(cct::DOC)));
    WCCLog log;
    standin_->clear_journal();
    tu::when_modal([](QWidget* w) {
        auto* src = w->findChildren<QListWidget*>().value(0);
        QVERIFY(src);
        QCOMPARE(src->count(), 2);
        QVERIFY(tu::click(w, QStringLiteral(">>")));
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
    log.button("btn_clear_his")->click();
    const Json sent = standin_->payloads("cc_td_web_req", "ClearCrawHis");
    QCOMPARE(sent.size(), size_t(1));
    // ">>" moves the last item first.
    QCOMPARE(sent[0], parse(R"([[-1004444444444,8],[-1001234567890,0]])"));
    standin_->clear_journal();
    tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("确定"))); });
    log.button("btn_clear_his")->click(); // nothing chosen: nothing sent
    QCOMPARE(standin_->payloads("cc_td_web_req", "ClearCrawHis"), Json::array());
}

void TestClonePage::recovery_dialogs_reach_standin() {
    standin_->clear_journal();
    DlgLost dlg;
    dlg.load_chat_list();
    QVERIFY(dlg.chat_list()->count() > 0);
    QCOMPARE(dlg.chat_list()->currentRow(), -1);
    dlg.chat_list()->setCurrentRow(0);
    QVERIFY(dlg.table()->rowCount() > 0);
    dlg.table()->setCurrentCell(0, 2);
    const Json ids = *dlg.current_row_ids();
    dlg.do_delete();
    const Json del = standin_->payloads("cc_td_web_req", "DiscussLostChannelDel");
    QCOMPARE(del.size(), size_t(1));
    QCOMPARE(del[0], Json::array({ids["from_cid"], ids["master_id"], ids["to_cid"]}));

    DlgLastLost last;
    last.load_chat_list();
    QVERIFY(last.chat_list()->count() > 0);
    // Before a row is chosen, regenerating warns.
    QString warn;
    tu::when_modal([&](QWidget* w) {
        warn = tu::message_text(w);
        tu::close_active_modal();
    });
    last.do_gen();
    QCOMPARE(warn, QStringLiteral("  无法继续，还没有选择行 "));
    last.chat_list()->setCurrentRow(0);
    QVERIFY(last.table()->rowCount() > 0);
    last.table()->setCurrentCell(0, 1);
    const Json lids = *last.current_row_ids();
    last.do_gen();
    QCOMPARE(standin_->payloads("cc_td_web_req", "DiscussLastLostChannelGen"),
             Json::array({Json::array({lids["from_cid"], lids["master_id"]})}));
}

namespace {
const char* records_command(bool last_lost) {
    return last_lost ? "DiscussLastLostChannelData" : "DiscussLostChannelData";
}
std::unique_ptr<DlgLostBase> make_recovery_dialog(bool last_lost) {
    if (last_lost)
        return std::make_unique<DlgLastLost>();
    return std::make_unique<DlgLost>();
}
// The small "刷新" of the action bar (the bottom one refreshes the channel list).
QPushButton* records_reload_button(DlgLostBase& dlg) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("刷新") && b != dlg.reload_all_button())
            return b;
    return nullptr;
}
} // namespace

void TestClonePage::recovery_dialog_shown_chooses_no_channel_data() {
    QTest::addColumn<bool>("last_lost");
    QTest::newRow("lost ids") << false;
    QTest::newRow("sync failures") << true;
}

// Shown as the user opens it, the channel list takes the focus, yet no channel becomes current and no records
// are asked for until the user chooses one.
void TestClonePage::recovery_dialog_shown_chooses_no_channel() {
    QFETCH(bool, last_lost);
    standin_->clear_journal();
    bool checked = false;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgLostBase*>(w);
        QVERIFY(dlg);
        const auto close = tu::reject_at_exit(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QTRY_VERIFY(dlg->chat_list()->hasFocus());
        QVERIFY(dlg->chat_list()->count() > 0);
        QCOMPARE(dlg->chat_list()->currentRow(), -1);
        QCOMPARE(dlg->table()->rowCount(), 0);
        QCOMPARE(standin_->payloads("cc_td_web_req", records_command(last_lost)), Json::array());
        // The user moves into the list: now the first channel's records are fetched.
        QTest::keyClick(dlg->chat_list(), Qt::Key_Down);
        QCOMPARE(dlg->chat_list()->currentRow(), 0);
        QCOMPARE(standin_->payloads("cc_td_web_req", records_command(last_lost)).size(), size_t(1));
        QVERIFY(dlg->table()->rowCount() > 0);
        checked = true;
    });
    if (last_lost)
        dlg_last_lost();
    else
        dlg_lost();
    QVERIFY(checked);
}

void TestClonePage::recovery_records_reload_needs_a_channel() {
    DlgLastLost dlg;
    dlg.load_chat_list();
    standin_->clear_journal();
    QPushButton* reload = records_reload_button(dlg);
    QVERIFY(reload);
    QString text;
    tu::when_modal([&text](QWidget* w) {
        text = tu::message_text(w);
        tu::close_active_modal();
    });
    reload->click();
    QCOMPARE(text, QStringLiteral("请先选择左侧的频道"));
    QCOMPARE(standin_->payloads("cc_td_web_req", "DiscussLastLostChannelData"), Json::array());
    // With a channel the records are fetched again, silently.
    dlg.chat_list()->setCurrentRow(0);
    reload->click();
    QCOMPARE(standin_->payloads("cc_td_web_req", "DiscussLastLostChannelData").size(), size_t(2));
}

void TestClonePage::recovery_records_refetched_after_a_change_data() {
    QTest::addColumn<bool>("last_lost");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("asks_link");
    QTest::newRow("lost: delete") << false << QStringLiteral("❌  删除") << "DiscussLostChannelDel" << false;
    QTest::newRow("lost: manual match") << false << QStringLiteral("✋ 手动指定对应") << "ManualDiscussProgress" << true;
    QTest::newRow("sync: delete") << true << QStringLiteral("❌  删除") << "DiscussLastLostChannelDel" << false;
    QTest::newRow("sync: regenerate link")
        << true << QStringLiteral("✝️  重新生成消息链接") << "DiscussLastLostChannelGen" << false;
    QTest::newRow("sync: resync") << true << QStringLiteral("✋ 手动指定同步") << "DiscussLastLostUrlReSync" << true;
}

// After a change made from the dialog the current channel's records are fetched again and the channel stays
// chosen.
void TestClonePage::recovery_records_refetched_after_a_change() {
    QFETCH(bool, last_lost);
    QFETCH(QString, action);
    QFETCH(QString, command);
    QFETCH(bool, asks_link);
    const std::unique_ptr<DlgLostBase> dlg = make_recovery_dialog(last_lost);
    dlg->load_chat_list();
    QVERIFY(dlg->chat_list()->count() > 1);
    dlg->chat_list()->setCurrentRow(1);
    const ChatId channel = dlg->current_channel();
    const int rows = dlg->table()->rowCount();
    QVERIFY(rows > 0);
    dlg->table()->setCurrentCell(0, 0);
    standin_->clear_journal();
    // The link dialogs of the two manual actions get a link and "确定".
    if (asks_link) {
        tu::when_modal([](QWidget* w) {
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                if (e->isEnabled() && e->text().isEmpty())
                    e->setText(QStringLiteral("https://t.me/c/1234567890/77"));
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
    }
    QVERIFY(tu::click(dlg.get(), action));
    QCOMPARE(standin_->payloads("cc_td_web_req", command.toUtf8().constData()).size(), size_t(1));
    QCOMPARE(standin_->payloads("cc_td_web_req", records_command(last_lost)).size(), size_t(1));
    QCOMPARE(dlg->current_channel(), channel);
    QCOMPARE(dlg->chat_list()->currentRow(), 1);
    // The table shows the records as the service has them now.
    const svc::JsonResult now =
        last_lost ? svc::http_cc_get_last_lost_chan_data(channel) : svc::http_cc_get_lost_chan_data(channel);
    QVERIFY(now.is_array());
    QCOMPARE(dlg->table()->rowCount(), static_cast<int>(now.value().size()));
    if (command.endsWith(QLatin1String("Del")))
        QCOMPARE(dlg->table()->rowCount(), rows - 1);
}

// The bottom "刷新" keeps the chosen channel while it is listed; once its last record is gone, none is chosen.
void TestClonePage::recovery_refresh_keeps_the_chosen_channel() {
    DlgLastLost dlg;
    dlg.load_chat_list();
    QVERIFY(dlg.chat_list()->count() > 1);
    dlg.chat_list()->setCurrentRow(dlg.chat_list()->count() - 1);
    const ChatId channel = dlg.current_channel();
    const int count = dlg.chat_list()->count();
    standin_->clear_journal();
    dlg.reload_all_button()->click();
    QCOMPARE(dlg.chat_list()->count(), count);
    QCOMPARE(dlg.current_channel(), channel);
    QCOMPARE(standin_->payloads("cc_td_web_req", "DiscussLastLostChannelData"), Json::array({channel}));
    QVERIFY(dlg.table()->rowCount() > 0);

    while (dlg.table()->rowCount() > 0) {
        dlg.table()->setCurrentCell(0, 0);
        const int before = dlg.table()->rowCount();
        dlg.do_delete();
        QCOMPARE(dlg.table()->rowCount(), before - 1);
    }
    dlg.reload_all_button()->click();
    QCOMPARE(dlg.chat_list()->count(), count - 1);
    QCOMPARE(dlg.chat_list()->currentRow(), -1);
    QCOMPARE(dlg.current_channel(), ChatId(0));
    QCOMPARE(dlg.table()->rowCount(), 0);
}

void TestClonePage::recovery_count_follows_a_delete_data() {
    QTest::addColumn<bool>("last_lost");
    QTest::newRow("lost ids") << false;
    QTest::newRow("sync failures") << true;
}

// Deleting a record shows the channel's new count in the channel list at once, as the service counts it.
void TestClonePage::recovery_count_follows_a_delete() {
    QFETCH(bool, last_lost);
    const std::unique_ptr<DlgLostBase> dlg = make_recovery_dialog(last_lost);
    dlg->load_chat_list();
    QVERIFY(dlg->chat_list()->count() > 0);
    dlg->chat_list()->setCurrentRow(0);
    const ChatId channel = dlg->current_channel();
    auto count_in_list = [&]() -> int {
        for (int i = 0; i < dlg->chat_list()->count(); ++i) {
            QListWidgetItem* item = dlg->chat_list()->item(i);
            if (item->data(Qt::UserRole).toLongLong() == channel)
                return item->text().section(QStringLiteral(" - "), -1).toInt();
        }
        return 0; // no longer listed
    };
    const int before = count_in_list();
    QVERIFY(before > 0);
    dlg->table()->setCurrentCell(0, 0);
    QVERIFY(tu::click(dlg.get(), QStringLiteral("❌  删除")));
    QCOMPARE(count_in_list(), before - 1);
    // The service's own count, and the table, agree with the list.
    const svc::JsonResult chans = last_lost ? svc::http_cc_get_last_lost_chan() : svc::http_cc_get_lost_chan();
    QVERIFY(chans.is_array());
    for (const Json& e : chans.value())
        if (js::get_int(e, "id") == channel)
            QCOMPARE(int(js::get_int(e, "i_count")), before - 1);
    if (before > 1) {
        QCOMPARE(dlg->current_channel(), channel);
        QCOMPARE(dlg->chat_list()->currentRow(), 0);
    }
}

// "确定" with an empty field says which one is missing and keeps the dialog open with what was typed.
void TestClonePage::manual_discuss_says_why() {
    bool checked = false;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgManualDiscussStep*>(w);
        QVERIFY(dlg);
        const auto close = tu::reject_at_exit(dlg);
        QVERIFY(dlg->refusal_line()->isHidden());
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->refusal_line()->isVisible());
        QCOMPARE(dlg->refusal_line()->text(), QStringLiteral("请填写来源频道消息链接"));
        dlg->source_edit()->setText(QStringLiteral("https://t.me/a/1"));
        dlg->reply_edit()->setText(QStringLiteral("https://t.me/b/2"));
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->refusal_line()->text(), QStringLiteral("请填写目标频道消息链接"));
        QCOMPARE(dlg->source_edit()->text(), QStringLiteral("https://t.me/a/1"));
        QCOMPARE(dlg->reply_edit()->text(), QStringLiteral("https://t.me/b/2"));
        dlg->target_edit()->setText(QStringLiteral("https://t.me/c/3"));
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
        checked = true;
    });
    const auto triple = dlg_manual_discuss_step();
    QVERIFY(checked);
    QVERIFY(triple.has_value());
    QCOMPARE(*triple, Json::array({"https://t.me/a/1", "https://t.me/c/3", "https://t.me/b/2"}));
}

// "获取话题id" without a link asks the service nothing and says that the link is missing, beside the button;
// typing a link takes the reason away.
void TestClonePage::topic_lookup_without_link_says_why() {
    standin_->clear_journal();
    WTopicBox box(WTopicBox::Options{});
    box.data2ctl(parse(R"({"url":"","tid":0,"remark":"备注"})"));
    QVERIFY(box.refusal_line()->isHidden());
    QVERIFY(tu::click(&box, QStringLiteral("获取话题id")));
    QVERIFY(box.refusal_line()->isVisibleTo(&box));
    QCOMPARE(box.refusal_line()->text(), QStringLiteral("请先填写消息链接"));
    QCOMPARE(box.remark_edit()->text(), QStringLiteral("备注"));
    QCOMPARE(standin_->payloads("cc_td_web_req", "GetThreadId"), Json::array());
    box.url_edit()->setText(QStringLiteral("https://t.me/c/1234567890/888/900"));
    QVERIFY(box.refusal_line()->isHidden());
}

void TestClonePage::topic_lookup_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("source_tid");
    QTest::addColumn<int>("destination_tid");
    QTest::newRow("link inside a topic") << QStringLiteral("https://t.me/c/1234567890/888/900") << 888 << 888;
    // A destination may be sent after a plain message; a source needs a topic.
    QTest::newRow("link outside any topic") << QStringLiteral("https://t.me/c/1234567890/900") << 0 << 900;
    // A failed lookup changes nothing: the source keeps its loaded id, the destination the cleared one.
    QTest::newRow("not a message link") << QStringLiteral("hello") << 55 << 0;
}

// "获取话题id" asks the service; the source keeps a real topic only, the destination falls back to the message.
void TestClonePage::topic_lookup() {
    QFETCH(QString, link);
    QFETCH(int, source_tid);
    QFETCH(int, destination_tid);

    WChatTopic source;
    source.data2ctl(parse(R"({"url":"","tid":55,"remark":"r"})"));
    source.box()->url_edit()->setText(link);                                          // a new link drops the old id...
    source.data2ctl(Json{{"url", link.toStdString()}, {"tid", 55}, {"remark", "r"}}); // ...unless it is loaded
    QVERIFY(tu::click(&source, QStringLiteral("获取话题id")));
    QCOMPARE(source.get_data()["tid"].get<int>(), source_tid);
    QCOMPARE(source.box()->id_edit()->text(), QString::number(source_tid));

    WCCToChats cell;
    cell.data2ctl(parse(R"({"to_chats":[{"cid":-1009,"title":"目标","is_channel":true,"tid":55,"remark":"r"}]})"));
    cell.list()->setCurrentRow(0);
    tu::when_modal([&link](QWidget* w) {
        auto* dlg = qobject_cast<DlgTopicSet*>(w);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("设置转发到话题"));
        dlg->box()->url_edit()->setText(link);
        dlg->box()->url_edit()->setText(QString()); // an emptied link asks nothing
        QVERIFY(tu::click(dlg, QStringLiteral("获取话题id")));
        QCOMPARE(dlg->box()->id_edit()->text(), QString());
        dlg->box()->url_edit()->setText(link);
        QVERIFY(tu::click(dlg, QStringLiteral("获取话题id")));
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    cell.do_topic();
    const Json to = cell.get_data()["to_chats"][0];
    QCOMPARE(to["tid"].get<int>(), destination_tid);
    QCOMPARE(QString::fromStdString(to["url"].get<std::string>()), link);
}

QTEST_MAIN(TestClonePage)
#include "test_clone_page.moc"
