/*
 * Small helpers for the user's special folders, the start folder of the game-file dialogs, the
 * per-game hot marks and the names of board areas. Each call reads its setting or folder anew.
 */
#include "mGen1.h"

#include "FileSystem.h"
#include "SettingsSection.h"
#include "UserFolders.h"
#include "cData.h"
#include "mRegistry.h"

#include <array>

namespace mGen1 {

QString GetSpecialFolder(int folderId) {
    // Only the two ids equal to the UserFolders AppData and Documents values are answered; any
    // other id gives "".
    switch (folderId) {
    case int(UserFolders::Folder::AppData):
        return UserFolders::Get(UserFolders::Folder::AppData);
    case int(UserFolders::Folder::Documents):
        return UserFolders::Get(UserFolders::Folder::Documents);
    default:
        return QString();
    }
}

QString GetAppDataFolder() {
    return GetSpecialFolder(int(UserFolders::Folder::AppData));
}
QString GetDocumentsFolder() {
    return GetSpecialFolder(int(UserFolders::Folder::Documents));
}

QString GetSaveInitDir() {
    const QString vDefault = gData->SavedFolder();
    const QString stored = SettingsSection::Get(SettingsSection::SaveInitDir, vDefault);
    // A stored folder that no longer exists gives way to the saved-games folder; what is stored
    // stays unchanged.
    return gFileSystem->FolderExists(stored) ? stored : vDefault;
}

bool SetSaveInitDir(const QString& path) {
    return SettingsSection::Set(SettingsSection::SaveInitDir, path);
}

qint16 IsHotGame(const QString& gameName) {
    // Each game name is its own value name in section HotGames; a game never marked reads as 0.
    return mRegistry::GetNumber(QString::fromLatin1(SettingsSection::HotGames), gameName, 0);
}

bool SetHotGame(const QString& gameName, qint16 value) {
    return mRegistry::SaveNumber(QString::fromLatin1(SettingsSection::HotGames), gameName, value);
}

QString GetCellName(int Cell) {
    static constexpr std::array<const char*, 5> kNames = {"Tableau", "Stock", "Waste", "Foundation",
                                                          "Reserve"};
    // Both ends are checked: -1 and 5 both give "".
    return Cell >= 0 && Cell < int(kNames.size()) ? QString::fromLatin1(kNames[Cell]) : QString();
}

} // namespace mGen1
