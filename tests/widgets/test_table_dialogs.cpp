// The table look, the copy label, the backup picker and the chat warning dialogs.

#include "common/test_util.h"
#include "item_clicks.h"
#include "widgets/plain_text.h"
#include "widgets/table_dialogs.h"
#include "widgets/ui_consts.h"

#include <QClipboard>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

namespace {

QString clipboard() {
    return QGuiApplication::clipboard()->text();
}

QStringList column(const QTableWidget* t, int col) {
    QStringList out;
    for (int row = 0; row < t->rowCount(); ++row)
        out << (t->item(row, col) ? t->item(row, col)->text() : QStringLiteral("(none)"));
    return out;
}

void dbl_click_widget(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

template <class Dlg, class Open> auto drive(std::function<void(Dlg*)> act, Open open) {
    tu::when_modal([act](QWidget* w) {
        if (auto* d = qobject_cast<Dlg*>(w))
            act(d);
        else
            tu::close_active_modal();
    });
    return open();
}

} // namespace

class TestTableDialogs final : public QObject {
    Q_OBJECT
private slots:
    void table_style();
    void label_copy();
    void backup_order_data();
    void backup_order();
    void backup_cells();
    void backup_choice_data();
    void backup_choice();
    void backup_ok_at_once_chooses_nothing();
    void empty_backup_list();
    void chat_warn();
    void chat_thread_warn();
    void warn_rows_not_an_array();
};

void TestTableDialogs::table_style() {
    QTableWidget t(2, 2);
    set_table_style(&t);
    // The look of "QTableView { border : 1px solid DimGrey; gridline-color: Grey; }".
    QCOMPARE(QColor::fromRgba(QRgb(t.style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, &t))),
             QColor(QStringLiteral("grey")));
    QCOMPARE(t.frameShape(), QFrame::Box);
    QCOMPARE(t.lineWidth(), 1);
    QCOMPARE(t.palette().color(QPalette::WindowText), QColor(QStringLiteral("dimgrey")));
    QCOMPARE(t.horizontalHeader()->styleSheet(), QStringLiteral("border: 1px solid DimGrey;"));
    QCOMPARE(t.verticalHeader()->styleSheet(), QStringLiteral("border: 1px solid DimGrey;"));
    QCOMPARE(t.verticalHeader()->minimumWidth(), 20);
    QCOMPARE(t.verticalHeader()->maximumWidth(), 80);
    QCOMPARE(t.verticalHeader()->defaultAlignment(), Qt::Alignment(Qt::AlignCenter));
}

void TestTableDialogs::label_copy() {
    LabelCopy label(QStringLiteral("<b>t.me/c/1/2</b>"));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QVERIFY(label.data().is_null());
    label.set_data(Json::parse(R"({"cid": -100, "mid": 2})"));
    QCOMPARE(label.data().dump(), std::string(R"({"cid":-100,"mid":2})"));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    dbl_click_widget(&label);
    QCOMPARE(clipboard(), QStringLiteral("<b>t.me/c/1/2</b>"));

    label.setText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    dbl_click_widget(&label);
    QCOMPARE(clipboard(), QStringLiteral("before"));
}

void TestTableDialogs::backup_order_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("same date, larger day first")
        << QStringList{"2024-01-05_cfg.json", "2024-01-15_cfg.json", "2024-01-09_cfg.json"}
        << QStringList{"2024-01-15_cfg.json", "2024-01-09_cfg.json", "2024-01-05_cfg.json"};
    QTest::newRow("b above a") << QStringList{"a.json", "b.json"} << QStringList{"b.json", "a.json"};
    QTest::newRow("lower case above upper case") << QStringList{"B", "a"} << QStringList{"a", "B"};
    QTest::newRow("prefix below the longer name") << QStringList{"cfg", "cfg1"} << QStringList{"cfg1", "cfg"};
    // By code point, not by UTF-16 unit: U+1F4C1 is above U+FF21.
    QTest::newRow("beyond the BMP") << QStringList{"\U0001F4C1", "\uFF21"} << QStringList{"\U0001F4C1", "\uFF21"};
    QTest::newRow("beyond the BMP, other way")
        << QStringList{"\uFF21", "\U0001F4C1"} << QStringList{"\U0001F4C1", "\uFF21"};
}

void TestTableDialogs::backup_order() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);
    Json files = Json::array();
    for (const QString& n : names)
        files.push_back(Json::array({n.toStdString(), 100}));
    QStringList seen;
    drive<DlgRestoreCfg>(
        [&](DlgRestoreCfg* d) {
            seen = column(d->table(), 0);
            tu::click(d, QStringLiteral("取消"));
        },
        [&] { return show_dlg_sel_restore_files(files); });
    QCOMPARE(seen, shown);
}

void TestTableDialogs::backup_cells() {
    const Json files = Json::parse(R"([["c.json", 1234], ["only-name.json"], "not an entry", ["b.json", 12.5, "extra"],
                                       [], ["a.json", 0]])");
    QStringList names, sizes;
    QString title, info;
    QSize min;
    bool right_aligned = true, editable = false, rows_selected = false, single = false;
    int width0 = 0, width1 = 0;
    drive<DlgRestoreCfg>(
        [&](DlgRestoreCfg* d) {
            names = column(d->table(), 0);
            sizes = column(d->table(), 1);
            title = d->windowTitle();
            info = d->info_label()->text();
            min = d->minimumSize();
            width0 = d->table()->columnWidth(0);
            width1 = d->table()->columnWidth(1);
            for (int row = 0; row < d->table()->rowCount(); ++row) {
                right_aligned &= (d->table()->item(row, 1)->textAlignment() & Qt::AlignRight) != 0;
                editable |= (d->table()->item(row, 0)->flags() & Qt::ItemIsEditable) != 0;
            }
            rows_selected = d->table()->selectionBehavior() == QAbstractItemView::SelectRows;
            single = d->table()->selectionMode() == QAbstractItemView::SingleSelection;
            tu::click(d, QStringLiteral("取消"));
        },
        [&] { return show_dlg_sel_restore_files(files); });
    QCOMPARE(names, (QStringList{"c.json", "b.json", "a.json"}));
    QCOMPARE(sizes, (QStringList{"1234", "12.5", "0"}));
    QCOMPARE(title, QStringLiteral("文件选择"));
    QCOMPARE(info, QStringLiteral("请选择需要恢复的文件"));
    QCOMPARE(min, QSize(600, 400));
    QCOMPARE(width0, 300);
    QCOMPARE(width1, 100);
    QVERIFY(right_aligned);
    QVERIFY(!editable);
    QVERIFY(rows_selected);
    QVERIFY(single);
}

void TestTableDialogs::backup_choice_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("chosen"); // empty: nothing returned
    QTest::newRow("确定 on the second row") << QStringLiteral("ok") << QStringLiteral("2024-01-09.json");
    QTest::newRow("double-click on a size cell") << QStringLiteral("double-click") << QStringLiteral("2024-01-09.json");
    QTest::newRow("取消 after selecting") << QStringLiteral("cancel") << QString();
    QTest::newRow("Escape after selecting") << QStringLiteral("escape") << QString();
}

void TestTableDialogs::backup_choice() {
    QFETCH(QString, how);
    QFETCH(QString, chosen);
    const Json files = Json::parse(R"([["2024-01-05.json", 1], ["2024-01-09.json", 2], ["2024-01-15.json", 3]])");
    const auto result = drive<DlgRestoreCfg>(
        [&](DlgRestoreCfg* d) {
            QTableWidget* t = d->table();
            const QModelIndex size_cell = t->model()->index(1, 1);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(size_cell).center());
            if (how == QLatin1String("ok"))
                tu::click(d, QStringLiteral("确定"));
            else if (how == QLatin1String("double-click"))
                wt::dbl_click_at(t, size_cell);
            else if (how == QLatin1String("cancel"))
                tu::click(d, QStringLiteral("取消"));
            else
                QTest::keyClick(d, Qt::Key_Escape);
            if (d->isVisible())
                d->close();
        },
        [&] { return show_dlg_sel_restore_files(files); });
    QCOMPARE(result.has_value(), !chosen.isEmpty());
    if (result)
        QCOMPARE(*result, chosen);
}

// The table takes the focus when the dialog opens; no row becomes current, so "确定" at once restores nothing.
void TestTableDialogs::backup_ok_at_once_chooses_nothing() {
    const Json files = Json::parse(R"([["2024-01-05.json", 1], ["2024-01-09.json", 2]])");
    bool focused = false, open_after_ok = false;
    int current = -2;
    const auto result = drive<DlgRestoreCfg>(
        [&](DlgRestoreCfg* d) {
            const auto close = tu::reject_at_exit(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            QTRY_VERIFY(d->table()->hasFocus());
            focused = true;
            current = d->table()->currentRow();
            tu::click(d, QStringLiteral("确定"));
            open_after_ok = d->isVisible();
        },
        [&] { return show_dlg_sel_restore_files(files); });
    QVERIFY(focused);
    QCOMPARE(current, -1);
    QVERIFY(open_after_ok);
    QVERIFY(!result.has_value());
}

void TestTableDialogs::empty_backup_list() {
    bool open_after_ok = false;
    int rows = -1;
    const auto result = drive<DlgRestoreCfg>(
        [&](DlgRestoreCfg* d) {
            rows = d->table()->rowCount();
            tu::click(d, QStringLiteral("确定"));
            open_after_ok = d->isVisible();
            tu::click(d, QStringLiteral("取消"));
        },
        [] { return show_dlg_sel_restore_files(Json::array()); });
    QCOMPARE(rows, 0);
    QVERIFY(open_after_ok);
    QVERIFY(!result.has_value());
}

void TestTableDialogs::chat_warn() {
    const QString info = QStringLiteral("以下源群在多个方案中出现：\n<b>请先修改</b>");
    const Json rows = Json::parse(R"([[-1001234567890, "<i>群</i> A", 3], [42, "B", null]])");
    struct Seen {
        QString title, info, id0, title0, count0, count1, tip0, tip1, clip_title, clip_id;
        QStringList headers;
        QSize min;
        int widths[3] = {0, 0, 0};
        Qt::TextFormat info_format = Qt::AutoText, title_format = Qt::AutoText;
    } seen;
    const int result = drive<DlgChatWarn>(
        [&](DlgChatWarn* d) {
            QTableWidget* t = d->table();
            seen.title = d->windowTitle();
            seen.info = d->info_label()->text();
            seen.info_format = d->info_label()->textFormat();
            seen.min = d->minimumSize();
            for (int c = 0; c < 3; ++c) {
                seen.headers << t->horizontalHeaderItem(c)->text();
                seen.widths[c] = t->columnWidth(c);
            }
            auto* id0 = qobject_cast<LabelCopy*>(t->cellWidget(0, 0));
            auto* title0 = qobject_cast<LabelCopy*>(t->cellWidget(0, 1));
            auto* count0 = qobject_cast<QLabel*>(t->cellWidget(0, 2));
            auto* count1 = qobject_cast<QLabel*>(t->cellWidget(1, 2));
            if (id0 && title0 && count0 && count1) {
                seen.id0 = id0->text();
                seen.title0 = title0->text();
                seen.title_format = title0->textFormat();
                seen.tip0 = id0->toolTip();
                seen.tip1 = title0->toolTip();
                seen.count0 = count0->text();
                seen.count1 = count1->text();
                t->scrollToTop();
                dbl_click_widget(title0);
                seen.clip_title = clipboard();
                dbl_click_widget(id0);
                seen.clip_id = clipboard();
            }
            tu::click(d, QStringLiteral("关闭"));
        },
        [&] { return show_dlg_chat_warn(info, rows); });
    QCOMPARE(result, DLG_OK);
    QCOMPARE(seen.title, QStringLiteral("警告"));
    QCOMPARE(seen.info, info);
    QCOMPARE(seen.info_format, Qt::PlainText);
    QCOMPARE(seen.min, QSize(600, 400));
    QCOMPARE(seen.headers, (QStringList{"id", "群组标题", "数量"}));
    QCOMPARE(seen.widths[0], 100);
    QCOMPARE(seen.widths[1], 200);
    QCOMPARE(seen.widths[2], 50);
    QCOMPARE(seen.id0, QStringLiteral("-1001234567890"));
    QCOMPARE(seen.title0, QStringLiteral("<i>群</i> A"));
    QCOMPARE(seen.title_format, Qt::PlainText);
    QCOMPARE(seen.tip0, plain_tip(QStringLiteral("-1001234567890\n\n双击可复制内容")));
    QCOMPARE(seen.tip1, plain_tip(QStringLiteral("<i>群</i> A\n\n双击可复制内容")));
    QCOMPARE(seen.count0, QStringLiteral("3"));
    QCOMPARE(seen.count1, QStringLiteral("0"));
    QCOMPARE(seen.clip_title, QStringLiteral("<i>群</i> A"));
    QCOMPARE(seen.clip_id, QStringLiteral("-1001234567890"));
}

void TestTableDialogs::chat_thread_warn() {
    const Json rows = Json::parse(R"([[-1001234567890, 45, "论坛", 2], [7, 1, "x", null]])");
    struct Seen {
        QString id0, id1, title0, count0, count1, clip_id;
        QSize min;
        int widths[3] = {0, 0, 0};
        Qt::ItemFlags count_flags;
        Qt::Alignment count_align;
    } seen;
    const int result = drive<DlgChatThreadWarn>(
        [&](DlgChatThreadWarn* d) {
            QTableWidget* t = d->table();
            seen.min = d->minimumSize();
            for (int c = 0; c < 3; ++c)
                seen.widths[c] = t->columnWidth(c);
            auto* id0 = qobject_cast<LabelCopy*>(t->cellWidget(0, 0));
            auto* id1 = qobject_cast<LabelCopy*>(t->cellWidget(1, 0));
            auto* title0 = qobject_cast<LabelCopy*>(t->cellWidget(0, 1));
            if (id0 && id1 && title0 && t->item(0, 2) && t->item(1, 2)) {
                seen.id0 = id0->text();
                seen.id1 = id1->text();
                seen.title0 = title0->text();
                seen.count0 = t->item(0, 2)->text();
                seen.count1 = t->item(1, 2)->text();
                seen.count_flags = t->item(0, 2)->flags();
                seen.count_align = Qt::Alignment(t->item(0, 2)->textAlignment());
                dbl_click_widget(id0);
                seen.clip_id = clipboard();
            }
            tu::click(d, QStringLiteral("关闭"));
        },
        [&] { return show_dlg_chat_thread_warn(QStringLiteral("话题重复"), rows); });
    QCOMPARE(result, DLG_OK);
    QCOMPARE(seen.min, QSize(700, 500));
    QCOMPARE(seen.widths[0], 200);
    QCOMPARE(seen.widths[1], 200);
    QCOMPARE(seen.widths[2], 50);
    QCOMPARE(seen.id0, QStringLiteral("-1001234567890-45"));
    QCOMPARE(seen.id1, QStringLiteral("7-1"));
    QCOMPARE(seen.title0, QStringLiteral("论坛"));
    QCOMPARE(seen.count0, QStringLiteral("2"));
    QCOMPARE(seen.count1, QStringLiteral("0"));
    QCOMPARE(seen.count_flags, Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(seen.count_align, Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(seen.clip_id, QStringLiteral("-1001234567890-45"));
}

void TestTableDialogs::warn_rows_not_an_array() {
    DlgChatWarn d;
    d.data2ctl(QStringLiteral("first"), Json::parse(R"([[1, "a", 1]])"));
    QCOMPARE(d.table()->rowCount(), 1);
    d.data2ctl(QStringLiteral("second"), Json::parse(R"({"rows": 1})"));
    QCOMPARE(d.info_label()->text(), QStringLiteral("second"));
    QCOMPARE(d.table()->rowCount(), 1);
    d.data2ctl(QStringLiteral("third"), Json::array());
    QCOMPARE(d.table()->rowCount(), 0);
}

QTEST_MAIN(TestTableDialogs)
#include "test_table_dialogs.moc"
