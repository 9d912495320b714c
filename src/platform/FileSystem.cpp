#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

FileSystem gDefault;

QStringList SortedEntries(const QString& folder, QDir::Filters filters) {
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return {};
    QStringList names = dir.entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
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
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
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
