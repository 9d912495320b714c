#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace orvane::test {

// A real, small file system mounted over a folder for one test, which the test can fill to the
// last byte: what the program's writes meet on a full disk, with the errors the kernel really
// gives. The mount lives in a mount namespace of the test process's own, so it goes with the
// process whatever happens and no other process ever sees it. Mounting needs the right to
// mount (root in the sandbox the tests run in); where it is missing, Why() says so and the test
// skips.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, int kilobytes = 1024)
        : folder_(QFile::encodeName(folder)) {
        if (!OwnNamespace()) return;
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            why_ = QStringLiteral("a small tmpfs could not be mounted at %1: %2")
                       .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Why() const { return why_; }

    // Takes every byte that is left with a file of its own: after it, no new file can get a
    // single byte. True when the disk was filled.
    bool Fill() {
        const QByteArray pad = folder_ + "/.fill";
        const int fd = ::open(pad.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const QByteArray chunk(64 * 1024, 'f');
        for (qsizetype size = chunk.size(); size > 0; size /= 2)
            while (::write(fd, chunk.constData(), size_t(size)) == ssize_t(size)) {
            }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Gives the space back.
    void Free() { ::unlink((folder_ + "/.fill").constData()); }

private:
    // Once per process: mounts made from here on are the process's alone.
    bool OwnNamespace() {
        static const QString why = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return QStringLiteral("no mount namespace of its own: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("the mounts could not be made private: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return QString();
        }();
        why_ = why;
        return why.isEmpty();
    }

    QByteArray folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace orvane::test
