#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The file-system service: existence, creation, listing, moving, renaming and deletion of files
// and folders, file names and dates. Listings come sorted by name (letter case ignored, then
// exact), so menus and lists built from them come out the same on every run.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Joins two parts with one separator between them.
    QString BuildPath(const QString& folder, const QString& name) const;
    QString GetFileName(const QString& path) const;      // "a/b.vq0" -> "b.vq0"
    QString GetBaseName(const QString& path) const;      // "a/b.vq0" -> "b"
    QString GetExtensionName(const QString& path) const; // "a/b.vq0" -> "vq0"
    QString GetParentFolderName(const QString& path) const;

    bool FileExists(const QString& path) const;
    bool FolderExists(const QString& path) const;

    // Creates one folder whose parent exists; true when it exists afterwards.
    virtual bool CreateFolder(const QString& path);
    // Names (not paths) of the files, or of the sub-folders, of a folder; none if it is absent.
    QStringList GetFiles(const QString& folder) const;
    QStringList GetSubFolders(const QString& folder) const;
    // The listings' order of two names.
    static bool ListedBefore(const QString& a, const QString& b);

    virtual bool DeleteFile(const QString& path);
    // Deletes a folder with everything in it.
    virtual bool DeleteFolder(const QString& path);
    // Moves or renames a file; refuses to overwrite an existing one.
    virtual bool MoveFile(const QString& from, const QString& to);
    virtual bool MoveFolder(const QString& from, const QString& to);
    virtual bool CopyFile(const QString& from, const QString& to, bool overwrite);

    QDateTime DateCreated(const QString& path) const;
    QDateTime DateLastModified(const QString& path) const;

    // The whole file, or no value when it can't be read (see ReadRegularFile).
    std::optional<QByteArray> ReadFile(const QString& path) const;
    // Replaces the whole file at once (see ReplaceFile): a failed write leaves the old file as
    // it was.
    virtual bool WriteFile(const QString& path, const QByteArray& data);
};

// How a data file was read: its bytes, or why not. A file that is not there is told apart from
// one that is there but refused, since most readers take a missing file as an empty one.
struct FileRead {
    std::optional<QByteArray> Bytes;
    bool Missing = false;
    QString Error; // names the file
};

// Reads a whole data file of at most maxBytes. Only a regular file (or a link to one) is read:
// a named pipe would block the program forever and a device such as /dev/zero never ends, so
// both are refused, and so is a file larger than its kind can be, before anything is read.
FileRead ReadRegularFile(const QString& path, qint64 maxBytes);
// The first `count` bytes of such a file (all of it when it is shorter), with the same checks:
// for what only a file's first lines tell.
FileRead ReadRegularFileStart(const QString& path, qint64 maxBytes, qint64 count);
// Whether the file at `path` is a regular file that holds exactly `bytes` now: looked at a
// piece at a time, so that a large file read before is known unchanged without a copy of it.
bool RegularFileHolds(const QString& path, QByteArrayView bytes);

// Writes a whole new file at `path` only if no file of that name exists: the content goes to a
// temporary file first and is then renamed in a way that refuses to replace anything, so two
// copies of the program claiming the same free name can't overwrite each other, and a file
// never shows half written. When the name was taken, `taken` is set.
bool CreateNewFile(const QString& path, const QByteArray& bytes, bool* taken, QString* error);

// Replaces the whole file at `path` with `bytes`, or leaves it as it was. Every step is checked:
// the bytes go unbuffered to a temporary file beside it, each write's count is looked at, the
// file is synced and its size checked, and only then is it renamed over the old one. A full
// disk therefore fails here, with the old file untouched, instead of leaving an empty or short
// file behind a write that said it was kept (a buffered write's failure can go unseen until
// after the commit has answered). A link at `path` is followed (a saved file's link goes on
// naming the saved file), unless `links` says Replace: the program's own files are never
// written through a link, whose target is another program's, and the link itself is replaced.
// An existing file keeps its permissions. `error` names the file and says why.
enum class Links { Follow, Replace };
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error,
                 Links links = Links::Follow);

// Syncs the folder itself, so that a file renamed or made in it keeps its name after a power
// cut. A folder that can't be synced still holds the file.
void SyncFolder(const QString& folder);

// Removes what writes killed half way left behind in `folder` (in its sub-folders too when
// `deep`): the temporary files of ReplaceFile and CreateNewFile that no running writer holds,
// and the temporary files of older versions (the saved file's name with six letters or digits
// after a dot) for the names in `oldKinds` (endings such as ".vq0", matched without case).
// Gives the number removed.
int RemoveLeftoverTempFiles(const QString& folder, bool deep, const QStringList& oldKinds = {});

// The one file-system service of the program; never null.
extern FileSystem* gFileSystem;
