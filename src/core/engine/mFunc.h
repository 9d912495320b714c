#pragma once

#include "CardView.h"

#include <QString>
#include <QtGlobal>

class BasicRandom;
class cGames;

// The small tests the move rules rest on, and a few shared helpers. Nothing here changes the
// game. The card tests come in two forms: over plain card values, and over the cards of the
// current deal by PicID, read through a CardView that the card engine serves.
namespace mFunc {

// A card is 1065 twips wide and 1440 high.
inline constexpr int CardWidth = 1065;
inline constexpr int CardHeight = 1440;

// The part of a card the build orders look at.
struct RankSuit {
    int Num = 0;  // 0 Ace .. 12 King
    int Suit = 0; // 0..3
};

// 1 for suits 0 and 2, 2 for the others.
constexpr int ColorOf(int Suit) {
    return Suit == 0 || Suit == 2 ? 1 : 2;
}

// The Ace-King wrap flag every caller passes: -1 when the area's AK is nonzero, else 0.
constexpr int AKFlagOf(int AK) {
    return AK != 0 ? -1 : 0;
}

bool IsSameSuit(RankSuit A, RankSuit B);
bool IsOtherSuit(RankSuit A, RankSuit B);
bool IsSameColor(RankSuit A, RankSuit B);
bool IsOtherColor(RankSuit A, RankSuit B);

// May Upper lie on Lower by rank and suit? Direction -1 down, 1 up, 0 either; SuitRule 1 same
// suit, 2 other colour, 3 any suit, 4 other suit, 5 same colour. Only AKFlag -1 turns on the
// Ace-King wrap (a King on an Ace building down, an Ace on a King building up).
bool CompareCards(RankSuit Lower, RankSuit Upper, int Direction, int SuitRule, int AKFlag);

// May Upper lie on Lower under OrderCode 0..19? Codes 0, 11, 13, 14 and every code outside the
// table are never true; 9 is always true; 10 takes an equal rank; the others are a rank step
// with a suit rule, to which the wrap applies.
bool IsInOrder(RankSuit Lower, RankSuit Upper, int OrderCode, int AKFlag);
bool IsInOrder(const CardView& Cards, int Lower, int Upper, int OrderCode, int AKFlag);

// Do the Count tableau cards above card PicID each lie in order (the game's MultiOrder) on the
// card below? Read in the tableau pile of the card's Pile, whatever its Cell. A run that would
// reach past the pile's top is not in order.
bool IsRunInOrder(const CardView& Cards, const cGames& Games, int PicID, int Count);

// Piles of the area with no card.
int CountEmptyPiles(const CardView& Cards, const cGames& Games, int Cell);

// How many cards may ride on a lifted card with EmptyCells free reserve cells and EmptyPiles
// empty tableau piles: E + C * (E + 1), so the whole run holds (E + 1) * (C + 1) cards.
constexpr int MaxMoveCards(int EmptyCells, int EmptyPiles) {
    return EmptyCells + EmptyPiles * (EmptyCells + 1);
}
int MaxMoveCards(const CardView& Cards, const cGames& Games);

// Face-down cards of tableau pile Pile: what the layout needs to place the pile's cards.
int ClosedCards(const CardView& Cards, int Pile);

// Is a card whose top-left corner is (X, Y) over a card place whose corner is (TX, TY)?
// Overlap false: the card's centre lies strictly inside the place. Overlap true: the two
// rectangles overlap by more than an edge.
bool IsOverPlace(int X, int Y, int TX, int TY, bool Overlap);
// The same for the dragged card PicID and the place (Cell, Pile, Pos) of the current game.
bool IsOverTarget(const CardView& Cards, const cGames& Games, int PicID, int Cell, int Pile,
                  int Pos, bool Overlap);

// The card readers, one per property of card PicID.
CardLoc GetCardLoc(const CardView& Cards, int PicID);
int CardCell(const CardView& Cards, int PicID);
int CardPile(const CardView& Cards, int PicID);
int CardPos(const CardView& Cards, int PicID);
int CardLeft(const CardView& Cards, int PicID); // rounded, halves to even
int CardTop(const CardView& Cards, int PicID);  // rounded, halves to even
int CardNum(const CardView& Cards, int PicID);
int CardFaceMode(const CardView& Cards, int PicID);
int CardSuit(const CardView& Cards, int PicID);
int CardSuitpile(const CardView& Cards, int PicID);
int CardColor(const CardView& Cards, int PicID);
RankSuit CardRankSuit(const CardView& Cards, int PicID);

// The largest RangeIndex: game numbers of up to 15 digits.
inline constexpr int MaxRangeIndex = 15;

// The game number a draw R in [0, 1) gives for RangeIndex (Options\RangeIndex): from 1 to
// 10^RangeIndex - 1, 1 twice as likely as any other. RangeIndex 0 or less gives 1; above
// MaxRangeIndex it counts as MaxRangeIndex.
qint64 GameNoFromDraw(int RangeIndex, float R);
// Seeds Rng from the clock and takes one draw.
qint64 RandomGameNo(int RangeIndex, BasicRandom& Rng);
// Seeds Rng with Seed (the clock's seconds since midnight, moved on by whatever else the
// caller mixes in) and takes one draw. Only the seed given here counts: a second seeding would
// wipe out the first, since a seed sets the same bits of the state each time.
qint64 RandomGameNo(int RangeIndex, BasicRandom& Rng, double Seed);

// "h:mm:ss": hours without a leading zero and without wrapping past a day (90000 seconds give
// "25:00:00"), minutes and seconds with two digits. A negative time gets a minus sign.
QString FormatSeconds(int Seconds);

} // namespace mFunc
