#pragma once

#include <QString>
#include <QStringList>

// The pending list: games put aside to finish later, one incomplete game file each in the
// pending-list folder, named "game name-game number.vq0", then "...-1.vq0", "...-2.vq0".
namespace mPending {

// The first free pending name for this game; empty when all names of the deal are taken.
QString NextPendingPath(const QString& gameName, const QString& gameNo);

} // namespace mPending
