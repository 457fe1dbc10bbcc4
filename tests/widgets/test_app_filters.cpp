// What the panel installs on the application: window names and the tooltips of cut list entries.

#include "clone/wcc_to_chats.h"
#include "common/test_util.h"
#include "crawler/w_list_chats_dst.h"
#include "widgets/app_filters.h"
#include "widgets/msgbox.h"
#include "widgets/plain_text.h"

#include <QDialog>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <memory>

class TestAppFilters final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { install_panel_filters(qApp); }

    void untitled_windows_carry_the_program_name() {
        QDialog untitled;
        untitled.show();
        QCOMPARE(untitled.windowTitle(), QString::fromUtf8(APP_NAME));
        QDialog titled;
        titled.setWindowTitle(QStringLiteral("警告"));
        titled.show();
        QCOMPARE(titled.windowTitle(), QStringLiteral("警告"));
        // A stock dialog opened without a title, as the user meets it.
        QString seen;
        tu::when_modal([&seen](QWidget* w) {
            seen = w->windowTitle();
            tu::close_active_modal();
        });
        QInputDialog::getText(nullptr, QString(), QStringLiteral("名称"));
        QCOMPARE(seen, QString::fromUtf8(APP_NAME));
    }

    void cut_entries_show_their_whole_text_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cut");
        for (const char* view : {"crawler destinations", "clone destinations", "tree column"}) {
            const QString v = QString::fromUtf8(view);
            QTest::addRow("%s long", view)
                << v << QStringLiteral("World Forum very long title that does not fit") << true;
            QTest::addRow("%s markup kept literal", view)
                << v << QStringLiteral("<b>bold</b> & a title far too long to fit here") << true;
            // Clone destinations carry their whole text as their own tooltip, cut or not.
            if (v != QStringLiteral("clone destinations"))
                QTest::addRow("%s short", view) << v << QStringLiteral("ok") << false;
        }
    }
    void cut_entries_show_their_whole_text() {
        QFETCH(QString, view);
        QFETCH(QString, title);
        QFETCH(bool, cut);
        // Each view as narrow as its cell or column in the window.
        std::unique_ptr<QWidget> holder;
        QAbstractItemView* shown = nullptr;
        QModelIndex entry;
        if (view == QStringLiteral("crawler destinations")) {
            auto* cell = new WListChatsDst();
            holder.reset(cell);
            QVERIFY(cell->add_pair(Json::array({-1001884588525, title.toStdString()})));
            shown = cell->list();
        } else if (view == QStringLiteral("clone destinations")) {
            auto* cell = new WCCToChats();
            holder.reset(cell);
            QVERIFY(cell->add_record(Json{
                {"cid", -1001884588525}, {"title", title.toStdString()}, {"tid", 1234567}, {"remark", "Feedback"}}));
            shown = cell->list();
        } else {
            auto* tree = new QTreeWidget();
            holder.reset(tree);
            tree->setHeaderHidden(true);
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{title + QStringLiteral("(-1001884588525)")}));
            shown = tree;
        }
        holder->resize(160, 200);
        holder->show();
        QVERIFY(QTest::qWaitForWindowExposed(holder.get()));
        entry = shown->model()->index(0, 0);
        const QString whole = entry.data().toString();
        QVERIFY(whole.contains(QStringLiteral("-1001884588525")));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QRect r = shown->visualRect(entry);
        const QPoint at(qMin(r.center().x(), shown->viewport()->width() / 2), r.center().y());
        QHelpEvent help(QEvent::ToolTip, at, shown->viewport()->mapToGlobal(at));
        QApplication::sendEvent(shown->viewport(), &help);
        if (cut) {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), plain_tip(whole));
        } else {
            QTest::qWait(50);
            QVERIFY(!QToolTip::isVisible());
        }
    }

    // A plain-text label squeezed below its text, as the status bar indicators of a narrow window are.
    void cut_labels_show_their_whole_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("own_tip");
        QTest::addColumn<QString>("tip"); // empty: no tooltip
        const QString retry = QStringLiteral("📌 TD帐号限制访问 将在 2026-12-18 04:57:00 后重试 <b>");
        QTest::newRow("cut") << retry << 120 << QString() << plain_tip(retry);
        QTest::newRow("whole") << QStringLiteral("ok") << 120 << QString() << QString();
        QTest::newRow("own tooltip kept") << retry << 120 << QStringLiteral("提示") << QStringLiteral("提示");
    }
    void cut_labels_show_their_whole_text() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, own_tip);
        QFETCH(QString, tip);
        QWidget holder;
        auto* label = new QLabel(&holder);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setToolTip(own_tip);
        label->setGeometry(0, 0, width, 20);
        holder.resize(width, 20);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at(width / 2, 10);
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &help);
        if (!tip.isEmpty()) {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), tip);
        } else {
            QTest::qWait(50);
            QVERIFY(!QToolTip::isVisible());
        }
    }

    // An entry with a tooltip of its own keeps it, cut or not.
    void own_tooltip_is_kept() {
        QListWidget list;
        auto* item = new QListWidgetItem(QStringLiteral("a title far too long to fit in so narrow a list"));
        item->setToolTip(QStringLiteral("自己的提示"));
        list.addItem(item);
        list.resize(80, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at(20, list.visualItemRect(item).center().y());
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("自己的提示"));
    }
};

QTEST_MAIN(TestAppFilters)
#include "test_app_filters.moc"
