// The button bot status page: every message name handled in order, the bot name, statistics, the chat
// registry, reload requests, the buttons and masked tokens, against the stand-in.

#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_log.h"
#include "buttonbot/wbb_manager.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req_btn_bot.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"
#include "widgets/stat_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {

Json parse(const char* text) {
    return *js::parse(std::string(text));
}

const char* const ALL_STATS[] = {"day_parse", "day_send",           "hour_parse",    "hour_send",
                                 "err_count", "forward_buffer_len", "err_buffer_len"};

QLabel* stat_label(WBBLog* log, const char* key) {
    return log->stat_label(key);
}

} // namespace

class TestBbStatus : public QObject {
    Q_OBJECT
    Standin standin_;

    int sent(const char* command) const {
        return static_cast<int>(standin_.payloads("button_bot_web_req", command).size());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(standin_.start());
        standin_.point_panel_here();
    }
    void cleanup() { set_all_bb_chats(Json::array()); }

    void initial_state() {
        WBBManager page;
        QCOMPARE(page.count(), 2);
        QCOMPARE(page.tabText(0), QStringLiteral("机器人-服务状态"));
        QCOMPARE(page.tabText(1), QStringLiteral("机器人-服务配置"));
        WBBLog* log = page.status_tab();
        QCOMPARE(log->status_label()->text(), QStringLiteral("❓ 未知"));
        QCOMPARE(log->name_label()->text(), QString());
        for (const char* k : ALL_STATS) {
            QVERIFY2(stat_label(log, k), k);
            QCOMPARE(stat_label(log, k)->text(), QString());
            const bool red = k == std::string("err_count") || k == std::string("err_buffer_len");
            QCOMPARE(stat_label(log, k)->styleSheet(), red ? QStringLiteral("color:red") : QString());
        }
        QVERIFY(log->log_area()->clean_up_box()->isChecked());
        QCOMPARE(log->button("btn_start")->maximumWidth(), 180);
        QCOMPARE(log->button("btn_stop")->minimumWidth(), 180);
    }

    void stats_log_and_chats_in_one_message() {
        WBBManager page;
        page.on_ws_notify(parse(R"({"Stats":{"day_parse":12,"day_send":11,"hour_parse":3,"hour_send":2,"err_count":1,
            "forward_buffer_len":4,"err_buffer_len":5},"LogX":"📩 收到","BotChats":[[-1009007199254740993,"频道"]]})"));
        const QStringList want{"12", "11", "3", "2", "1", "4", "5"};
        int i = 0;
        for (const char* k : ALL_STATS)
            QCOMPARE(stat_label(page.status_tab(), k)->text(), want[i++]);
        QCOMPARE(tu::item_texts(page.status_tab()->log_all()), QStringList{QStringLiteral("📩 收到")});
        QCOMPARE(all_bb_chats().dump(), std::string(R"([[-1009007199254740993,"频道"]])"));
    }

    void every_key_in_order_data() {
        QTest::addColumn<Json>("inner");
        QTest::addColumn<QStringList>("all_lines");
        QTest::addColumn<QStringList>("err_lines");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("log lines newest first") << parse(R"({"Detail":"d","LogErr":"e","LogX":"x"})")
                                                << QStringList{"d", "x"} << QStringList{"e"} << "❓ 未知"
                                                << "";
        QTest::newRow("running with name")
            << parse(R"({"BotIsRunning":true,"BotInfo":{"user_name":"demo_bot","is_start":true}})") << QStringList()
            << QStringList() << "🟢 已启动"
            << "@demo_bot ✅";
        QTest::newRow("stopped, trailing blank")
            << parse(R"({"BotInfo":{"user_name":"demo_bot","is_start":false},"BotIsRunning":false})") << QStringList()
            << QStringList() << "🚫 已停止"
            << "@demo_bot ";
        QTest::newRow("info not an object")
            << parse(R"({"BotInfo":"demo_bot","LogX":"x"})") << QStringList{"x"} << QStringList() << "❓ 未知"
            << "";
        QTest::newRow("other buses' names ignored")
            << parse(R"({"LogShortStats":"s","LogHeartBeat":"h","LogXDetail":"x","ServiceIsRunning":true})")
            << QStringList() << QStringList() << "❓ 未知"
            << "";
        QTest::newRow("null skipped") << parse(R"({"LogX":null,"Detail":"d","BotIsRunning":null})") << QStringList{"d"}
                                      << QStringList() << "❓ 未知"
                                      << "";
    }
    void every_key_in_order() {
        QFETCH(Json, inner);
        QFETCH(QStringList, all_lines);
        QFETCH(QStringList, err_lines);
        QFETCH(QString, status);
        QFETCH(QString, name);
        WBBManager page;
        page.on_ws_notify(inner);
        QCOMPARE(tu::item_texts(page.status_tab()->log_all()), all_lines);
        QCOMPARE(tu::item_texts(page.status_tab()->log_err()), err_lines);
        QCOMPARE(page.status_tab()->status_label()->text(), status);
        QCOMPARE(page.status_tab()->name_label()->text(), name);
    }

    void stats_absent_fields_show_zero() {
        WBBManager page;
        page.on_ws_notify(parse(R"({"Stats":{"day_send":8}})"));
        QCOMPARE(stat_label(page.status_tab(), "day_send")->text(), QStringLiteral("8"));
        QCOMPARE(stat_label(page.status_tab(), "err_buffer_len")->text(), QStringLiteral("0"));
        QCOMPARE(stat_label(page.status_tab(), "err_buffer_len")->styleSheet(), QStringLiteral("color:red"));
        QCOMPARE(stat_label(page.status_tab(), "day_parse")->text(), QStringLiteral("0"));
    }

    void reload_request_is_handled_alone() {
        WBBManager page;
        const Json doc = parse(R"({"rulers":[{"is_start":true,"from_cids":[[1,"a"]],"buttons":[],"row_button_count":1,
            "to_cids":[[2,"b"]],"split_album":false}],"token":"","speed_limit":42,"show_detail_log":true})");
        QVERIFY(svc::http_btn_bot_cfg_flush(doc));
        QVERIFY(page.config_tab()->grid()->row_count() != 1 ||
                page.config_tab()->findChild<QSpinBox*>(QStringLiteral("spin_speed"))->value() != 42);
        page.on_ws_notify(parse(R"({"DoUiReloadCfg":true,"LogX":"x","BotIsRunning":true})"));
        QCOMPARE(page.config_tab()->grid()->row_count(), 1);
        QCOMPARE(page.config_tab()->findChild<QSpinBox*>(QStringLiteral("spin_speed"))->value(), 42);
        QCOMPARE(page.status_tab()->log_all()->count(), 0);
        QCOMPARE(page.status_tab()->status_label()->text(), QStringLiteral("❓ 未知"));
        // A null reload request is not one.
        page.on_ws_notify(parse(R"({"DoUiReloadCfg":null,"LogX":"x"})"));
        QCOMPARE(page.status_tab()->log_all()->count(), 1);
    }

    void disconnection() {
        WBBManager page;
        page.on_ws_notify(parse(R"({"BotIsRunning":true,"BotInfo":{"user_name":"b","is_start":true}})"));
        page.notify_bo_disconnected();
        QCOMPARE(page.status_tab()->status_label()->text(), QStringLiteral("❓"));
        QCOMPARE(page.status_tab()->name_label()->text(), QStringLiteral("@b ✅"));
    }

    void start_clears_logs_stop_does_not() {
        WBBManager page;
        page.on_ws_notify(parse(R"({"LogX":"a","LogErr":"e"})"));
        const int starts = sent("StartBot");
        page.status_tab()->button("btn_start")->click();
        QCOMPARE(sent("StartBot"), starts + 1);
        QCOMPARE(standin_.payloads("button_bot_web_req", "StartBot").back().dump(), std::string("1"));
        QCOMPARE(page.status_tab()->log_all()->count(), 0);
        QCOMPARE(page.status_tab()->log_err()->count(), 0);

        page.on_ws_notify(parse(R"({"LogX":"b"})"));
        const int stops = sent("StopBot");
        page.status_tab()->button("btn_stop")->click();
        QCOMPARE(sent("StopBot"), stops + 1);
        QCOMPARE(tu::item_texts(page.status_tab()->log_all()), QStringList{"b"});
    }

    void token_masked_in_log_lines() {
        WBBManager page;
        page.config_tab()
            ->findChild<QLineEdit*>(QStringLiteral("token_edt"))
            ->setText(QStringLiteral("6123456789:AAE-secret_value_123"));
        page.on_ws_notify(parse(R"({"LogErr":"❗️ 登录失败 6123456789:AAE-secret_value_123 Unauthorized",
                                   "LogX":"secret AAE-secret_value_123"})"));
        QCOMPARE(tu::item_texts(page.status_tab()->log_err()),
                 QStringList{QStringLiteral("❗️ 登录失败 ****** Unauthorized")});
        QCOMPARE(tu::item_texts(page.status_tab()->log_all()), QStringList{QStringLiteral("secret ******")});
        // The copied text is the masked one too.
        QCOMPARE(page.status_tab()->log_err()->item(0)->data(Qt::UserRole).toString(),
                 QStringLiteral("❗️ 登录失败 ****** Unauthorized"));
    }
};

QTEST_MAIN(TestBbStatus)
#include "test_bb_status.moc"
