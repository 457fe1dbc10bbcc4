// Replace rules: item titles, the rule lists, the rule editor and both rule tests.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "widgets/batch_test.h"
#include "widgets/dlg_replace.h"
#include "widgets/glb_vars.h"
#include "widgets/regex_test.h"
#include "widgets/replace_rules.h"
#include "widgets/tool_row.h"
#include "widgets/two_list_picker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(Json)

// Compares JSON values through their text, key order included, so a failure shows both documents.
#define JCOMPARE(actual, expected)                                                                                     \
    QCOMPARE(QString::fromStdString(Json(actual).dump()), QString::fromStdString(Json(expected).dump()))

namespace {

Json rule(const char* tp, const std::string& from) {
    Json r = Json::object();
    r["tp"] = tp;
    r["from"] = from;
    return r;
}

Json rule(const char* tp, const std::string& from, const std::string& to) {
    Json r = rule(tp, from);
    r["to"] = to;
    return r;
}

// Runs `fill` inside the rule editor opened by `open`, then clicks `button`.
template <typename Open>
auto with_editor(Open open, std::function<void(DlgReplace*)> fill, const QString& button = QStringLiteral("确定")) {
    bool seen = false;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgReplace*>(w);
        if (!dlg) {
            tu::close_active_modal();
            return;
        }
        seen = true;
        if (fill)
            fill(dlg);
        tu::click(dlg, button);
    });
    auto result = open();
    if (!seen)
        qWarning("the rule editor did not open");
    return result;
}

// Picks the first chat of the single-choice picker.
void pick_first_chat() {
    tu::when_modal([](QWidget* w) {
        auto* picker = qobject_cast<DlgTwoListPicker*>(w);
        if (!picker || picker->source_list()->count() == 0) {
            tu::close_active_modal();
            return;
        }
        picker->source_list()->setCurrentRow(0);
        tu::click(picker, QStringLiteral(">"));
        tu::click(picker, QStringLiteral("确定"));
    });
}

} // namespace

class TestReplaceRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titles_data();
    void titles();
    void toolbar_captions_and_tips();
    void round_trip_between_variants();
    void copy_takes_selected_in_list_order();
    void paste_data();
    void paste();
    void up_and_down();
    void delete_second_of_three();
    void click_toggles_selection();
    void crawler_list_disabled_by_forward_sender();
    void clone_check_box();
    void editor_fill_and_read_data();
    void editor_fill_and_read();
    void editor_cancel_gives_nothing();
    void list_edit_drops_extra_keys();
    void list_add_appends();
    void add_head_and_tail_are_local_data();
    void add_head_and_tail_are_local();
    void replace_str_asks_the_service();
    void empty_texts_warn_data();
    void empty_texts_warn();
    void send_test();
    void batch_view_data();
    void batch_view();
    void batch_dialog_runs_and_sends();

private:
    std::unique_ptr<Standin> standin_;
    Standin& standin();
};

Standin& TestReplaceRules::standin() {
    if (!standin_) {
        standin_ = std::make_unique<Standin>();
        if (!standin_->start())
            qFatal("the stand-in service did not start");
        standin_->point_panel_here();
    }
    standin_->clear_journal();
    return *standin_;
}

void TestReplaceRules::titles_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<QString>("title");
    QTest::newRow("tail") << rule("AddTail", "尾巴") << QStringLiteral("尾部添加: 尾巴");
    QTest::newRow("head") << rule("AddHead", "头") << QStringLiteral("头部添加: 头");
    QTest::newRow("replace") << rule("ReplaceStr", "a/*/b", "c") << QStringLiteral("替换: a/*/b -> c");
    QTest::newRow("replace without to") << rule("ReplaceStr", "x") << QStringLiteral("替换: x -> ");
    QTest::newRow("other kind") << rule("Delete", "x") << QString();
    QTest::newRow("no kind") << Json{{"from", "x"}} << QString();
}

void TestReplaceRules::titles() {
    QFETCH(Json, rule);
    QFETCH(QString, title);
    QCOMPARE(replace_rule_title(rule), title);
}

void TestReplaceRules::toolbar_captions_and_tips() {
    WRTListReplace w;
    QStringList captions, tips;
    int separators = 0;
    for (QAction* a : w.tool_bar()->actions()) {
        if (a->isSeparator()) {
            ++separators;
            continue;
        }
        captions << a->text();
        tips << a->toolTip();
    }
    QCOMPARE(separators, 3);
    const QStringList want = {
        QString::fromUtf8("\u271d\ufe0f"),       QString::fromUtf8("\u2699\ufe0f"), QString::fromUtf8("\u274c"),
        QString::fromUtf8("\U0001f170\ufe0f"),   QString::fromUtf8("\U0001f18e"),   QString::fromUtf8("\u2b06\ufe0f"),
        QString::fromUtf8("\u2b07\ufe0f\ufe0f"), QString::fromUtf8("\U0001f5d1"),   QString::fromUtf8("\U0001f502")};
    QCOMPARE(captions, want);
    QCOMPARE(tips.at(3), QStringLiteral("复制项，用于粘贴到其它替换中"));
    QCOMPARE(tips.at(8), QStringLiteral("测试本方案中所有的替换规则，并输出最终结果"));
    QCOMPARE(w.rule_list()->toolTip(), QStringLiteral(" 支持多条替换规则，支持通配符； "));

    // The cell's tools show their captions only: each button carries its action and draws the caption.
    WListReplace cell;
    QStringList cell_captions;
    for (QAction* a : cell.tool_bar()->actions()) {
        if (a->isSeparator())
            continue;
        cell_captions << a->text();
        QToolButton* shown = nullptr;
        for (QToolButton* b : cell.tool_bar()->findChildren<QToolButton*>())
            if (b->defaultAction() == a)
                shown = b;
        QVERIFY2(shown, qPrintable(a->text()));
        QCOMPARE(shown->text(), a->text());
        QCOMPARE(shown->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(!shown->icon().isNull());
    }
    QCOMPARE(cell_captions, want);
    // The row shows its buttons and separator lines in the order of its actions.
    QStringList in_actions, on_screen;
    for (QAction* a : cell.tool_bar()->actions())
        in_actions << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QLayout* row = cell.tool_bar()->layout();
    for (int i = 0; i < row->count(); ++i) {
        QWidget* shown = row->itemAt(i)->widget();
        if (auto* b = qobject_cast<QToolButton*>(shown))
            on_screen << b->defaultAction()->text();
        else if (shown)
            on_screen << QStringLiteral("|");
    }
    QCOMPARE(on_screen, in_actions);
    QCOMPARE(cell.layout()->contentsMargins(), QMargins(5, 10, 5, 10));
    QCOMPARE(cell.minimumWidth(), 200);
    QCOMPARE(cell.maximumWidth(), 400);
}

void TestReplaceRules::round_trip_between_variants() {
    Json extra = rule("AddTail", "尾");
    extra["note"] = "kept";
    const Json rules = Json::array({rule("AddHead", "中文"), rule("ReplaceStr", "a/?/", "b\nc"), extra});

    WListReplace src;
    src.data2ctl(Json{{"replace_ruler", rules}, {"forward_sender", false}});
    QCOMPARE(tu::item_texts(src.rule_list()),
             QStringList({QStringLiteral("头部添加: 中文"), QStringLiteral("替换: a/?/ -> b\nc"),
                          QStringLiteral("尾部添加: 尾")}));
    src.do_copy();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(QStringLiteral("[{\"tp\": \"AddHead\", \"from\": \"\\u4e2d\\u6587\"}, ")),
             qPrintable(copied));

    WCCReplace clone;
    const Json first = rule("AddHead", "已有");
    clone.data2ctl(Json{{"replaces", Json::array({first})}, {"no_send_empty_caption_msg", true}});
    clone.do_paste();
    Json want = Json::array({first});
    for (const auto& r : rules)
        want.push_back(r);
    JCOMPARE(clone.get_data(), (Json{{"replaces", want}, {"no_send_empty_caption_msg", true}}));

    WRTListReplace bare;
    bare.do_paste();
    JCOMPARE(bare.get_data(), rules);
    JCOMPARE(src.get_data(), (Json{{"replace_ruler", rules}}));
}

void TestReplaceRules::copy_takes_selected_in_list_order() {
    const Json rules = Json::array({rule("AddHead", "0"), rule("AddHead", "1"), rule("AddHead", "2")});
    WRTListReplace w;
    w.data2ctl(rules);
    w.rule_list()->item(2)->setSelected(true);
    w.rule_list()->item(0)->setSelected(true);
    w.do_copy();
    WRTListReplace other;
    other.do_paste();
    JCOMPARE(other.get_data(), Json::array({rules[0], rules[2]}));
}

void TestReplaceRules::paste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Json>("added");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("not json") << QStringLiteral("[{\"tp\": ") << Json::array() << QStringList();
    QTest::newRow("an object") << QStringLiteral("{\"tp\": \"AddHead\", \"from\": \"x\"}") << Json::array()
                               << QStringList();
    QTest::newRow("a text") << QStringLiteral("\"x\"") << Json::array() << QStringList();
    QTest::newRow("number and rule") << QStringLiteral("[5, {\"tp\": \"AddTail\", \"from\": \"x\"}]")
                                     << Json::array({rule("AddTail", "x")})
                                     << QStringList({QStringLiteral("尾部添加: x")});
    QTest::newRow("unknown kind") << QStringLiteral("[{\"tp\": \"Zap\", \"from\": \"x\", \"k\": 1}]")
                                  << Json::array({Json{{"tp", "Zap"}, {"from", "x"}, {"k", 1}}})
                                  << QStringList({QString()});
    QTest::newRow("duplicates kept") << QStringLiteral("[{\"tp\": \"AddHead\"}, {\"tp\": \"AddHead\"}]")
                                     << Json::array({Json{{"tp", "AddHead"}}, Json{{"tp", "AddHead"}}})
                                     << QStringList({QStringLiteral("头部添加: "), QStringLiteral("头部添加: ")});
}

void TestReplaceRules::paste() {
    QFETCH(QString, clipboard);
    QFETCH(Json, added);
    QFETCH(QStringList, titles);
    const Json before = rule("AddHead", "a");
    WRTListReplace w;
    w.data2ctl(Json::array({before}));
    QApplication::clipboard()->setText(clipboard);
    w.do_paste();
    Json want = Json::array({before});
    for (const auto& r : added)
        want.push_back(r);
    JCOMPARE(w.get_data(), want);
    QCOMPARE(tu::item_texts(w.rule_list()).mid(1), titles);
}

void TestReplaceRules::up_and_down() {
    const Json a = rule("AddHead", "a"), b = rule("AddHead", "b"), c = rule("AddHead", "c");
    WRTListReplace w;
    w.data2ctl(Json::array({a, b, c}));

    w.rule_list()->setCurrentRow(0);
    w.do_up();
    JCOMPARE(w.get_data(), Json::array({a, b, c}));
    QCOMPARE(w.rule_list()->currentRow(), 0);

    w.rule_list()->setCurrentRow(2);
    w.do_down();
    JCOMPARE(w.get_data(), Json::array({a, b, c}));
    QCOMPARE(w.rule_list()->currentRow(), 2);

    w.do_up();
    JCOMPARE(w.get_data(), Json::array({a, c, b}));
    QCOMPARE(w.rule_list()->currentRow(), 1);
    w.do_up();
    JCOMPARE(w.get_data(), Json::array({c, a, b}));
    QCOMPARE(w.rule_list()->currentRow(), 0);
    w.do_down();
    JCOMPARE(w.get_data(), Json::array({a, c, b}));
    QCOMPARE(w.rule_list()->currentRow(), 1);
    JCOMPARE(WReplaceList::item_rule(w.rule_list()->currentItem()), c);
}

void TestReplaceRules::delete_second_of_three() {
    const Json a = rule("AddHead", "a"), b = rule("AddTail", "b"), c = rule("ReplaceStr", "c", "d");
    WRTListReplace w;
    w.data2ctl(Json::array({a, b, c}));
    w.rule_list()->setCurrentRow(1);
    w.do_del();
    JCOMPARE(w.get_data(), Json::array({a, c}));
    QCOMPARE(w.rule_list()->currentRow(), 1);

    w.rule_list()->setCurrentRow(0);
    w.do_del();
    JCOMPARE(w.get_data(), Json::array({c}));
    QCOMPARE(w.rule_list()->currentRow(), 0);
    w.do_del();
    JCOMPARE(w.get_data(), Json::array());
    w.do_del(); // nothing left: nothing happens
    QCOMPARE(w.rule_list()->count(), 0);
}

void TestReplaceRules::click_toggles_selection() {
    WRTListReplace w;
    w.data2ctl(Json::array({rule("AddHead", "a"), rule("AddHead", "b"), rule("AddHead", "c")}));
    w.resize(400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto click_row = [&](int row) {
        const QRect r = w.rule_list()->visualItemRect(w.rule_list()->item(row));
        QTest::mouseClick(w.rule_list()->viewport(), Qt::LeftButton, {}, r.center());
    };
    click_row(0);
    click_row(2);
    QVERIFY(w.rule_list()->item(0)->isSelected());
    QVERIFY(!w.rule_list()->item(1)->isSelected());
    QVERIFY(w.rule_list()->item(2)->isSelected());
    click_row(0);
    QVERIFY(!w.rule_list()->item(0)->isSelected());
    QVERIFY(w.rule_list()->item(2)->isSelected());
}

void TestReplaceRules::crawler_list_disabled_by_forward_sender() {
    WListReplace w;
    const Json rules = Json::array({rule("AddHead", "a")});
    w.data2ctl(Json{{"replace_ruler", rules}, {"forward_sender", true}});
    QVERIFY(!w.rule_list()->isEnabled());
    QVERIFY(!w.tool_bar()->isEnabled());
    JCOMPARE(w.get_data(), (Json{{"replace_ruler", rules}}));
    w.data2ctl(Json{{"replace_ruler", "not an array"}});
    QVERIFY(w.rule_list()->isEnabled());
    QVERIFY(w.tool_bar()->isEnabled());
    JCOMPARE(w.get_data(), (Json{{"replace_ruler", Json::array()}}));
}

void TestReplaceRules::clone_check_box() {
    WCCReplace w;
    QCOMPARE(w.no_send_empty_box()->text(), QStringLiteral("不发送没有标题的消息"));
    QCOMPARE(w.no_send_empty_box()->toolTip(), QStringLiteral(" 替换后，消息如果没有标题，则不发送 "));
    w.data2ctl(Json{{"no_send_empty_caption_msg", true}, {"replaces", Json::array({5, rule("AddTail", "t")})}});
    QVERIFY(w.no_send_empty_box()->isChecked());
    JCOMPARE(w.get_data(),
             (Json{{"replaces", Json::array({rule("AddTail", "t")})}, {"no_send_empty_caption_msg", true}}));
    w.data2ctl(Json::object());
    QVERIFY(!w.no_send_empty_box()->isChecked());
    JCOMPARE(w.get_data(), (Json{{"replaces", Json::array()}, {"no_send_empty_caption_msg", false}}));
}

void TestReplaceRules::editor_fill_and_read_data() {
    QTest::addColumn<Json>("given");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<Json>("result");
    Json extra = rule("ReplaceStr", "x", "y");
    extra["extra"] = 1;
    QTest::newRow("replace, extra key dropped") << extra << QStringLiteral("替换") << rule("ReplaceStr", "x", "y");
    QTest::newRow("no kind is head") << Json{{"from", "h"}} << QStringLiteral("头部加入内容") << rule("AddHead", "h");
    QTest::newRow("tail") << rule("AddTail", "t") << QStringLiteral("尾部加入内容") << rule("AddTail", "t");
    QTest::newRow("unknown kind opens new")
        << Json{{"tp", "Zap"}, {"from", "z"}, {"to", "q"}} << QStringLiteral("头部加入内容") << rule("AddHead", "");
    QTest::newRow("replace without to") << rule("ReplaceStr", "x") << QStringLiteral("替换")
                                        << rule("ReplaceStr", "x", "");
    // A kind that is present but not text is no kind the dialog knows: it opens as for a new rule.
    QTest::newRow("kind not text opens new")
        << Json{{"tp", 2}, {"from", "z"}, {"to", "q"}} << QStringLiteral("头部加入内容") << rule("AddHead", "");
    QTest::newRow("kind array opens new") << Json{{"tp", Json::array({"AddTail"})}, {"from", "z"}}
                                          << QStringLiteral("头部加入内容") << rule("AddHead", "");
}

void TestReplaceRules::editor_fill_and_read() {
    QFETCH(Json, given);
    QFETCH(QString, radio);
    QFETCH(Json, result);
    QString checked;
    int page = -1;
    const auto got =
        with_editor([&] { return edit_replace(given); },
                    [&](DlgReplace* dlg) {
                        for (QRadioButton* rb : {dlg->head_choice(), dlg->tail_choice(), dlg->replace_choice()})
                            if (rb->isChecked())
                                checked = rb->text();
                        page = dlg->current_page();
                        auto* ok = qobject_cast<QPushButton*>(tu::find_button(dlg, QStringLiteral("确定")));
                        QVERIFY(ok && ok->isDefault());
                    });
    QVERIFY(got.has_value());
    JCOMPARE(*got, result);
    QCOMPARE(checked, radio);
    QCOMPARE(page, radio == QStringLiteral("替换") ? 2 : radio == QStringLiteral("尾部加入内容") ? 1 : 0);
}

void TestReplaceRules::editor_cancel_gives_nothing() {
    const auto got =
        with_editor([] { return edit_replace(rule("AddTail", "t")); },
                    [](DlgReplace* dlg) { dlg->tail_page()->set_text("changed"); }, QStringLiteral("取消"));
    QVERIFY(!got.has_value());
}

void TestReplaceRules::list_edit_drops_extra_keys() {
    WRTListReplace w;
    QApplication::clipboard()->setText(
        QStringLiteral("[{\"tp\": \"ReplaceStr\", \"from\": \"a\", \"to\": \"b\", \"id\": 7, \"note\": \"x\"}]"));
    w.do_paste();
    JCOMPARE(w.get_data()[0]["id"], Json(7));
    w.rule_list()->setCurrentRow(0);
    bool seen = false;
    tu::when_modal([&](QWidget* m) {
        auto* dlg = qobject_cast<DlgReplace*>(m);
        seen = dlg != nullptr;
        if (dlg) {
            QCOMPARE(dlg->replace_page()->from_text(), QStringLiteral("a"));
            dlg->replace_page()->set_to_text(QStringLiteral("新"));
        }
        tu::click(m, QStringLiteral("确定"));
    });
    w.do_edit();
    QVERIFY(seen);
    JCOMPARE(w.get_data(), Json::array({rule("ReplaceStr", "a", "新")}));
    QCOMPARE(w.rule_list()->item(0)->text(), QStringLiteral("替换: a -> 新"));
}

void TestReplaceRules::list_add_appends() {
    WRTListReplace w;
    w.data2ctl(Json::array({rule("AddHead", "a")}));
    tu::when_modal([](QWidget* m) {
        if (auto* dlg = qobject_cast<DlgReplace*>(m)) {
            dlg->tail_choice()->click();
            QCOMPARE(dlg->current_page(), 1);
            dlg->tail_page()->set_text(QStringLiteral("尾\n"));
        }
        tu::click(m, QStringLiteral("确定"));
    });
    w.do_add();
    JCOMPARE(w.get_data(), Json::array({rule("AddHead", "a"), rule("AddTail", "尾\n")}));

    tu::when_modal([](QWidget* m) { tu::click(m, QStringLiteral("取消")); });
    w.do_add();
    QCOMPARE(w.rule_list()->count(), 2);
}

void TestReplaceRules::add_head_and_tail_are_local_data() {
    QTest::addColumn<Json>("given");
    QTest::addColumn<QString>("result");
    QTest::newRow("head") << rule("AddHead", "A") << QStringLiteral("Ab\n");
    QTest::newRow("tail") << rule("AddTail", "A") << QStringLiteral("bA\n");
}

void TestReplaceRules::add_head_and_tail_are_local() {
    QFETCH(Json, given);
    QFETCH(QString, result);
    Standin& s = standin();
    QString shown, log;
    with_editor([&] { return edit_replace(given); },
                [&](DlgReplace* dlg) {
                    dlg->tabs()->setCurrentIndex(1);
                    QCOMPARE(dlg->regex_test()->rule_from(), QStringLiteral("A"));
                    dlg->regex_test()->sample_box()->setPlainText(QStringLiteral("b"));
                    QVERIFY(tu::click(dlg->regex_test(), QStringLiteral("⚡️ 执行替换")));
                    shown = dlg->regex_test()->result_box()->toPlainText();
                    log = dlg->regex_test()->log_box()->toPlainText();
                });
    QCOMPARE(shown, result);
    QCOMPARE(log, QStringLiteral("操行成功\n"));
    JCOMPARE(s.journal(), Json::array());
}

void TestReplaceRules::replace_str_asks_the_service() {
    Standin& s = standin();
    WRegexTest t;
    // The rule reaches the panel through the editor's tab switch; an edit after that is handed over again.
    with_editor([] { return add_replace(); },
                [&](DlgReplace* dlg) {
                    dlg->replace_choice()->click();
                    dlg->replace_page()->set_from_text(QStringLiteral("d/*/d"));
                    dlg->replace_page()->set_to_text(QStringLiteral("X"));
                    dlg->tabs()->setCurrentIndex(1);
                    t.set_rule(Json{{"tp", js::ss(dlg->regex_test()->rule_tp())},
                                    {"from", js::ss(dlg->regex_test()->rule_from())},
                                    {"to", js::ss(dlg->regex_test()->rule_to())}});
                });
    t.sample_box()->setPlainText(QStringLiteral("abcdddddh"));
    t.result_box()->setPlainText(QStringLiteral("old"));
    QVERIFY(tu::click(&t, QStringLiteral("⚡️ 执行替换")));
    JCOMPARE(s.payloads("cr_td_web_req", "RegexReplace"),
             Json::array({Json{{"body", "abcdddddh"}, {"regex_expr", "d/*/d"}, {"replace_str", "X"}}}));
    QCOMPARE(t.result_box()->toPlainText(), QStringLiteral("abcXXdh\n"));
    QCOMPARE(t.log_box()->toPlainText(), QStringLiteral("操行成功\n"));

    t.on_copy_result();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abcXXdh\n"));
}

void TestReplaceRules::empty_texts_warn_data() {
    QTest::addColumn<QString>("tp");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("sample");
    QTest::newRow("head, empty from") << QStringLiteral("AddHead") << QString() << QStringLiteral("b");
    QTest::newRow("tail, empty from") << QStringLiteral("AddTail") << QString() << QStringLiteral("b");
    QTest::newRow("replace, empty from") << QStringLiteral("ReplaceStr") << QString() << QStringLiteral("b");
    QTest::newRow("empty sample") << QStringLiteral("ReplaceStr") << QStringLiteral("a") << QString();
}

void TestReplaceRules::empty_texts_warn() {
    QFETCH(QString, tp);
    QFETCH(QString, from);
    QFETCH(QString, sample);
    Standin& s = standin();
    WRegexTest t;
    t.set_rule(Json{{"tp", js::ss(tp)}, {"from", js::ss(from)}});
    t.sample_box()->setPlainText(sample);
    t.result_box()->setPlainText(QStringLiteral("keep"));
    QString title, text;
    tu::when_modal([&](QWidget* m) {
        title = m->windowTitle();
        text = tu::message_text(m);
        tu::close_active_modal();
    });
    t.on_run();
    QCOMPARE(title, QStringLiteral("提示"));
    QCOMPARE(text, QStringLiteral("无法继续，替换的内容为空或替换表达式为空"));
    QCOMPARE(t.result_box()->toPlainText(), QStringLiteral("keep"));
    JCOMPARE(s.journal(), Json::array());
}

void TestReplaceRules::send_test() {
    Standin& s = standin();
    set_all_my_chats(Json::array({Json::array({-1001234567890123LL, "测试群"})}));
    WRegexTest t;
    t.log_box()->setPlainText(QStringLiteral("旧"));
    t.on_send_test();
    QCOMPARE(t.log_box()->toPlainText(), QStringLiteral("旧\n还没有替换的结果，无法发送"));
    JCOMPARE(s.journal(), Json::array());

    // Cancelling the picker sends nothing.
    t.result_box()->setPlainText(QStringLiteral("结果\n"));
    tu::when_modal([](QWidget* m) { tu::click(m, QStringLiteral("取消")); });
    t.on_send_test();
    JCOMPARE(s.journal(), Json::array());

    s.next_answer({{"body", "已发送"}});
    pick_first_chat();
    QVERIFY(tu::click(&t, QStringLiteral("发送测试")));
    JCOMPARE(s.payloads("cr_td_web_req", "SendMessage"),
             Json::array({Json{{"cid", -1001234567890123LL}, {"body", "结果\n"}}}));
    QCOMPARE(t.log_box()->toPlainText(), QStringLiteral("已发送\n结果\n\n"));
}

void TestReplaceRules::batch_view_data() {
    QTest::addColumn<int>("kind"); // 0 value, 1 nothing, 2 error
    QTest::addColumn<Json>("value");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("null") << 1 << Json() << false << QString() << QStringList();
    QTest::newRow("error text") << 2 << Json() << true << QStringLiteral("--请求错误：x\n") << QStringList();
    QTest::newRow("object") << 0 << Json{{"result", "ab"}, {"step", Json::array({"a", "ab"})}} << true
                            << QStringLiteral("ab\n") << QStringList({QStringLiteral("a"), QStringLiteral("ab")});
    QTest::newRow("no result, no step") << 0 << Json::object() << true << QStringLiteral("没有结果\n") << QStringList();
    QTest::newRow("an array") << 0 << Json::array({1, 2}) << true << QStringLiteral("[1,2]\n") << QStringList();
    QTest::newRow("a text") << 0 << Json("plain") << true << QStringLiteral("plain\n") << QStringList();
}

void TestReplaceRules::batch_view() {
    QFETCH(int, kind);
    QFETCH(Json, value);
    QFETCH(bool, changes);
    QFETCH(QString, result);
    QFETCH(QStringList, steps);
    const svc::JsonResult answer = kind == 0   ? svc::JsonResult::of(value)
                                   : kind == 1 ? svc::JsonResult::nothing()
                                               : svc::JsonResult::failure(QStringLiteral("--请求错误：x"));
    const auto view = batch_test_view(answer);
    QCOMPARE(view.has_value(), changes);
    if (!view)
        return;
    // The error text is shown whole, whatever its wording.
    if (kind == 2)
        result = answer.display_text() + QLatin1Char('\n');
    QCOMPARE(view->result, result);
    QCOMPARE(view->steps, steps);
}

void TestReplaceRules::batch_dialog_runs_and_sends() {
    Standin& s = standin();
    set_all_my_chats(Json::array({Json::array({77, "群"})}));
    const Json rules = Json::array({rule("AddHead", "A"), rule("AddTail", "Z")});
    WRTListReplace w;
    w.data2ctl(rules);

    QString title, sample, result, log, warn_title, warn_text;
    bool close_default = false;
    tu::when_modal([&](QWidget* m) {
        auto* dlg = qobject_cast<DlgReplaceBatchTest*>(m);
        if (!dlg) {
            tu::close_active_modal();
            return;
        }
        title = dlg->windowTitle();
        sample = dlg->sample_box()->toPlainText();
        auto* close = qobject_cast<QPushButton*>(tu::find_button(dlg, QStringLiteral("关闭")));
        close_default = close && close->isDefault();
        // An empty result box refuses to send, with a box instead of a log line.
        tu::when_modal_other(dlg, [&](QWidget* box) {
            warn_title = box->windowTitle();
            warn_text = tu::message_text(box);
            tu::close_active_modal();
        });
        dlg->on_send_test();
        dlg->sample_box()->setPlainText(QStringLiteral("b"));
        tu::click(dlg, QStringLiteral("⚡️ 执行替换"));
        result = dlg->result_box()->toPlainText();
        log = dlg->log_box()->toPlainText();
        tu::click(dlg, QStringLiteral("关闭"));
    });
    w.do_batch_test();

    QCOMPARE(title, QStringLiteral("替换规则-批量测试"));
    QCOMPARE(sample, QString());
    QVERIFY(close_default);
    QCOMPARE(warn_title, QStringLiteral("警告"));
    QCOMPARE(warn_text, QStringLiteral("  还没有替换的结果，无法发送 "));
    JCOMPARE(s.payloads("cr_td_web_req", "TestReplaceBatch"), Json::array({Json{{"body", "b"}, {"list", rules}}}));
    QCOMPARE(result, QStringLiteral("AbZ\n"));
    QVERIFY2(log.endsWith(QStringLiteral("AbZ\n")), qPrintable(log));

    // A failed request shows its error text as the result and empties the log.
    DlgReplaceBatchTest dlg(QStringLiteral("b"), rules);
    dlg.log_box()->setPlainText(QStringLiteral("old"));
    s.next_answer({{"status", 500}, {"body", "boom"}});
    dlg.on_run();
    QVERIFY2(dlg.result_box()->toPlainText().startsWith(QStringLiteral("--请求错误")),
             qPrintable(dlg.result_box()->toPlainText()));
    QCOMPARE(dlg.log_box()->toPlainText(), QString());

    // A null answer leaves both boxes.
    s.next_answer({{"body", "null"}});
    dlg.on_run();
    QVERIFY(dlg.result_box()->toPlainText().startsWith(QStringLiteral("--请求错误")));

    s.next_answer({{"body", "发出"}});
    pick_first_chat();
    dlg.on_send_test();
    JCOMPARE(s.payloads("cr_td_web_req", "SendMessage")[0]["cid"], Json(77));
    QVERIFY(dlg.log_box()->toPlainText().startsWith(QStringLiteral("发出\n--请求错误")));
}

QTEST_MAIN(TestReplaceRules)
#include "test_replace_rules.moc"
