#include "UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace UserFolders {

QString Get(Folder folder) {
    const auto location = folder == Folder::AppData ? QStandardPaths::GenericDataLocation
                                                    : QStandardPaths::DocumentsLocation;
    const QString answer = QStandardPaths::writableLocation(location);
    const QString path = answer.isEmpty() ? QDir::homePath() : QDir::cleanPath(answer);
    // A new account may not have the folder yet; our data folders are made inside it.
    QDir().mkpath(path);
    return path;
}

} // namespace UserFolders
