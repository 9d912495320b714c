/*
 * Maps each special folder to its writable standard location: application data for AppData and
 * documents for every other value. Falls back to the home folder when Qt reports no location.
 */
#include "SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace SpecialFolders {

QString Get(Folder folder) {
    const auto location = folder == Folder::AppData ? QStandardPaths::GenericDataLocation
                                                    : QStandardPaths::DocumentsLocation;
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QDir::homePath() : QDir::cleanPath(path);
}

} // namespace SpecialFolders
