// The panel's own settings file: defaults for whatever is missing or broken, and writing it back.

#include "common/full_disk.h"
#include "shell/panel_settings.h"
#include "shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

using shell_test::WorkDir;

namespace {

void write_file(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of the settings' folder kept aside ("panel-settings.json.bad-...").
QStringList kept_aside() {
    return QFileInfo(panel_settings::path())
        .dir()
        .entryList({QStringLiteral("panel-settings.json.bad-*")}, QDir::Files | QDir::System | QDir::Hidden);
}

// Collects what the settings have to tell, for as long as it lives.
struct Told {
    Told() {
        panel_settings::set_reporter([this](const QString& line) { lines << line; });
    }
    ~Told() { panel_settings::set_reporter({}); }
    Q_DISABLE_COPY_MOVE(Told)
    QStringList lines;
};

PanelSettings changed() {
    PanelSettings s;
    s.notify.errors = false;
    s.close_to_tray = true;
    s.ui_language = QStringLiteral("en");
    return s;
}

} // namespace

class TestPanelSettings final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        work_ = std::make_unique<WorkDir>();
        // What earlier cases left to say is dropped.
        panel_settings::set_reporter([](const QString&) {});
        panel_settings::set_reporter({});
    }
    void cleanup() { work_.reset(); }

    void path_is_in_config();
    void reading_data();
    void reading();
    void missing_file_gives_defaults();
    void round_trip_keeps_other_members();
    void store_makes_current_and_load_reads_once();
    void unwritable_file_fails_softly();
    void broken_file_is_set_aside_and_told_data();
    void broken_file_is_set_aside_and_told();
    void broken_file_that_cannot_be_moved_is_left_alone();
    void full_disk_leaves_the_file_as_it_was();
    void symlink_is_replaced_not_followed();
    void file_changed_to_broken_is_set_aside_before_writing();

private:
    std::unique_ptr<WorkDir> work_;
};

void TestPanelSettings::path_is_in_config() {
    const QString p = panel_settings::path();
    QCOMPARE(p, QDir(work_->path()).absoluteFilePath(QStringLiteral("config/panel-settings.json")));
    QVERIFY(QDir(work_->path()).exists(QStringLiteral("config")));
}

void TestPanelSettings::reading_data() {
    QTest::addColumn<QByteArray>("content");
    // link, login, stopped, errors, close to tray
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty file") << QByteArray() << "11110";
    QTest::newRow("not json") << QByteArray("{\"notify\": {\"link\": fal") << "11110";
    QTest::newRow("not an object") << QByteArray("[false, false]") << "11110";
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01", 4) << "11110";
    QTest::newRow("all set") << QByteArray(
                                    R"({"notify": {"link": false, "login": false, "stopped": false, "errors": false},
                                        "close_to_tray": true})")
                             << "00001";
    QTest::newRow("some set") << QByteArray(R"({"notify": {"stopped": false}})") << "11010";
    QTest::newRow("wrong types give defaults")
        << QByteArray(R"({"notify": {"link": 0, "login": "false", "errors": null}, "close_to_tray": 1})") << "11110";
    QTest::newRow("notify not an object") << QByteArray(R"({"notify": false, "close_to_tray": true})") << "11111";
}

void TestPanelSettings::reading() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString file = panel_settings::path();
    write_file(file, content);
    const PanelSettings s = panel_settings::read(file);
    const QString got = QString::number(s.notify.link) + QString::number(s.notify.login) +
                        QString::number(s.notify.stopped) + QString::number(s.notify.errors) +
                        QString::number(s.close_to_tray);
    QCOMPARE(got, expected);
}

void TestPanelSettings::missing_file_gives_defaults() {
    QVERIFY(panel_settings::read(QDir(work_->path()).absoluteFilePath(QStringLiteral("nope.json"))) == PanelSettings());
    // A folder where the file should be.
    const QString file = panel_settings::path();
    QVERIFY(QDir().mkpath(file));
    QVERIFY(panel_settings::read(file) == PanelSettings());
}

void TestPanelSettings::round_trip_keeps_other_members() {
    const QString file = panel_settings::path();
    write_file(file, R"({"window": {"w": 800}, "notify": {"link": true, "sound": "ding"}, "language": "zh_CN"})");
    PanelSettings s;
    s.notify.link = false;
    s.notify.errors = false;
    s.close_to_tray = true;
    QVERIFY(panel_settings::write(s, file));
    QVERIFY(panel_settings::read(file) == s);
    const Json doc = Json::parse(read_file(file).toStdString());
    QCOMPARE(js::qs(doc.dump()),
             QStringLiteral(R"({"window":{"w":800,"maximized":true},"notify":{"link":false,"sound":"ding",)"
                            R"("login":true,"stopped":true,"errors":false},"language":"zh_CN","close_to_tray":true,)"
                            R"("ui_language":"system"})"));
}

void TestPanelSettings::store_makes_current_and_load_reads_once() {
    panel_settings::load();
    QVERIFY(panel_settings::current() == PanelSettings());
    PanelSettings s;
    s.notify.login = false;
    QVERIFY(panel_settings::store(s));
    QVERIFY(panel_settings::current() == s);
    // Changing the file afterwards changes nothing until the next load.
    write_file(panel_settings::path(), R"({"notify": {"stopped": false}})");
    QVERIFY(panel_settings::current() == s);
    panel_settings::load();
    QVERIFY(!panel_settings::current().notify.stopped);
    QVERIFY(panel_settings::current().notify.login);
    panel_settings::store(PanelSettings());
}

void TestPanelSettings::unwritable_file_fails_softly() {
    const QString file = panel_settings::path();
    QVERIFY(QDir().mkpath(file)); // a folder cannot be written as a file, not even by root
    PanelSettings s;
    s.close_to_tray = true;
    QVERIFY(!panel_settings::store(s));
    QVERIFY(panel_settings::current() == s); // in force for this run all the same
    panel_settings::load();
    QVERIFY(panel_settings::current() == PanelSettings());
}

void TestPanelSettings::broken_file_is_set_aside_and_told_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray good = R"({"notify": {"link": false}, "close_to_tray": true, "ui_language": "en"})";
    QTest::newRow("empty") << QByteArray() << QStringLiteral("文件是空的");
    QTest::newRow("blanks only") << QByteArray(" \n\t\n") << QStringLiteral("文件是空的");
    QTest::newRow("truncated") << good.left(good.size() / 2) << QStringLiteral("不是有效的 JSON");
    QTest::newRow("corrupt") << QByteArray(good).replace(':', '=') << QStringLiteral("不是有效的 JSON");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\xff\xfe", 12) << QStringLiteral("不是有效的 JSON");
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]") << QStringLiteral("内容不是 JSON 对象");
    // Valid JSON, but far too large to be a settings file: not read whole.
    QTest::newRow("over 1 MB") << (QByteArray(R"({"pad": ")") + QByteArray(1100 * 1024, 'x') + QByteArray(R"("})"))
                               << QStringLiteral("文件超过 1 MB");
}

void TestPanelSettings::broken_file_is_set_aside_and_told() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = panel_settings::path();
    write_file(file, content);
    Told told;
    panel_settings::load();
    QVERIFY(panel_settings::current() == PanelSettings());
    // The file is kept, byte for byte, under a name of its own, and the user hears of it once.
    const QStringList aside = kept_aside();
    QCOMPARE(aside.size(), 1);
    QCOMPARE(read_file(QFileInfo(file).dir().filePath(aside.first())), content);
    QCOMPARE(told.lines.size(), 1);
    QVERIFY2(told.lines.first().contains(reason) && told.lines.first().contains(aside.first()),
             qPrintable(told.lines.first()));
    // The next write starts a new file and leaves the kept one alone.
    QVERIFY(panel_settings::store(changed()));
    QVERIFY(panel_settings::read(file) == changed());
    QCOMPARE(kept_aside(), aside);
    QCOMPARE(told.lines.size(), 1);
}

void TestPanelSettings::broken_file_that_cannot_be_moved_is_left_alone() {
    const QString file = panel_settings::path();
    write_file(file, "{\"notify\": {");
    // Moving it aside must fail: for root, whom a read-only folder does not stop, the file is made a mount
    // point of its own (which cannot be renamed); for others the folder is made read-only.
    const QByteArray name = QFile::encodeName(file);
    const QString dir = QFileInfo(file).absolutePath();
    const bool bound = ::geteuid() == 0 && ::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) == 0;
    if (!bound)
        QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] {
        if (bound)
            ::umount2(name.constData(), MNT_DETACH);
        else
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // Lines said before anyone listens wait for the listener.
    panel_settings::load();
    Told told;
    QCOMPARE(kept_aside().size(), 0);
    QCOMPARE(told.lines.size(), 1);
    QVERIFY2(told.lines.first().contains(QStringLiteral("也无法移开")), qPrintable(told.lines.first()));
    // Never written over unread.
    QVERIFY(!panel_settings::store(changed()));
    QCOMPARE(read_file(file), QByteArray("{\"notify\": {"));
}

void TestPanelSettings::full_disk_leaves_the_file_as_it_was() {
    tu::FullDisk disk;
    const QString file = disk.file_path(QStringLiteral("panel-settings.json"));
    QVERIFY(panel_settings::write(PanelSettings(), file));
    const QByteArray before = read_file(file);
    QVERIFY(!before.isEmpty());
    disk.fill();
    QString error;
    QVERIFY(!panel_settings::write(changed(), file, &error));
    disk.release();
    QVERIFY2(!error.isEmpty(), "the reason is given");
    QCOMPARE(read_file(file), before);
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("panel-settings.json")});
    // With room again it is written.
    QVERIFY(panel_settings::write(changed(), file));
    QVERIFY(panel_settings::read(file) == changed());
}

void TestPanelSettings::symlink_is_replaced_not_followed() {
    const QString file = panel_settings::path();
    const QString elsewhere = QDir(work_->path()).filePath(QStringLiteral("someone-elses.txt"));
    write_file(elsewhere, "not the panel's\n");
    QVERIFY(QFile::link(elsewhere, file));
    QVERIFY(panel_settings::write(changed(), file));
    QCOMPARE(read_file(elsewhere), QByteArray("not the panel's\n"));
    QVERIFY(!QFileInfo(file).isSymLink());
    QVERIFY(panel_settings::read(file) == changed());
}

void TestPanelSettings::file_changed_to_broken_is_set_aside_before_writing() {
    panel_settings::load();
    const QString file = panel_settings::path();
    write_file(file, "\xff\xfe garbage");
    Told told;
    QVERIFY(panel_settings::store(changed()));
    QCOMPARE(kept_aside().size(), 1);
    QCOMPARE(told.lines.size(), 1);
    QVERIFY(panel_settings::read(file) == changed());
}

QTEST_GUILESS_MAIN(TestPanelSettings)
#include "test_panel_settings.moc"
