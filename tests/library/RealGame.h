#pragma once

#include "GameNo.h"
#include "cTable.h"

#include <QString>

// A game file as the program writes it: the deal of `name` and `number` with up to `moves` top
// cards of the tableau put into the reserve cells, saved with the time and score given.
inline bool WriteRealGame(const QString& path, const QString& name, qint64 number, int moves,
                          int time = 125, int score = -40) {
    cTable table;
    table.SetAutoPlayOption(false);
    if (!table.Deal(name, *GameNo::FromNumber(number))) return false;
    cEngine& e = table.Engine();
    for (int pile = 0, done = 0; pile < 8 && done < moves; ++pile) {
        const int top = e.GetTopPicID(CellHome, pile);
        if (top == NoCard || table.Lift(top) != cTable::LiftResult::Lifted) continue;
        if (table.Drop(e.CordX(CellRes, done, 0), e.CordY(CellRes, done, 0))) ++done;
    }
    return table.Save(path, time, score, nullptr);
}
