#pragma once

#include <QString>
#include <QtGlobal>

namespace mGen1 {

// The user's special folders, on which the data folders rest. Asked afresh at each call.
// A special-folder id: 26 application data, 5 documents. Any other id gives "".
QString GetSpecialFolder(int folderId);
QString GetAppDataFolder();
QString GetDocumentsFolder();

// First folder of the game-file dialogs and the history export; the saved-games folder when the
// stored folder is gone. False when the store refused the write (the player is told, and the
// dialogs start where they did).
QString GetSaveInitDir();
bool SetSaveInitDir(const QString& path);

// 1 marks a hot game, 0 (or nothing stored) not.
qint16 IsHotGame(const QString& gameName);
// False when the store refused the write (the player is told, and nothing changed).
bool SetHotGame(const QString& gameName, qint16 value);

// The name a player sees for an area: 0 "Tableau", 1 "Stock", 2 "Waste", 3 "Foundation",
// 4 "Reserve"; "" for any other value.
QString GetCellName(int Cell);

} // namespace mGen1
