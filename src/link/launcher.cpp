#include "link/launcher.h"

#include "link/http_req.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace svc {

double glb_last_start = 0;

namespace {
QString in_cwd(const QString& rel) {
    return QDir::current().absoluteFilePath(rel);
}
} // namespace

void verify_gen_dir(const QString& dir) {
    if (!QFileInfo::exists(dir))
        QDir().mkpath(dir);
}

QString exe_work_dir() {
    return in_cwd(QStringLiteral("app"));
}

QString exe_path() {
    verify_gen_dir(exe_work_dir());
    return in_cwd(QStringLiteral("app/start2.bat"));
}

QString close_all_cfg_path() {
    verify_gen_dir(in_cwd(QStringLiteral("config")));
    return in_cwd(QStringLiteral("config/close-all-cfg"));
}

QString ui_proxy_cfg_path() {
    verify_gen_dir(exe_work_dir());
    return in_cwd(QStringLiteral("app/ui-proxy.yml"));
}

bool start_script_detached(const QString& script, const QString& work_dir) {
    const QByteArray script_b = QFile::encodeName(script);
    const QByteArray dir_b = QFile::encodeName(work_dir);
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // First child: new session, then a grandchild that the init process adopts.
        setsid();
        pid_t grandchild = fork();
        if (grandchild != 0)
            _exit(grandchild < 0 ? 1 : 0);
        if (chdir(dir_b.constData()) != 0)
            _exit(127);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        close_range(3, ~0U, 0);
        execl("/bin/sh", "sh", script_b.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool lauch_exe_step() {
    const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    if (now - glb_last_start < 60.0)
        return false;
    glb_last_start = now;
    start_script_detached(exe_path(), exe_work_dir());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 50; ++i) {
        if (http_ping_ok())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

QString startup_launch_warning() {
    return QCoreApplication::translate("launcher",
                                       "无法自动启动后台服务，请手动启动\n 位置:%1 \n 请在启动后，点击确认\n "
                                       "请务必在后台连接后，转入配置页，【刷新配置】")
        .arg(exe_path());
}

QString toolbar_launch_warning() {
    return QCoreApplication::translate(
               "launcher",
               "  无法自动启动后台服务，请手动启动(选择下面文件后，鼠标双击运行)\n位置:%1 \n请在启动后，点击确认")
        .arg(exe_path());
}

} // namespace svc
