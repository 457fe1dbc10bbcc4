#include "common/full_disk.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tu {

namespace {

rlim_t g_saved_limit = RLIM_INFINITY;

QString filler(const QString& dir) {
    return dir + QStringLiteral("/.filler");
}

} // namespace

FullDisk::FullDisk() {
    const QByteArray where = QFile::encodeName(dir_.path());
    mounted_ = ::geteuid() == 0 &&
               ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0700") == 0;
}

FullDisk::~FullDisk() {
    release();
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void FullDisk::fill() {
    if (mounted_) {
        const int fd = ::open(QFile::encodeName(filler(dir_.path())).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        static const char block[4096] = {};
        for (std::size_t size = sizeof block; size > 0; size /= 2)
            while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
            }
        ::close(fd);
        return;
    }
    if (limited_)
        return;
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    g_saved_limit = lim.rlim_cur;
    lim.rlim_cur = 0;
    limited_ = ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
}

void FullDisk::release() {
    if (mounted_)
        QFile::remove(filler(dir_.path()));
    if (limited_) {
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = g_saved_limit;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        limited_ = false;
    }
}

} // namespace tu
