#pragma once

#include "GameNo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The header of a game file as read.
struct GameFileInfo {
    QString GameName;
    GameNo No;
    qint32 Time = 0;
    int Moves = 0; // up to the 100,000 moves a game file holds
    qint16 Score = 0;
    qint16 Percentage = 0;
    // Not in the file: when the file was made, in the locale's short date-and-time form.
    QString DateCreated;
};

// A favourite as read.
struct FavFileInfo {
    QString GameName;
    GameNo No;
    QString Player;
    QDateTime DateAdded; // null when the file's date can't be read
};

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

// What lists and menus show for a game file: its name without the extension, any encoded
// character shown as itself.
QString FileTitle(const QString& path);

// Whether a file's last four characters are ext, letter case ignored.
bool HasExt(const QString& path, const QString& ext);

// The header of a game file. No value, and why in `why`, for a file that can't be read or is
// not a game file of this program: the whole file is checked as opening it checks it (every
// move redone on its deal), so a file listed or offered anywhere can also be played.
std::optional<GameFileInfo> ReadGameInfo(const QString& path, QString* why = nullptr);
// The header alone, from the file's first lines: its moves are neither read nor checked (a
// game of the most moves a game holds takes about a second to check), so a file can be listed
// here that its opening refuses. For the lists that every start reads.
std::optional<GameFileInfo> ReadGameHeader(const QString& path, QString* why = nullptr);

// A favourite is one line of a game name, a number, a player and a date.
inline constexpr qint64 MaxFavFileSize = 64 * 1024;
// A favourite file's one line: "game name",game number,"player",#date added#. A number
// between quotes is held as text, a bare one as a number. No value for a file that can't be
// read, a game this program doesn't have or a number that is no game number.
std::optional<FavFileInfo> ReadFavInfo(const QString& path, QString* why = nullptr);

// The filters of the two dialogs.
QString OpenFilter();
QString SaveFilter(const QString& ext);
// "game name-game number" and the extension: the name the save dialog offers.
QString DefaultSaveName(const QString& ext);

// The "Open" command: the open dialog, then the chosen file is played (a finished one as a
// replay) and added to the recently opened list. Cancel changes nothing.
void OpenGame();
// The "Save" command: the save dialog offering the game's own name, then the game is written
// there and added to the recently saved list. Cancel writes nothing; a failed write says so
// and the game stays on the board. True when the file was written.
bool SaveGame(const QString& ext);

// Writes the game on the board to `path`. When it can't, a warning says so: `failure` with %1
// the file (`folder` when `path` is empty: every name for the deal there was taken) and %2 why.
bool SaveBoardGame(const QString& path, const QString& failure, const QString& folder = QString());
// Writes the game on the board to the first free name that FirstFreePath would give, claimed
// atomically so that another running copy can neither take it too nor replace it. A failure is
// told with `failure` (%1 the place, %2 why); false then.
bool SaveBoardGameAsNew(const QString& folder, const QString& stem, SuffixFn suffix,
                        const QString& ext, const QString& failure);
// The same with the bytes given. With `once`, a name already holding exactly these bytes counts
// as written: a write done again after a kill makes no second file. What stands at a name is
// read only when it is an ordinary file, without waiting (a named pipe is passed over).
// A failure already in `told` is not told again, and one that is goes into it.
bool SaveBytesAsNew(const QString& folder, const QString& stem, SuffixFn suffix, const QString& ext,
                    const QByteArray& bytes, const QString& failure, bool once,
                    QStringList* told = nullptr);

} // namespace mFile
