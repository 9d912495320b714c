#pragma once

#include <QString>
#include <QStringList>

// The pending list: games put aside to finish later, one incomplete game file each in the
// pending-list folder, named "game name-game number.vq0", then "...-1.vq0", "...-2.vq0".
namespace mPending {

// The first free pending name for this game; empty when all names of the deal are taken.
QString NextPendingPath(const QString& gameName, const QString& gameNo);

// Every pending game: the ".vq0" files of the folder whose header reads, sorted by name. A
// stray or damaged file in the folder is left out, so it can't break the menu or start-up.
QStringList GetPendingFiles();

} // namespace mPending
