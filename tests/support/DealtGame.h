#pragma once

#include "GameNo.h"
#include "cTable.h"

#include <QByteArray>
#include <QString>

namespace orvane::test {

// The game file of deal `number` of `game` as the program writes it before any move: what a
// mark's auto-save holds at the least, and every reader of game files takes.
inline QByteArray DealtGame(const QString& game, qint64 number) {
    cTable table;
    const auto no = GameNo::FromNumber(number);
    if (!no || !table.Deal(game, *no)) return {};
    return table.FileBytes(0, 0);
}

} // namespace orvane::test
