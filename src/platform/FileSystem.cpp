#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileSystem gDefault;

QStringList SortedEntries(const QString& folder, QDir::Filters filters) {
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return {};
    // Hidden entries (a name starting with ".") are left out, as every Linux file list does:
    // they are a desktop's or a tool's, never a file the program wrote or the player put there.
    QStringList names = dir.entryList(filters | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), &FileSystem::ListedBefore);
    return names;
}

} // namespace

bool FileSystem::ListedBefore(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

FileSystem* gFileSystem = &gDefault;

QString FileSystem::BuildPath(const QString& folder, const QString& name) const {
    if (folder.isEmpty()) return name;
    if (name.isEmpty()) return folder;
    QString joined = folder;
    while (joined.size() > 1 && joined.endsWith(QLatin1Char('/'))) joined.chop(1);
    QString rest = name;
    while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    if (!joined.endsWith(QLatin1Char('/'))) joined += QLatin1Char('/');
    return joined + rest;
}

QString FileSystem::GetFileName(const QString& path) const {
    return QFileInfo(path).fileName();
}
QString FileSystem::GetBaseName(const QString& path) const {
    return QFileInfo(path).completeBaseName();
}
QString FileSystem::GetExtensionName(const QString& path) const {
    return QFileInfo(path).suffix();
}
QString FileSystem::GetParentFolderName(const QString& path) const {
    return QFileInfo(path).absolutePath();
}

bool FileSystem::FileExists(const QString& path) const {
    // A regular file only: a pipe or a device where a data file is meant is no such file.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool FileSystem::FolderExists(const QString& path) const {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileSystem::CreateFolder(const QString& path) {
    if (FolderExists(path)) return true;
    return !path.isEmpty() && QDir().mkdir(path);
}

QStringList FileSystem::GetFiles(const QString& folder) const {
    return SortedEntries(folder, QDir::Files);
}

QStringList FileSystem::GetSubFolders(const QString& folder) const {
    // A link is listed by the folder filter whatever it leads to, a device or a pipe too: only
    // what can be opened as a folder is one.
    QStringList names = SortedEntries(folder, QDir::Dirs);
    const QDir dir(folder);
    names.removeIf([&dir](const QString& name) { return !QFileInfo(dir, name).isDir(); });
    return names;
}

bool FileSystem::DeleteFile(const QString& path) {
    return FileExists(path) && QFile::remove(path);
}

bool FileSystem::DeleteFolder(const QString& path) {
    return FolderExists(path) && QDir(path).removeRecursively();
}

bool FileSystem::MoveFile(const QString& from, const QString& to) {
    return FileExists(from) && !QFileInfo::exists(to) && QFile::rename(from, to);
}

bool FileSystem::MoveFolder(const QString& from, const QString& to) {
    return FolderExists(from) && !QFileInfo::exists(to) && QDir().rename(from, to);
}

bool FileSystem::CopyFile(const QString& from, const QString& to, bool overwrite) {
    if (!FileExists(from)) return false;
    if (QFileInfo::exists(to)) {
        if (!overwrite || !FileExists(to)) return false;
        const std::optional<QByteArray> data = ReadFile(from);
        return data && WriteFile(to, *data);
    }
    return QFile::copy(from, to);
}

QDateTime FileSystem::DateCreated(const QString& path) const {
    const QFileInfo info(path);
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

QDateTime FileSystem::DateLastModified(const QString& path) const {
    return QFileInfo(path).lastModified();
}

std::optional<QByteArray> FileSystem::ReadFile(const QString& path) const {
    // Copies are of the player's own data files; none comes near this.
    return ReadRegularFile(path, qint64(256) * 1024 * 1024).Bytes;
}

namespace {

// Reads up to `want` bytes to `at`, fewer only at the end of the file; false on an error
// (errno tells).
bool ReadUpTo(int fd, char* at, qint64 want, qint64* got) {
    *got = 0;
    while (*got < want) {
        const ssize_t n = ::read(fd, at + *got, size_t(want - *got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        *got += n;
    }
    return true;
}

// A file opened for reading without blocking, so that a pipe with no writer can't hold the
// program; what was opened is then looked at (Stat), so nothing can be swapped in between a
// check and the read.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(),
                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)),
          error_(fd_ < 0 ? errno : 0) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int Fd() const { return fd_; }
    // Why it could not be opened; 0 when it was.
    int Error() const { return error_; }
    bool Stat(struct stat* st) const { return ::fstat(fd_, st) == 0; }
    // A regular file never blocks; the flag goes so that reads behave as usual.
    void Blocking() const { ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK); }

private:
    int fd_;
    int error_;
};

// The whole file, or with `count` >= 0 its first `count` bytes.
FileRead ReadRegular(const QString& path, qint64 maxBytes, qint64 count) {
    FileRead r;
    const QString shown = QDir::toNativeSeparators(path);
    const auto refuse = [&](const QString& why) {
        r.Error = QStringLiteral("%1 %2").arg(shown, why);
        return r;
    };
    if (path.isEmpty()) {
        r.Missing = true;
        return refuse(QStringLiteral("is not there."));
    }
    const ReadOnlyFile file(path);
    if (const int err = file.Error()) {
        r.Missing = err == ENOENT || err == ENOTDIR;
        return refuse(QStringLiteral("cannot be opened: %1.")
                          .arg(QString::fromLocal8Bit(std::strerror(err))));
    }
    const int fd = file.Fd();
    struct stat st {};
    if (!file.Stat(&st)) return refuse(QStringLiteral("cannot be read."));
    if (S_ISDIR(st.st_mode)) return refuse(QStringLiteral("is a folder, not a file."));
    if (!S_ISREG(st.st_mode))
        return refuse(QStringLiteral("is not an ordinary file (a pipe or a device), so it is not "
                                     "read."));
    if (st.st_size > maxBytes)
        return refuse(QStringLiteral("is too large (%1 bytes; at most %2 are read for this kind "
                                     "of file).")
                          .arg(qint64(st.st_size))
                          .arg(maxBytes));
    file.Blocking();
    const auto unread = [&] {
        return refuse(QStringLiteral("cannot be read: %1.")
                          .arg(QString::fromLocal8Bit(std::strerror(errno))));
    };
    QByteArray bytes;
    bytes.resize(qsizetype(count >= 0 ? std::min<qint64>(count, st.st_size) : st.st_size));
    qint64 have = 0;
    if (count >= 0) {
        if (!ReadUpTo(fd, bytes.data(), bytes.size(), &have)) return unread();
        bytes.resize(qsizetype(have));
        r.Bytes = std::move(bytes);
        return r;
    }
    // A file that grows while it is read is cut at the limit and refused.
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes) break;
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, have + 4096)));
            if (have == bytes.size()) break;
        }
        qint64 n = 0;
        if (!ReadUpTo(fd, bytes.data() + have, bytes.size() - have, &n)) return unread();
        have += n;
        if (have < bytes.size()) break; // the end of the file
    }
    if (have > maxBytes)
        return refuse(QStringLiteral("is too large (at most %1 bytes are read for this kind of "
                                     "file).")
                          .arg(maxBytes));
    bytes.resize(qsizetype(have));
    r.Bytes = std::move(bytes);
    return r;
}

} // namespace

FileRead ReadRegularFile(const QString& path, qint64 maxBytes) {
    return ReadRegular(path, maxBytes, -1);
}

FileRead ReadRegularFileStart(const QString& path, qint64 maxBytes, qint64 count) {
    return ReadRegular(path, maxBytes, std::max<qint64>(0, count));
}

bool RegularFileHolds(const QString& path, QByteArrayView bytes) {
    const ReadOnlyFile file(path);
    struct stat st {};
    if (file.Error() || !file.Stat(&st) || !S_ISREG(st.st_mode) || st.st_size != bytes.size())
        return false;
    file.Blocking();
    const int fd = file.Fd();
    std::array<char, 64 * 1024> piece;
    for (qsizetype at = 0;;) {
        qint64 got = 0;
        if (!ReadUpTo(fd, piece.data(), qint64(piece.size()), &got)) return false;
        // Past the bytes known, the file must end: one that grew meanwhile is not the same.
        if (got > bytes.size() - at ||
            std::memcmp(piece.data(), bytes.data() + at, std::size_t(got)) != 0)
            return false;
        at += qsizetype(got);
        if (got < qint64(piece.size())) return at == bytes.size();
    }
}

bool FileSystem::WriteFile(const QString& path, const QByteArray& data) {
    return ReplaceFile(path, data, nullptr);
}

namespace {

const char kTempPrefix[] = ".orvane-";
constexpr int kTempRandom = 6; // the XXXXXX of the template

QString SystemError(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// A temporary file beside the file it becomes, held under an exclusive lock from its creation
// until it has been renamed into place or removed. The start-up sweep removes only temporary
// files whose lock it can take: those of writes that were killed, never one another running
// copy is writing.
class LockedTemp {
public:
    LockedTemp() = default;
    LockedTemp(const LockedTemp&) = delete;
    LockedTemp& operator=(const LockedTemp&) = delete;
    ~LockedTemp() {
        if (fd_ < 0) return;
        // Removed while still locked, so the sweep never sees it unlocked and half written.
        if (!kept_) ::unlink(name_.constData());
        ::close(fd_);
    }

    // Creates it in `folder`; errno tells why not.
    bool Create(const QString& folder) {
        const QByteArray base = QFile::encodeName(folder) + '/' + kTempPrefix;
        for (int attempt = 0; attempt < 8; ++attempt) {
            QByteArray name = base + QByteArray(kTempRandom, 'X');
            const int fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0) return false;
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            // The sweep may have taken the name in the moment before the lock: then it is gone
            // and another is made.
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
                fd_ = fd;
                name_ = std::move(name);
                return true;
            }
            ::close(fd);
        }
        errno = EEXIST;
        return false;
    }

    int Fd() const { return fd_; }
    const QByteArray& Name() const { return name_; }
    QString Path() const { return QFile::decodeName(name_); }
    // The file now has its own name (or was given one by a link): it is no longer removed.
    void Keep() { kept_ = true; }

private:
    int fd_ = -1;
    QByteArray name_;
    bool kept_ = false;
};

// Every byte, unbuffered, each write's count checked.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The bytes are on the disk and the file holds exactly them: a sync a file system does not
// offer is no failure, any other is.
bool SyncAndCheck(int fd, qsizetype expected) {
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (st.st_size != expected) {
        errno = EIO;
        return false;
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

// The folder's entry for the renamed file is kept as well; a folder that can't be synced
// still holds the file.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error, Links links) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(QStringLiteral("No file name was given."));
    const QFileInfo given(path);
    const bool follow = links == Links::Follow && given.isSymLink();
    const QString target = follow ? given.symLinkTarget() : given.absoluteFilePath();
    const QByteArray to = QFile::encodeName(target);
    mode_t mode = NewFileMode();
    struct stat old {};
    // Looked at as the name is now, just before the write: a link that is not followed keeps
    // nothing of its target, and the rename below replaces the link, never what it names.
    const int seen =
        links == Links::Follow ? ::stat(to.constData(), &old) : ::lstat(to.constData(), &old);
    if (seen == 0 && !(links == Links::Replace && S_ISLNK(old.st_mode))) {
        if (!S_ISREG(old.st_mode))
            return fail(QStringLiteral("%1 is not an ordinary file.")
                            .arg(QDir::toNativeSeparators(target)));
        mode = old.st_mode & 07777;
    }
    const QString folder = QFileInfo(target).absolutePath();
    LockedTemp temp;
    if (!temp.Create(folder)) return fail(SystemError(errno));
    if (::fchmod(temp.Fd(), mode) != 0 || !WriteAll(temp.Fd(), bytes) ||
        !SyncAndCheck(temp.Fd(), bytes.size()))
        return fail(SystemError(errno));
    if (::rename(temp.Name().constData(), to.constData()) != 0) return fail(SystemError(errno));
    temp.Keep();
    SyncFolder(folder);
    return true;
}

bool CreateNewFile(const QString& path, const QByteArray& bytes, bool* taken, QString* error) {
    if (taken) *taken = false;
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        if (taken) *taken = true;
        return fail(QStringLiteral("%1 exists.").arg(QDir::toNativeSeparators(path)));
    }
    LockedTemp temp;
    if (!temp.Create(target.absolutePath())) return fail(SystemError(errno));
    // A temporary file is the owner's alone; the saved game gets the permissions every other
    // file the program writes gets (read and write for all, less the user's mask).
    if (::fchmod(temp.Fd(), NewFileMode()) != 0 || !WriteAll(temp.Fd(), bytes) ||
        !SyncAndCheck(temp.Fd(), bytes.size()))
        return fail(SystemError(errno));
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    // A rename that refuses to replace; where the file system can't do that, a hard link
    // does the same claim (and the temporary name then goes with the temporary file).
    int rc =
        ::renameat2(AT_FDCWD, temp.Name().constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP))
        rc = ::link(temp.Name().constData(), to.constData());
    else if (rc == 0)
        temp.Keep();
    if (rc != 0) {
        const int err = errno;
        if (err == EEXIST && taken) *taken = true;
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), SystemError(err)));
    }
    SyncFolder(target.absolutePath());
    return true;
}

namespace {

bool IsTempName(const QString& name) {
    const QLatin1String prefix(kTempPrefix);
    return name.size() == prefix.size() + kTempRandom && name.startsWith(prefix);
}

// An older version's temporary file: a saved file's name of one of the kinds, a dot and six
// letters or digits.
bool IsOldTempName(const QString& name, const QStringList& kinds) {
    if (name.size() < kTempRandom + 2 || name[name.size() - kTempRandom - 1] != u'.') return false;
    for (qsizetype i = name.size() - kTempRandom; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    const QString saved = name.left(name.size() - kTempRandom - 1);
    for (const QString& kind : kinds)
        if (saved.endsWith(kind, Qt::CaseInsensitive)) return true;
    return false;
}

// Removes the file when no one holds its lock and it is still the file that was looked at.
bool RemoveUnheld(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat held {
    }, now{};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(name.constData(), &now) == 0 && now.st_ino == held.st_ino &&
        now.st_dev == held.st_dev)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

int RemoveLeftoverTempFiles(const QString& folder, bool deep, const QStringList& oldKinds) {
    if (folder.isEmpty()) return 0;
    const QDir dir(folder);
    int removed = 0;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files)
        if (IsTempName(name) || IsOldTempName(name, oldKinds))
            removed += RemoveUnheld(dir.filePath(name)) ? 1 : 0;
    if (deep)
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            // A link to a folder elsewhere is not the program's to sweep.
            if (QFileInfo(dir.filePath(sub)).isSymLink()) continue;
            removed += RemoveLeftoverTempFiles(dir.filePath(sub), true, oldKinds);
        }
    return removed;
}
