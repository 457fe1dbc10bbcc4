// The warning dialog, the clipboard helper and the application icon.

#include "common/test_util.h"
#include "widgets/dlg_warn.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestDlgWarn final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void show_warn_runs_until_closed();
    void default_button_closes();
    void to_clipboard_sets_text();
    void icon_is_compiled_in();
    void icon_path_falls_back_to_working_folder();
};

void TestDlgWarn::show_warn_runs_until_closed() {
    const QString text = QStringLiteral("<b>无法</b> 启动\n 位置:/tmp/a b/app/start2.bat ");
    // Read what the user sees, then close it the way the user does; checks follow once exec() returned.
    bool seen = false;
    QString title, label;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::TextFormat format = Qt::AutoText;
    bool has_close = false, label_above = false;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgWarn*>(w);
        if (!dlg) {
            tu::close_active_modal();
            return;
        }
        seen = true;
        title = dlg->windowTitle();
        modality = dlg->windowModality();
        label = dlg->label()->text();
        format = dlg->label()->textFormat();
        QAbstractButton* close = tu::find_button(dlg, QStringLiteral("关闭"));
        has_close = close != nullptr;
        if (close) {
            label_above = dlg->label()->geometry().bottom() <= close->geometry().top();
            close->click();
        } else {
            dlg->reject();
        }
    });
    show_warn(text);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("提示窗"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(label, text);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(has_close);
    QVERIFY(label_above);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDlgWarn::default_button_closes() {
    DlgWarn dlg(QStringLiteral("x"));
    auto* close = qobject_cast<QPushButton*>(tu::find_button(&dlg, QStringLiteral("关闭")));
    QVERIFY(close);
    QVERIFY(close->isDefault());
    int result = -1;
    tu::when_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    result = dlg.exec();
    QCOMPARE(result, 0);
}

void TestDlgWarn::to_clipboard_sets_text() {
    const QString text = QStringLiteral("复制 😀 <i>plain</i>\n2");
    to_clipboard(text);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestDlgWarn::icon_is_compiled_in() {
    // No tovrik.png in the working folder: the icon must come from the program's resources.
    QTemporaryDir d;
    QVERIFY(d.isValid());
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(d.path()));
    const QString p = icon_path(QStringLiteral("tovrik.png"));
    const QIcon icon = sys_icon();
    QDir::setCurrent(here);
    QVERIFY2(QFileInfo::exists(p), qPrintable(p));
    QVERIFY(!icon.isNull());
    QVERIFY(!icon.pixmap(32, 32).isNull());
}

void TestDlgWarn::icon_path_falls_back_to_working_folder() {
    QTemporaryDir d;
    QVERIFY(d.isValid());
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(d.path()));
    const QString p = icon_path(QStringLiteral("other.png"));
    QDir::setCurrent(here);
    QVERIFY(QFileInfo(p).isAbsolute());
    QCOMPARE(QFileInfo(QFileInfo(p).absolutePath()).canonicalFilePath(), QFileInfo(d.path()).canonicalFilePath());
    QCOMPARE(QFileInfo(p).fileName(), QStringLiteral("other.png"));
}

QTEST_MAIN(TestDlgWarn)
#include "test_dlg_warn.moc"
