#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class GameNo;
class TvxMenuIcon;

// The favourites: bookmarks of deals, one small file each in the favourites folder or in one
// of its direct sub-folders (deeper levels are ignored everywhere). A file is named by the name
// the player gave it and holds one line:
//     "game name",game number,"player",#yyyy-mm-dd hh:mm:ss#
// The number is bare when the session holds it as a number and quoted when it holds it as
// text; the time is left out at exactly midnight. The menu "Favorites" lists the folders with
// their favourites, then the favourites lying directly in the favourites folder.
namespace mFavorites {

enum FavNameKind { FavGame = 1, FavFolderKind = 2 };

// The one line of a favourite file, CR LF included.
QByteArray FavLine(const QString& gameName, const GameNo& no, const QString& player,
                   const QDateTime& added);

// The file of the favourite `name` in `folder`: the name made safe, so that nothing the player
// types can lead out of the folder. Also the path of a favourite folder of that name.
QString FavPath(const QString& folder, const QString& name);
// What lists and menus show for a favourite or folder: its name, encoded characters as
// themselves.
QString FavTitle(const QString& path);

// Writes a favourite of the game on the board, replacing a file of that name, and rebuilds the
// menu. Without a path it goes to the favourites folder as "game name - game number". A failed
// write is told to the player; true when the file was written.
bool SaveFavorite(const QString& path = QString());

// Element 0 the count, then the full paths, in listing order.
QStringList GetFavFolders();
QStringList GetFolderFiles(const QString& folder);

// The menu control the favourites go into; the board window's when none is set.
void SetMenu(TvxMenuIcon* menu);
void BuildFavMenu();
void RememberMenuKey(const QString& key);
void ClearFavMenu();

// Whether `name` may be used as a favourite (kind 1) or a folder (kind 2) in `folder`; when
// not, the reason is told (an empty name, as a cancelled input box gives, silently).
bool ValidateFavName(const QString& name, int kind, const QString& folder);
// Creates the favourite folder `name` directly in the favourites folder after the name check;
// a failed creation is told. The new folder's path, or empty when nothing was made.
QString CreateFavFolder(const QString& name);

// No \ / : * ? " < > | in the text.
bool IsValidName(const QString& text);

} // namespace mFavorites
