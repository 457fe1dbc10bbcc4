// The clone plan cells: what each reads from a plan and writes back, and their enabling rules.
#include "clone/wcc_chat.h"
#include "clone/wcc_filter.h"
#include "clone/wcc_msg_type.h"
#include "clone/wcc_to_chats.h"
#include "clone/wcc_topic_box.h"
#include "common/test_util.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
Json parse(const char* text) {
    return *js::parse(std::string(text));
}
} // namespace

class TestCloneCells : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void msg_type_codes_in_order();
    void msg_type_inactive_is_red();
    void group_topic_round_trip();
    void group_unchecked_writes_empty_topic();
    void channel_discuss_types();
    void new_channel_source_drops_topic_keys();
    void topic_link_edit_resets_id();
    void to_chats_no_repeat_by_cid();
    void sender_rules_data();
    void sender_rules();
    void filter_defaults_and_craw_err();
    void user_set_dialog_skips_zero_and_repeats();
};

void TestCloneCells::msg_type_codes_in_order() {
    WCCMsgType cell;
    cell.data2ctl(parse(R"({"src_tps":[4,"1",9],"is_start":true,"exclude_keywords":["a"]})"));
    const Json out = cell.get_data();
    QCOMPARE(out["src_tps"], Json::array({1, 4}));
    QCOMPARE(out["exclude_keywords"], Json::array({"a"}));
    QCOMPARE(out["include_keywords"], Json::array());
    QCOMPARE(out["is_start"].get<bool>(), true);
    QCOMPARE(std::string(out.begin().key()), std::string("is_start"));
}

void TestCloneCells::msg_type_inactive_is_red() {
    WCCMsgType cell;
    cell.data2ctl(Json::object());
    QVERIFY(!cell.start_box()->isChecked());
    QCOMPARE(cell.start_box()->styleSheet(), QStringLiteral("color: red"));
    cell.start_box()->click();
    QCOMPARE(cell.start_box()->styleSheet(), QString());
}

void TestCloneCells::group_topic_round_trip() {
    WCCChat cell;
    cell.data2ctl(
        parse(R"({"craw_topic_or_discuss":true,"from_chat":{"cid":-1001234567890,"title":"话题群","is_channel":false,
        "url":"https://t.me/c/1234567890/888/900","tid":888,"remark":"公告"}})"));
    QVERIFY(!cell.topic()->isHidden());
    QVERIFY(cell.discuss()->isHidden());
    QCOMPARE(cell.topic()->box()->id_edit()->text(), QStringLiteral("888"));
    const Json out = cell.get_data();
    QCOMPARE(out["from_chat"]["cid"].get<ChatId>(), ChatId(-1001234567890));
    QCOMPARE(out["from_chat"]["tid"].get<int>(), 888);
    QCOMPARE(out["from_chat"]["url"].get<std::string>(), std::string("https://t.me/c/1234567890/888/900"));
    QCOMPARE(out["from_chat"]["remark"].get<std::string>(), std::string("公告"));
    QCOMPARE(out["discuss_src_tps"], Json::array());
    QCOMPARE(cell.source_edit()->text(), QStringLiteral("话题群(-1001234567890)"));
}

void TestCloneCells::group_unchecked_writes_empty_topic() {
    // The hidden topic box was never filled, so the topic keys are written empty.
    WCCChat cell;
    cell.data2ctl(
        parse(R"({"craw_topic_or_discuss":false,"from_chat":{"cid":5,"title":"g","url":"u","tid":7,"remark":"r"}})"));
    const Json from = cell.get_data()["from_chat"];
    QCOMPARE(from["url"].get<std::string>(), std::string());
    QCOMPARE(from["tid"].get<int>(), 0);
    QCOMPARE(from["remark"].get<std::string>(), std::string());
}

void TestCloneCells::channel_discuss_types() {
    WCCChat cell;
    cell.data2ctl(parse(R"({"from_chat":{"cid":7,"title":"频道","is_channel":true}})"));
    QVERIFY(cell.discuss()->isHidden());
    cell.topic_or_discuss_box()->click();
    QVERIFY(!cell.discuss()->isHidden());
    QCOMPARE(cell.get_data()["discuss_src_tps"], Json::array({1, 6, 2, 5, 3, 4}));
    cell.topic_or_discuss_box()->click(); // hidden again, still written
    QVERIFY(cell.discuss()->isHidden());
    const Json out = cell.get_data();
    QCOMPARE(out["discuss_src_tps"], Json::array({1, 6, 2, 5, 3, 4}));
    QVERIFY(!out["from_chat"].contains("url"));
    QCOMPARE(out["craw_topic_or_discuss"].get<bool>(), false);
}

void TestCloneCells::new_channel_source_drops_topic_keys() {
    WCCChat cell;
    cell.data2ctl(parse(
        R"({"craw_topic_or_discuss":true,"from_chat":{"cid":5,"title":"g","is_channel":false,"tid":3,"url":"u","remark":"r","extra":1}})"));
    cell.set_source(-1009999999999, QString(25, QChar(u'长')), true);
    const Json out = cell.get_data();
    QCOMPARE(
        out["from_chat"],
        parse(
            R"({"cid":-1009999999999,"title":"长长长长长长长长长长长长长长长长长长长长长长长长长","is_channel":true})"));
    QCOMPARE(cell.source_edit()->text(), QString(20, QChar(u'长')) + QStringLiteral("** (-1009999999999)"));
    QVERIFY(!cell.topic_or_discuss_box()->isChecked());
}

void TestCloneCells::topic_link_edit_resets_id() {
    WChatTopic topic;
    topic.data2ctl(parse(R"({"url":"a","tid":55,"remark":"keep"})"));
    topic.box()->url_edit()->setText(QStringLiteral("b"));
    QCOMPARE(topic.get_data(), parse(R"({"url":"b","tid":0,"remark":"keep"})"));
    QCOMPARE(topic.box()->id_edit()->text(), QString());
}

void TestCloneCells::to_chats_no_repeat_by_cid() {
    WCCToChats cell;
    cell.data2ctl(parse(
        R"({"to_chats":[{"cid":1,"title":"A"},{"cid":1,"title":"A again","tid":3},{"cid":2,"title":"B","tid":4,"remark":"话题"}],"stop_on_send_err":true})"));
    QCOMPARE(cell.list()->count(), 2);
    QCOMPARE(cell.list()->item(1)->text(), QStringLiteral("B(2) -> 话题(4)"));
    const Json out = cell.get_data();
    QCOMPARE(out["to_chats"].size(), size_t(2));
    QCOMPARE(out["to_chats"][0]["title"].get<std::string>(), std::string("A"));
    QCOMPARE(out["stop_on_send_err"].get<bool>(), true);
    QVERIFY(!cell.add_record(parse(R"({"cid":2})")));
}

void TestCloneCells::sender_rules_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("selChecked");
    QTest::addColumn<bool>("buttonEnabled");
    QTest::addColumn<bool>("othersEnabled");
    QTest::newRow("is_sel without senders") << R"({"is_sel":true,"senders":[]})" << false << false << true;
    QTest::newRow("senders, all off") << R"({"senders":[[5,"u"]]})" << true << true << true;
    QTest::newRow("senders, all on") << R"({"is_all":true,"senders":[[5,"u"]]})" << true << false << false;
}

void TestCloneCells::sender_rules() {
    QFETCH(QString, filter);
    QFETCH(bool, selChecked);
    QFETCH(bool, buttonEnabled);
    QFETCH(bool, othersEnabled);
    WCCSender s;
    s.data2ctl(*js::parse(filter.toStdString()));
    QCOMPARE(s.sel_box()->isChecked(), selChecked);
    QCOMPARE(s.sel_button()->isEnabled(), buttonEnabled);
    QCOMPARE(s.bot_box()->isEnabled(), othersEnabled);
    QCOMPARE(s.sel_box()->isEnabled(), othersEnabled);
    QCOMPARE(s.get_data()["is_sel"].get<bool>(), selChecked);
    if (s.all_box()->isChecked()) {
        s.all_box()->click(); // unticking "所有" enables the sender button again
        QVERIFY(s.sel_button()->isEnabled());
        QVERIFY(s.bot_box()->isEnabled());
    }
}

void TestCloneCells::filter_defaults_and_craw_err() {
    WCCFilter f;
    f.data2ctl(parse(R"({"start":{},"end":{},"stop_on_craw_err":true})"));
    const QDate today = QDate::currentDate();
    f.start_editor()->date_choice()->click();
    f.end_editor()->date_choice()->click();
    QCOMPARE(f.start_editor()->date_edit()->date(), today.addDays(-365));
    QCOMPARE(f.end_editor()->date_edit()->date(), today.addDays(365));
    const Json out = f.get_data();
    QCOMPARE(out["stop_on_craw_err"].get<bool>(), false);
    QCOMPARE(out["start"]["tp"].get<std::string>(), std::string("date"));
    QCOMPARE(out["start"]["date"].get<std::int64_t>(), qdate_to_secs(today.addDays(-365)));
    QCOMPARE(out["filter_sender"]["senders"], Json::array());
}

void TestCloneCells::user_set_dialog_skips_zero_and_repeats() {
    tu::when_modal([](QWidget* w) {
        auto* dlg = qobject_cast<DlgUserSet*>(w);
        QVERIFY(dlg);
        QCOMPARE(dlg->list()->count(), 1);
        QVERIFY(!dlg->add_pair(0, QStringLiteral("zero")));
        QVERIFY(!dlg->add_pair(7, QStringLiteral("again")));
        QVERIFY(dlg->add_pair(8, QStringLiteral("新人")));
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
    auto r = dlg_set_user_info(parse(R"([[7,"老人"]])"));
    QVERIFY(r);
    QCOMPARE(*r, parse(R"([[7,"老人"],[8,"新人"]])"));
    tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("取消"))); });
    QVERIFY(!dlg_set_user_info(parse(R"([[7,"老人"]])")));
}

QTEST_MAIN(TestCloneCells)
#include "test_clone_cells.moc"
