#pragma once

#include <QString>

// The game files one copy of the program holds while it plays them: the unfinished game (the
// game the last close kept, resumed at the start) and the pending-list game on the board. The
// session's part of it (claiming, resuming, keeping and forgetting the unfinished game, playing
// a game file or a pending one) is in UnfinishedGame.cpp; what the library's pending list needs
// of it is here.
namespace UnfinishedGame {

// Shown wherever a game of the pending list is asked for while a copy plays it.
inline QString PendingBeingPlayed() {
    return QStringLiteral("This game of the Pending List is being played now.");
}

} // namespace UnfinishedGame
