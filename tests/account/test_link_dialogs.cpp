// The one-link dialogs: titles and labels per function, empty text refused, text returned as typed.

#include "account_test_util.h"
#include "common/test_util.h"
#include "widgets/link_dialogs.h"
#include "widgets/ui_consts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct LinkFn {
    const char* name;
    std::optional<QString> (*run)();
    const char* title;
    const char* label;
};

const LinkFn kFns[] = {
    {"dlg_join_chat", dlg_join_chat, "输入窗", "请输入邀请链接(或群公开链接):"},
    {"dlg_join_chat_of_msg_url", dlg_join_chat_of_msg_url, "输入窗", "请输入消息链接:"},
    {"dlg_parse_of_msg_url", dlg_parse_of_msg_url, "消息链接解析-输入窗", "请输入消息链接:"},
    {"dlg_url_craw_to", dlg_url_craw_to, "爬取进度-输入窗", "请输入消息链接:"},
    {"dlg_discuss_slave_url", dlg_discuss_slave_url, "回复区消息链接-输入窗", "请输入回复区的消息链接:"},
};

void add_fn_column() {
    QTest::addColumn<int>("fn");
}

// What the user saw when the dialog opened.
struct Seen {
    QString title;
    QStringList labels;
    QString tip;
    QStringList buttons;
    QString default_button;
    bool app_modal = false;
    int min_width = 0;
};

Seen look_at(QWidget* w) {
    Seen s;
    s.title = w->windowTitle();
    for (auto* l : w->findChildren<QLabel*>())
        s.labels << l->text();
    if (auto* e = w->findChild<QLineEdit*>())
        s.tip = e->toolTip();
    auto buttons = w->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    for (auto* b : buttons) {
        s.buttons << b->text();
        if (b->isDefault())
            s.default_button = b->text();
    }
    s.app_modal = w->windowModality() == Qt::ApplicationModal;
    s.min_width = w->minimumWidth();
    return s;
}

} // namespace

class TestLinkDialogs final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void title_label_and_buttons_data() { rows(); }
    void title_label_and_buttons();
    void text_returned_as_typed_data();
    void text_returned_as_typed();
    void empty_field_keeps_dialog_open_data() { rows(); }
    void empty_field_keeps_dialog_open();
    void return_key_confirms_data() { rows(); }
    void return_key_confirms();
    void cancel_returns_nothing_data();
    void cancel_returns_nothing();

private:
    static void rows() {
        add_fn_column();
        for (int i = 0; i < int(std::size(kFns)); ++i)
            QTest::newRow(kFns[i].name) << i;
    }
};

void TestLinkDialogs::title_label_and_buttons() {
    QFETCH(int, fn);
    Seen seen;
    tu::when_modal([&](QWidget* w) {
        seen = look_at(w);
        tu::click(w, QStringLiteral("退出"));
    });
    QVERIFY(!kFns[fn].run());
    QCOMPARE(seen.title, QString::fromUtf8(kFns[fn].title));
    QCOMPARE(seen.labels, QStringList{QString::fromUtf8(kFns[fn].label)});
    QCOMPARE(seen.buttons, (QStringList{QStringLiteral("确定"), QStringLiteral("退出")}));
    QCOMPARE(seen.default_button, QStringLiteral("确定"));
    QVERIFY(seen.app_modal);
    QCOMPARE(seen.min_width, 240);
    // Only the chat-link dialog explains its field.
    QCOMPARE(seen.tip, fn == 0 ? QStringLiteral("请输入群的（外部）s公开链接或群的邀请链接") : QString());
}

void TestLinkDialogs::text_returned_as_typed_data() {
    add_fn_column();
    QTest::addColumn<QString>("typed");
    const QString texts[] = {QStringLiteral(" "), QStringLiteral("  https://t.me/c/1234567890/55  "),
                             QStringLiteral("t.me/+AbC_dEf"), QStringLiteral("不是链接")};
    for (int i = 0; i < int(std::size(kFns)); ++i)
        for (int t = 0; t < int(std::size(texts)); ++t)
            QTest::addRow("%s #%d", kFns[i].name, t) << i << texts[t];
}

void TestLinkDialogs::text_returned_as_typed() {
    QFETCH(int, fn);
    QFETCH(QString, typed);
    tu::when_modal([&](QWidget* w) {
        acc::type_text(w->findChild<QLineEdit*>(), typed);
        tu::click(w, QStringLiteral("确定"));
    });
    const auto got = kFns[fn].run();
    QVERIFY(got.has_value());
    QCOMPARE(*got, typed);
}

void TestLinkDialogs::empty_field_keeps_dialog_open() {
    QFETCH(int, fn);
    bool open_after_empty_ok = false;
    tu::when_modal([&](QWidget* w) {
        QVERIFY(tu::click(w, QStringLiteral("确定")));
        open_after_empty_ok = w->isVisible();
        QTest::keyClicks(w->findChild<QLineEdit*>(), QStringLiteral("x"));
        tu::click(w, QStringLiteral("确定"));
    });
    const auto got = kFns[fn].run();
    QVERIFY(open_after_empty_ok);
    QCOMPARE(got, std::optional<QString>(QStringLiteral("x")));
}

void TestLinkDialogs::return_key_confirms() {
    QFETCH(int, fn);
    tu::when_modal([&](QWidget* w) {
        auto* e = w->findChild<QLineEdit*>();
        QTest::keyClicks(e, QStringLiteral("https://t.me/a/1"));
        QTest::keyClick(e, Qt::Key_Return);
    });
    QCOMPARE(kFns[fn].run(), std::optional<QString>(QStringLiteral("https://t.me/a/1")));
}

void TestLinkDialogs::cancel_returns_nothing_data() {
    add_fn_column();
    QTest::addColumn<int>("way");
    const char* ways[] = {"退出", "Escape", "close"};
    for (int i = 0; i < int(std::size(kFns)); ++i)
        for (int w = 0; w < 3; ++w)
            QTest::addRow("%s %s", kFns[i].name, ways[w]) << i << w;
}

void TestLinkDialogs::cancel_returns_nothing() {
    QFETCH(int, fn);
    QFETCH(int, way);
    tu::when_modal([&](QWidget* w) {
        // Typed text must not leak out of a cancelled dialog.
        QTest::keyClicks(w->findChild<QLineEdit*>(), QStringLiteral("https://t.me/x"));
        if (way == 0)
            tu::click(w, QStringLiteral("退出"));
        else if (way == 1)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->close();
    });
    QVERIFY(!kFns[fn].run().has_value());
}

QTEST_MAIN(TestLinkDialogs)
#include "test_link_dialogs.moc"
