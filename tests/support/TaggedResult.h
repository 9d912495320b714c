#pragma once

#include "ScoreRecord.h"

namespace orvane::test {

// A result that no other line matches: its game number is its tag.
inline ScoreRecord TaggedResult(const QString& tag, bool won = true) {
    ScoreRecord r;
    r.Date = QStringLiteral("2026-03-07 21:15:00");
    r.GameName = QStringLiteral("Freecell");
    r.GameNo = tag;
    r.GameNoIsText = true;
    r.Time = 60;
    r.Moves = 40;
    r.Score = 370;
    r.Won = won ? 1 : 0;
    return r;
}

} // namespace orvane::test
