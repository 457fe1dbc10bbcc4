// The panel's own settings file: defaults for whatever is missing or broken, and writing it back.

#include "shell/panel_settings.h"
#include "shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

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

} // namespace

class TestPanelSettings final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { work_ = std::make_unique<WorkDir>(); }
    void cleanup() { work_.reset(); }

    void path_is_in_config();
    void reading_data();
    void reading();
    void missing_file_gives_defaults();
    void round_trip_keeps_other_members();
    void store_makes_current_and_load_reads_once();
    void unwritable_file_fails_softly();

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

QTEST_GUILESS_MAIN(TestPanelSettings)
#include "test_panel_settings.moc"
