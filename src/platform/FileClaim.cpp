#include "FileClaim.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

int OpenForLock(const QByteArray& name, bool create) {
    // Not a pipe or a device: opening one must never wait, and only a regular file is locked.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (create) flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd;
    do {
        fd = ::open(name.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool SameFile(int fd, const QByteArray& name) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(name.constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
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
        const int fd = OpenForLock(name, create);
        if (fd < 0) {
            if (errno == ENOENT) return Result::Missing;
            if (why) *why = QString::fromLocal8Bit(std::strerror(errno));
            return Result::Failed;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            if (why) *why = QStringLiteral("not an ordinary file");
            return Result::Failed;
        }
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) return Result::Held;
            if (why) *why = QString::fromLocal8Bit(std::strerror(err));
            return Result::Failed;
        }
        // The holder before this one may have written the game back under the same name, or
        // removed it, between the open and the lock: the lock is on the file now at `path`
        // only when both are one file.
        if (SameFile(fd, name)) {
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
    if (fd_ >= 0) ::close(fd_); // closing the only descriptor lets the lock go
    fd_ = -1;
    path_.clear();
}

bool FileClaim::HeldByAnyone(const QString& path) {
    FileClaim probe;
    return probe.Claim(path) == Result::Held;
}
