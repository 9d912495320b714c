#pragma once

#include <QString>
#include <QtGlobal>

// Every setting the program keeps: its section, its value name and its default. Readers and
// writers go straight to the store each time; nothing is cached, so a change made anywhere (or
// by another running copy) shows at the next read.

// A 16-bit number.
struct NumberSetting {
    const char* section;
    const char* name;
    qint16 vDefault;
};

// A text with a fixed default.
struct TextSetting {
    const char* section;
    const char* name;
    const char* vDefault;
};

// A file or folder path whose default is one of this user's folders, worked out at each read.
struct PathSetting {
    const char* section;
    const char* name;
};

namespace SettingsSection {

inline constexpr const char* General = "General";
inline constexpr const char* Options = "Options";
inline constexpr const char* BackGround = "BackGround";
inline constexpr const char* Animation = "Animation";
inline constexpr const char* Players = "Players";
inline constexpr const char* Sounds = "Sounds";
inline constexpr const char* Toolbar = "Toolbar";
inline constexpr const char* HotGames = "HotGames";
inline constexpr const char* Select = "Select";
inline constexpr const char* Tools = "Tools";
inline constexpr const char* Finish = "Finish";
// Followed by the list type: "MRU0".."MRU2" (recent lists), "LIST0" (custom pictures).
inline constexpr const char* MRUPrefix = "MRU";
inline constexpr const char* LISTPrefix = "LIST";

// General
inline constexpr NumberSetting UnFin{General, "UnFin", 0};
inline constexpr TextSetting LastGName{General, "LastGName", "Freecell"};
inline constexpr PathSetting SaveInitDir{General, "SaveInitDir"};
// The one mark of an ended game as older versions kept it, for every running copy ("" when
// none). Only read now: a start finishes the ending from it.
inline constexpr TextSetting Ending{General, "Ending", ""};
// The marks of ended games whose writes are not all made, one per value "1".."32" ("" or
// absent when free), each owned by the running copy that holds its lock file (EndingMark).
inline constexpr const char* Endings = "Endings";

// Options
inline constexpr NumberSetting GameSave{Options, "GameSave", 1};
inline constexpr NumberSetting EnableInc{Options, "EnableInc", 1};
inline constexpr NumberSetting EnableFin{Options, "EnableFin", 1};
inline constexpr NumberSetting ShowTime{Options, "ShowTime", 1};
inline constexpr NumberSetting ShowScore{Options, "ShowScore", 1};
inline constexpr NumberSetting ShowMoves{Options, "ShowMoves", 1};
inline constexpr NumberSetting ShowCardsLeft{Options, "ShowCardsLeft", 1};
inline constexpr NumberSetting RangeIndex{Options, "RangeIndex", 6};
inline constexpr NumberSetting ShowToolbar{Options, "ShowToolbar", 1};
inline constexpr NumberSetting AutoPlay{Options, "AutoPlay", 1};

// BackGround
inline constexpr NumberSetting BackIndex{BackGround, "BackIndex", 1};
inline constexpr NumberSetting TextureIndex{BackGround, "TextureIndex", 1};
inline constexpr NumberSetting ColorIndex{BackGround, "ColorIndex", 7};
inline constexpr NumberSetting ImageIndex{BackGround, "ImageIndex", 1};
inline constexpr PathSetting SchemeFile{BackGround, "SchemeFile"};
inline constexpr PathSetting CustImageFile{BackGround, "CustImageFile"};
inline constexpr PathSetting ImageFolderFile{BackGround, "ImageFolderFile"};
inline constexpr NumberSetting FadeIndex{BackGround, "FadeIndex", 1};
inline constexpr NumberSetting EnableTile{BackGround, "EnableTile", 1};
inline constexpr PathSetting CustImageInitDir{BackGround, "CustImageInitDir"};
inline constexpr NumberSetting WPTimerValue{BackGround, "WPTimerValue", 4};
inline constexpr NumberSetting DeckIndex{BackGround, "DeckIndex", 7};

// Animation: steps of a card's animated move, 0 jumps.
inline constexpr NumberSetting CardSpeed{Animation, "CardSpeed", 5};
inline constexpr NumberSetting UndoSpeed{Animation, "UndoSpeed", 5};
inline constexpr NumberSetting UndoallSpeed{Animation, "UndoallSpeed", 2};
inline constexpr NumberSetting ReplaySpeed{Animation, "ReplaySpeed", 7};

// Players: slots "1".."20" hold the names ("" a free slot).
inline constexpr int PlayerSlots = 20;
inline constexpr TextSetting CurPlayer{Players, "CurPlayer", ""};
// A rename stored with its score file not yet moved: the old and the new name ("" when none).
// The next start finishes the move, so a kill in between leaves no results behind the old name.
inline constexpr TextSetting RenameFrom{Players, "RenameFrom", ""};
inline constexpr TextSetting RenameTo{Players, "RenameTo", ""};

// Select: the list shown, and one value per list key (default "") for its last entry.
inline constexpr TextSetting MainKey{Select, "MainKey", "All"};
inline constexpr const char* LastItemDefault = "";

// Tools
inline constexpr NumberSetting AutoSaveTab{Tools, "AutoSaveTab", 0};

// Finish
inline constexpr NumberSetting AddtoFav{Finish, "AddtoFav", 0};
inline constexpr NumberSetting SaveFile{Finish, "SaveFile", 0};

// Recent lists and item lists: slots "1".."10".
inline constexpr int ListSlots = 10;

qint16 Get(const NumberSetting& setting);
bool Set(const NumberSetting& setting, qint16 value);
QString Get(const TextSetting& setting);
bool Set(const TextSetting& setting, const QString& value);
// The stored path, or `vDefault` when none is stored; the caller tests the path.
QString Get(const PathSetting& setting, const QString& vDefault);
bool Set(const PathSetting& setting, const QString& value);

} // namespace SettingsSection
