// The markdown log store and its picker.

#include "common/test_util.h"
#include "item_clicks.h"
#include "widgets/markdown_log.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// The store cannot be emptied; a full round of 50 texts gives it a known content (newest first).
QStringList fill_store(const QStringList& newest_first) {
    QStringList all = newest_first;
    for (int i = int(all.size()); i < MARKDOWN_LOG_MAX; ++i)
        all << QStringLiteral("filler %1").arg(i);
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        push_markdown_log(*it);
    return all;
}

DlgMarkdownChoice* as_choice(QWidget* w) {
    return qobject_cast<DlgMarkdownChoice*>(w);
}

// Runs dlg_markdown_log while `act` drives the dialog; `act` must end it.
std::optional<QString> run(std::function<void(DlgMarkdownChoice*)> act) {
    tu::when_modal([act](QWidget* w) {
        if (auto* d = as_choice(w))
            act(d);
        else
            tu::close_active_modal();
    });
    return dlg_markdown_log();
}

} // namespace

class TestMarkdown final : public QObject {
    Q_OBJECT
private slots:
    void store_keeps_fifty_newest();
    void picker_lists_store();
    void filter_data();
    void filter();
    void choosing_data();
    void choosing();
    void ok_without_current_item_stays_open();
};

void TestMarkdown::store_keeps_fifty_newest() {
    for (int i = 1; i <= 51; ++i)
        push_markdown_log(QStringLiteral("text %1").arg(i));
    QStringList store = get_markdown_logs();
    QCOMPARE(store.size(), 50);
    QCOMPARE(store.first(), QStringLiteral("text 51"));
    QCOMPARE(store.last(), QStringLiteral("text 2"));
    store.clear();
    QCOMPARE(get_markdown_logs().size(), 50);
    push_markdown_log(QString());
    QCOMPARE(get_markdown_logs().first(), QString());
    QCOMPARE(get_markdown_logs().last(), QStringLiteral("text 3"));
}

void TestMarkdown::picker_lists_store() {
    for (int i = 1; i <= 51; ++i)
        push_markdown_log(QStringLiteral("**md** %1").arg(i));
    QStringList shown;
    QString title;
    QSize min;
    bool modal = false;
    const auto result = run([&](DlgMarkdownChoice* d) {
        shown = tu::item_texts(d->text_list());
        title = d->windowTitle();
        min = d->minimumSize();
        modal = d->windowModality() == Qt::ApplicationModal;
        tu::click(d, QStringLiteral("取消"));
    });
    QVERIFY(!result.has_value());
    QCOMPARE(shown, get_markdown_logs());
    QCOMPARE(shown.size(), 50);
    QCOMPARE(shown.first(), QStringLiteral("**md** 51"));
    QCOMPARE(title, QStringLiteral("markdown日志选择"));
    QCOMPARE(min, QSize(800, 600));
    QVERIFY(modal);
}

void TestMarkdown::filter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("substring") << QStringLiteral("bold") << QStringList{"a **bold** one", "bold\nsecond line"};
    QTest::newRow("case-sensitive") << QStringLiteral("Bold") << QStringList{"Bold `code`"};
    QTest::newRow("markdown marks") << QStringLiteral("**") << QStringList{"a **bold** one"};
    QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{};
}

void TestMarkdown::filter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    const QStringList all = fill_store({"a **bold** one", "Bold `code`", "bold\nsecond line"});
    QStringList seen, after_clear;
    run([&](DlgMarkdownChoice* d) {
        QTest::keyClicks(d->filter_edit(), filter);
        seen = tu::item_texts(d->text_list());
        d->filter_edit()->clear();
        after_clear = tu::item_texts(d->text_list());
        d->reject();
    });
    QCOMPARE(seen, shown);
    QCOMPARE(after_clear, all);
}

void TestMarkdown::choosing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("确定") << QStringLiteral("ok") << true;
    QTest::newRow("double-click") << QStringLiteral("double-click") << true;
    QTest::newRow("取消 after selecting") << QStringLiteral("cancel") << false;
    QTest::newRow("window closed") << QStringLiteral("close") << false;
}

void TestMarkdown::choosing() {
    QFETCH(QString, how);
    QFETCH(bool, chosen);
    const QString wanted = QStringLiteral("# title\n\n<b>not html</b> and `code`");
    fill_store({"newest", wanted});
    const auto result = run([&](DlgMarkdownChoice* d) {
        QListWidgetItem* item = d->text_list()->item(1);
        d->text_list()->setCurrentItem(item);
        if (how == QLatin1String("ok"))
            tu::click(d, QStringLiteral("确定"));
        else if (how == QLatin1String("double-click"))
            wt::dbl_click(d->text_list(), item);
        else if (how == QLatin1String("cancel"))
            tu::click(d, QStringLiteral("取消"));
        if (d->isVisible())
            d->close();
    });
    QCOMPARE(result.has_value(), chosen);
    if (chosen)
        QCOMPARE(*result, wanted);
}

void TestMarkdown::ok_without_current_item_stays_open() {
    fill_store({"only"});
    bool open_after_ok = false;
    const auto result = run([&](DlgMarkdownChoice* d) {
        QTest::keyClicks(d->filter_edit(), QStringLiteral("no such text"));
        tu::click(d, QStringLiteral("确定"));
        open_after_ok = d->isVisible();
        d->close();
    });
    QVERIFY(open_after_ok);
    QVERIFY(!result.has_value());
}

QTEST_MAIN(TestMarkdown)
#include "test_markdown.moc"
