#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The shapes every card picture is made of, and the face of a card drawn without any deck file.
// Suits in the program's order: 0 spades, 1 hearts, 2 clubs, 3 diamonds, so suits 0 and 2 are
// black and 1 and 3 red, as the rules' colour test expects (and a two-suit game plays one black
// and one red suit).
namespace CardArt {

constexpr int CardWidth = 71;
constexpr int CardHeight = 96;
constexpr int SuitCount = 4;
constexpr int RankCount = 13;

inline bool IsRed(int suit) {
    return suit == 1 || suit == 3;
}
QColor SuitColor(int suit);
// The suit's symbol filling `box`.
QPainterPath SuitPath(int suit, const QRectF& box);
// "A", "2".."10", "J", "Q", "K" for ranks 0..12; "" otherwise.
QString RankLabel(int rank);
// The rounded outline of a card in `box`.
QPainterPath Outline(const QRectF& box, qreal radius = 5.0);

// A bold sans-serif font of `pixels` height, condensed by `stretch` percent.
QFont LabelFont(qreal pixels, int stretch = 100);

// Card `card` (1..52) drawn by our own code into 0, 0, CardWidth x CardHeight: corner indices,
// the suit pips of the number cards and a framed court picture.
void DrawFace(QPainter& painter, int card);

} // namespace CardArt
