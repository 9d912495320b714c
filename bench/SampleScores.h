#pragma once

#include "ScoreRecord.h"

#include <QString>

// The results the score benchmarks write: a few games, numbers as digits and as text, times,
// moves and scores that vary, a third of them won. The date is each benchmark's own.
inline ScoreRecord SampleResult(int i) {
    static const char* const games[] = {"Freecell", "Baker's Game",  "Eight Off",
                                        "Penguin",  "Seven By Four", "Forecell"};
    ScoreRecord r;
    r.GameName = QLatin1String(games[i % 6]);
    r.GameNo = QString::number(100000 + i * 7919 % 900000);
    r.GameNoIsText = i % 5 == 0;
    r.Time = 60 + i % 900;
    r.Moves = 80 + i % 200;
    r.Score = 520 - r.Time / 3 - r.Moves / 2 - i % 300;
    r.Won = i % 3 == 0 ? 1 : 0;
    return r;
}
