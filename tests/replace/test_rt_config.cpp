// The replace plan editor against the stand-in: adding, the checks before saving, saving (delivered and
// not), round trips of whole documents, action modes, the written end boundary, search, (de)activating,
// source titles and restoring.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req.h"
#include "link/http_req_replace.h"
#include "replace/page_test_util.h"
#include "replace/rt_doc.h"
#include "replace/rt_test_docs.h"
#include "replace/wrt_action.h"
#include "replace/wrt_chat.h"
#include "replace/wrt_config.h"
#include "replace/wrt_filter.h"
#include "replace/wrt_status.h"
#include "widgets/dirty_watch.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_editor.h"
#include "widgets/replace_rules.h"
#include "widgets/status_note.h"
#include "widgets/two_list_picker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <memory>

Q_DECLARE_METATYPE(Json)

namespace {

Json parse(const char* text) {
    return *js::parse(std::string(text));
}

std::int64_t midnight_in(int days) {
    return qdate_to_secs(QDate::currentDate().addDays(days));
}
Json date_b(std::int64_t secs) {
    return Json{{"tp", "date"}, {"date", secs}, {"url", ""}};
}
Json url_b(const std::string& url) {
    return Json{{"tp", "url"}, {"date", 0}, {"url", url}};
}

// A plan as the editor writes it, so that it reads back unchanged.
Json plan(ChatId id, const std::string& title) {
    return Json{{"is_start", true},
                {"src_tps", {1, 4}},
                {"sender_tps", {1, 2, 3}},
                {"from_cid", {id, title}},
                {"monitor_now_msg", false},
                {"filter_text_type", "All"},
                {"start", date_b(midnight_in(-30))},
                {"end", date_b(midnight_in(30))},
                {"action", "Replace"},
                {"del_keywords", Json::array()},
                {"replaces", Json::array()},
                {"no_right_del", false}};
}
// A vector, not a Json: a braced list holding one Json would copy that Json instead of making an array.
Json doc_of(const std::vector<Json>& plans) {
    Json rulers = Json::array();
    for (const Json& p : plans)
        rulers.push_back(p);
    return Json{{"rulers", rulers}, {"show_detail_log", true}};
}

template <class T> T* cell(WRTConfig& cfg, int row, int col) {
    return qobject_cast<T*>(cfg.grid()->cell(row, col));
}

} // namespace

class TestRtConfig : public QObject {
    Q_OBJECT
    Standin standin_;

    int flush_count() const { return static_cast<int>(standin_.payloads("replace_td_web_req", "FlushCfg").size()); }
    Json last_flush() const { return standin_.payloads("replace_td_web_req", "FlushCfg").back(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(standin_.start());
        standin_.point_panel_here();
    }
    void init() { standin_.point_panel_here(); }

    void loads_at_creation() {
        const svc::JsonResult cfg = svc::http_get_rt_td_cfg();
        QVERIFY(cfg.is_object());
        WRTConfig page;
        QCOMPARE(page.grid()->row_count(), static_cast<int>(js::get_array(cfg.value(), "rulers").size()));
        QVERIFY(page.grid()->row_count() > 0);
        QCOMPARE(page.grid()->table()->columnCount(), 4);
        QCOMPARE(page.grid()->table()->horizontalHeaderItem(1)->text(), QStringLiteral("来源群及消息类型"));
        QCOMPARE(page.grid()->table()->rowHeight(0), 190);
    }

    void fill_ignores_what_is_not_a_document() {
        WRTConfig page;
        page.data2ctl(doc_of({plan(5, "a"), plan(6, "b")}));
        page.data2ctl(Json::array());
        QCOMPARE(page.grid()->row_count(), 2);
        page.data2ctl(Json{{"rulers", "x"}});
        QCOMPARE(page.grid()->row_count(), 2);
        page.data2ctl(Json::object()); // no rulers: no plans
        QCOMPARE(page.grid()->row_count(), 0);
        // A document without show_detail_log loads, and what is written always carries it.
        page.data2ctl(Json{{"rulers", Json::array({plan(5, "a")})}});
        QCOMPARE(page.get_data()["show_detail_log"].dump(), std::string("true"));
    }

    void add_blank_plan_and_save_refused() {
        WRTConfig page;
        page.data2ctl(doc_of({}));
        page.do_add();
        QCOMPARE(page.grid()->row_count(), 1);
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        Json p = page.grid()->get_row_data(0);
        const std::int64_t end_date = p["end"]["date"].get<std::int64_t>();
        QVERIFY(end_date >= now + 86400 - 5 && end_date <= now + 86400 + 5);
        p["end"]["date"] = 0;
        const Json want = parse(R"({"is_start":true,"src_tps":[1,2,3,4,5,6],"sender_tps":[1,2,3],"from_cid":[0,""],
            "monitor_now_msg":false,"filter_text_type":"All","start":{"tp":"url","date":0,"url":""},
            "end":{"tp":"date","date":0,"url":""},"action":"Replace","del_keywords":[],"replaces":[],
            "no_right_del":false})");
        QCOMPARE(pt::first_difference(p, want), QString());
        QCOMPARE(cell<WRTChat>(page, 0, 1)->chat_edit()->text(), QStringLiteral("(0)"));
        QVERIFY(cell<WRTChat>(page, 0, 1)->text_filter()->all_choice()->isChecked());

        const int before = flush_count();
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("警告"));
        QCOMPARE(watch.seen[0].text, QStringLiteral("  开始条件url设置错误 "));
        QCOMPARE(flush_count(), before);
    }

    void add_copies_current_row() {
        WRTConfig page;
        Json tmpl = plan(-1001, "模板");
        tmpl["is_start"] = false;
        tmpl["action"] = "Del";
        tmpl["del_keywords"] = {"广告", " 两边 "};
        tmpl["monitor_now_msg"] = true;
        tmpl["filter_text_type"] = "NoText";
        page.data2ctl(doc_of({tmpl}));
        page.grid()->select_row(0);
        page.do_add();
        QCOMPARE(page.grid()->row_count(), 2);
        Json want = tmpl;
        want["is_start"] = true;
        want["from_cid"] = Json::array({0, ""});
        QCOMPARE(pt::first_difference(page.grid()->get_row_data(1), want), QString());
        QCOMPARE(pt::first_difference(page.grid()->get_row_data(0), tmpl), QString());
    }

    void save_refused_data() {
        QTest::addColumn<Json>("doc");
        QTest::addColumn<QString>("text");
        Json no_chat = plan(0, "");
        QTest::newRow("date start, no chat") << doc_of({no_chat}) << QString::fromUtf8(rt::NO_SOURCE_TEXT);
        // A source that is not a two-element pair is no chat, however much of a chat it looks like.
        Json longer = plan(5, "a");
        longer["from_cid"].push_back(false);
        QTest::newRow("three-element source")
            << doc_of({plan(4, "ok"), longer}) << QString::fromUtf8(rt::NO_SOURCE_TEXT);
        Json shorter = plan(5, "a");
        shorter["from_cid"] = Json::array({5});
        QTest::newRow("one-element source") << doc_of({shorter}) << QString::fromUtf8(rt::NO_SOURCE_TEXT);
        Json bad_start_no_chat = plan(0, "");
        bad_start_no_chat["start"] = url_b("");
        QTest::newRow("bad start reported first") << doc_of({bad_start_no_chat}) << "  开始条件url设置错误 ";
        Json same_day = plan(5, "a");
        same_day["end"] = same_day["start"];
        const QString d = QDate::currentDate().addDays(-30).toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("same day")
            << doc_of({plan(4, "ok"), same_day})
            << QStringLiteral("  无法继续，原因: 开始日期必须早于结束日期，参考:%1 - %1！ ").arg(d);
    }
    void save_refused() {
        QFETCH(Json, doc);
        QFETCH(QString, text);
        WRTConfig page;
        page.data2ctl(doc);
        const int before = flush_count();
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("警告"));
        QCOMPARE(watch.seen[0].text, text);
        QCOMPARE(flush_count(), before);
        // The edits stay.
        QCOMPARE(page.grid()->row_count(), static_cast<int>(doc["rulers"].size()));
    }

    void duplicate_sources_open_the_warning() {
        WRTConfig page;
        page.data2ctl(doc_of({plan(-100777, "重复的群"), plan(8, "other"), plan(-100777, "重复的群")}));
        const int before = flush_count();
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("警告"));
        QCOMPARE(watch.seen[0].cells, (QStringList{"-100777", QStringLiteral("重复的群"), "2"}));
        QCOMPARE(flush_count(), before);
    }

    void delivered_save_sends_document_and_shows_nothing() {
        WRTConfig page;
        page.data2ctl(doc_of({plan(11, "a"), plan(12, "b")}));
        const int before = flush_count();
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        QTest::qWait(50);
        QCOMPARE(static_cast<int>(watch.seen.size()), 0);
        QCOMPARE(flush_count(), before + 1);
        QCOMPARE(pt::first_difference(last_flush(), doc_of({plan(11, "a"), plan(12, "b")})), QString());
    }

    void undelivered_save_warns() {
        WRTConfig page;
        page.data2ctl(doc_of({plan(11, "a")}));
        svc::set_host_port(pt::closed_port());
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        standin_.point_panel_here();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("警告"));
        QCOMPARE(watch.seen[0].text, QString::fromUtf8(FLUSH_UNDELIVERED_TEXT));
        QCOMPARE(page.grid()->row_count(), 1);
    }

    // After a refusal the plan it is about is the current row and in sight, however far down it is.
    void refused_save_shows_the_plan_data() {
        QTest::addColumn<Json>("doc");
        QTest::addColumn<int>("row");
        std::vector<Json> plans;
        for (int i = 0; i < 40; ++i)
            plans.push_back(plan(100 + i, "p" + std::to_string(i)));
        std::vector<Json> no_chat = plans;
        no_chat[33] = plan(0, "");
        no_chat[36] = plan(0, "");
        QTest::newRow("no chat far down") << doc_of(no_chat) << 33;
        std::vector<Json> same_day = plans;
        same_day[27]["end"] = same_day[27]["start"];
        QTest::newRow("same day") << doc_of(same_day) << 27;
        // The second plan with the same source is the one that makes the list refused.
        std::vector<Json> dup = plans;
        dup[29] = plan(-100777, "重复的群");
        dup[35] = plan(-100777, "重复的群");
        QTest::newRow("duplicate source") << doc_of(dup) << 35;
    }
    void refused_save_shows_the_plan() {
        QFETCH(Json, doc);
        QFETCH(int, row);
        QMainWindow win;
        // Made without a parent, as the pages are: the window adopts it as a child, not as a dialog.
        auto* page = new WRTConfig(nullptr);
        win.setCentralWidget(page);
        win.resize(1400, 1000);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        page->data2ctl(doc);
        page->grid()->table()->setCurrentCell(0, 0);
        // The table as the user sees it before saving: laid out, scrollable.
        QTRY_VERIFY(page->grid()->table()->viewport()->height() > 2 * page->grid()->table()->rowHeight(0));
        QTRY_VERIFY(page->grid()->table()->verticalScrollBar()->maximum() > 0);
        const int before = flush_count();
        {
            pt::ModalWatch watch;
            page->flush_to_bo_disk();
            QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        }
        QCOMPARE(flush_count(), before);
        QTableWidget* t = page->grid()->table();
        QCOMPARE(t->currentRow(), row);
        auto in_sight = [t](int r) {
            const int y = t->rowViewportPosition(r);
            return y + t->rowHeight(r) > 0 && y < t->viewport()->height();
        };
        QTRY_VERIFY(in_sight(row));
        QVERIFY(!in_sight(0));
        QVERIFY(win.statusBar()->currentMessage().isEmpty());
    }

    void delivered_save_is_confirmed_in_the_status_bar() {
        QMainWindow win;
        // Made without a parent, as the pages are: the window adopts it as a child, not as a dialog.
        auto* page = new WRTConfig(nullptr);
        win.setCentralWidget(page);
        page->data2ctl(doc_of({plan(11, "a")}));
        const int before = flush_count();
        page->flush_to_bo_disk();
        QCOMPARE(flush_count(), before + 1);
        QCOMPARE(win.statusBar()->currentMessage(), QString::fromUtf8(CONFIG_SENT_NOTE));
        // Not delivered: the warning, and no word of a configuration sent.
        win.statusBar()->clearMessage();
        svc::set_host_port(pt::closed_port());
        pt::ModalWatch watch;
        page->flush_to_bo_disk();
        standin_.point_panel_here();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QVERIFY(win.statusBar()->currentMessage() != CONFIG_SENT_NOTE);
    }

    void round_trip_through_the_service() {
        // Both modes, date and link boundaries, rules (one with a key the editor does not know) and keywords,
        // a chat id beyond 53 bits and a title that is cut on screen.
        Json replace_plan = plan(-1009007199254740993, "一个标题很长很长很长很长很长很长的频道名称😀");
        replace_plan["src_tps"] = {1, 2, 3, 4, 5, 6};
        replace_plan["sender_tps"] = {2};
        replace_plan["monitor_now_msg"] = true;
        replace_plan["filter_text_type"] = "Text";
        replace_plan["start"] = url_b("https://t.me/c/1234567/89");
        replace_plan["end"] = url_b("https://t.me/c/1234567/99");
        // Built in code: the wildcard markers and line breaks stay out of raw literals, which moc misreads.
        replace_plan["replaces"] = Json::array({Json{{"tp", "ReplaceStr"}, {"from", "旧/**/.com"}, {"to", "新"}},
                                                Json{{"tp", "AddTail"}, {"from", "\n#尾巴"}, {"note", "kept"}},
                                                Json{{"tp", "AddHead"}, {"from", "<b>头</b>"}}});
        replace_plan["no_right_del"] = true;
        Json del_plan = plan(-100222, "删除群");
        del_plan["is_start"] = false;
        del_plan["src_tps"] = {3};
        del_plan["sender_tps"] = {1, 3};
        del_plan["action"] = "Del";
        del_plan["del_keywords"] = {"广告", "限时 优惠", "  "};
        del_plan["start"] = date_b(midnight_in(-6 * 365));
        del_plan["end"] = date_b(midnight_in(-5 * 365));
        del_plan["filter_text_type"] = "NoText";
        const Json doc = doc_of({replace_plan, del_plan});

        WRTConfig page;
        page.data2ctl(doc);
        page.flush_to_bo_disk();
        QCOMPARE(pt::first_difference(last_flush(), doc), QString());
        const svc::JsonResult back = svc::http_get_rt_td_cfg();
        QVERIFY(back.is_object());
        QCOMPARE(pt::first_difference(back.value(), doc), QString());
        // A fresh editor shows the same document again.
        WRTConfig again;
        QCOMPARE(pt::first_difference(again.get_data(), doc), QString());
        QCOMPARE(cell<WRTChat>(again, 0, 1)->chat_edit()->text(),
                 QStringLiteral("一个标题很长很长很长很长很长很长的频道名**(-1009007199254740993)"));
    }

    void unknown_action_kept_data() {
        QTest::addColumn<Json>("action_keys");
        QTest::newRow("unknown text, every key")
            << parse(R"({"action":"Move","del_keywords":["k"],"replaces":[{"tp":"AddHead","from":"x"}],
                         "no_right_del":true})");
        QTest::newRow("lower-case mode name") << parse(R"({"action":"del","del_keywords":[]})");
        QTest::newRow("empty text, odd values")
            << parse(R"({"action":"","del_keywords":"k","replaces":null,"no_right_del":1})");
        QTest::newRow("a number, no other key") << parse(R"({"action":2})");
    }
    void unknown_action_kept() {
        QFETCH(Json, action_keys);
        Json p = plan(5, "a");
        for (const char* k : {"action", "del_keywords", "replaces", "no_right_del"})
            p.erase(k);
        for (const auto& [k, v] : action_keys.items())
            p[k] = v;
        const Json doc = doc_of({p});

        // Load, save, reload from the service, save again: the action keys never change.
        WRTConfig page;
        page.data2ctl(doc);
        auto* action = cell<WRTAction>(page, 0, 3);
        QVERIFY(!action->replace_choice()->isChecked() && !action->del_choice()->isChecked());
        QVERIFY(action->rules_list()->isHidden() && action->keywords_box()->isHidden());
        page.flush_to_bo_disk();
        QCOMPARE(pt::first_difference(last_flush(), doc), QString());
        WRTConfig again;
        QVERIFY(!cell<WRTAction>(again, 0, 3)->del_choice()->isChecked());
        const int before = flush_count();
        again.flush_to_bo_disk();
        QCOMPARE(flush_count(), before + 1);
        QCOMPARE(pt::first_difference(last_flush(), doc), QString());

        // Choosing a mode afterwards writes that mode.
        action->del_choice()->click();
        const Json got = page.grid()->get_row_data(0);
        QCOMPARE(got["action"].dump(), std::string("\"Del\""));
        QCOMPARE(got["replaces"].dump(), std::string("[]"));
    }

    void action_modes() {
        Json p = plan(5, "a");
        p.erase("action");
        p["del_keywords"] = {"k"};
        WRTConfig page;
        page.data2ctl(doc_of({p}));
        auto* action = cell<WRTAction>(page, 0, 3);
        QVERIFY(action->del_choice()->isChecked()); // absent: delete mode
        QVERIFY(!action->keywords_box()->isHidden());
        QVERIFY(action->rules_list()->isHidden() && action->no_right_del_box()->isHidden());
        QCOMPARE(action->keywords_box()->text_edit()->toPlainText(), QStringLiteral("k"));

        // Rules entered in replace mode are not written in delete mode, and keywords not in replace mode.
        action->replace_choice()->click();
        QVERIFY(action->keywords_box()->isHidden() && !action->rules_list()->isHidden());
        action->rules_list()->set_rules(parse(R"([{"tp":"AddTail","from":"t"}])"));
        action->no_right_del_box()->setChecked(true);
        Json got = page.grid()->get_row_data(0);
        QCOMPARE(got["action"].dump(), std::string("\"Replace\""));
        QCOMPARE(got["del_keywords"].dump(), std::string("[]"));
        QCOMPARE(got["replaces"].dump(), std::string(R"([{"tp":"AddTail","from":"t"}])"));
        QCOMPARE(got["no_right_del"].dump(), std::string("true"));

        action->del_choice()->click();
        action->keywords_box()->text_edit()->setPlainText(QStringLiteral("a\n\nb\n  "));
        got = page.grid()->get_row_data(0);
        QCOMPARE(got["action"].dump(), std::string("\"Del\""));
        QCOMPARE(got["del_keywords"].dump(), std::string(R"(["a","b","  "])"));
        QCOMPARE(got["replaces"].dump(), std::string("[]"));
        QCOMPARE(got["no_right_del"].dump(), std::string("false"));
    }

    // Typing in the delete-keyword box changes the lines typed in, never the others: what they hold (a
    // no-break space, a line separator, a carriage return that shows as a line break) stays as loaded.
    void delete_keywords_keep_untouched_lines() {
        const Json loaded = Json::array({"a\u00a0b", "c\rd", "e\u2028f", "g"});
        Json p = plan(5, "a");
        p["action"] = "Del";
        p["del_keywords"] = loaded;
        WRTConfig page(nullptr, false);
        page.data2ctl(doc_of({p}));
        QPlainTextEdit* box = cell<WRTAction>(page, 0, 3)->keywords_box()->text_edit();
        QCOMPARE(page.grid()->get_row_data(0)["del_keywords"].dump(), loaded.dump());

        // A line typed below the others.
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("new"));
        Json want = loaded;
        want.push_back("new");
        QCOMPARE(page.grid()->get_row_data(0)["del_keywords"].dump(), want.dump());

        // The last loaded line edited: only that line changes.
        box->moveCursor(QTextCursor::End);
        box->moveCursor(QTextCursor::Up);
        box->moveCursor(QTextCursor::EndOfLine);
        QTest::keyClicks(box, QStringLiteral("h"));
        want[3] = "gh";
        QCOMPARE(page.grid()->get_row_data(0)["del_keywords"].dump(), want.dump());
    }

    void end_boundary_written_data() {
        QTest::addColumn<Json>("end");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("20 years back") << date_b(qdate_to_secs(QDate::currentDate().addYears(-20))) << true;
        QTest::newRow("5 years back") << date_b(qdate_to_secs(QDate::currentDate().addYears(-5))) << false;
        QTest::newRow("empty link") << url_b("") << true;
        QTest::newRow("link") << url_b("https://t.me/x/5") << false;
        QTest::newRow("no end at all") << Json() << true;
    }
    void end_boundary_written() {
        QFETCH(Json, end);
        QFETCH(bool, replaced);
        Json p = plan(5, "a");
        if (end.is_null())
            p.erase("end");
        else
            p["end"] = end;
        WRTConfig page;
        page.data2ctl(doc_of({p}));
        // The row as loaded, then with its cells built.
        for (const bool built : {false, true}) {
            if (built)
                QVERIFY(cell<WRTFilter>(page, 0, 2));
            QCOMPARE(page.grid()->pending_rows(), built ? 0 : 1);
            const std::int64_t now = QDateTime::currentSecsSinceEpoch();
            const Json got = page.grid()->get_row_data(0)["end"];
            if (!replaced) {
                QCOMPARE(got.dump(), end.dump());
                continue;
            }
            QCOMPARE(got["tp"].dump(), std::string("\"date\""));
            QCOMPARE(got["url"].dump(), std::string("\"\""));
            const std::int64_t d = got["date"].get<std::int64_t>();
            QVERIFY(d >= now + 86400 - 5 && d <= now + 86400 + 5);
            // The start boundary is never moved.
            QCOMPARE(page.grid()->get_row_data(0)["start"].dump(), p["start"].dump());
        }
    }

    void default_dates_of_the_filter_cell() {
        Json p = plan(5, "a");
        p["start"] = Json{{"tp", "date"}};
        p["end"] = Json{{"tp", "date"}};
        WRTConfig page;
        page.data2ctl(doc_of({p}));
        auto* filter = cell<WRTFilter>(page, 0, 2);
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(filter->start_editor()->date_edit()->date(), get_qdate(now - 10950));
        QCOMPARE(filter->end_editor()->date_edit()->date(), get_qdate(now + 1));
    }

    void search() {
        WRTConfig page;
        page.data2ctl(doc_of({plan(101, "中国新闻"), plan(102, "other"), plan(103, "中国体育"), plan(104, "News")}));
        auto current = [&] { return page.grid()->table()->currentRow(); };

        // Typing makes row 0 current, so the first "下一个" starts at row 1.
        page.search_bar()->line_edit()->setText(QStringLiteral("zg"));
        QCOMPARE(current(), 0);
        page.find_next();
        QCOMPARE(current(), 2);
        page.find_next(); // nothing further down: no wrap-around, nothing changes
        QCOMPARE(current(), 2);
        page.find_prior();
        QCOMPARE(current(), 0);

        // A match in row 0 alone is found only by "上一个".
        page.search_bar()->line_edit()->setText(QStringLiteral("新闻"));
        page.find_next();
        QCOMPARE(current(), 0);
        page.grid()->table()->setCurrentCell(1, 0);
        page.find_next();
        QCOMPARE(current(), 1);
        page.find_prior();
        QCOMPARE(current(), 0);

        // The id and the blank before it belong to the display text.
        page.search_bar()->line_edit()->setText(QStringLiteral("s (104)"));
        page.find_next();
        QCOMPARE(current(), 3);

        // An empty search text does nothing.
        page.search_bar()->line_edit()->setText(QString());
        page.grid()->table()->setCurrentCell(2, 0);
        page.find_next();
        page.find_prior();
        QCOMPARE(current(), 2);
    }

    void search_prior_without_current_row_data() {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("found");
        QTest::newRow("starts at the second-last row") << "中国" << 2;
        QTest::newRow("the last row is not looked at") << "News" << -1;
        QTest::newRow("goes up to row 0") << "新闻" << 0;
    }
    void search_prior_without_current_row() {
        QFETCH(QString, needle);
        QFETCH(int, found);
        WRTConfig page;
        page.data2ctl(doc_of({plan(101, "中国新闻"), plan(102, "other"), plan(103, "中国体育"), plan(104, "News")}));
        page.search_bar()->line_edit()->setText(needle);
        page.grid()->table()->setCurrentIndex(QModelIndex());
        QCOMPARE(page.grid()->table()->currentRow(), -1);
        page.find_prior();
        QCOMPARE(page.grid()->table()->currentRow(), found);
    }

    void deactivate_all_keeps_edits_and_current_row() {
        WRTConfig page;
        page.data2ctl(doc_of({plan(1, "a"), plan(2, "b"), plan(3, "c")}));
        cell<WRTChat>(page, 1, 1)->sender_box(2)->setChecked(false);
        cell<WRTStatus>(page, 2, 0)->type_box(6)->setChecked(true);
        page.grid()->select_row(1);
        page.disable_all();
        QCOMPARE(page.grid()->table()->currentRow(), 1);
        const Json plans = page.get_data()["rulers"];
        QCOMPARE(plans.size(), std::size_t(3));
        for (const Json& p : plans)
            QCOMPARE(p["is_start"].dump(), std::string("false"));
        QCOMPARE(plans[1]["sender_tps"].dump(), std::string("[1,3]"));
        QCOMPARE(plans[2]["src_tps"].dump(), std::string("[1,4,6]"));
        QCOMPARE(cell<WRTStatus>(page, 0, 0)->active_box()->styleSheet(), QStringLiteral("color:red"));
        page.enable_all();
        const Json enabled = page.get_data()["rulers"];
        QCOMPARE(enabled.size(), std::size_t(3));
        for (const Json& p : enabled)
            QCOMPARE(p["is_start"].dump(), std::string("true"));
        QCOMPARE(cell<WRTStatus>(page, 0, 0)->active_box()->styleSheet(), QString());
    }

    void status_cell_types_in_code_order() {
        Json p = plan(1, "a");
        p["src_tps"] = {6, 2, 9, "3"};
        WRTConfig page;
        page.data2ctl(doc_of({p}));
        QCOMPARE(page.grid()->get_row_data(0)["src_tps"].dump(), std::string("[2,6]"));
        QVERIFY(cell<WRTStatus>(page, 0, 0));
        QCOMPARE(page.grid()->pending_rows(), 0);
        QCOMPARE(page.grid()->get_row_data(0)["src_tps"].dump(), std::string("[2,6]"));
    }

    void source_that_is_not_a_pair_data() {
        QTest::addColumn<Json>("from_cid");
        QTest::newRow("three elements") << parse(R"([5,"a",false])");
        QTest::newRow("one element") << parse(R"([5])");
        QTest::newRow("text") << parse(R"("5")");
        QTest::newRow("object") << parse(R"({"id":5,"title":"a"})");
    }
    void source_that_is_not_a_pair() {
        QFETCH(Json, from_cid);
        Json p = plan(5, "a");
        p["from_cid"] = from_cid;
        WRTConfig page;
        page.data2ctl(doc_of({p}));
        QCOMPARE(cell<WRTChat>(page, 0, 1)->chat_edit()->text(), QStringLiteral(" [请选择一个来源频道] "));
        QCOMPARE(page.grid()->get_row_data(0)["from_cid"].dump(), std::string(R"([0,""])"));
    }

    void picked_source_title_is_cut() {
        const QString title = QStringLiteral("abcdefghijklmnopqrstuvwxy"); // 25 characters
        set_all_my_chats(Json::array({Json::array({-100555, js::ss(title)})}));
        WRTConfig page;
        page.data2ctl(doc_of({}));
        page.do_add();
        auto* chat = cell<WRTChat>(page, 0, 1);
        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgTwoListPicker*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QString());
            dlg->source_list()->setCurrentRow(0);
            QVERIFY(tu::click(w, QStringLiteral(">")));
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        chat->pick_button()->click();
        QCOMPARE(chat->chat_edit()->text(), QStringLiteral("abcdefghijklmnopqrst** (-100555)"));
        QCOMPARE(page.grid()->get_row_data(0)["from_cid"].dump(), Json::array({-100555, js::ss(title)}).dump());

        // Cancelling the picker keeps the chosen chat.
        tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("取消"))); });
        chat->pick_button()->click();
        QCOMPARE(page.grid()->get_row_data(0)["from_cid"][0].dump(), std::string("-100555"));
        set_all_my_chats(Json::array());
    }

    void restore_reports_request_error() {
        WRTConfig page;
        page.data2ctl(doc_of({plan(1, "a")}));
        // Shown as if loaded: no unsaved edits to ask about first.
        page.dirty_watch()->mark_clean();
        svc::set_host_port(pt::closed_port());
        pt::ModalWatch watch;
        page.do_restore();
        standin_.point_panel_here();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("提示"));
        QVERIFY2(watch.seen[0].text.startsWith(QStringLiteral("  获取配置出错：")), qPrintable(watch.seen[0].text));
        QVERIFY(watch.seen[0].text.endsWith(QLatin1Char(' ')));
        QVERIFY(watch.seen[0].text.size() > QStringLiteral("  获取配置出错： ").size());
        QCOMPARE(page.grid()->row_count(), 1);
    }

    void restore_refills_table() {
        // Saving keeps the previous document as a backup; restoring the newest backup brings it back.
        QVERIFY(svc::http_replace_td_cfg_flush(doc_of({plan(31, "x"), plan(32, "y"), plan(33, "z")})));
        WRTConfig page;
        page.data2ctl(doc_of({plan(41, "only")}));
        // Backups are named to the millisecond, so this one stands at the top of the list.
        page.flush_to_bo_disk();
        QCOMPARE(svc::http_get_rt_td_cfg().value()["rulers"].size(), std::size_t(1));

        const int restores_before = static_cast<int>(standin_.payloads("replace_td_web_req", "RestoreCfg").size());
        tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("取消"))); });
        page.do_restore();
        QCOMPARE(static_cast<int>(standin_.payloads("replace_td_web_req", "RestoreCfg").size()), restores_before);
        QCOMPARE(page.grid()->row_count(), 1);

        tu::when_modal([](QWidget* w) {
            auto* table = w->findChild<QTableWidget*>();
            QVERIFY(table && table->rowCount() > 0);
            table->setCurrentCell(0, 0);
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        page.do_restore();
        QCOMPARE(static_cast<int>(standin_.payloads("replace_td_web_req", "RestoreCfg").size()), restores_before + 1);
        QCOMPARE(page.grid()->row_count(), 3);
        QCOMPARE(page.grid()->get_row_data(2)["from_cid"].dump(), std::string(R"([33,"z"])"));
    }

    void escape_does_not_hide_the_page() {
        WRTConfig page;
        page.show();
        QTest::keyClick(&page, Qt::Key_Escape);
        QVERIFY(page.isVisible());
    }

    // Every key of every cell: missing, of a wrong type, odd values, and values taken from the clock.
    void unbuilt_rows_read_back_as_built_rows_data() {
        QTest::addColumn<Json>("plan");
        QTest::newRow("empty plan") << Json::object();
        QTest::newRow("as the editor writes it") << plan(-1001, "源");
        for (const auto& [name, text] : rtt::read_back_cases())
            QTest::newRow(name) << parse(text);
    }
    // A row never shown reads back (rt::plan_for_save) exactly what its cells give once built. Both are read
    // at one moment far from today and the cells are built days before it, so that a part taking the clock
    // instead of the moment it is given, or a cell reading the clock when filled, shows.
    void unbuilt_rows_read_back_as_built_rows() {
        QFETCH(Json, plan);
        for (const std::int64_t now : {std::int64_t{1000000000}, std::int64_t{4102444800}, now_secs()}) {
            WRTConfig page(nullptr, false); // never shown: no row builds by itself
            page.data2ctl(doc_of({plan}));
            const auto read = pt::read_unbuilt_then_built(*page.grid(), now, now - 3 * 86400 - 3600);
            QVERIFY(read);
            QCOMPARE(pt::first_difference(read->unbuilt, rt::plan_for_save(plan, now)), QString());
            QCOMPARE(pt::first_difference(read->built, read->unbuilt), QString());
            QCOMPARE(QString::fromStdString(read->built.dump()), QString::fromStdString(read->unbuilt.dump()));
        }
    }
};

QTEST_MAIN(TestRtConfig)
#include "test_rt_config.moc"
