// The crawler plan editor against the stand-in: toolbar actions, the save check, the send-rate button,
// restore and the search bar.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "cr_test_docs.h"
#include "crawler/cr_doc.h"
#include "crawler/w_grid.h"
#include "crawler/w_list_chats.h"
#include "crawler/w_list_chats_dst.h"
#include "crawler/w_msg_type.h"
#include "crawler/w_ruler.h"
#include "link/http_req_cr.h"
#include "widgets/plan_kit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <memory>

using namespace crt;
using namespace cr;

namespace {
void trigger(WRuler& r, const QString& caption) {
    for (QAction* a : r.toolbar()->actions()) {
        if (a->text() == caption) {
            a->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no action ") + caption));
}

WMsgType* msg_cell(WRuler& r, int row) {
    return qobject_cast<WMsgType*>(r.grid()->cell(row, 0));
}

struct Box {
    QString title;
    QString text;
    bool seen = false;
};
// Answers the next modal message box, keeping what it said.
std::shared_ptr<Box> expect_box(int timeout_ms = 5000) {
    auto box = std::make_shared<Box>();
    tu::when_modal(
        [box](QWidget* w) {
            box->seen = true;
            box->title = w->windowTitle();
            box->text = tu::message_text(w);
            tu::close_active_modal();
        },
        timeout_ms);
    return box;
}
} // namespace

class TestCrEditor final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cells_read_back_what_the_document_logic_saves_data();
    void cells_read_back_what_the_document_logic_saves();
    void rulers_not_an_array_keeps_the_rows();
    void add_without_template();
    void add_with_template_copies_all_but_chats();
    void delete_removes_the_current_row();
    void deactivate_all_keeps_current_row_and_red_boxes();
    void duplicate_source_shows_the_dialog_and_sends_nothing();
    void same_destination_in_two_plans_is_saved();
    void missing_destinations_block_the_save();
    void save_before_any_load_sends_nothing();
    void undelivered_save_warns_and_keeps_edits();
    void send_rate_button_mixes_and_saves_on_ok();
    void restore_loads_the_chosen_backup();
    void restore_cancelled_sends_nothing();
    void search_anchors_data();
    void search_anchors();
    void rows_get_cells_when_they_come_into_view();

private:
    std::unique_ptr<Standin> s_;
    QTemporaryDir work_;
};

void TestCrEditor::initTestCase() {
    QVERIFY(work_.isValid());
    QDir::setCurrent(work_.path());
    s_ = std::make_unique<Standin>();
    QVERIFY(s_->start());
    s_->point_panel_here();
}

void TestCrEditor::init() {
    if (!s_->running())
        QVERIFY(s_->start());
    s_->clear_journal();
}

void TestCrEditor::cells_read_back_what_the_document_logic_saves_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::newRow("defaults and dropped keys") << QByteArray(
        R"({"rulers":[{"from_cid_packs":[{"cid":1,"title":"a"}],"to_cids":[[2,"b"]],"forward_sender":true,"is_desc":false}]})");
    QTest::newRow("types, keywords, boxes") << QByteArray(
        R"({"max_his":7,"rulers":[{"is_start":true,"craw_types":["1",3,9,4],"exclude_keywords":["x"," y "],
            "include_keywords":["z"],"always_download":true,"no_send_empty_caption_msg":true,
            "replace_ruler":[{"tp":"ReplaceStr","from":"a","to":"b","k":1},2]}],"slow_chats":[{"cid":2,"offset_minutes":3}]})");
    QTest::newRow("repeated chats, whole packs, 64-bit ids") << QByteArray(
        R"({"rulers":[{"from_cid_packs":[{"cid":-1009007199254740993,"title":"t","start":{"tp":"date","date":1700000000},"end":{"tp":"url"},"more":{"a":[1]}},
            {"cid":-1009007199254740993,"title":"again"},"junk"],
            "to_cids":[[9007199254740993,"b"],[9007199254740993,"c"],7]},{"is_start":true}]})");
}

void TestCrEditor::cells_read_back_what_the_document_logic_saves() {
    QFETCH(QByteArray, doc);
    WRuler r;
    const Json loaded = Json::parse(doc.toStdString());
    r.data2ctl(loaded);
    // Every row built: the cells answer, not the read-back of rows never shown.
    for (int row = 0; row < r.grid()->row_count(); ++row)
        QVERIFY(r.grid()->cell(row, 0));
    QCOMPARE(r.grid()->pending_rows(), 0);
    const auto saved = r.get_data();
    QVERIFY(saved);
    QCOMPARE(dumpq(*saved), dumpq(*doc_for_save(loaded)));

    // Rows that give their widgets back keep what the cells showed, and show it again when built again.
    r.grid()->table()->setCurrentCell(-1, -1);
    for (int row = 0; row < r.grid()->row_count(); ++row)
        QVERIFY(r.grid()->release_row(row));
    QCOMPARE(r.grid()->pending_rows(), r.grid()->row_count());
    QCOMPARE(dumpq(*r.get_data()), dumpq(*saved));
    for (int row = 0; row < r.grid()->row_count(); ++row)
        QVERIFY(r.grid()->cell(row, 0));
    QCOMPARE(r.grid()->pending_rows(), 0);
    QCOMPARE(dumpq(*r.get_data()), dumpq(*saved));
}

void TestCrEditor::rulers_not_an_array_keeps_the_rows() {
    WRuler r;
    r.data2ctl(doc({plan({1}, {2}), plan({3}, {4})}, 1));
    r.data2ctl(J(R"({"max_his":9,"rulers":"x","slow_chats":[{"cid":4,"offset_minutes":2}]})"));
    QCOMPARE(r.grid()->row_count(), 2);
    const Json saved = *r.get_data();
    QCOMPARE(saved["max_his"].get<std::int64_t>(), std::int64_t(9));
    QCOMPARE(dumpq(saved["slow_chats"]), QStringLiteral(R"([{"cid":4,"offset_minutes":2}])"));
    // Anything that is not a document changes nothing.
    r.data2ctl(J("[1]"));
    QCOMPARE(r.get_data()->dump(), saved.dump());
}

void TestCrEditor::add_without_template() {
    WRuler r;
    r.data2ctl(doc({plan({1}, {2}, false)}));
    r.grid()->table()->setCurrentCell(-1, -1);
    trigger(r, QStringLiteral("✝️ 新增方案"));
    QCOMPARE(r.grid()->row_count(), 2);
    QCOMPARE(r.grid()->table()->currentRow(), -1);
    QCOMPARE(dumpq(r.grid()->get_row_data(1)),
             QStringLiteral(R"({"is_start":true,"exclude_keywords":[],"include_keywords":[],"craw_types":[],)"
                            R"("always_download":false,"from_cid_packs":[],"replace_ruler":[],)"
                            R"("no_send_empty_caption_msg":false,"to_cids":[]})"));
    QVERIFY(msg_cell(r, 1)->start_box()->isChecked());
}

void TestCrEditor::add_with_template_copies_all_but_chats() {
    WRuler r;
    Json p = plan({1, 2}, {3});
    p["is_start"] = false;
    p["craw_types"] = Json::array({6, 4});
    p["exclude_keywords"] = Json::array({"ad"});
    p["include_keywords"] = Json::array({"in"});
    p["always_download"] = true;
    p["no_send_empty_caption_msg"] = true;
    p["replace_ruler"] = J(R"([{"tp":"AddTail","from":"t"}])");
    r.data2ctl(doc({p, plan({5}, {6})}));
    r.grid()->table()->setCurrentCell(0, 0);
    trigger(r, QStringLiteral("✝️ 新增方案"));
    QCOMPARE(r.grid()->row_count(), 3);
    QCOMPARE(r.grid()->table()->currentRow(), 0);
    QCOMPARE(
        dumpq(r.grid()->get_row_data(2)),
        QStringLiteral(R"({"is_start":false,"exclude_keywords":["ad"],"include_keywords":["in"],"craw_types":[6,4],)"
                       R"("always_download":true,"from_cid_packs":[],"replace_ruler":[{"tp":"AddTail","from":"t"}],)"
                       R"("no_send_empty_caption_msg":true,"to_cids":[]})"));
}

void TestCrEditor::delete_removes_the_current_row() {
    WRuler r;
    r.data2ctl(doc({plan({1}, {2}), plan({3}, {4}), plan({5}, {6})}));
    r.grid()->table()->setCurrentCell(-1, -1);
    trigger(r, QStringLiteral("❌ 删除方案"));
    QCOMPARE(r.grid()->row_count(), 3);
    r.grid()->table()->setCurrentCell(1, 0);
    trigger(r, QStringLiteral("❌ 删除方案"));
    QCOMPARE(r.grid()->row_count(), 2);
    QCOMPARE(r.grid()->get_row_data(1)["from_cid_packs"][0]["cid"].get<ChatId>(), ChatId(5));
}

void TestCrEditor::deactivate_all_keeps_current_row_and_red_boxes() {
    WRuler r;
    r.data2ctl(doc({plan({1}, {2}), plan({3}, {4}, false), plan({5}, {6}), plan({7}, {8})}));
    // An unsaved edit survives the rebuild, since the document comes from the cells.
    msg_cell(r, 0)->type_box(0)->setChecked(true);
    r.grid()->table()->setCurrentCell(2, 1);
    trigger(r, QStringLiteral("🚫 停用所有方案"));
    QCOMPARE(r.grid()->table()->currentRow(), 2);
    for (int row = 0; row < 4; ++row) {
        QVERIFY(!msg_cell(r, row)->start_box()->isChecked());
        QCOMPARE(msg_cell(r, row)->start_box()->styleSheet(), QStringLiteral("color:red"));
    }
    QVERIFY(msg_cell(r, 0)->type_box(0)->isChecked());
    trigger(r, QStringLiteral("✅ 激活所有方案"));
    QCOMPARE(r.grid()->table()->currentRow(), 2);
    for (int row = 0; row < 4; ++row) {
        QVERIFY(msg_cell(r, row)->start_box()->isChecked());
        QCOMPARE(msg_cell(r, row)->start_box()->styleSheet(), QString());
    }
    QCOMPARE(s_->payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));
}

void TestCrEditor::duplicate_source_shows_the_dialog_and_sends_nothing() {
    WRuler r;
    r.data2ctl(doc({plan({-1001, 11}, {2}), plan({12}, {3}), plan({-1001}, {4})}));
    QString info, id, count;
    int rows = -1;
    tu::when_modal([&](QWidget* w) {
        info = w->findChild<QLabel*>()->text();
        auto* table = w->findChild<QTableWidget*>();
        rows = table->rowCount();
        if (rows > 0) {
            id = qobject_cast<QLabel*>(table->cellWidget(0, 0))->text();
            count = qobject_cast<QLabel*>(table->cellWidget(0, 2))->text();
        }
        QVERIFY(tu::click(w, QStringLiteral("关闭")));
    });
    trigger(r, QStringLiteral("💾 保存"));
    QCOMPARE(info, QString::fromUtf8(CR_WARN_DUP_SOURCES));
    QCOMPARE(rows, 1);
    QCOMPARE(id, QStringLiteral("-1001"));
    QCOMPARE(count, QStringLiteral("2"));
    QCOMPARE(s_->payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestCrEditor::same_destination_in_two_plans_is_saved() {
    WRuler r;
    r.data2ctl(doc({plan({1}, {9}), plan({2}, {9})}, 42));
    auto box = expect_box(300);
    trigger(r, QStringLiteral("💾 保存"));
    QTest::qWait(400);
    QVERIFY2(!box->seen, "a delivered save shows nothing");
    const Json sent = s_->payloads("cr_td_web_req", "FlushCfg");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(dumpq(sent[0]), dumpq(*r.get_data()));
    QCOMPARE(sent[0]["max_his"].get<int>(), 42);
}

void TestCrEditor::missing_destinations_block_the_save() {
    WRuler r;
    r.data2ctl(doc({plan({1}, {9}), plan({2}, {}), plan({3}, {8})}));
    auto box = expect_box();
    trigger(r, QStringLiteral("💾 保存"));
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QStringLiteral("警告"));
    QCOMPARE(box->text, QString::fromUtf8(CR_WARN_MISSING_CHATS));
    QCOMPARE(s_->payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));
    QCOMPARE(r.grid()->row_count(), 3);
}

void TestCrEditor::save_before_any_load_sends_nothing() {
    // The service answers GetCfg with something that is not a document: nothing is loaded.
    s_->next_answer(Json{{"body", "[1]"}, {"count", 1}});
    WRuler r;
    QVERIFY(!r.loaded());
    QCOMPARE(r.grid()->row_count(), 0);
    r.grid()->add_row(plan({1}, {2}, true));
    trigger(r, QStringLiteral("💾 保存"));
    trigger(r, QStringLiteral("🚫 停用所有方案"));
    QVERIFY(msg_cell(r, 0)->start_box()->isChecked());
    QVERIFY(!r.get_data());
    QCOMPARE(s_->payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));
    QCOMPARE(s_->payloads("cr_td_web_req", "GetCfg").size(), std::size_t(1));
}

void TestCrEditor::undelivered_save_warns_and_keeps_edits() {
    WRuler r;
    r.data2ctl(doc({plan({1}, {9})}));
    msg_cell(r, 0)->type_box(5)->setChecked(true);
    const Json before = *r.get_data();
    s_->stop();
    auto box = expect_box();
    trigger(r, QStringLiteral("💾 保存"));
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QStringLiteral("警告"));
    QCOMPARE(box->text, QString::fromUtf8(FLUSH_UNDELIVERED_TEXT));
    QCOMPARE(dumpq(*r.get_data()), dumpq(before));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestCrEditor::send_rate_button_mixes_and_saves_on_ok() {
    WRuler r;
    Json d = doc({plan({1}, {2}), plan({3}, {4})});
    d["slow_chats"] = J(R"([{"cid":1,"title":"d1","offset_minutes":5},{"cid":2,"title":"d2","offset_minutes":6},
                            {"cid":3,"title":"d3","offset_minutes":7}])");
    r.data2ctl(d);
    QVERIFY(!r.send_rate_button()->toolTip().isEmpty());

    QStringList labels;
    QList<int> minutes;
    tu::when_modal([&](QWidget* w) {
        auto* table = w->findChild<QTableWidget*>();
        for (int row = 0; row < table->rowCount(); ++row) {
            labels << qobject_cast<QLabel*>(table->cellWidget(row, 0))->text();
            minutes << table->cellWidget(row, 1)->findChild<QSpinBox*>()->value();
        }
        QVERIFY(tu::click(w, QStringLiteral("取消")));
    });
    r.send_rate_button()->click();
    QCOMPARE(labels, (QStringList{QStringLiteral("d2 (2)"), QStringLiteral("d4 (4)")}));
    QCOMPARE(minutes, (QList<int>{6, 1}));
    QCOMPARE(dumpq(r.slow_chats()), QStringLiteral(R"([{"cid":2,"title":"d2","offset_minutes":6},)"
                                                   R"({"cid":4,"title":"d4","offset_minutes":1}])"));
    QCOMPARE(s_->payloads("cr_td_web_req", "FlushCfg").size(), std::size_t(0));

    tu::when_modal([&](QWidget* w) {
        auto* table = w->findChild<QTableWidget*>();
        table->cellWidget(1, 1)->findChild<QSpinBox*>()->setValue(9);
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
    r.send_rate_button()->click();
    const Json sent = s_->payloads("cr_td_web_req", "FlushCfg");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(dumpq(sent[0]["slow_chats"]), QStringLiteral(R"([{"cid":2,"title":"d2","offset_minutes":6},)"
                                                          R"({"cid":4,"title":"d4","offset_minutes":9}])"));
    QCOMPARE(dumpq(sent[0]["rulers"]), dumpq((*r.get_data())["rulers"]));
}

void TestCrEditor::restore_loads_the_chosen_backup() {
    // Two saves leave at least two backups; the current document has one plan.
    QVERIFY(svc::http_cr_td_cfg_flush(doc({plan({1}, {2}), plan({3}, {4}), plan({5}, {6})}, 11)));
    QVERIFY(svc::http_cr_td_cfg_flush(doc({plan({7}, {8})}, 12)));
    WRuler r;
    QCOMPARE(r.grid()->row_count(), 1);
    QString chosen;
    tu::when_modal([&](QWidget* w) {
        auto* table = w->findChild<QTableWidget*>();
        QVERIFY(table->rowCount() >= 2);
        table->setCurrentCell(0, 0);
        chosen = table->item(0, 0)->text();
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
    trigger(r, QStringLiteral("📚 恢复配置"));
    const Json asked = s_->payloads("cr_td_web_req", "RestoreCfg");
    QCOMPARE(asked.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(asked[0].get<std::string>()), chosen);
    // The stand-in put the backup in place: the editor shows exactly that document.
    const svc::JsonResult now = svc::http_cr_get_td_cfg();
    QVERIFY(now.is_object());
    QVERIFY(now.value()["max_his"] != 12);
    QCOMPARE(dumpq(*r.get_data()), dumpq(*doc_for_save(now.value())));
}

void TestCrEditor::restore_cancelled_sends_nothing() {
    WRuler r;
    tu::when_modal([&](QWidget* w) {
        if (auto* table = w->findChild<QTableWidget*>(); table && table->rowCount() > 0)
            table->setCurrentCell(0, 0);
        QVERIFY(tu::click(w, QStringLiteral("取消")));
    });
    trigger(r, QStringLiteral("📚 恢复配置"));
    QCOMPARE(s_->payloads("cr_td_web_req", "GetBackupFiles").size(), std::size_t(1));
    QCOMPARE(s_->payloads("cr_td_web_req", "RestoreCfg").size(), std::size_t(0));
}

void TestCrEditor::search_anchors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");    // the current row afterwards
    QTest::addColumn<bool>("found"); // a match selects in column 0; the text change leaves column 1
    // Row 0 holds the destination "Tech Talk" and the source 中国新闻; row 2 holds 中国之声 as destination.
    QTest::newRow("next skips the anchor row 0") << QStringLiteral("Tech") << QStringLiteral("下一个") << 0 << false;
    QTest::newRow("prior wraps to the last row and reaches row 0")
        << QStringLiteral("Tech") << QStringLiteral("上一个") << 0 << true;
    QTest::newRow("next finds a later row by pinyin")
        << QStringLiteral("zgzs") << QStringLiteral("下一个") << 2 << true;
    QTest::newRow("pinyin initials in upper case do not match")
        << QStringLiteral("ZGZS") << QStringLiteral("下一个") << 0 << false;
    QTest::newRow("prior from row 0 starts at the last row")
        << QStringLiteral("zg") << QStringLiteral("上一个") << 2 << true;
    QTest::newRow("source id") << QStringLiteral("-100555") << QStringLiteral("下一个") << 1 << true;
}

void TestCrEditor::search_anchors() {
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(bool, found);
    WRuler r;
    Json p0 = plan({1}, {});
    p0["from_cid_packs"][0]["title"] = "中国新闻";
    p0["to_cids"] = J(R"([[777,"Tech Talk"]])");
    Json p1 = plan({-100555}, {3});
    Json p2 = plan({4}, {});
    p2["to_cids"] = J(R"([[-100999,"中国之声"]])");
    r.data2ctl(doc({p0, p1, p2}));
    r.search_bar()->line_edit()->setText(text);
    QCOMPARE(r.grid()->table()->currentRow(), 0);
    QCOMPARE(r.grid()->table()->currentColumn(), 1);
    QVERIFY(tu::click(r.search_bar(), button));
    QCOMPARE(r.grid()->table()->currentRow(), row);
    QCOMPARE(r.grid()->table()->currentColumn(), found ? 0 : 1);
}

void TestCrEditor::rows_get_cells_when_they_come_into_view() {
    WRuler r;
    Json d = doc({});
    for (int i = 0; i < 40; ++i)
        d["rulers"].push_back(plan({100 + i}, {200 + i}, i % 2 == 0));
    // Only the rows that come into view: nothing built ahead while idle.
    r.grid()->set_build_ahead(false);
    r.resize(1200, 800);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.data2ctl(d);
    QVERIFY(r.grid()->table()->cellWidget(0, 0));
    QVERIFY(!r.grid()->table()->cellWidget(39, 0));
    QVERIFY(r.grid()->pending_rows() > 30);
    // Rows with and without cells read back alike.
    QCOMPARE(dumpq(*r.get_data()), dumpq(*doc_for_save(d)));

    r.grid()->table()->scrollToBottom();
    QTRY_VERIFY(r.grid()->table()->cellWidget(39, 0));
    QVERIFY(!r.grid()->table()->cellWidget(20, 0));

    // The search finds a row that has no cells yet and shows it.
    r.search_bar()->line_edit()->setText(QStringLiteral("s120"));
    QVERIFY(tu::click(r.search_bar(), QStringLiteral("下一个")));
    QCOMPARE(r.grid()->table()->currentRow(), 20);
    QTRY_VERIFY(r.grid()->table()->cellWidget(20, 0));

    // Deleting keeps rows and plans together.
    trigger(r, QStringLiteral("❌ 删除方案"));
    d["rulers"].erase(20);
    QCOMPARE(r.grid()->row_count(), 39);
    QCOMPARE(dumpq(*r.get_data()), dumpq(*doc_for_save(d)));
    QCOMPARE(qobject_cast<WMsgType*>(r.grid()->cell(20, 0))->start_box()->isChecked(), false); // plan 21
}

QTEST_MAIN(TestCrEditor)
#include "test_cr_editor.moc"
