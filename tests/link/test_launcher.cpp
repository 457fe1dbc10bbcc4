// Local paths below the working folder and launching the service's start script.

#include "common/test_util.h"
#include "link/http_req.h"
#include "link/launcher.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/types.h>

#ifndef STANDIN_BIN
#error "STANDIN_BIN must name the stand-in service binary"
#endif

namespace {

QString canonical(const QString& p) {
    return QFileInfo(p).canonicalFilePath();
}

bool write_file(const QString& path, const QByteArray& content) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(content) == content.size();
}

QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A start script for app/start2.bat: it notes each run and its working folder, then (when given ports)
// becomes the stand-in service. Paths it writes are relative to its working folder, `app`.
QByteArray start_script(int http_port, int ws_port, int fail_pings) {
    QByteArray s = "#!/bin/sh\n"
                   "pwd >> runs.txt\n"
                   "echo $$ >> service.pid\n";
    if (http_port > 0) {
        s += "exec '" STANDIN_BIN "' --http-port " + QByteArray::number(http_port) + " --ws-port " +
             QByteArray::number(ws_port) + " --rate 0 --fail-pings " + QByteArray::number(fail_pings) +
             " --data ./standin-data\n";
    }
    return s;
}

// Ends the services the scripts started, by the pids they wrote; a pid whose process is no longer the
// stand-in (it exited, the number may be reused) is left alone.
void kill_by_pid_file(const QString& path) {
    const QList<QByteArray> lines = read_file(path).split('\n');
    for (const QByteArray& line : lines) {
        bool ok = false;
        const pid_t pid = static_cast<pid_t>(line.trimmed().toLong(&ok));
        if (!ok || pid <= 1)
            continue;
        const QByteArray cmd = read_file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmd.contains("tovrik-standin"))
            ::kill(pid, SIGKILL);
    }
}

} // namespace

class TestLauncher final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void paths_follow_working_folder();
    void verify_gen_dir_makes_parents();
    void warnings_name_the_script();
    void success_on_tenth_ping();
    void guard_refuses_second_launch();
    void never_answering_service_fails();
    void unsafe_working_folder_runs_only_the_script_data();
    void unsafe_working_folder_runs_only_the_script();

private:
    // Makes a working folder `dir` holding app/start2.bat and changes into it.
    bool prepare(const QString& dir, const QByteArray& script);

    QString start_dir_;
    QStringList pid_files_;
    // The working folder of the launch cases; it outlives each case until its services are ended.
    std::unique_ptr<QTemporaryDir> work_;
};

void TestLauncher::initTestCase() {
    start_dir_ = QDir::currentPath();
}

void TestLauncher::init() {
    svc::glb_last_start = 0;
    work_ = std::make_unique<QTemporaryDir>();
}

void TestLauncher::cleanup() {
    for (const QString& p : std::as_const(pid_files_))
        kill_by_pid_file(p);
    pid_files_.clear();
    QDir::setCurrent(start_dir_);
    work_.reset();
}

bool TestLauncher::prepare(const QString& dir, const QByteArray& script) {
    if (!QDir().mkpath(dir) || !QDir::setCurrent(dir))
        return false;
    if (!write_file(svc::exe_path(), script))
        return false;
    pid_files_ << QDir(svc::exe_work_dir()).absoluteFilePath(QStringLiteral("service.pid"));
    return true;
}

void TestLauncher::paths_follow_working_folder() {
    QTemporaryDir a, b;
    QVERIFY(a.isValid() && b.isValid());
    for (QTemporaryDir* d : {&a, &b}) {
        QVERIFY(QDir::setCurrent(d->path()));
        const QString root = canonical(d->path());
        // The working folder of the script is named, not made.
        QCOMPARE(QFileInfo(svc::exe_work_dir()).fileName(), QStringLiteral("app"));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/app")));
        QCOMPARE(canonical(QFileInfo(svc::exe_work_dir()).path()), root);

        const QString exe = svc::exe_path();
        QVERIFY(QFileInfo(exe).isAbsolute());
        QVERIFY(QFileInfo(root + QStringLiteral("/app")).isDir());
        QCOMPARE(canonical(QFileInfo(exe).path()), root + QStringLiteral("/app"));
        QCOMPARE(QFileInfo(exe).fileName(), QStringLiteral("start2.bat"));
        QVERIFY(!QFileInfo::exists(exe)); // only the folder is made

        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/config")));
        const QString marker = svc::close_all_cfg_path();
        QVERIFY(QFileInfo(root + QStringLiteral("/config")).isDir());
        QCOMPARE(canonical(QFileInfo(marker).path()), root + QStringLiteral("/config"));
        QCOMPARE(QFileInfo(marker).fileName(), QStringLiteral("close-all-cfg"));
        QVERIFY(!QFileInfo::exists(marker));

        QVERIFY(QDir(root + QStringLiteral("/app")).removeRecursively());
        const QString proxy = svc::ui_proxy_cfg_path();
        QVERIFY(QFileInfo(root + QStringLiteral("/app")).isDir());
        QCOMPARE(canonical(QFileInfo(proxy).path()), root + QStringLiteral("/app"));
        QCOMPARE(QFileInfo(proxy).fileName(), QStringLiteral("ui-proxy.yml"));
    }
}

void TestLauncher::verify_gen_dir_makes_parents() {
    QTemporaryDir d;
    QVERIFY(d.isValid());
    const QString deep = d.path() + QStringLiteral("/x/y z/w");
    svc::verify_gen_dir(deep);
    QVERIFY(QFileInfo(deep).isDir());
    // An existing folder is left as it is, content included.
    QVERIFY(write_file(deep + QStringLiteral("/keep"), "k"));
    svc::verify_gen_dir(deep);
    QCOMPARE(read_file(deep + QStringLiteral("/keep")), QByteArray("k"));
}

void TestLauncher::warnings_name_the_script() {
    QTemporaryDir d;
    QVERIFY(d.isValid());
    QVERIFY(QDir::setCurrent(d.path()));
    const QString p = svc::exe_path();
    QCOMPARE(svc::startup_launch_warning(),
             QStringLiteral("无法自动启动后台服务，请手动启动\n 位置:") + p +
                 QStringLiteral(" \n 请在启动后，点击确认\n 请务必在后台连接后，转入配置页，【刷新配置】"));
    QCOMPARE(svc::toolbar_launch_warning(),
             QStringLiteral("  无法自动启动后台服务，请手动启动(选择下面文件后，鼠标双击运行)\n位置:") + p +
                 QStringLiteral(" \n请在启动后，点击确认"));
}

void TestLauncher::success_on_tenth_ping() {
    QTemporaryDir& d = *work_;
    QVERIFY(d.isValid());
    const int http = tu::closed_port(), ws = tu::closed_port();
    QVERIFY(prepare(d.path(), start_script(http, ws, 9)));
    svc::set_host_port(http);
    QVERIFY(!svc::http_ping_ok()); // nothing there yet

    QElapsedTimer t;
    t.start();
    QVERIFY(svc::lauch_exe_step());
    const qint64 ms = t.elapsed();
    // 0.5 s, then nine refused-or-failed pings 0.1 s apart before the answer: well under the 50-ping limit.
    QVERIFY2(ms >= 1400 && ms < 10000, qPrintable(QString::number(ms)));
    QVERIFY(svc::glb_last_start > 0);
    // The script ran once, in app.
    QCOMPARE(read_file(d.path() + QStringLiteral("/app/runs.txt")).trimmed(),
             canonical(d.path() + QStringLiteral("/app")).toUtf8());
}

void TestLauncher::guard_refuses_second_launch() {
    QTemporaryDir& d = *work_;
    QVERIFY(d.isValid());
    const int http = tu::closed_port(), ws = tu::closed_port();
    QVERIFY(prepare(d.path(), start_script(http, ws, 0)));
    svc::set_host_port(http);
    QVERIFY(svc::lauch_exe_step());
    const double first = svc::glb_last_start;
    QVERIFY(first > 0);
    const QString runs = d.path() + QStringLiteral("/app/runs.txt");
    QCOMPARE(read_file(runs).count('\n'), 1);

    // Within 60 s: refused at once, nothing started, the guard time kept.
    QElapsedTimer t;
    t.start();
    QVERIFY(!svc::lauch_exe_step());
    QVERIFY2(t.elapsed() < 300, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(svc::glb_last_start, first);
    QTest::qWait(700);
    QCOMPARE(read_file(runs).count('\n'), 1);

    // 59 s after the last attempt still refuses; 61 s after it the script runs again.
    svc::glb_last_start = QDateTime::currentMSecsSinceEpoch() / 1000.0 - 59;
    QVERIFY(!svc::lauch_exe_step());
    QTest::qWait(300);
    QCOMPARE(read_file(runs).count('\n'), 1);
    svc::glb_last_start = QDateTime::currentMSecsSinceEpoch() / 1000.0 - 61;
    QVERIFY(svc::lauch_exe_step()); // the first service still answers; the script ran again all the same
    QTRY_COMPARE(read_file(runs).count('\n'), 2);
}

void TestLauncher::never_answering_service_fails() {
    QTemporaryDir& d = *work_;
    QVERIFY(d.isValid());
    const int http = tu::closed_port(), ws = tu::closed_port();
    // Fails more pings than the launcher sends.
    QVERIFY(prepare(d.path(), start_script(http, ws, 100)));
    svc::set_host_port(http);
    QElapsedTimer t;
    t.start();
    QVERIFY(!svc::lauch_exe_step());
    const qint64 ms = t.elapsed();
    // 0.5 s plus 50 pings 0.1 s apart.
    QVERIFY2(ms >= 5400 && ms < 25000, qPrintable(QString::number(ms)));
    QCOMPARE(read_file(d.path() + QStringLiteral("/app/runs.txt")).count('\n'), 1);
}

void TestLauncher::unsafe_working_folder_runs_only_the_script_data() {
    // Each name is valid shell text once pasted into a quoted command line, so a command string would run it.
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks and $()") << QStringLiteral("a b $(touch $INJ1) c");
    QTest::newRow("backticks") << QStringLiteral("a `touch $INJ2` b");
    QTest::newRow("double quotes and ;") << QStringLiteral("q\" ; touch $INJ3 ; \"q");
    QTest::newRow("single quotes and ;") << QStringLiteral("s' ; touch $INJ4 ; 's");
    QTest::newRow("all at once") << QStringLiteral(
        "a b 'q\" ;touch $INJ1; $(touch $INJ2) `touch $INJ3` && touch $INJ4 & x|y \\ %1 *");
}

void TestLauncher::unsafe_working_folder_runs_only_the_script() {
    QFETCH(QString, name);
    QTemporaryDir& d = *work_;
    QVERIFY(d.isValid());
    // Anything that a command line would run creates a file named by these variables.
    const QString trap = d.path() + QStringLiteral("/injected");
    for (int i = 1; i <= 4; ++i)
        qputenv(QByteArray("INJ") + QByteArray::number(i), (trap + QString::number(i)).toUtf8());
    const auto unset = qScopeGuard([] {
        for (int i = 1; i <= 4; ++i)
            qunsetenv(QByteArray("INJ") + QByteArray::number(i));
    });
    const QString dir = d.path() + QLatin1Char('/') + name;
    const int http = tu::closed_port(), ws = tu::closed_port();
    QVERIFY(prepare(dir, start_script(http, ws, 0)));
    svc::set_host_port(http);

    const bool launched = svc::lauch_exe_step();
    // Nothing else ran: no injected file anywhere, and only our own files in the folders involved.
    QTest::qWait(300);
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(!QFileInfo::exists(trap + QString::number(i)), qPrintable(trap + QString::number(i)));
    // The script ran, in its own app folder, and the service answered.
    QVERIFY(launched);
    QCOMPARE(QString::fromUtf8(read_file(dir + QStringLiteral("/app/runs.txt"))).trimmed(),
             canonical(dir + QStringLiteral("/app")));
    QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{name});
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("app")});
    QStringList in_app = QDir(dir + QStringLiteral("/app")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    in_app.removeAll(QStringLiteral("standin-data")); // the service's own folder, when it makes one
    QCOMPARE(in_app,
             (QStringList{QStringLiteral("runs.txt"), QStringLiteral("service.pid"), QStringLiteral("start2.bat")}));
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "test_launcher.moc"
