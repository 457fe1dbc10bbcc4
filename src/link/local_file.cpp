#include "link/local_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace local_file {

namespace {

// Records the reason of the last failed call, in the system's words.
bool failed(QString* error, int err) {
    if (error)
        *error = qt_error_string(err);
    return false;
}

bool write_all(int fd, const QByteArray& data, int* err) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        if (n == 0) {
            *err = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The process's umask, read without changing it (changing it would race with other threads).
mode_t current_umask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(mask);
            }
        }
    }
    return 022;
}

mode_t mode_for(const QByteArray& target, Mode mode) {
    if (mode == Mode::OwnerOnly)
        return S_IRUSR | S_IWUSR;
    struct stat st {};
    if (::stat(target.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0666 & ~current_umask();
}

void sync_dir(const QByteArray& dir) {
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool exists_here(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// A temporary file beside `target`: its descriptor, and its name in `tmp`; -1 with errno set on failure.
int make_temporary(const QFileInfo& target, QByteArray* tmp) {
    *tmp =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    return ::mkostemp(tmp->data(), O_CLOEXEC);
}

} // namespace

bool replace(const QString& path, const QByteArray& data, QString* error, Mode mode, Link link) {
    QFileInfo fi(path);
    if (link == Link::Follow && fi.isSymLink()) {
        const QString resolved = fi.exists() ? fi.canonicalFilePath() : fi.symLinkTarget();
        if (!resolved.isEmpty())
            fi = QFileInfo(resolved);
    }
    const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
    if (fi.isDir())
        return failed(error, EISDIR);
    QByteArray tmp;
    const int fd = make_temporary(fi, &tmp);
    if (fd < 0)
        return failed(error, errno);
    int err = 0;
    bool ok = true;
    if (::fchmod(fd, mode_for(target, mode)) != 0) {
        err = errno;
        ok = false;
    }
    ok = ok && write_all(fd, data, &err);
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(tmp.constData(), target.constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.constData());
        return failed(error, err);
    }
    sync_dir(QFile::encodeName(fi.absolutePath()));
    return true;
}

QString aside_name(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = path + QStringLiteral(".bad-") + stamp;
    QString name = base;
    for (int n = 2; exists_here(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

QString keep_aside(const QString& path, bool move, Mode mode, QString* error) {
    const QString aside = aside_name(path);
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(aside);
    if (move) {
        if (::rename(from.constData(), to.constData()) != 0) {
            failed(error, errno);
            return {};
        }
        if (mode == Mode::OwnerOnly)
            ::chmod(to.constData(), S_IRUSR | S_IWUSR);
        return aside;
    }
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        failed(error, errno);
        return {};
    }
    const mode_t created = mode == Mode::OwnerOnly ? (S_IRUSR | S_IWUSR) : (0666 & ~current_umask());
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, created);
    if (out < 0) {
        failed(error, errno);
        ::close(in);
        return {};
    }
    int err = 0;
    bool ok = true;
    if (::fchmod(out, created) != 0) {
        err = errno;
        ok = false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            ok = false;
        }
        if (n <= 0 || !ok)
            break;
        ok = write_all(out, QByteArray::fromRawData(buf, static_cast<qsizetype>(n)), &err);
    }
    if (ok && ::fsync(out) != 0 && errno != EINVAL) {
        err = errno;
        ok = false;
    }
    if (::close(out) != 0 && ok) {
        err = errno;
        ok = false;
    }
    ::close(in);
    if (!ok) {
        ::unlink(to.constData());
        failed(error, err);
        return {};
    }
    return aside;
}

} // namespace local_file
