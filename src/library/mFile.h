#pragma once

#include <QString>
#include <QStringList>

// Game files around play: their names, the listings of the folders that hold them, the
// readers of a game file's header and of a favourite, and the "Open" and "Save" commands.
//
// Lists handed to other modules have element 0 the count as text and the full paths from
// element 1 on, in the folder's listing order (sorted by name).
namespace mFile {

// "game name-game number", made safe as a file name: an ordinary name and number stay exactly
// as they are, anything that could lead out of the folder is encoded.
QString GameFileStem(const QString& gameName, const QString& gameNo);

// The first path folder/stem + suffix(i) + ext, for i = 0, 1, 2, ... up to 32767, at which no
// file exists. suffix(0) must be "". Empty when every name is taken.
using SuffixFn = QString (*)(int);
QString FirstFreePath(const QString& folder, const QString& stem, SuffixFn suffix,
                      const QString& ext);

// The files directly in folder whose names end in one of exts, letter case ignored.
QStringList ListGameFiles(const QString& folder, const QStringList& exts);

// The incomplete and finished game files of the saved-games folder.
QStringList GetSavedList();

// Whether a file's last four characters are ext, letter case ignored.
bool HasExt(const QString& path, const QString& ext);

} // namespace mFile
