#pragma once

#include "GameNo.h"
#include "cTable.h"

#include <QString>

// A real game of `moves` moves, as long games are played: the top card of the first tableau
// pile carried to and fro between the first two free cells of deal `number` of `game`,
// autoplay off. The game needs two free cells that take any card.
inline bool WriteLongGameOf(const QString& game, const QString& path, qint64 number, int moves,
                            int time = 125) {
    cTable table;
    table.SetAutoPlayOption(false);
    if (!table.Deal(game, *GameNo::FromNumber(number))) return false;
    cEngine& e = table.Engine();
    const int card = e.GetTopPicID(CellHome, 0);
    for (int i = 0; e.GetTransTop() < moves; ++i) {
        if (table.Lift(card) != cTable::LiftResult::Lifted) return false;
        if (!table.Drop(e.CordX(CellRes, i % 2, 0), e.CordY(CellRes, i % 2, 0))) return false;
    }
    return table.Save(path, time, 0, nullptr);
}

// The same in "Freecell".
inline bool WriteLongGame(const QString& path, qint64 number, int moves, int time = 125) {
    return WriteLongGameOf(QStringLiteral("Freecell"), path, number, moves, time);
}
