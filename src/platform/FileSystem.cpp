#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace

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
    return SortedEntries(folder, QDir::Dirs);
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

FileRead ReadRegularFile(const QString& path, qint64 maxBytes) {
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
    // Opened without blocking, so a pipe with no writer can't hold the program; what was opened
    // is then looked at, so nothing can be swapped in between a check and the read.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        r.Missing = err == ENOENT || err == ENOTDIR;
        return refuse(QStringLiteral("cannot be opened: %1.")
                          .arg(QString::fromLocal8Bit(std::strerror(err))));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(QStringLiteral("cannot be read."));
    if (S_ISDIR(st.st_mode)) return refuse(QStringLiteral("is a folder, not a file."));
    if (!S_ISREG(st.st_mode))
        return refuse(QStringLiteral("is not an ordinary file (a pipe or a device), so it is not "
                                     "read."));
    if (st.st_size > maxBytes)
        return refuse(QStringLiteral("is too large (%1 bytes; at most %2 are read for this kind "
                                     "of file).")
                          .arg(qint64(st.st_size))
                          .arg(maxBytes));
    // A regular file never blocks; the flag goes so that reads behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size));
    qint64 have = 0;
    // A file that grows while it is read is cut at the limit and refused.
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes) break;
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, have + 4096)));
            if (have == bytes.size()) break;
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(QStringLiteral("cannot be read: %1.")
                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (n == 0) break;
        have += n;
    }
    if (have > maxBytes)
        return refuse(QStringLiteral("is too large (at most %1 bytes are read for this kind of "
                                     "file).")
                          .arg(maxBytes));
    bytes.resize(qsizetype(have));
    r.Bytes = std::move(bytes);
    return r;
}

bool FileSystem::WriteFile(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.orvane-XXXXXX"));
    if (!temp.open()) return fail(temp.errorString());
    // A temporary file is the owner's alone; the saved game gets the permissions every other
    // file the program writes gets (read and write for all, less the user's mask).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(temp.handle(), 0666 & ~mask) != 0 || temp.write(bytes) != bytes.size() ||
        !temp.flush())
        return fail(temp.errorString().isEmpty() ? QString::fromLocal8Bit(std::strerror(errno))
                                                 : temp.errorString());
    if (::fsync(temp.handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    // A rename that refuses to replace; where the file system can't do that, a hard link
    // does the same claim.
    int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        rc = ::link(from.constData(), to.constData());
        // The temporary name goes either way when the temporary file is closed.
    } else if (rc == 0) {
        temp.setAutoRemove(false);
    }
    if (rc != 0) {
        const int err = errno;
        if (err == EEXIST && taken) *taken = true;
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                 QString::fromLocal8Bit(std::strerror(err))));
    }
    return true;
}
