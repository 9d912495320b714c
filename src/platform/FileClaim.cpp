#include "FileClaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

int OpenOnce(const QByteArray& name, int flags) {
    // Not a pipe or a device: opening one must never wait, and only a regular file is locked.
    flags |= O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd;
    do {
        fd = ::open(name.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// For writing where this user may write it (the open-file-description lock needs it), for
// reading only where not. `writable` tells which.
int OpenForLock(const QByteArray& name, bool create, bool* writable) {
    int fd = OpenOnce(name, O_RDWR | (create ? O_CREAT : 0));
    *writable = fd >= 0;
    if (fd < 0 && !create && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = OpenOnce(name, O_RDONLY);
    return fd;
}

struct flock WholeFile(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // to the end, however the file grows
    fl.l_pid = 0;
    return fl;
}

int Fcntl(int fd, int command, struct flock* fl) {
    int rc;
    do {
        rc = ::fcntl(fd, command, fl);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

int Flock(int fd, int operation) {
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Whether another holder has a lock on the file that an exclusive lock would meet: an
// open-file-description or a record lock (what the advisory lock of another client is on an
// NFS home).
bool OtherRecordLock(int fd) {
    struct flock fl = WholeFile(F_WRLCK);
    return Fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

enum class Lock { Taken, Held, Failed };

Lock LockWholeFile(int fd, bool writable, int* error) {
    bool taken = false;
    *error = 0;
    if (writable) {
        struct flock fl = WholeFile(F_WRLCK);
        if (Fcntl(fd, F_OFD_SETLK, &fl) == 0)
            taken = true;
        else if (errno == EAGAIN || errno == EACCES)
            return Lock::Held;
        else
            *error = errno;
    } else if (OtherRecordLock(fd)) {
        return Lock::Held;
    }
    // The advisory lock as well: where it is only emulated it may be refused (a descriptor for
    // reading only), and the lock above is then the one that counts.
    if (Flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
    if (errno == EWOULDBLOCK) return Lock::Held;
    if (taken) return Lock::Taken;
    if (*error == 0) *error = errno;
    return Lock::Failed;
}

bool SameAs(int fd, const QByteArray& name) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(name.constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

FileClaim::FileClaim(FileClaim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileClaim& FileClaim::operator=(FileClaim&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

FileClaim::Result FileClaim::Claim(const QString& path, bool create, QString* why) {
    Release();
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool writable = false;
        const int fd = OpenForLock(name, create, &writable);
        if (fd < 0) {
            if (errno == ENOENT) return Result::Missing;
            if (why) *why = QStringLiteral("it cannot be opened: %1").arg(ErrorText(errno));
            return Result::Failed;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            if (why) *why = QStringLiteral("not an ordinary file");
            return Result::Failed;
        }
        int error = 0;
        const Lock lock = LockWholeFile(fd, writable, &error);
        if (lock != Lock::Taken) {
            ::close(fd);
            if (lock == Lock::Held) return Result::Held;
            // The file is there and open; the file system refused the lock itself (one that
            // keeps no locks, say): that is what the player is told, not that it can't be made.
            if (why) *why = QStringLiteral("it cannot be locked: %1").arg(ErrorText(error));
            return Result::Failed;
        }
        // The holder before this one may have written the game back under the same name, or
        // removed it, between the open and the lock: the lock is on the file now at `path`
        // only when both are one file.
        if (SameAs(fd, name)) {
            fd_ = fd;
            path_ = path;
            return Result::Claimed;
        }
        ::close(fd);
    }
    if (why) *why = QStringLiteral("it keeps being replaced");
    return Result::Failed;
}

void FileClaim::Release() {
    // Closing the only descriptor lets both locks go.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool FileClaim::Covers(const QString& path) const {
    return fd_ >= 0 && !path.isEmpty() && SameAs(fd_, QFile::encodeName(path));
}

QString FileClaim::CurrentPath() const {
    if (fd_ < 0) return {};
    // The kernel follows the open file through renames; a name it gives is taken only once it
    // is seen to reach this very file.
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd_);
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (n > 0 && n < target.size()) {
        target.truncate(n);
        if (SameAs(fd_, target)) return QFile::decodeName(target);
    }
    return Covers(path_) ? path_ : QString();
}

bool FileClaim::HeldByAnyone(const QString& path) {
    const int fd = OpenOnce(QFile::encodeName(path), O_RDONLY);
    if (fd < 0) return false;
    struct stat st {};
    bool held = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Asked without taking anything where the kernel can tell; the advisory lock can only be
        // tried, and is let go at once with the descriptor.
        held = OtherRecordLock(fd) || (Flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK);
    }
    ::close(fd);
    return held;
}

bool FileClaim::SameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return !a.isEmpty() && !b.isEmpty() && ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool FileClaim::SamePlace(const QString& a, const QString& b) {
    const auto spelled = [](const QString& path) {
        const QFileInfo fi(path);
        const QString c = fi.canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
    };
    return SameFile(a, b) || (!a.isEmpty() && !b.isEmpty() && spelled(a) == spelled(b));
}
