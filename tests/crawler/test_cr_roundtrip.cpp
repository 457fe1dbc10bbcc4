// A full round trip through the stand-in: a rich crawler document is stored, loaded into the editor, edited
// through the cells and their dialogs the way a user does it, saved, fetched again and compared key by key.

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
#include "widgets/dlg_replace.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/replace_rules.h"
#include "widgets/tool_row.h"
#include "widgets/two_list_picker.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>

using namespace cr;

namespace {
constexpr ChatId BIG = -1009007199254740993; // needs all 64 bits: a double would round it
constexpr ChatId BIG_DST = 9007199254740993;

QAction* action(const QWidget* bar, const QString& text) {
    for (QAction* a : bar->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Picks the registry chat whose item text holds `id_text` in the chat picker, then confirms.
void pick_chat(const QString& id_text) {
    tu::when_modal([id_text](QWidget* w) {
        auto* dlg = qobject_cast<DlgTwoListPicker*>(w);
        QVERIFY(dlg);
        for (int i = 0; i < dlg->source_list()->count(); ++i)
            if (dlg->source_list()->item(i)->text().contains(id_text)) {
                dlg->move_item(dlg->source_list()->item(i), dlg->source_list(), dlg->chosen_list());
                break;
            }
        QCOMPARE(dlg->chosen_list()->count(), 1);
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
}

void type_keywords(const QString& text) {
    tu::when_modal([text](QWidget* w) {
        w->findChild<QPlainTextEdit*>()->setPlainText(text);
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
}

QString dumpq(const Json& j) {
    return QString::fromStdString(j.dump());
}
} // namespace

class TestCrRoundTrip final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void edit_save_fetch_compare();
};

void TestCrRoundTrip::edit_save_fetch_compare() {
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QDir::setCurrent(work.path());
    Standin s;
    QVERIFY(s.start());
    s.point_panel_here();
    const Json rich = Json::parse(crt::RICH);
    QVERIFY(svc::http_cr_td_cfg_flush(rich));
    set_all_my_chats(
        Json::array({Json::array({BIG, "大号来源"}), Json::array({BIG_DST, "大号目标"}), Json::array({777, "Tech"})}));

    WRuler r;
    QCOMPARE(r.grid()->row_count(), 2);
    s.clear_journal();
    auto* types0 = qobject_cast<WMsgType*>(r.grid()->cell(0, 0));
    auto* src0 = qobject_cast<WListChats*>(r.grid()->cell(0, 1));
    auto* rules1 = qobject_cast<WReplaceCell*>(r.grid()->cell(1, 2));
    auto* dst1 = qobject_cast<WListChatsDst*>(r.grid()->cell(1, 3));
    QVERIFY(types0 && src0 && rules1 && dst1);
    QCOMPARE(src0->list()->count(), 1); // the repeated pack is shown once

    // Row 0: types ("视频" off, "文本" on), both keyword lists.
    QVERIFY(types0->type_box(0)->isChecked());
    types0->type_box(0)->click();
    types0->type_box(5)->click();
    type_keywords(QStringLiteral("a\n\nb\n  "));
    types0->exclude_button()->click();
    type_keywords(QStringLiteral("包含"));
    types0->include_button()->click();

    // Row 0: a new source chat, then its history window.
    pick_chat(QStringLiteral("(%1)").arg(BIG));
    src0->add_action()->trigger();
    QCOMPARE(src0->list()->count(), 2);
    src0->list()->setCurrentRow(1);
    const QDate day(2024, 3, 7);
    tu::when_modal([day](QWidget* w) {
        auto* mt = w->findChild<WMonitorType*>();
        QVERIFY(mt);
        mt->start_editor()->date_choice()->click();
        mt->start_editor()->date_edit()->setDate(day);
        mt->end_editor()->url_choice()->click();
        mt->end_editor()->link_edit()->setText(QStringLiteral("https://t.me/c/5/99"));
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
    src0->his_action()->trigger();
    src0->download_box()->click();

    // Row 1: a new rule, a new destination, the first destination removed, the caption box off.
    tu::when_modal([](QWidget* w) {
        auto* dlg = qobject_cast<DlgReplace*>(w);
        QVERIFY(dlg);
        dlg->replace_choice()->click();
        dlg->replace_page()->set_from_text(QStringLiteral("电话/?//?/"));
        dlg->replace_page()->set_to_text(QStringLiteral("**"));
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    action(rules1->rules()->tool_bar(), QStringLiteral("✝️"))->trigger();
    pick_chat(QStringLiteral("(%1)").arg(BIG_DST));
    dst1->add_action()->trigger();
    dst1->list()->setCurrentRow(0);
    dst1->del_action()->trigger();
    dst1->no_send_empty_box()->click();

    for (QAction* a : r.toolbar()->actions())
        if (a->text() == QStringLiteral("💾 保存"))
            a->trigger();

    // What the document must hold now, written out in full.
    Json expected = *doc_for_save(rich);
    Json& p0 = expected["rulers"][0];
    p0["craw_types"] = Json::array({6, 4});
    p0["exclude_keywords"] = Json::array({"a", "b", "  "});
    p0["include_keywords"] = Json::array({"包含"});
    p0["always_download"] = true;
    p0["from_cid_packs"].push_back(Json{{"cid", BIG},
                                        {"title", "大号来源"},
                                        {"start", {{"tp", "date"}, {"date", qdate_to_secs(day)}, {"url", ""}}},
                                        {"end", {{"tp", "url"}, {"date", 0}, {"url", "https://t.me/c/5/99"}}}});
    Json& p1 = expected["rulers"][1];
    p1["replace_ruler"] = Json::array({Json{{"tp", "ReplaceStr"}, {"from", "电话/?//?/"}, {"to", "**"}}});
    p1["no_send_empty_caption_msg"] = false;
    p1["to_cids"] = Json::array({Json::array({12345, "联系人"}), Json::array({BIG_DST, "大号目标"})});

    const Json sent = s.payloads("cr_td_web_req", "FlushCfg");
    QCOMPARE(sent.size(), std::size_t(1));
    const svc::JsonResult fetched = svc::http_cr_get_td_cfg();
    QVERIFY(fetched.is_object());
    const Json& got = fetched.value();

    // Key by key, in key order, then the whole text (which also fixes every nested order and every id).
    std::vector<std::string> keys;
    for (auto it = got.begin(); it != got.end(); ++it)
        keys.push_back(it.key());
    QCOMPARE(keys,
             (std::vector<std::string>{"max_his", "rulers", "phone", "req_limit", "slow_chats", "show_detail_log"}));
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(got[it.key()] == it.value(),
                 (it.key() + "\n got " + got[it.key()].dump() + "\n exp " + it.value().dump()).c_str());
    for (std::size_t i = 0; i < expected["rulers"].size(); ++i) {
        std::vector<std::string> plan_keys;
        for (auto it = got["rulers"][i].begin(); it != got["rulers"][i].end(); ++it)
            plan_keys.push_back(it.key());
        QCOMPARE(plan_keys, (std::vector<std::string>{"is_start", "exclude_keywords", "include_keywords", "craw_types",
                                                      "always_download", "from_cid_packs", "replace_ruler",
                                                      "no_send_empty_caption_msg", "to_cids"}));
    }
    QCOMPARE(got["rulers"][0]["from_cid_packs"][1]["cid"].get<ChatId>(), BIG);
    QCOMPARE(got["rulers"][1]["to_cids"][1][0].get<ChatId>(), BIG_DST);
    QCOMPARE(dumpq(got), dumpq(expected));
    QCOMPARE(dumpq(sent[0]), dumpq(expected));

    // Loading the saved document again shows the same document.
    r.load_from_bo();
    QCOMPARE(dumpq(*r.get_data()), dumpq(expected));
}

QTEST_MAIN(TestCrRoundTrip)
#include "test_cr_roundtrip.moc"
