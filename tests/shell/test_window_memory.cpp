// The remembered main window: geometry, maximised state and navigation splitter put back from the
// settings file, stored again when the window closes, and the defaults whenever the file is of no use.

#include "shell/panel_settings.h"
#include "shell/window_memory.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

using shell_test::WorkDir;

namespace {

void write_settings(const QByteArray& content) {
    QFile f(panel_settings::path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// The window as the program opens it at start, from whatever the settings file holds.
std::unique_ptr<MainWindow> open_at_start() {
    panel_settings::load();
    auto w = shell_test::make_window();
    window_memory::show_remembered(*w, panel_settings::current().window);
    [&] { QVERIFY(QTest::qWaitForWindowExposed(w.get())); }();
    return w;
}

QSplitter* splitter_of(const MainWindow& w) {
    QSplitter* s = window_memory::nav_splitter(w);
    if (!s)
        qFatal("no navigation splitter");
    return s;
}

} // namespace

class TestWindowMemory final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080)); }
    void init() { work_ = std::make_unique<WorkDir>(); }
    void cleanup() {
        panel_settings::load(); // whatever a test stored stays with its folder
        work_.reset();
    }

    void fits_screens_data();
    void fits_screens();
    void restored_from_the_file_data();
    void restored_from_the_file();
    void useless_file_means_defaults_data();
    void useless_file_means_defaults();
    void closing_stores_what_the_next_start_restores();
    void maximised_window_keeps_its_normal_geometry();

private:
    std::unique_ptr<WorkDir> work_;
};

void TestWindowMemory::fits_screens_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("fits");
    // Two screens side by side: 0..1919 and 1920..3199, both 1080 high.
    QTest::newRow("inside the first") << QRect(100, 100, 800, 600) << true;
    QTest::newRow("across both") << QRect(1800, 100, 400, 300) << true;
    QTest::newRow("on the second") << QRect(2000, 500, 900, 500) << true;
    QTest::newRow("just enough showing") << QRect(-700, 1030, 800, 600) << true;
    QTest::newRow("too little wide") << QRect(-701, 100, 800, 600) << false;
    QTest::newRow("too little high") << QRect(100, 1031, 800, 600) << false;
    QTest::newRow("right of both") << QRect(3300, 100, 800, 600) << false;
    QTest::newRow("above both") << QRect(100, -700, 800, 600) << false;
}

void TestWindowMemory::fits_screens() {
    QFETCH(QRect, rect);
    QFETCH(bool, fits);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1080)};
    QCOMPARE(window_memory::fits_screens(rect, screens), fits);
}

void TestWindowMemory::restored_from_the_file_data() {
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("nav"); // the navigation tree's width
    QTest::newRow("normal") << false << 250;
    QTest::newRow("maximised") << true << 300;
}

void TestWindowMemory::restored_from_the_file() {
    QFETCH(bool, maximized);
    QFETCH(int, nav);
    const QByteArray window =
        R"("x": 20, "y": 30, "width": 1300, "height": 700, "maximized": )" + QByteArray(maximized ? "true" : "false");
    // The splitter's width at that geometry, so that the remembered sizes fill it as they did.
    int total = 0;
    {
        write_settings("{\"window\": {" + window + "}}");
        auto w = open_at_start();
        QTRY_VERIFY(splitter_of(*w)->sizes().value(0) > 0);
        total = splitter_of(*w)->sizes().value(0) + splitter_of(*w)->sizes().value(1);
    }
    write_settings(R"({"notify": {"link": false}, "window": {)" + window + ", \"nav_sizes\": [" +
                   QByteArray::number(nav) + ", " + QByteArray::number(total - nav) + "]}}");
    auto w = open_at_start();
    QCOMPARE(w->isMaximized(), maximized);
    QTRY_COMPARE(splitter_of(*w)->sizes(), (QList<int>{nav, total - nav}));
    // The geometry is the window's own or, maximised, the one it goes back to.
    w->showNormal();
    QTRY_COMPARE(w->geometry(), QRect(20, 30, 1300, 700));
}

void TestWindowMemory::useless_file_means_defaults_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("not json") << QByteArray(R"({"window": {"x": 40, "y": 30, "width": 6)");
    QTest::newRow("window not an object") << QByteArray(R"({"window": [40, 30, 640, 480]})");
    QTest::newRow("off every screen") << QByteArray(
        R"({"window": {"x": 5000, "y": 30, "width": 640, "height": 480, "maximized": false}})");
    QTest::newRow("no height") << QByteArray(
        R"({"window": {"x": 40, "y": 30, "width": 640, "maximized": false, "nav_sizes": [1]}})");
    QTest::newRow("negative width") << QByteArray(
        R"({"window": {"x": 40, "y": 30, "width": -640, "height": 480, "maximized": false}})");
    QTest::newRow("sizes as text") << QByteArray(R"({"window": {"maximized": "false", "nav_sizes": ["200", "400"]}})");
    QTest::newRow("negative size") << QByteArray(R"({"window": {"nav_sizes": [-200, 400]}})");
    QTest::newRow("sizes all zero") << QByteArray(R"({"window": {"nav_sizes": [0, 0]}})");
    QTest::newRow("too many sizes") << QByteArray(R"({"window": {"nav_sizes": [100, 100, 100]}})");
}

void TestWindowMemory::useless_file_means_defaults() {
    QFETCH(QByteArray, content);
    // The built-in splitter, as a window with no settings at all shows it.
    QList<int> built_in;
    {
        auto plain = shell_test::make_window();
        plain->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        built_in = splitter_of(*plain)->sizes();
    }
    if (!content.isEmpty())
        write_settings(content);
    auto w = open_at_start();
    QVERIFY(w->isMaximized());
    QCOMPARE(splitter_of(*w)->sizes(), built_in);
}

void TestWindowMemory::closing_stores_what_the_next_start_restores() {
    write_settings(R"({"notify": {"errors": false}, "language": "zh_CN"})");
    QRect left;
    QList<int> sizes;
    {
        auto w = open_at_start();
        w->showNormal();
        w->setGeometry(60, 50, 1200, 650);
        QTRY_COMPARE(w->geometry(), QRect(60, 50, 1200, 650));
        splitter_of(*w)->setSizes({320, 870});
        left = w->geometry();
        sizes = splitter_of(*w)->sizes();
        QVERIFY(w->close()); // as the exit does
    }
    const PanelSettings stored = panel_settings::read(panel_settings::path());
    QCOMPARE(stored.window.normal, std::optional<QRect>(left));
    QVERIFY(!stored.window.maximized);
    QCOMPARE(stored.window.nav_sizes, sizes);
    // The rest of the file is as it was.
    QVERIFY(!stored.notify.errors);
    QFile f(panel_settings::path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("\"language\": \"zh_CN\""));

    auto next = open_at_start();
    QVERIFY(!next->isMaximized());
    QCOMPARE(next->geometry(), left);
    QTRY_COMPARE(splitter_of(*next)->sizes(), sizes);
}

void TestWindowMemory::maximised_window_keeps_its_normal_geometry() {
    write_settings(R"({"window": {"x": 20, "y": 30, "width": 1300, "height": 700, "maximized": false}})");
    {
        auto w = open_at_start();
        w->showMaximized();
        QTRY_VERIFY(w->isMaximized());
        QVERIFY(w->close());
    }
    const PanelSettings stored = panel_settings::read(panel_settings::path());
    QVERIFY(stored.window.maximized);
    QCOMPARE(stored.window.normal, std::optional<QRect>(QRect(20, 30, 1300, 700)));
}

int main(int argc, char** argv) {
    // One screen of a common desktop's size: the pages need more width than the platform's default screen.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowMemory t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_window_memory.moc"
