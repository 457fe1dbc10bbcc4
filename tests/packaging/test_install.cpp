// The installed tree in a temporary prefix: every file in its place, the desktop entry and the metadata
// accepted by their validators and naming each other, the launcher's working folder and demo start
// script, and --version/--help of the installed programs without a display.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString VERSION = QStringLiteral(PROJECT_VERSION_TEXT);
const QString ID = QStringLiteral(APP_ID);
const QList<int> ICON_SIZES = {48, 64, 128, 256};

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& args, const QString& work_dir = {},
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!work_dir.isEmpty())
        p.setWorkingDirectory(work_dir);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        r.err = QStringLiteral("%1 did not finish: %2").arg(program, p.errorString());
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString read_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool write_text(const QString& path, const QString& text, bool executable = false) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        return false;
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Every file below `root`, relative to it, sorted.
QStringList files_below(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The value of `key` in the [Desktop Entry] group; empty when absent.
QString desktop_value(const QString& text, const QString& key) {
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

// A stand-in for a program that records its working folder, TOVRIK_STANDIN and its arguments, one a line.
const QString RECORDER = QStringLiteral("#!/bin/sh\n"
                                        "{ pwd; printf '%s\\n' \"${TOVRIK_STANDIN-unset}\"; "
                                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$RECORD_FILE\"\n");

// Folder names that break anything that builds a shell string from a path.
const QString AWKWARD = QStringLiteral("a b 'single' \"double\" $HOME `id` \\ ; & *");

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_prefix;
    QString m_install_error;

    QString installed(const QString& rel) const { return m_prefix.filePath(rel); }
    QString desktop_rel() const { return QStringLiteral("share/applications/%1.desktop").arg(ID); }
    QString metainfo_rel() const { return QStringLiteral("share/metainfo/%1.metainfo.xml").arg(ID); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_prefix.isValid());
        const Run r = run(QStringLiteral(CMAKE_BIN), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                                      QStringLiteral("--prefix"), m_prefix.path()});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    }

    void installs_exactly_the_package_files() {
        QStringList expected = {
            QStringLiteral("bin/tovrik-panel"),
            QStringLiteral("bin/tovrik-panel-launch"),
            QStringLiteral("bin/tovrik-standin"),
            desktop_rel(),
            metainfo_rel(),
            QStringLiteral("share/doc/tovrik-panel/LICENSE"),
            QStringLiteral("share/doc/tovrik-panel/changelog.gz"),
            QStringLiteral("share/doc/tovrik-panel/copyright"),
            QStringLiteral("share/man/man1/tovrik-panel-launch.1.gz"),
            QStringLiteral("share/man/man1/tovrik-panel.1.gz"),
            QStringLiteral("share/man/man1/tovrik-standin.1.gz"),
        };
        for (int size : ICON_SIZES)
            expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(ID);
        expected.sort();
        QCOMPARE(files_below(m_prefix.path()), expected);
        for (const QString& program :
             {QStringLiteral("tovrik-panel"), QStringLiteral("tovrik-panel-launch"), QStringLiteral("tovrik-standin")})
            QVERIFY2(QFileInfo(installed(QStringLiteral("bin/") + program)).isExecutable(), qPrintable(program));
    }

    void icons_have_their_sizes_data() {
        QTest::addColumn<int>("size");
        for (int size : ICON_SIZES)
            QTest::addRow("%d px", size) << size;
    }
    void icons_have_their_sizes() {
        QFETCH(int, size);
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(ID)));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // Scaled from the program's icon, not a blank square.
        QVERIFY(icon.pixelColor(size / 2, size / 2).alpha() > 0);
    }

    void desktop_entry_is_valid() {
        QVERIFY2(!QStringLiteral(DESKTOP_FILE_VALIDATE_BIN).endsWith(QLatin1String("NOTFOUND")),
                 "desktop-file-validate is missing (desktop-file-utils, scripts/deps.sh)");
        const Run r = run(QStringLiteral(DESKTOP_FILE_VALIDATE_BIN), {installed(desktop_rel())});
        QVERIFY2(r.code == 0 && r.out.isEmpty() && r.err.isEmpty(), qPrintable(r.out + r.err));
    }

    void desktop_entry_starts_the_launcher_with_the_icon() {
        const QString entry = read_text(installed(desktop_rel()));
        QCOMPARE(desktop_value(entry, QStringLiteral("Exec")), QStringLiteral("tovrik-panel-launch"));
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/tovrik-panel-launch"))).isExecutable());
        QCOMPARE(desktop_value(entry, QStringLiteral("Icon")), ID);
    }

    void metainfo_is_valid() {
        QVERIFY2(!QStringLiteral(APPSTREAMCLI_BIN).endsWith(QLatin1String("NOTFOUND")),
                 "appstreamcli is missing (appstream, scripts/deps.sh)");
        const Run r = run(QStringLiteral(APPSTREAMCLI_BIN),
                          {QStringLiteral("validate"), QStringLiteral("--no-net"), installed(metainfo_rel())});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    }

    void metainfo_names_the_entry_licence_and_version() {
        QFile f(installed(metainfo_rel()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QString id, launchable, licence, first_release;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto name = xml.name();
            if (name == QLatin1String("id"))
                id = xml.readElementText();
            else if (name == QLatin1String("launchable"))
                launchable = xml.readElementText();
            else if (name == QLatin1String("project_license"))
                licence = xml.readElementText();
            else if (name == QLatin1String("release") && first_release.isEmpty())
                first_release = xml.attributes().value(QLatin1String("version")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(id, ID);
        QCOMPARE(launchable, ID + QStringLiteral(".desktop"));
        QCOMPARE(licence, QStringLiteral("GPL-3.0-or-later"));
        QCOMPARE(first_release, VERSION);
    }

    void licence_is_the_gpl_version_3_or_later() {
        const QString licence = read_text(installed(QStringLiteral("share/doc/tovrik-panel/LICENSE")));
        QVERIFY(licence.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
        QVERIFY(licence.contains(QStringLiteral("Version 3, 29 June 2007")));
        const QString copyright = read_text(installed(QStringLiteral("share/doc/tovrik-panel/copyright")));
        QVERIFY2(copyright.contains(QStringLiteral("\nLicense: GPL-3.0-or-later\n")), qPrintable(copyright));
    }

    void changelog_is_of_this_version() {
        const Run r = run(QStringLiteral(GZIP_BIN),
                          {QStringLiteral("-dc"), installed(QStringLiteral("share/doc/tovrik-panel/changelog.gz"))});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("tovrik-panel (%1) ").arg(VERSION)), qPrintable(r.out));
    }

    void info_arguments_need_no_display_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("starts_with");
        for (const QString& program : {QStringLiteral("tovrik-panel"), QStringLiteral("tovrik-standin")}) {
            QTest::addRow("%s --version", qPrintable(program))
                << program << QStringLiteral("--version") << program + QLatin1Char(' ') + VERSION + QLatin1Char('\n');
            QTest::addRow("%s --help", qPrintable(program)) << program << QStringLiteral("--help") << QString();
        }
    }
    void info_arguments_need_no_display() {
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QFETCH(QString, starts_with);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& var :
             {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
            env.remove(var);
        const Run r = run(installed(QStringLiteral("bin/") + program), {argument}, work.path(), env);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(r.err, QString());
        if (starts_with.isEmpty()) {
            QVERIFY2(r.out.contains(QStringLiteral("--version")) && r.out.contains(program), qPrintable(r.out));
        } else {
            QCOMPARE(r.out, starts_with);
        }
        // Nothing written to the working folder: no app/, config/ or service data.
        QCOMPARE(files_below(work.path()), QStringList());
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The launcher is run from a folder of its own next to two recorders named like the panel and the
    // stand-in, so what it hands on can be read back.
    void launcher_prepares_the_working_folder_data() {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("xdg_data_home"); // "-" leaves it unset; relative values do not count
        QTest::addColumn<QString>("work");          // relative to the temporary folder
        QTest::addColumn<bool>("through_link");
        const QString home = QStringLiteral("home ") + AWKWARD;
        const QString by_home = home + QStringLiteral("/.local/share/tovrik-panel");
        QTest::newRow("HOME only") << home << QStringLiteral("-") << by_home << false;
        QTest::newRow("empty XDG_DATA_HOME") << home << QString() << by_home << false;
        QTest::newRow("relative XDG_DATA_HOME") << home << QStringLiteral("data") << by_home << false;
        QTest::newRow("XDG_DATA_HOME") << home << QStringLiteral("xdg ") + AWKWARD
                                       << QStringLiteral("xdg ") + AWKWARD + QStringLiteral("/tovrik-panel") << false;
        QTest::newRow("through a link") << home << QStringLiteral("-") << by_home << true;
    }
    void launcher_prepares_the_working_folder() {
        QFETCH(QString, home);
        QFETCH(QString, xdg_data_home);
        QFETCH(QString, work);
        QFETCH(bool, through_link);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QDir root(tmp.path());
        const QString bin = root.filePath(QStringLiteral("bin ") + AWKWARD);
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(root.filePath(home)));
        const QString launcher = bin + QStringLiteral("/tovrik-panel-launch");
        QVERIFY(QFile::copy(installed(QStringLiteral("bin/tovrik-panel-launch")), launcher));
        QVERIFY(write_text(bin + QStringLiteral("/tovrik-panel"), RECORDER, true));
        QVERIFY(write_text(bin + QStringLiteral("/tovrik-standin"), RECORDER, true));
        QString started = launcher;
        if (through_link) {
            QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("links"))));
            started = root.filePath(QStringLiteral("links/panel"));
            QVERIFY(QFile::link(launcher, started));
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root.filePath(home));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        if (xdg_data_home != QLatin1String("-"))
            env.insert(QStringLiteral("XDG_DATA_HOME"),
                       xdg_data_home.startsWith(QLatin1String("xdg")) ? root.filePath(xdg_data_home) : xdg_data_home);
        const QString record = root.filePath(QStringLiteral("record"));
        env.insert(QStringLiteral("RECORD_FILE"), record);
        const QString work_dir = root.filePath(work);
        const QString script = work_dir + QStringLiteral("/app/start2.bat");
        const QStringList args = {QStringLiteral("two words"), QStringLiteral("$HOME"), QStringLiteral("'q'")};

        // First use: the working folder and the demo script appear, the panel starts in the folder.
        Run r = run(started, args, root.path(), env);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QStringList expected_record = QStringList{work_dir, bin + QStringLiteral("/tovrik-standin")} + args;
        QCOMPARE(read_text(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected_record);
        const QString demo = read_text(script);
        QVERIFY2(demo.startsWith(QStringLiteral("# Demo service: ")), qPrintable(demo));
        QCOMPARE(QDir(work_dir + QStringLiteral("/app")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("start2.bat")});

        // The demo script, run the way the panel runs it, starts the stand-in next to the panel.
        QVERIFY(QFile::remove(record));
        r = run(QStringLiteral("/bin/sh"), {script}, work_dir + QStringLiteral("/app"), [&] {
            QProcessEnvironment e = env;
            e.insert(QStringLiteral("TOVRIK_STANDIN"), bin + QStringLiteral("/tovrik-standin"));
            return e;
        }());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(read_text(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{work_dir + QStringLiteral("/app"), bin + QStringLiteral("/tovrik-standin"),
                              QStringLiteral("--data"), QStringLiteral("../standin-data")}));

        // Later uses keep the start script, the demo one or the user's own.
        r = run(started, {}, root.path(), env);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(read_text(script), demo);
        const QString own = QStringLiteral("exec /opt/real-service/run\n");
        QVERIFY(write_text(script, own));
        r = run(started, {}, root.path(), env);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(read_text(script), own);
        QCOMPARE(read_text(record).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0), work_dir);
    }

    void launcher_refuses_without_a_home() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("HOME"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const Run r = run(installed(QStringLiteral("bin/tovrik-panel-launch")), {}, tmp.path(), env);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(QStringLiteral("HOME")), qPrintable(r.err));
        QCOMPARE(files_below(tmp.path()), QStringList());
    }
};

QTEST_MAIN(TestInstall)
#include "test_install.moc"
