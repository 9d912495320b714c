#pragma once

#include <QString>
#include <QStringList>

class cEngine;
struct CardState;

// The board as text, for the tools and the tests: a card is its rank (A 2 .. 9 T J Q K) and its
// suit letter, suit 0 S (spades), 1 H (hearts), 2 C (clubs), 3 D (diamonds) as the faces show
// them; a face-down card is written in parentheses.
namespace BoardText {

QString CardName(const CardState& card);
// The area's name as the board calls it: "Tableau", "Stock", "Waste", "Foundation", "Reserve".
QString AreaName(int cell);
// One line per pile of each area the game has, area by area in their code order, each pile's
// cards from the bottom up: "Tableau 0: 5S (KD) QH".
QStringList Lines(const cEngine& engine);

} // namespace BoardText
