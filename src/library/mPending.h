#pragma once

#include "mFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class TvxMenuIcon;

// The pending list: games put aside to finish later, one incomplete game file each in the
// pending-list folder, named "game name-game number.vq0", then "...-1.vq0", "...-2.vq0". The
// menu "Pending List" offers each one; a pending game that ends unwon goes back to its file.
namespace mPending {

// The first free pending name for this game; empty when all names of the deal are taken.
QString NextPendingPath(const QString& gameName, const QString& gameNo);

// A pending game as read: its file and its header.
struct PendingGame {
    QString Path;
    GameFileInfo Info;
};
// The pending games whose headers read (the moves are checked when a game is played);
// `waitingOnly` leaves out the one being played (see GetWaitingFiles).
QList<PendingGame> ReadPendingGames(bool waitingOnly);

// Every pending game: the ".vq0" files of the folder whose header reads, sorted by name. A
// stray or damaged file in the folder is left out, so it can't break the menu or start-up.
QStringList GetPendingFiles();
// The pending games there are to choose from: all but the one being played, whose file stays
// in the folder only until the game goes back to it, so deleting or starting it again from a
// list would be undone by that write.
QStringList GetWaitingFiles();

// The command "Move to Pending List": refused for a game that came from the list; otherwise
// the game is saved there and taken off the board, neither recorded nor auto-saved. When the
// save fails the player is told and the game stays on the board.
void MoveToPending();
// Saves the game on the board under the next free pending name and rebuilds the menu.
bool SaveNewPending();
// Saves the game on the board to `path` (an unwon pending game going back), rebuilds the menu.
bool SavePending(const QString& path);

// The menu control the pending items go into; the board window's when none is set.
void SetMenu(TvxMenuIcon* menu);
// The menu's caption of a pending file: its title and how far it got.
QString MenuCaption(const QString& path, int percentage);
void BuildPendMenu();
void ClearPendMenu();

} // namespace mPending
