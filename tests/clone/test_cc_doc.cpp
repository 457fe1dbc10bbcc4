// The clone document's plain functions: checks before saving, duplicates, send-rate merge, texts.
#include "clone/cc_doc.h"

#include <QDateTime>
#include <QtTest>

namespace {
Json plan(ChatId src, std::int64_t tid, std::vector<std::pair<ChatId, std::int64_t>> dsts) {
    Json p = Json::object();
    p["from_chat"] = {{"cid", src}, {"title", "src" + std::to_string(src)}, {"tid", tid}};
    Json to = Json::array();
    for (auto [cid, t] : dsts)
        to.push_back({{"cid", cid}, {"title", "dst" + std::to_string(cid)}, {"tid", t}});
    p["to_chats"] = to;
    p["start"] = {{"tp", "url"}, {"url", "https://t.me/a/1"}};
    p["end"] = {{"tp", "url"}, {"url", ""}};
    return p;
}
Json doc(std::initializer_list<Json> plans) {
    Json d = Json::object();
    d["rulers"] = Json::array();
    for (const auto& p : plans)
        d["rulers"].push_back(p);
    return d;
}
} // namespace

class TestCcDoc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verify_order_and_messages_data();
    void verify_order_and_messages();
    void duplicate_sources_by_pair();
    void duplicate_destinations_by_pair();
    void duplicate_rows_order_title_count();
    void merge_slow_chats();
    void texts();
    void short_title_counts_characters_data();
    void short_title_counts_characters();
    void titles_holding_placeholders();
    void lost_time_clamped();
};

void TestCcDoc::verify_order_and_messages_data() {
    QTest::addColumn<QString>("docText");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const int msg = int(CcVerdict::Kind::Message);
    QTest::newRow("not object") << "[1]" << msg << "从界面中获取到了错误的配置数据，无法继续！ ";
    // A comment-section link is refused even before a source was chosen.
    QTest::newRow("start thread link, no source")
        << R"({"rulers":[{"start":{"tp":"url","url":"https://t.me/c/1/2?thread=5"},"from_chat":{},"to_chats":[]}]})"
        << msg << "开始条件的消息链接不能来自于评论区（必须是主频道贴子的链接）！";
    QTest::newRow("end thread link")
        << R"({"rulers":[{"end":{"tp":"url","url":"x?thread=1"},"from_chat":{"cid":1},"to_chats":[{"cid":2}]}]})" << msg
        << "结束条件的消息链接不能来自于评论区（必须是主频道贴子的链接）！";
    QTest::newRow("group topic with date start")
        << R"({"rulers":[{"start":{"tp":"date","date":5},"from_chat":{"cid":1,"title":"T群","is_channel":false},"craw_topic_or_discuss":true,"to_chats":[{"cid":2}]}]})"
        << msg << "  [T群] 群爬取话题时，开始条件必须是消息链接，不能是日期  ";
    QTest::newRow("channel with date start is fine")
        << R"({"rulers":[{"start":{"tp":"date","date":5},"from_chat":{"cid":1,"title":"C","is_channel":true},"craw_topic_or_discuss":true,"to_chats":[{"cid":2}]}]})"
        << int(CcVerdict::Kind::Ok) << "";
    QTest::newRow("no source")
        << R"({"rulers":[{"from_chat":{"cid":1},"to_chats":[{"cid":2}]},{"from_chat":{},"to_chats":[{"cid":3}]}]})"
        << msg << " 您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！  ";
    QTest::newRow("no destination") << R"({"rulers":[{"from_chat":{"cid":1},"to_chats":[]}]})" << msg
                                    << " 您有一个或多个方案未设置【转发群】，无法保存！请检查并处理后重试！  ";
    QTest::newRow("link checks come before source checks")
        << R"({"rulers":[{"from_chat":{}},{"from_chat":{"cid":1},"start":{"url":"?thread=1"}}]})" << msg
        << "开始条件的消息链接不能来自于评论区（必须是主频道贴子的链接）！";
    QTest::newRow("no plans") << R"({"rulers":[]})" << int(CcVerdict::Kind::Ok) << "";
}

void TestCcDoc::verify_order_and_messages() {
    QFETCH(QString, docText);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const auto d = js::parse(docText.toStdString());
    QVERIFY(d);
    const CcVerdict v = cc_verify(*d);
    QCOMPARE(int(v.kind), kind);
    QCOMPARE(v.text, text);
}

void TestCcDoc::duplicate_sources_by_pair() {
    // The same source chat with different topics may be saved; with the same topic it may not.
    QCOMPARE(int(cc_verify(doc({plan(-1001, 3, {{7, 0}}), plan(-1001, 4, {{8, 0}})})).kind), int(CcVerdict::Kind::Ok));
    const CcVerdict v = cc_verify(doc({plan(-1001, 3, {{7, 0}}), plan(-1001, 3, {{8, 0}})}));
    QCOMPARE(int(v.kind), int(CcVerdict::Kind::DuplicateSources));
    QCOMPARE(v.rows.size(), size_t(1));
    QCOMPARE(v.rows[0][0].get<ChatId>(), ChatId(-1001));
    QCOMPARE(v.rows[0][1].get<std::int64_t>(), std::int64_t(3));
    QCOMPARE(v.rows[0][3].get<int>(), 2);
    QVERIFY(v.text.startsWith(QStringLiteral("  以下来源群存在于两个或多个方案中")));
}

void TestCcDoc::duplicate_destinations_by_pair() {
    QCOMPARE(int(cc_verify(doc({plan(1, 0, {{9, 1}}), plan(2, 0, {{9, 2}})})).kind), int(CcVerdict::Kind::Ok));
    const CcVerdict v = cc_verify(doc({plan(1, 0, {{9, 1}}), plan(2, 0, {{9, 1}})}));
    QCOMPARE(int(v.kind), int(CcVerdict::Kind::DuplicateDestinations));
    QCOMPARE(v.text, QStringLiteral("  以下目标群存在于两个或多个方案中，请确保一个目标群只存在于一个方案中，\n"
                                    "        请处理后再尝试保存（双击下方ID或群组标题可自动复制）：\n        "));
}

void TestCcDoc::duplicate_rows_order_title_count() {
    std::vector<std::pair<CcPair, QString>> occ = {{{5, 0}, "a"}, {{6, 0}, "x"}, {{5, 0}, "b"},
                                                   {{6, 0}, "y"}, {{5, 0}, "c"}, {{7, 0}, "z"}};
    const Json rows = cc_duplicate_rows(occ);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0], Json::array({5, 0, "c", 3}));
    QCOMPARE(rows[1], Json::array({6, 0, "y", 2}));
}

void TestCcDoc::merge_slow_chats() {
    Json held = Json::array({Json::array({{{"cid", 1}, {"tid", 0}}, 5}), Json::array({{{"cid", 2}, {"tid", 0}}, 7}),
                             Json::array({{{"cid", 2}, {"tid", 9}}, 3})});
    // Destination 1 is gone; (2,0) stays with its minutes; (4,0) is new and starts at 1 minute.
    const Json d = doc({plan(100, 0, {{2, 0}, {4, 0}}), plan(101, 0, {{2, 9}})});
    cc_merge_slow_chats(held, d);
    QCOMPARE(held.size(), size_t(3));
    QCOMPARE(held[0][1].get<int>(), 7);
    QCOMPARE(held[1][0]["tid"].get<int>(), 9);
    QCOMPARE(held[1][1].get<int>(), 3);
    QCOMPARE(held[2][0]["cid"].get<int>(), 4);
    QCOMPARE(held[2][1].get<int>(), 1);
    // A list that is not an array starts empty.
    Json junk = "x";
    cc_merge_slow_chats(junk, doc({plan(1, 0, {{3, 0}})}));
    QCOMPARE(junk, Json::array({Json::array({Json{{"cid", 3}, {"title", "dst3"}, {"tid", 0}}, 1})}));
}

void TestCcDoc::short_title_counts_characters_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    const QString smile = QStringLiteral("😀");
    QTest::newRow("20 emoji kept whole") << smile.repeated(20) << smile.repeated(20);
    QTest::newRow("21 emoji cut after 20") << smile.repeated(21) << smile.repeated(20) + QStringLiteral("**");
    // 19 letters then an emoji: the 20th character is the whole pair.
    QTest::newRow("pair at the cut") << QString(19, QLatin1Char('a')) + smile + QStringLiteral("b")
                                     << QString(19, QLatin1Char('a')) + smile + QStringLiteral("**");
    QTest::newRow("mixed, 20 characters") << QStringLiteral("频道😀").repeated(6) + QStringLiteral("ab")
                                          << QStringLiteral("频道😀").repeated(6) + QStringLiteral("ab");
    QTest::newRow("empty") << QString() << QString();
}

void TestCcDoc::short_title_counts_characters() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    const QString got = cc_short_title(title);
    QCOMPARE(got, shown);
    QCOMPARE(cc_source_pick_text(title, -1001), shown + QStringLiteral(" (-1001)"));
    QCOMPARE(cc_source_fill_text(Json{{"cid", 7}, {"title", js::ss(title)}}), shown + QStringLiteral("(7)"));
}

// A title is outside text: a "%1" in it is shown as written, never filled with the id.
void TestCcDoc::titles_holding_placeholders() {
    QCOMPARE(cc_to_chat_text(Json{{"cid", 5}, {"title", "a%1b%2"}, {"tid", 12}, {"remark", "%1"}}),
             QStringLiteral("a%1b%2(5) -> %1(12)"));
    QCOMPARE(cc_source_pick_text(QStringLiteral("%1%2"), 9), QStringLiteral("%1%2 (9)"));
    QCOMPARE(cc_source_fill_text(Json{{"cid", 7}, {"title", "%2"}}), QStringLiteral("%2(7)"));
    QCOMPARE(cc_clear_his_text(Json{{"cid", 5}, {"title", "%1"}, {"tid", 0}}), QStringLiteral("%1 (5)"));
}

void TestCcDoc::texts() {
    // A lone surrogate (broken text from outside) counts as one character and is kept as it came.
    QCOMPARE(cc_short_title(QString(QChar(0xD83D)) + QString(20, QLatin1Char('x'))),
             QString(QChar(0xD83D)) + QString(19, QLatin1Char('x')) + QStringLiteral("**"));
    QCOMPARE(cc_short_title(QString(21, QChar(u'字'))), QString(20, QChar(u'字')) + QStringLiteral("**"));
    QCOMPARE(cc_short_title(QString(20, QChar(u'字'))), QString(20, QChar(u'字')));
    QCOMPARE(cc_to_chat_text(Json{{"cid", -100123}, {"title", "T"}, {"tid", 0}}), QStringLiteral("T(-100123)"));
    QCOMPARE(cc_to_chat_text(Json{{"cid", 5}, {"title", "T"}, {"tid", 12}, {"remark", "话题"}}),
             QStringLiteral("T(5) -> 话题(12)"));
    QCOMPARE(cc_clear_his_text(Json::object()), QStringLiteral(" (0)"));
    QCOMPARE(cc_clear_his_text(Json{{"cid", 5}, {"title", "A"}, {"tid", 12}}), QStringLiteral("A (5) -> 12"));
    QCOMPARE(cc_clear_his_pairs(Json::array({Json{{"cid", 1}, {"tid", 2}}, Json{{"cid", 3}}})),
             Json::array({Json::array({1, 2}), Json::array({3, 0})}));
    const Json p = plan(-1001234567890, 0, {{42, 7}});
    QCOMPARE(cc_search_texts(p), QStringList({"src-1001234567890--1001234567890-0", "dst42-42-7"}));
    QCOMPARE(cc_lost_channel_text(Json{{"id", 9}, {"title", "频道"}}), QStringLiteral("频道(9) - 0"));
}

void TestCcDoc::lost_time_clamped() {
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const QString now_text = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(cc_lost_time_text(now + 100000, now, true), now_text);
    QCOMPARE(cc_lost_time_text(-5, now, true), now_text);
    QCOMPARE(cc_lost_time_text(now + 1000, now, true),
             QDateTime::fromSecsSinceEpoch(now + 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QTEST_GUILESS_MAIN(TestCcDoc)
#include "test_cc_doc.moc"
