// The button bot editor against the stand-in: the settings row, chat and button lists, the button
// dialog, saving (refused, delivered, undelivered), round trips, search, restore and the token's secrecy.

#include "buttonbot/bb_doc.h"
#include "buttonbot/bb_test_docs.h"
#include "buttonbot/dlg_button.h"
#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_flag_cells.h"
#include "buttonbot/wbb_list_buttons.h"
#include "buttonbot/wbb_list_chats.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "link/http_req.h"
#include "link/http_req_btn_bot.h"
#include "replace/page_test_util.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_editor.h"
#include "widgets/two_list_picker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {

Json parse(const char* text) {
    return *js::parse(std::string(text));
}

const std::string TOKEN = "6123456789:AAE-test_secret_token_value";

Json button(const std::string& title, const std::string& url) {
    return Json{{"title", title}, {"url", url}};
}

// A plan as the editor writes it.
Json plan(const Json& from, const Json& to) {
    return Json{{"is_start", true},
                {"from_cids", from},
                {"buttons", Json::array({button("🌐 官网", "https://example.com"), button("频道", "https://t.me/x")})},
                {"row_button_count", 2},
                {"to_cids", to},
                {"split_album", false}};
}
Json pairs(std::initializer_list<std::pair<ChatId, const char*>> chats) {
    Json out = Json::array();
    for (const auto& [id, title] : chats)
        out.push_back(Json::array({id, title}));
    return out;
}
Json doc_of(const std::vector<Json>& plans, int speed = 20, bool detail = false) {
    Json rulers = Json::array();
    for (const Json& p : plans)
        rulers.push_back(p);
    return Json{{"rulers", rulers}, {"token", TOKEN}, {"speed_limit", speed}, {"show_detail_log", detail}};
}

QLineEdit* token_edt(WBBConfig& page) {
    return page.findChild<QLineEdit*>(QStringLiteral("token_edt"));
}
QSpinBox* spin_speed(WBBConfig& page) {
    return page.findChild<QSpinBox*>(QStringLiteral("spin_speed"));
}
QCheckBox* ck_detail_log(WBBConfig& page) {
    return page.findChild<QCheckBox*>(QStringLiteral("ck_detail_log"));
}

template <class T> T* cell(WBBConfig& cfg, int row, int col) {
    return qobject_cast<T*>(cfg.grid()->cell(row, col));
}

} // namespace

class TestBbConfig : public QObject {
    Q_OBJECT
    Standin standin_;

    int flush_count() const { return static_cast<int>(standin_.payloads("button_bot_web_req", "FlushCfg").size()); }
    Json last_flush() const { return standin_.payloads("button_bot_web_req", "FlushCfg").back(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(standin_.start());
        standin_.point_panel_here();
    }
    void init() { standin_.point_panel_here(); }

    void loads_at_creation() {
        const svc::JsonResult cfg = svc::http_get_btn_bot_cfg();
        QVERIFY(cfg.is_object());
        WBBConfig page;
        QCOMPARE(token_edt(page)->text(), js::get_text(cfg.value(), "token"));
        QCOMPARE(token_edt(page)->objectName(), QStringLiteral("token_edt"));
        QCOMPARE(token_edt(page)->echoMode(), QLineEdit::Password);
        QCOMPARE(token_edt(page)->maximumWidth(), 160);
        QCOMPARE(spin_speed(page)->value(), static_cast<int>(js::get_int(cfg.value(), "speed_limit")));
        QCOMPARE(page.grid()->row_count(), static_cast<int>(js::get_array(cfg.value(), "rulers").size()));
        QCOMPARE(page.grid()->table()->columnCount(), 5);
        QCOMPARE(page.grid()->table()->horizontalHeaderItem(2)->text(), QStringLiteral("转发按钮设置"));
        if (page.grid()->row_count() > 0)
            QCOMPARE(page.grid()->table()->rowHeight(0), 200);
    }

    void settings_row_data() {
        QTest::addColumn<Json>("doc");
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("detail");
        QTest::newRow("no speed") << parse(R"({"rulers":[]})") << 10 << true;
        QTest::newRow("too fast") << parse(R"({"rulers":[],"speed_limit":500,"show_detail_log":false})") << 200
                                  << false;
        QTest::newRow("zero") << parse(R"({"speed_limit":0})") << 1 << true;
        QTest::newRow("in range") << parse(R"({"speed_limit":37,"show_detail_log":true})") << 37 << true;
        QTest::newRow("not a number") << parse(R"({"speed_limit":"fast"})") << 10 << true;
    }
    void settings_row() {
        QFETCH(Json, doc);
        QFETCH(int, speed);
        QFETCH(bool, detail);
        WBBConfig page;
        spin_speed(page)->setValue(99);
        ck_detail_log(page)->setChecked(!detail);
        page.data2ctl(doc);
        QCOMPARE(spin_speed(page)->value(), speed);
        QCOMPARE(ck_detail_log(page)->isChecked(), detail);
        QCOMPARE(token_edt(page)->text(), QString());
        const Json out = page.get_data();
        QCOMPARE(out["speed_limit"].dump(), std::to_string(speed));
        QStringList keys;
        for (auto it = out.begin(); it != out.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"rulers", "token", "speed_limit", "show_detail_log"}));
    }

    void too_fast_saved_clamped() {
        WBBConfig page;
        Json doc = doc_of({plan(pairs({{1, "a"}}), pairs({{2, "b"}}))}, 500);
        page.data2ctl(doc);
        page.flush_to_bo_disk();
        QCOMPARE(last_flush()["speed_limit"].dump(), std::string("200"));
    }

    void buttons_cell_reading() {
        Json p = plan(pairs({{1, "a"}}), pairs({{2, "b"}}));
        p.erase("row_button_count");
        p["buttons"] = Json::array({button("t1", "u1"), Json(5), button("t2", "u2")});
        WBBConfig page;
        page.data2ctl(doc_of({p}));
        auto* cellb = cell<WBBListButtons>(page, 0, 2);
        QCOMPARE(cellb->row_count_box()->value(), 1);
        QCOMPARE(tu::item_texts(cellb->list_widget()), (QStringList{"t1\n -> u1", "\n -> ", "t2\n -> u2"}));
        // Every element is written back as loaded, the one that is not a button included.
        QCOMPARE(page.grid()->get_row_data(0)["buttons"].dump(), p["buttons"].dump());
        p["row_button_count"] = 9;
        page.data2ctl(doc_of({p}));
        QCOMPARE(page.grid()->get_row_data(0)["row_button_count"].dump(), std::string("6"));
        QCOMPARE(cell<WBBListButtons>(page, 0, 2)->row_count_box()->value(), 6);
        QCOMPARE(page.grid()->get_row_data(0)["row_button_count"].dump(), std::string("6"));
    }

    void round_trip_through_the_service() {
        Json first =
            plan(pairs({{-1009007199254740993, "来源频道"}, {-100222, "来源群"}}), pairs({{-100333, "转发频道"}}));
        first["buttons"].push_back(Json{{"title", "带额外键"}, {"url", "https://t.me/y"}, {"note", "kept"}});
        first["row_button_count"] = 3;
        Json second = plan(pairs({{-100444, "另一个来源"}}), pairs({{-100555, "甲"}, {-100666, "乙"}}));
        second["is_start"] = false;
        second["buttons"] = Json::array();
        second["row_button_count"] = 1;
        second["split_album"] = true;
        const Json doc = doc_of({first, second}, 25, false);

        WBBConfig page;
        page.data2ctl(doc);
        page.flush_to_bo_disk();
        QCOMPARE(pt::first_difference(last_flush(), doc), QString());
        const svc::JsonResult back = svc::http_get_btn_bot_cfg();
        QVERIFY(back.is_object());
        QCOMPARE(pt::first_difference(back.value(), doc), QString());
        WBBConfig again;
        QCOMPARE(pt::first_difference(again.get_data(), doc), QString());
        QCOMPARE(tu::item_texts(cell<WBBListChats>(again, 0, 1)->list_widget()),
                 (QStringList{QStringLiteral("来源频道(-1009007199254740993)"), QStringLiteral("来源群(-100222)")}));
    }

    void save_refused_data() {
        QTest::addColumn<Json>("doc");
        QTest::newRow("sources without destinations") << doc_of({plan(pairs({{1, "a"}}), Json::array())});
        QTest::newRow("destinations without sources") << doc_of({plan(Json::array(), pairs({{2, "b"}}))});
        QTest::newRow("second plan incomplete")
            << doc_of({plan(pairs({{1, "a"}}), pairs({{2, "b"}})), plan(pairs({{3, "c"}}), Json::array())});
    }
    void save_refused() {
        QFETCH(Json, doc);
        WBBConfig page;
        page.data2ctl(doc);
        const int before = flush_count();
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("警告"));
        QCOMPARE(watch.seen[0].text, QString::fromUtf8(bb::NO_CHATS_TEXT));
        QCOMPARE(flush_count(), before);
        QCOMPARE(page.grid()->row_count(), static_cast<int>(doc["rulers"].size()));
    }

    void same_source_twice_is_saved_silently() {
        WBBConfig page;
        const Json doc =
            doc_of({plan(pairs({{1, "a"}}), pairs({{2, "b"}})), plan(pairs({{1, "a"}}), pairs({{3, "c"}}))});
        page.data2ctl(doc);
        const int before = flush_count();
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        QTest::qWait(50);
        QCOMPARE(static_cast<int>(watch.seen.size()), 0);
        QCOMPARE(flush_count(), before + 1);
        QCOMPARE(pt::first_difference(last_flush(), doc), QString());
    }

    void undelivered_save_warns() {
        WBBConfig page;
        page.data2ctl(doc_of({plan(pairs({{1, "a"}}), pairs({{2, "b"}}))}));
        svc::set_host_port(pt::closed_port());
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        standin_.point_panel_here();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("警告"));
        QCOMPARE(watch.seen[0].text, QString::fromUtf8(FLUSH_UNDELIVERED_TEXT));
    }

    void add_copies_template_without_chats() {
        WBBConfig page;
        Json tmpl = plan(pairs({{1, "a"}}), pairs({{2, "b"}}));
        tmpl["is_start"] = false;
        tmpl["split_album"] = true;
        page.data2ctl(doc_of({tmpl}));
        page.grid()->select_row(0);
        page.do_add();
        Json want = tmpl;
        want["is_start"] = true;
        want["from_cids"] = Json::array();
        want["to_cids"] = Json::array();
        QCOMPARE(pt::first_difference(page.grid()->get_row_data(1), want), QString());

        // With no current row: an empty plan, active, one button per row.
        page.grid()->table()->setCurrentIndex(QModelIndex());
        page.do_add();
        const Json blank = parse(R"({"is_start":true,"from_cids":[],"buttons":[],"row_button_count":1,"to_cids":[],
                                    "split_album":false})");
        QCOMPARE(page.grid()->get_row_data(2).dump(), blank.dump());
        QCOMPARE(cell<WBBStatus>(page, 0, 0)->active_box()->styleSheet(), QStringLiteral("color:red"));
    }

    void chat_list_adds_only_new_chats() {
        set_all_bb_chats(pairs({{1, "甲"}, {2, "乙"}, {3, "丙"}}));
        WBBConfig page;
        page.data2ctl(doc_of({plan(pairs({{2, "乙"}}), pairs({{9, "z"}}))}));
        auto* from = cell<WBBListChats>(page, 0, 1);
        QCOMPARE(from->key(), std::string("from_cids"));
        QCOMPARE(cell<WBBListChats>(page, 0, 3)->key(), std::string("to_cids"));

        // Only the chat already listed: nothing changes.
        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgTwoListPicker*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("选择窗 [群/频道/机器人/联系人]"));
            dlg->source_list()->setCurrentRow(1);
            QVERIFY(tu::click(w, QStringLiteral(">")));
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        from->do_add();
        QCOMPARE(tu::item_texts(from->list_widget()), QStringList{QStringLiteral("乙(2)")});

        // All three (">>" gives them in reverse order): the two new ones, in the order returned.
        tu::when_modal([](QWidget* w) {
            QVERIFY(tu::click(w, QStringLiteral(">>")));
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        from->do_add();
        QCOMPARE(tu::item_texts(from->list_widget()),
                 (QStringList{QStringLiteral("乙(2)"), QStringLiteral("丙(3)"), QStringLiteral("甲(1)")}));
        QCOMPARE(page.grid()->get_row_data(0)["from_cids"].dump(), pairs({{2, "乙"}, {3, "丙"}, {1, "甲"}}).dump());

        // Cancelling adds nothing; delete removes the current one; clear removes all.
        tu::when_modal([](QWidget* w) {
            QVERIFY(tu::click(w, QStringLiteral(">>")));
            QVERIFY(tu::click(w, QStringLiteral("取消")));
        });
        from->do_add();
        QCOMPARE(from->list_widget()->count(), 3);
        from->list_widget()->setCurrentRow(1);
        from->do_del();
        QCOMPARE(tu::item_texts(from->list_widget()), (QStringList{QStringLiteral("乙(2)"), QStringLiteral("甲(1)")}));
        from->list_widget()->setCurrentRow(-1);
        from->do_del();
        QCOMPARE(from->list_widget()->count(), 2);
        from->do_clear();
        QCOMPARE(from->list_widget()->count(), 0);
        set_all_bb_chats(Json::array());
    }

    void chat_elements_kept_as_loaded() {
        // Longer arrays stay whole, numbers as they were written (a big id, a real); a repeated id is still
        // listed once.
        const Json from = parse(R"([[2,"b",false],[-1009007199254740993,"x",{"k":1}],[2,"again"]])");
        const Json to = parse(R"([[3,"c",null,7],[4.0,"d"]])");
        WBBConfig page;
        page.data2ctl(doc_of({plan(from, to)}));
        // The row as loaded, then with its cells built.
        for (const bool built : {false, true}) {
            if (built)
                QVERIFY(cell<WBBListChats>(page, 0, 1));
            QCOMPARE(page.grid()->pending_rows(), built ? 0 : 1);
            const Json row = page.grid()->get_row_data(0);
            QCOMPARE(row["from_cids"].dump(), parse(R"([[2,"b",false],[-1009007199254740993,"x",{"k":1}]])").dump());
            QCOMPARE(row["to_cids"].dump(), to.dump());
        }
        QCOMPARE(tu::item_texts(cell<WBBListChats>(page, 0, 1)->list_widget()),
                 (QStringList{QStringLiteral("b(2)"), QStringLiteral("x(-1009007199254740993)")}));
    }

    void repeated_chats_in_a_plan_listed_once() {
        WBBConfig page;
        page.data2ctl(doc_of({plan(pairs({{5, "a"}, {5, "again"}, {6, "b"}}), pairs({{7, "c"}}))}));
        QCOMPARE(page.grid()->get_row_data(0)["from_cids"].dump(), pairs({{5, "a"}, {6, "b"}}).dump());
        QCOMPARE(tu::item_texts(cell<WBBListChats>(page, 0, 1)->list_widget()),
                 (QStringList{QStringLiteral("a(5)"), QStringLiteral("b(6)")}));
        QCOMPARE(page.grid()->get_row_data(0)["from_cids"].dump(), pairs({{5, "a"}, {6, "b"}}).dump());
    }

    void button_dialog_refuses_empty_fields() {
        bool stayed_open = false;
        tu::when_modal([&stayed_open](QWidget* w) {
            auto* dlg = qobject_cast<DlgButton*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("新增按钮"));
            QVERIFY(!dlg->url_edit()->text().isEmpty()); // starts with a link prefix
            QVERIFY(dlg->minimumWidth() >= 400);
            dlg->ok_button()->click();
            stayed_open = dlg->isVisible();
            dlg->title_edit()->setText(QStringLiteral("官网"));
            dlg->url_edit()->clear();
            dlg->ok_button()->click();
            stayed_open = stayed_open && dlg->isVisible();
            dlg->url_edit()->setText(QStringLiteral("https://example.com"));
            dlg->ok_button()->click();
        });
        const std::optional<Json> b = add_button();
        QVERIFY(stayed_open);
        QVERIFY(b.has_value());
        QCOMPARE(b->dump(), button("官网", "https://example.com").dump());

        tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("取消"))); });
        QVERIFY(!add_button().has_value());

        // Nothing to edit: no dialog at all.
        QVERIFY(!edit_button(Json()).has_value());

        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgButton*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("修改按钮"));
            QCOMPARE(dlg->title_edit()->text(), QStringLiteral("旧"));
            QCOMPARE(dlg->url_edit()->text(), QStringLiteral("https://old"));
            dlg->title_edit()->setText(QStringLiteral("新"));
            dlg->ok_button()->click();
        });
        const std::optional<Json> e = edit_button(button("旧", "https://old"));
        QVERIFY(e.has_value());
        QCOMPARE(e->dump(), button("新", "https://old").dump());
    }

    void button_dialog_says_why_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty title") << ""
                                     << "https://t.me/x" << QStringLiteral("请填写按钮标题");
        QTest::newRow("both empty: the title first") << ""
                                                     << "" << QStringLiteral("请填写按钮标题");
        QTest::newRow("empty link") << QStringLiteral("官网") << "" << QStringLiteral("请填写按钮链接");
    }
    void button_dialog_says_why() {
        QFETCH(QString, title);
        QFETCH(QString, url);
        QFETCH(QString, reason);
        bool checked = false;
        tu::when_modal([&](QWidget* w) {
            auto* dlg = qobject_cast<DlgButton*>(w);
            QVERIFY(dlg);
            const auto close = tu::reject_at_exit(dlg);
            QVERIFY(dlg->refusal_line()->isHidden());
            dlg->title_edit()->setText(title);
            dlg->url_edit()->setText(url);
            dlg->ok_button()->click();
            QVERIFY(dlg->isVisible());
            QVERIFY(dlg->refusal_line()->isVisible());
            QCOMPARE(dlg->refusal_line()->text(), reason);
            QCOMPARE(dlg->title_edit()->text(), title);
            QCOMPARE(dlg->url_edit()->text(), url);
            checked = true;
        });
        QVERIFY(!add_button().has_value());
        QVERIFY(checked);
    }

    void button_list_actions() {
        WBBConfig page;
        Json p = plan(pairs({{1, "a"}}), pairs({{2, "b"}}));
        p["buttons"] = Json::array({button("A", "ua"), button("B", "ub"), button("C", "uc")});
        page.data2ctl(doc_of({p}));
        auto* cb = cell<WBBListButtons>(page, 0, 2);
        auto order = [&] {
            QStringList out;
            const Json row = page.grid()->get_row_data(0);
            for (const Json& b : row["buttons"])
                out << js::get_text(b, "title");
            return out;
        };
        cb->list_widget()->setCurrentRow(0);
        cb->do_up();
        QCOMPARE(order(), (QStringList{"A", "B", "C"}));
        cb->do_down();
        QCOMPARE(order(), (QStringList{"B", "A", "C"}));
        QCOMPARE(cb->list_widget()->currentRow(), 1);
        cb->list_widget()->setCurrentRow(2);
        cb->do_down();
        QCOMPARE(order(), (QStringList{"B", "A", "C"}));
        cb->do_up();
        QCOMPARE(order(), (QStringList{"B", "C", "A"}));
        QCOMPARE(cb->list_widget()->currentRow(), 1);

        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgButton*>(w);
            QVERIFY(dlg);
            dlg->url_edit()->setText(QStringLiteral("https://new-c"));
            dlg->ok_button()->click();
        });
        cb->do_edit();
        QCOMPARE(cb->list_widget()->item(1)->text(), QStringLiteral("C\n -> https://new-c"));
        QCOMPARE(page.grid()->get_row_data(0)["buttons"][1].dump(), button("C", "https://new-c").dump());

        tu::when_modal([](QWidget* w) {
            auto* dlg = qobject_cast<DlgButton*>(w);
            QVERIFY(dlg);
            dlg->title_edit()->setText(QStringLiteral("D"));
            dlg->url_edit()->setText(QStringLiteral("https://d"));
            dlg->ok_button()->click();
        });
        cb->do_add();
        QCOMPARE(order(), (QStringList{"B", "C", "A", "D"}));
        cb->list_widget()->setCurrentRow(0);
        cb->do_del();
        QCOMPARE(order(), (QStringList{"C", "A", "D"}));
        cb->do_clear();
        QCOMPARE(order(), QStringList());
    }

    void search_next_uses_pinyin_prior_does_not() {
        WBBConfig page;
        page.data2ctl(doc_of({plan(pairs({{1, "other"}}), pairs({{2, "x"}})),
                              plan(pairs({{3, "来源"}}), pairs({{4, "体育频道"}})),
                              plan(pairs({{5, "more"}}), pairs({{6, "y"}}))}));
        page.search_bar()->line_edit()->setText(QStringLiteral("typd"));
        QCOMPARE(page.grid()->table()->currentRow(), 0);
        page.find_next();
        QCOMPARE(page.grid()->table()->currentRow(), 1);
        page.grid()->table()->setCurrentCell(2, 0);
        page.find_prior();
        QCOMPARE(page.grid()->table()->currentRow(), 2);
        page.search_bar()->line_edit()->setText(QStringLiteral("体育频道 (4)"));
        page.grid()->table()->setCurrentCell(2, 0);
        page.find_prior();
        QCOMPARE(page.grid()->table()->currentRow(), 1);
    }

    void restore_refills_settings_row() {
        const Json a = Json{{"rulers", Json::array({plan(pairs({{1, "a"}}), pairs({{2, "b"}}))})},
                            {"token", "111111:restored_token_value"},
                            {"speed_limit", 33},
                            {"show_detail_log", false}};
        QVERIFY(svc::http_btn_bot_cfg_flush(a));
        WBBConfig page;
        page.data2ctl(doc_of({}, 77, true));
        page.flush_to_bo_disk();

        tu::when_modal([](QWidget* w) {
            auto* table = w->findChild<QTableWidget*>();
            QVERIFY(table && table->rowCount() > 0);
            table->setCurrentCell(0, 0);
            QVERIFY(tu::click(w, QStringLiteral("确定")));
        });
        page.do_restore();
        QCOMPARE(token_edt(page)->text(), QStringLiteral("111111:restored_token_value"));
        QCOMPARE(spin_speed(page)->value(), 33);
        QVERIFY(!ck_detail_log(page)->isChecked());
        QCOMPARE(page.grid()->row_count(), 1);

        // Without the service the restore says why it ends.
        svc::set_host_port(pt::closed_port());
        pt::ModalWatch watch;
        page.do_restore();
        standin_.point_panel_here();
        QCOMPARE(static_cast<int>(watch.seen.size()), 1);
        QCOMPARE(watch.seen[0].title, QStringLiteral("提示"));
        QCOMPARE(page.grid()->row_count(), 1);
    }

    void token_never_shown() {
        WBBConfig page;
        page.data2ctl(doc_of({plan(pairs({{1, "a"}}), pairs({{2, "b"}}))}));
        const QString token = QString::fromStdString(TOKEN);
        QCOMPARE(token_edt(page)->text(), token);
        QVERIFY(!token_edt(page)->displayText().contains(QStringLiteral("secret")));
        const auto widgets = page.findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            QVERIFY2(!w->toolTip().contains(QStringLiteral("secret")), qPrintable(w->objectName()));
            QVERIFY(!w->windowTitle().contains(QStringLiteral("secret")));
        }
        // Saving refused or not delivered: the messages carry no token either.
        page.data2ctl(doc_of({plan(pairs({{1, "a"}}), Json::array())}));
        svc::set_host_port(pt::closed_port());
        pt::ModalWatch watch;
        page.flush_to_bo_disk();
        page.data2ctl(doc_of({plan(pairs({{1, "a"}}), pairs({{2, "b"}}))}));
        page.flush_to_bo_disk();
        standin_.point_panel_here();
        QCOMPARE(static_cast<int>(watch.seen.size()), 2);
        for (const auto& s : watch.seen)
            QVERIFY(!s.text.contains(QStringLiteral("secret")));
    }

    void escape_does_not_hide_the_page() {
        WBBConfig page;
        page.show();
        QTest::keyClick(&page, Qt::Key_Escape);
        QVERIFY(page.isVisible());
    }

    // Every key of every cell: missing, of a wrong type and odd values.
    void unbuilt_rows_read_back_as_built_rows_data() {
        QTest::addColumn<Json>("plan");
        QTest::newRow("empty plan") << Json::object();
        QTest::newRow("as the editor writes it")
            << plan(pairs({{1, "a"}, {-1009007199254740993, "大"}}), pairs({{2, "b"}}));
        for (const auto& [name, text] : bbt::read_back_cases())
            QTest::newRow(name) << parse(text);
    }
    // A row never shown reads back (bb::plan_for_save) exactly what its cells give once built.
    void unbuilt_rows_read_back_as_built_rows() {
        QFETCH(Json, plan);
        WBBConfig page(nullptr, false); // never shown: no row builds by itself
        page.data2ctl(doc_of({plan}));
        const auto read = pt::read_unbuilt_then_built(*page.grid(), now_secs(), now_secs());
        QVERIFY(read);
        QCOMPARE(pt::first_difference(read->unbuilt, bb::plan_for_save(plan)), QString());
        QCOMPARE(pt::first_difference(read->built, read->unbuilt), QString());
        QCOMPARE(QString::fromStdString(read->built.dump()), QString::fromStdString(read->unbuilt.dump()));
    }
};

QTEST_MAIN(TestBbConfig)
#include "test_bb_config.moc"
