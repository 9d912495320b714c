#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Every game that ends is kept in the auto-save folder: a won one as a finished game, any other
// as an incomplete one (a pending-list game that ends unwon goes back to its own file instead).
// The files are named "game name-game number.vq0", then "...-(1).vq0", "...-(2).vq0" for the
// next endings of the same deal, and ".vq1" for a win.
namespace mAutoSave {

// The path the next auto-save of this game would take: the first free name of its kind. Empty
// when all 32768 names of the deal are taken.
QString NextAutoSavePath(const QString& gameName, const QString& gameNo, bool IsWin);

// Writes the game on the board (the one that is ending) to the next free name of its kind,
// unless the options switch that kind off ("Enable Finished AutoSave" for a won game,
// "Enable Incomplete AutoSave" for any other). A failed write is reported to the player;
// false then.
bool AutoSaveGame(bool IsWin);
// Writes an ended game's file, `bytes` as it was when the game ended, to the next free name of
// its kind; the options were asked when it ended. With `once` (the write done again at the
// start after a kill), a name of the deal already holding exactly these bytes counts as
// written. A failed write is reported (with `kept`, saying that the ending's mark keeps the
// game for a later start; a failure already in `told` is not reported again); false then.
bool SaveEnded(bool IsWin, const QString& gameName, const QString& gameNo, const QByteArray& bytes,
               bool once, bool kept = false, QStringList* told = nullptr);

// The auto-saved files of one kind (finished or incomplete), sorted by name.
QStringList GetAutoSaveList(bool IsFin);

// Asks, then deletes every file of the kind. True when the player agreed and the deletion ran.
bool DeleteAutoSaves(bool IsFin);

// The dialog's tab shown last: 0 incomplete, 1 finished.
qint16 GetAutoSaveTab();
bool SetAutoSaveTab(qint16 tab);

} // namespace mAutoSave
