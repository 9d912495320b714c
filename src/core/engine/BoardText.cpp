/*
 * Turns the engine's board into text: CardName gives a rank letter and suit letter, in parentheses
 * when face down, and Lines walks every area's piles, writing one labelled line per pile with its
 * cards from the bottom up.
 */
#include "BoardText.h"

#include "cEngine.h"
#include "mGen1.h"

namespace BoardText {

QString CardName(const CardState& card) {
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "SHCD";
    QString name;
    // The modulo and mask keep both indices inside the tables; Num 25 gives 'K'.
    name += QLatin1Char(ranks[card.Num % 13]);
    name += QLatin1Char(suits[card.Suit & 3]);
    return card.FaceMode == FaceDown ? QLatin1Char('(') + name + QLatin1Char(')') : name;
}

QString AreaName(int cell) {
    return mGen1::GetCellName(cell);
}

QStringList Lines(const cEngine& e) {
    QStringList lines;
    for (int cell = 0; cell < cEngine::CellCount; ++cell) {
        // The pile count is capped at PileCount, the engine's pile bound.
        const int piles = std::min(e.Games().Piles(cell), int(cEngine::PileCount));
        for (int pile = 0; pile < piles; ++pile) {
            QString line = QStringLiteral("%1 %2:").arg(AreaName(cell)).arg(pile);
            // A top below 0 leaves the line as just its label.
            for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos) {
                const int id = e.GetPicID(cell, pile, pos);
                line += QLatin1Char(' ');
                // An empty position inside the pile is written "--".
                line += id == NoCard ? QStringLiteral("--") : CardName(e.Card(id));
            }
            lines << line;
        }
    }
    return lines;
}

} // namespace BoardText
