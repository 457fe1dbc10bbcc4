#pragma once
// A folder on a full disk, for checking that nothing is emptied or half written when writing fails.

#include <QString>
#include <QTemporaryDir>

namespace tu {

// A folder that holds the files a test puts there first, and where writing fails once fill() is called.
// When the test may mount (it runs as root with the right to), the folder is a small tmpfs of its own and
// fill() fills it to the last byte, so that writes fail with "No space left on device" as on a real full
// disk. Elsewhere fill() limits the size of files this process writes to nothing (RLIMIT_FSIZE, with
// SIGXFSZ ignored), so that every write fails with "File too large" all the same. Either way the check
// runs on every machine; the folder is unmounted and the limit lifted when the object goes.
class FullDisk final {
public:
    FullDisk();
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)

    QString path() const { return dir_.path(); }
    QString file_path(const QString& name) const { return dir_.filePath(name); }
    // Whether the folder is a tmpfs of its own (false: the file size limit stands in for it).
    bool is_tmpfs() const { return mounted_; }
    // From now on, nothing more fits.
    void fill();
    // Room again (the filler removed, or the limit lifted).
    void release();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool limited_ = false;
};

} // namespace tu
