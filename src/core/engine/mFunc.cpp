/*
 * Card tests, pile counts and hit tests shared by the move logic, plus game-number drawing and
 * time formatting. A build order is an index into kOrders, which gives a rank step and a suit
 * rule. IsInOrder settles the codes that are not rank steps itself and passes the rest to
 * CompareCards, which tests the rank step through RankStepHolds and then the suit rule.
 * IsRunInOrder applies MultiOrder to each adjacent pair of a tableau run. IsOverTarget compares a
 * card's rounded position with the place position from cGames, which it gets by passing the pile's
 * face-down count from ClosedCards.
 */
#include "mFunc.h"

#include "BasicRandom.h"
#include "cGames.h"

#include <cmath>
#include <cstdlib>

namespace mFunc {

namespace {

// The rank step and suit rule of each build order. A step outside -1..1 means the code is
// not a rank step: Never (no card), Always (any card) or SameNum (an equal rank).
enum Step : int { Down = -1, Either = 0, Up = 1, Never = 2, Always = 3, SameNum = 4 };
enum SuitRule : int { SameSuit = 1, OtherColor = 2, AnySuit = 3, OtherSuit = 4, SameColor = 5 };

struct OrderRule {
    int step;
    int rule;
};

// Indexed by OrderCode, so rows must keep their places. Example: code 4 is {Down, OtherColor}, so
// Lower black 7 (Num 6) under Upper red 6 (Num 5) holds.
constexpr OrderRule kOrders[] = {
    {Never, 0},           // 0
    {Down, SameSuit},     // 1
    {Up, SameSuit},       // 2
    {Either, SameSuit},   // 3
    {Down, OtherColor},   // 4
    {Up, OtherColor},     // 5
    {Either, OtherColor}, // 6
    {Down, AnySuit},      // 7
    {Up, AnySuit},        // 8
    {Always, 0},          // 9
    {SameNum, 0},         // 10
    {Never, 0},           // 11
    {Either, AnySuit},    // 12
    {Never, 0},           // 13
    {Never, 0},           // 14
    {Down, OtherSuit},    // 15
    {Down, SameColor},    // 16
    {Up, SameColor},      // 17
    {Either, SameColor},  // 18
    {Up, OtherSuit},      // 19
};

// Ranks are Num 0..12. With wrap, King (12) and Ace (0) are neighbours both ways, so L 0 and U 12
// hold Down only when wrap is on. A Direction outside -1..1 gives false.
bool RankStepHolds(int L, int U, int Direction, bool wrap) {
    const bool down = U == L - 1 || (wrap && L == 0 && U == 12);
    const bool up = U == L + 1 || (wrap && L == 12 && U == 0);
    switch (Direction) {
    case Down:
        return down;
    case Up:
        return up;
    case Either:
        return down || up;
    default:
        return false;
    }
}

// nearbyint uses the current rounding mode, by default to nearest with halves to even: 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

} // namespace

bool IsSameSuit(RankSuit A, RankSuit B) {
    return A.Suit == B.Suit;
}
bool IsOtherSuit(RankSuit A, RankSuit B) {
    return A.Suit != B.Suit;
}
bool IsSameColor(RankSuit A, RankSuit B) {
    return ColorOf(A.Suit) == ColorOf(B.Suit);
}
bool IsOtherColor(RankSuit A, RankSuit B) {
    return ColorOf(A.Suit) != ColorOf(B.Suit);
}

// The wrap is on only when AKFlag is exactly -1; IsRunInOrder converts the area's AK with AKFlagOf
// before passing it here.
bool CompareCards(RankSuit Lower, RankSuit Upper, int Direction, int SuitRule, int AKFlag) {
    if (!RankStepHolds(Lower.Num, Upper.Num, Direction, AKFlag == -1)) return false;
    switch (SuitRule) {
    case SameSuit:
        return IsSameSuit(Lower, Upper);
    case OtherColor:
        return IsOtherColor(Lower, Upper);
    case OtherSuit:
        return IsOtherSuit(Lower, Upper);
    case SameColor:
        return IsSameColor(Lower, Upper);
    default:
        return true;
    }
}

bool IsInOrder(RankSuit Lower, RankSuit Upper, int OrderCode, int AKFlag) {
    // A code outside the table's 20 rows is refused rather than read past the end.
    if (OrderCode < 0 || OrderCode >= int(std::size(kOrders))) return false;
    const OrderRule& o = kOrders[OrderCode];
    switch (o.step) {
    case Never:
        return false;
    case Always:
        return true;
    case SameNum:
        return Lower.Num == Upper.Num;
    default:
        return CompareCards(Lower, Upper, o.step, o.rule, AKFlag);
    }
}

bool IsInOrder(const CardView& Cards, int Lower, int Upper, int OrderCode, int AKFlag) {
    return IsInOrder(CardRankSuit(Cards, Lower), CardRankSuit(Cards, Upper), OrderCode, AKFlag);
}

// Checks Count pairs, from (start, start + 1) up to (start + Count - 1, start + Count). Example: a
// card at Pos 3 with Count 2 checks 3 on 4 and 4 on 5; Count 0 returns true. Every pair uses the
// tableau's AK.
bool IsRunInOrder(const CardView& Cards, const cGames& Games, int PicID, int Count) {
    const int pile = Cards.Loc(PicID).Pile;
    const int start = Cards.Loc(PicID).Pos;
    const int order = Games.MultiOrder();
    const int ak = AKFlagOf(Games.AK(CellHome));
    for (int p = start; p < start + Count; ++p) {
        const int lower = Cards.GetPicID(CellHome, pile, p);
        const int upper = Cards.GetPicID(CellHome, pile, p + 1);
        if (lower < 0 || upper < 0) return false;
        if (!IsInOrder(Cards, lower, upper, order, ak)) return false;
    }
    return true;
}

int CountEmptyPiles(const CardView& Cards, const cGames& Games, int Cell) {
    int n = 0;
    for (int p = 0; p < Games.Piles(Cell); ++p)
        if (Cards.GetTop(Cell, p) == -1) ++n;
    return n;
}

int MaxMoveCards(const CardView& Cards, const cGames& Games) {
    return MaxMoveCards(CountEmptyPiles(Cards, Games, CellRes),
                        CountEmptyPiles(Cards, Games, CellHome));
}

// Counts every card with FaceMode 1 up to the top, wherever it lies in the pile; an empty pile
// (top -1) gives 0.
int ClosedCards(const CardView& Cards, int Pile) {
    int n = 0;
    const int top = Cards.GetTop(CellHome, Pile);
    for (int p = 0; p <= top; ++p) {
        const int id = Cards.GetPicID(CellHome, Pile, p);
        if (id >= 0 && Cards.FaceMode(id) == 1) ++n;
    }
    return n;
}

// Without Overlap, the card's centre must fall strictly inside the target. With Overlap, the two
// card rectangles must overlap strictly, so edges that only touch never count.
bool IsOverPlace(int X, int Y, int TX, int TY, bool Overlap) {
    if (!Overlap) {
        // The centre of a card with an odd left edge falls on a half twip; it goes to the even
        // neighbour, as the board always rounded it.
        const int cx = RoundHalfEven(X + CardWidth / 2.0);
        // Integer division truncates the vertical centre, unlike cx.
        const int cy = Y + CardHeight / 2;
        return TX < cx && cx < TX + CardWidth && TY < cy && cy < TY + CardHeight;
    }
    return Y + CardHeight > TY && Y < TY + CardHeight && X + CardWidth > TX && X < TX + CardWidth;
}

bool IsOverTarget(const CardView& Cards, const cGames& Games, int PicID, int Cell, int Pile,
                  int Pos, bool Overlap) {
    const int closed = Cell == CellHome ? ClosedCards(Cards, Pile) : 0;
    return IsOverPlace(CardLeft(Cards, PicID), CardTop(Cards, PicID),
                       Games.GetCordX(Cell, Pile, Pos, closed),
                       Games.GetCordY(Cell, Pile, Pos, closed), Overlap);
}

CardLoc GetCardLoc(const CardView& Cards, int PicID) {
    return Cards.Loc(PicID);
}
int CardCell(const CardView& Cards, int PicID) {
    return Cards.Loc(PicID).Cell;
}
int CardPile(const CardView& Cards, int PicID) {
    return Cards.Loc(PicID).Pile;
}
int CardPos(const CardView& Cards, int PicID) {
    return Cards.Loc(PicID).Pos;
}
// Positions can be fractional; rounding them the same way as the centre in IsOverPlace keeps hit
// tests consistent.
int CardLeft(const CardView& Cards, int PicID) {
    return RoundHalfEven(Cards.Left(PicID));
}
int CardTop(const CardView& Cards, int PicID) {
    return RoundHalfEven(Cards.Top(PicID));
}
int CardNum(const CardView& Cards, int PicID) {
    return Cards.Num(PicID);
}
int CardFaceMode(const CardView& Cards, int PicID) {
    return Cards.FaceMode(PicID);
}
int CardSuit(const CardView& Cards, int PicID) {
    return Cards.Suit(PicID);
}
int CardSuitpile(const CardView& Cards, int PicID) {
    return Cards.Suitpile(PicID);
}
int CardColor(const CardView& Cards, int PicID) {
    return ColorOf(Cards.Suit(PicID));
}
RankSuit CardRankSuit(const CardView& Cards, int PicID) {
    return {Cards.Num(PicID), Cards.Suit(PicID)};
}

// The bound is 10^RangeIndex, capped at MaxRangeIndex; a RangeIndex of 0 or less gives a bound of
// 0 and so the result 1. A zero product also becomes 1. Example: RangeIndex 3 and R 0.5 give 500.
qint64 GameNoFromDraw(int RangeIndex, float R) {
    qint64 v = 0;
    if (RangeIndex > 0) {
        v = 1;
        for (int i = 0; i < std::min(RangeIndex, MaxRangeIndex); ++i) v *= 10;
    }
    // A draw is a multiple of 2^-24, so its product with 10^15 has up to 59 significant bits:
    // exact in extended precision, where a double could round it up to 10^RangeIndex.
    const qint64 n = qint64(static_cast<long double>(v) * static_cast<long double>(R));
    return n == 0 ? 1 : n;
}

qint64 RandomGameNo(int RangeIndex, BasicRandom& Rng) {
    Rng.Randomize();
    return GameNoFromDraw(RangeIndex, Rng.Rnd());
}

qint64 RandomGameNo(int RangeIndex, BasicRandom& Rng, double Seed) {
    Rng.Randomize(Seed);
    return GameNoFromDraw(RangeIndex, Rng.Rnd());
}

// Hours are not wrapped, so 90000 gives 25:00:00, and a negative input keeps its sign in front:
// -61 gives -0:01:01. Widening to qint64 before abs keeps the most negative int from overflowing.
QString FormatSeconds(int Seconds) {
    const qint64 t = std::abs(qint64(Seconds));
    return QStringLiteral("%1%2:%3:%4")
        .arg(Seconds < 0 ? QStringLiteral("-") : QString())
        .arg(t / 3600)
        .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(t % 60, 2, 10, QLatin1Char('0'));
}

} // namespace mFunc
