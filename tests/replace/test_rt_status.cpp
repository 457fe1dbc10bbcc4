// The replace status page: message dispatch, statistics, the status label, the buttons and the
// clear-history picker, against the stand-in.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req_replace.h"
#include "replace/dlg_rt_clear_his.h"
#include "replace/wrt_config.h"
#include "replace/wrt_log.h"
#include "replace/wrt_manager.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"
#include "widgets/stat_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {

Json parse(const char* text) {
    return *js::parse(std::string(text));
}

const char* const ALL_STATS[] = {"day_send",       "day_del",           "hour_send",      "hour_del",
                                 "err_count",      "now_buffer_len",    "his_buffer_len", "album_buffer_len",
                                 "del_buffer_len", "key_his_buffer_len"};

QLabel* stat_label(WRTLog* log, const char* key) {
    return log->stat_label(key);
}

} // namespace

class TestRtStatus : public QObject {
    Q_OBJECT
    Standin standin_;

    int sent(const char* command) const {
        return static_cast<int>(standin_.payloads("replace_td_web_req", command).size());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(standin_.start());
        standin_.point_panel_here();
    }

    void initial_state() {
        WRTManager page;
        QCOMPARE(page.count(), 2);
        QCOMPARE(page.tabText(0), QStringLiteral("批量替换-服务状态"));
        QCOMPARE(page.tabText(1), QStringLiteral("批量替换-服务配置"));
        QCOMPARE(page.widget(0), static_cast<QWidget*>(page.status_tab()));
        WRTLog* log = page.status_tab();
        QCOMPARE(log->status_label()->text(), QStringLiteral("❓ 未知"));
        for (const char* k : ALL_STATS) {
            QVERIFY2(stat_label(log, k), k);
            QCOMPARE(stat_label(log, k)->text(), QString());
        }
        QCOMPARE(stat_label(log, "err_count")->styleSheet(), QStringLiteral("color:red"));
        QVERIFY(log->log_area()->clean_up_box()->isChecked());
        for (QPushButton* b : {log->button("btn_start"), log->button("btn_stop"), log->button("btn_clear_his")}) {
            QCOMPARE(b->minimumWidth(), 180);
            QCOMPARE(b->maximumWidth(), 180);
        }
        // The configuration tab loaded the service's document at creation.
        QVERIFY(page.config_tab()->grid()->row_count() > 0);
    }

    void dispatch_data() {
        QTest::addColumn<Json>("inner");
        QTest::addColumn<int>("all_lines");
        QTest::addColumn<int>("err_lines");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("day_send");
        QTest::addColumn<bool>("chats_replaced");
        const QString unknown = QStringLiteral("❓ 未知");
        QTest::newRow("LogX") << parse(R"({"LogX":"a"})") << 1 << 0 << unknown << "" << false;
        QTest::newRow("LogXDetail") << parse(R"({"LogXDetail":"a"})") << 1 << 0 << unknown << "" << false;
        QTest::newRow("LogShortStats") << parse(R"({"LogShortStats":"a"})") << 1 << 0 << unknown << "" << false;
        QTest::newRow("LogHeartBeat") << parse(R"({"LogHeartBeat":"a"})") << 1 << 0 << unknown << "" << false;
        QTest::newRow("Detail") << parse(R"({"Detail":"a"})") << 1 << 0 << unknown << "" << false;
        QTest::newRow("LogErr") << parse(R"({"LogErr":"e"})") << 0 << 1 << unknown << "" << false;
        QTest::newRow("log and stats: only the log")
            << parse(R"({"Stats":{"day_send":5},"LogX":"a"})") << 1 << 0 << unknown << "" << false;
        QTest::newRow("null skipped") << parse(R"({"LogX":null,"LogErr":"e"})") << 0 << 1 << unknown << "" << false;
        QTest::newRow("error line before chats")
            << parse(R"({"MyChats":[[1,"a"]],"LogErr":"e"})") << 0 << 1 << unknown << "" << false;
        QTest::newRow("chats") << parse(R"({"MyChats":[[1,"a"]],"ServiceIsRunning":true})") << 0 << 0 << unknown << ""
                               << true;
        QTest::newRow("running") << parse(R"({"ServiceIsRunning":true,"Stats":{"day_send":5}})") << 0 << 0
                                 << QStringLiteral("🟢 已启动") << "" << false;
        QTest::newRow("stopped") << parse(R"({"ServiceIsRunning":false})") << 0 << 0 << QStringLiteral("🚫 已停止") << ""
                                 << false;
        QTest::newRow("stats") << parse(R"({"Stats":{"day_send":5},"Other":1})") << 0 << 0 << unknown << "5" << false;
        QTest::newRow("nothing known") << parse(R"({"BotChats":[[1,"a"]]})") << 0 << 0 << unknown << "" << false;
        QTest::newRow("a number as log line") << parse(R"({"LogX":12})") << 0 << 0 << unknown << "" << false;
    }
    void dispatch() {
        QFETCH(Json, inner);
        QFETCH(int, all_lines);
        QFETCH(int, err_lines);
        QFETCH(QString, status);
        QFETCH(QString, day_send);
        QFETCH(bool, chats_replaced);
        set_all_my_chats(parse(R"([[99,"before"]])"));
        WRTManager page;
        page.on_ws_notify(inner);
        QCOMPARE(page.status_tab()->log_all()->count(), all_lines);
        QCOMPARE(page.status_tab()->log_err()->count(), err_lines);
        QCOMPARE(page.status_tab()->status_label()->text(), status);
        QCOMPARE(stat_label(page.status_tab(), "day_send")->text(), day_send);
        QCOMPARE(all_my_chats().dump(),
                 chats_replaced ? std::string(R"([[1,"a"]])") : std::string(R"([[99,"before"]])"));
        set_all_my_chats(Json::array());
    }

    void statistics() {
        WRTManager page;
        Json stats = Json::object();
        std::int64_t v = 1;
        for (const char* k : ALL_STATS)
            stats[k] = v++ * 1000000007LL;
        page.on_ws_notify(Json{{"Stats", stats}});
        v = 1;
        for (const char* k : ALL_STATS)
            QCOMPARE(stat_label(page.status_tab(), k)->text(), QString::number(v++ * 1000000007LL));
        // Absent fields show 0, err_count in red.
        page.on_ws_notify(parse(R"({"Stats":{"hour_del":3}})"));
        for (const char* k : ALL_STATS)
            QCOMPARE(stat_label(page.status_tab(), k)->text(),
                     QString::fromLatin1(k == std::string("hour_del") ? "3" : "0"));
        QCOMPARE(stat_label(page.status_tab(), "err_count")->styleSheet(), QStringLiteral("color:red"));
        QCOMPARE(stat_label(page.status_tab(), "day_send")->styleSheet(), QString());
        // A Stats value that is not an object changes nothing.
        page.on_ws_notify(parse(R"({"Stats":"x"})"));
        QCOMPARE(stat_label(page.status_tab(), "hour_del")->text(), QStringLiteral("3"));
    }

    void reload_request_then_status() {
        WRTManager page;
        const Json two = parse(R"({"rulers":[{"is_start":true,"from_cid":[5,"a"]},{"is_start":true,"from_cid":[6,"b"]}],
                                  "show_detail_log":true})");
        QVERIFY(svc::http_replace_td_cfg_flush(two));
        QVERIFY(page.config_tab()->grid()->row_count() != 2);
        page.on_ws_notify(parse(R"({"DoUiReloadCfg":true,"Stats":{"day_send":7}})"));
        QCOMPARE(page.config_tab()->grid()->row_count(), 2);
        QCOMPARE(stat_label(page.status_tab(), "day_send")->text(), QStringLiteral("7"));

        const Json one = parse(R"({"rulers":[{"is_start":true,"from_cid":[5,"a"]}],"show_detail_log":true})");
        QVERIFY(svc::http_replace_td_cfg_flush(one));
        page.on_ws_notify(parse(R"({"DoUiReloadCfg":null,"LogX":"x"})"));
        QCOMPARE(page.config_tab()->grid()->row_count(), 2);
        QCOMPARE(tu::item_texts(page.status_tab()->log_all()), QStringList{"x"});
    }

    void disconnection_shows_question_mark_only() {
        WRTManager page;
        page.on_ws_notify(parse(R"({"ServiceIsRunning":true})"));
        page.on_ws_notify(parse(R"({"Stats":{"day_del":4}})"));
        page.notify_bo_disconnected();
        QCOMPARE(page.status_tab()->status_label()->text(), QStringLiteral("❓"));
        QCOMPARE(stat_label(page.status_tab(), "day_del")->text(), QStringLiteral("4"));
        page.on_ws_notify(parse(R"({"ServiceIsRunning":false})"));
        QCOMPARE(page.status_tab()->status_label()->text(), QStringLiteral("🚫 已停止"));
    }

    void account_wide_lines() {
        WRTManager page;
        page.on_ws_notify_str(Json("登录成功"));
        page.on_ws_notify_str(Json(5));
        page.on_ws_notify_str(parse(R"({"a":1})"));
        QCOMPARE(tu::item_texts(page.status_tab()->log_all()), QStringList{QStringLiteral("登录成功")});
        QCOMPARE(page.status_tab()->log_err()->count(), 0);
    }

    void newest_first_and_at_most_500() {
        WRTManager page;
        page.status_tab()->log_area()->clean_up_box()->setChecked(false);
        for (int i = 1; i <= 501; ++i)
            page.on_ws_notify(Json{{"LogX", "line " + std::to_string(i)}});
        QListWidget* all = page.status_tab()->log_all();
        QCOMPARE(all->count(), 500);
        QCOMPARE(all->item(0)->text(), QStringLiteral("line 501"));
        QCOMPARE(all->item(499)->text(), QStringLiteral("line 2"));
    }

    void start_clears_logs_then_starts() {
        WRTManager page;
        page.on_ws_notify(parse(R"({"LogX":"a"})"));
        page.on_ws_notify(parse(R"({"LogErr":"e"})"));
        const int starts = sent("StartService");
        page.status_tab()->button("btn_start")->click();
        QCOMPARE(page.status_tab()->log_err()->count(), 0);
        QCOMPARE(sent("StartService"), starts + 1);
        QCOMPARE(standin_.payloads("replace_td_web_req", "StartService").back().dump(), std::string("1"));
        // The service's own report comes later, by push (not connected here).
        QCOMPARE(page.status_tab()->log_all()->count(), 0);

        page.on_ws_notify(parse(R"({"LogX":"b"})"));
        const int stops = sent("StopService");
        page.status_tab()->button("btn_stop")->click();
        QCOMPARE(sent("StopService"), stops + 1);
        QVERIFY(tu::item_texts(page.status_tab()->log_all()).contains(QStringLiteral("b")));
    }

    void clear_history_picker() {
        QVERIFY(svc::http_replace_td_cfg_flush(parse(R"({"rulers":[{"from_cid":[5,"甲"]},{"is_start":true},
            {"from_cid":[-1009007199254740993,"乙"]}],"show_detail_log":true})")));
        WRTManager page;
        const int before = sent("ClearCrawHis");

        // Cancelling sends nothing.
        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgRtClearHis*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("清除爬取历史"));
            QVERIFY(dlg->minimumWidth() >= 800 && dlg->minimumHeight() >= 600);
            QVERIFY(!tu::find_button(w, QStringLiteral("刷新列表")));
            QCOMPARE(tu::item_texts(dlg->source_list()),
                     (QStringList{QStringLiteral("甲 (5)"), QString(), QStringLiteral("乙 (-1009007199254740993)")}));
            QVERIFY(tu::click(w, QStringLiteral(">>")));
            QVERIFY(tu::click(w, QStringLiteral("取消")));
        });
        page.status_tab()->button("btn_clear_his")->click();
        QCOMPARE(sent("ClearCrawHis"), before);

        // Confirming with nothing chosen sends nothing.
        tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("确定"))); });
        page.status_tab()->button("btn_clear_his")->click();
        QCOMPARE(sent("ClearCrawHis"), before);

        // Only the empty line chosen: still nothing to send.
        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgRtClearHis*>(w);
            QVERIFY(dlg);
            dlg->source_list()->setCurrentRow(1);
            QVERIFY(tu::click(w, QStringLiteral(">")));
            QCOMPARE(dlg->chosen_list()->count(), 1);
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        page.status_tab()->button("btn_clear_his")->click();
        QCOMPARE(sent("ClearCrawHis"), before);

        // Everything chosen: the chats in the order of the chosen list, the empty line left out.
        tu::when_modal([](QWidget* w) {
            QVERIFY(tu::click(w, QStringLiteral(">>")));
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        page.status_tab()->button("btn_clear_his")->click();
        QCOMPARE(sent("ClearCrawHis"), before + 1);
        QCOMPARE(standin_.payloads("replace_td_web_req", "ClearCrawHis").back().dump(),
                 std::string("[-1009007199254740993,5]"));
    }

    void clear_history_without_service_offers_nothing() {
        Standin other;
        QVERIFY(other.start());
        other.point_panel_here();
        other.stop(); // the port is closed now
        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgRtClearHis*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->source_list()->count(), 0);
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        const std::optional<Json> ids = sel_rt_clear_his_chats();
        standin_.point_panel_here();
        QVERIFY(ids.has_value());
        QCOMPARE(ids->dump(), std::string("[]"));
    }
};

QTEST_MAIN(TestRtStatus)
#include "test_rt_status.moc"
