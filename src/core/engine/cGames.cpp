/*
 * Keeps the layout and rule parameters of the current solitaire game and turns a card's cell, pile
 * and position into board coordinates in twips. DefineGame looks a name up in a fixed table of
 * game rows and passes each row's groups through the setters Home, Goal, Res, Stock, Waste and
 * Ext. These setters fill the per-cell records in cells_ and a set of game-wide fields. GetCord
 * reads whatever the last DefineGame wrote and builds an offset from a record's start point, pile
 * grouping and card step. GetCordX then centres the layout on the board, and GetCordY shifts it
 * down by the game's base Y. Order gives a pile's build order, overriding the foundation record
 * for the second half of the foundations in two tagged variants.
 */
#include "cGames.h"

#include "Twips.h"

#include <algorithm>
#include <cmath>

// The single shared game description; DefineGame fills an instance like this one when a game
// starts.
cGames gGames;
// DefineGame sets this back to 0 on every call, before it knows whether the name has a row.
int gGoalBase = 0;

namespace {

// Layout constants of the board: a layout BaseX twips wide is centred on the board.
constexpr double BoardCentre = kBoardWidthTwips / 2.0;
// Face-down tableau cards lie this far apart, whatever the game's PosWidth.
constexpr int ClosedStep = 60;
// Cards laid on a raised foundation lie this much lower than its base card.
constexpr int RaisedGoalDrop = 250;

// The match is exact and case-sensitive. Only Order consults it, to flip the second half of the
// foundations.
bool BuildsDownOnSecondHalf(const QString& tag) {
    return tag == QLatin1String("FreecellAK") || tag == QLatin1String("KlondikeAK");
}

} // namespace

// Any Cell outside 0..CellCount-1 gets one shared default-constructed record instead of indexing
// past cells_. So GetCord and Order accept any int without a bounds check of their own.
const CellRecord& cGames::Record(int Cell) const {
    static const CellRecord none;
    return Cell >= 0 && Cell < CellCount ? cells_[Cell] : none;
}

// The result is relative to the layout's own origin. GetCordX and GetCordY add the board centring
// and the base Y, so callers that need board positions go through those two.
cGames::Offset cGames::GetCord(int Cell, int Pile, int Pos, int ClosedCards) const {
    const CellRecord& r = Record(Cell);
    if (Cell == CellStock || Cell == CellWaste) {
        // One stack that drifts up and left as it grows. A negative position has no card;
        // it is laid out as the bottom of the stack rather than taking the root of it.
        const int k = int(std::lround(std::sqrt(double(std::max(Pos, 0))))) / 2;
        // The stack moves one PosWidth up and left for each step of k. Pos 0..2 give k 0, Pos
        // 3..12 give k 1 and Pos 13..30 give k 2. For example, with StartX 0, StartY 1640 and
        // PosWidth 30, Pos 20 lands at {-60, 1580}.
        return {r.StartX - k * r.PosWidth, r.StartY - k * r.PosWidth};
    }

    // Every definition has Div >= 1; an empty record (before any game) must not divide by 0.
    const int div = std::max(r.Div, 1);
    // For example, with Div 6 and 12 piles, pile 7 is inGroup 1 of group 1.
    const int inGroup = Pile % div;
    const int group = Pile / div;

    // s is the offset along the card direction; cases 0 and 2 use it, while cases 1 and 3 use Pos
    // * PosWidth directly.
    int s = Pos * r.PosWidth;
    // Face-down cards at the start of a tableau pile are packed at ClosedStep. For example, with
    // PosWidth 250, ClosedCards 3 and Pos 5, s is 3*60 + 2*250 = 680 instead of 1250.
    if (Cell == CellHome && ClosedCards > 0 && (r.PileOrder == 0 || r.PileOrder == 2))
        s = ClosedCards * ClosedStep + (Pos - ClosedCards) * r.PosWidth;

    // If PileOrder matches no case, this zero offset is what is returned, apart from the
    // raised-goal drop below.
    Offset o{0, 0};
    switch (r.PileOrder) {
    case 0: // piles side by side, cards downwards, further groups below
        // For example, with StartX 0, StartY 1640, PileWidth 1165, PosWidth 250 and Div 20, pile 3
        // at Pos 2 gives {3495, 2140}.
        o = {inGroup * r.PileWidth + r.StartX, r.StartY + group * r.DivWidth + s};
        break;
    case 1: // piles side by side, cards downwards, further groups to the right
        // Groups sit DivWidth apart horizontally, and ClosedCards has no effect here.
        o = {inGroup * r.PileWidth + r.StartX + group * r.DivWidth, r.StartY + Pos * r.PosWidth};
        break;
    case 2: // piles side by side, cards to the right, further groups below
        o = {inGroup * r.PileWidth + r.StartX + s, r.StartY + group * r.DivWidth};
        break;
    case 3: // piles one under the other, cards to the right, further groups to the right
        // For example, with StartX 0, StartY 720, PileWidth 1540, Div 4, DivWidth 10485 and 8
        // piles, pile 5 is inGroup 1 of group 1. At Pos 0 it lands at {10485, 2260}, giving two
        // columns of four cells.
        o = {r.StartX + Pos * r.PosWidth + group * r.DivWidth, r.StartY + inGroup * r.PileWidth};
        break;
    default:
        break;
    }

    // The base card of a raised foundation shows above the cards laid on it.
    if (Cell == CellGoal && Pos >= 1 &&
        (name_ == QLatin1String("Petal") || tag_ == QLatin1String("Stala")))
        o.y += RaisedGoalDrop;
    // Only Pos 0 of such a foundation stays at the base position, so the base card's top edge
    // stays visible above the rest.
    return o;
}

// BaseX is the width of the layout. Subtracting half of it from the board centre makes x = 0 the
// layout's left edge. For example, BaseX 9220 shifts every x by BoardCentre - 4610, and BaseX
// 10385 leaves the .5 that nearbyint resolves.
int cGames::GetCordX(int Cell, int Pile, int Pos, int ClosedCards) const {
    // An odd BaseX leaves a half twip; it goes to the even neighbour, as the board always did.
    return int(
        std::nearbyint(BoardCentre - baseX_ / 2.0 + GetCord(Cell, Pile, Pos, ClosedCards).x));
}

// Nothing centres the layout vertically; baseY_ is added as a plain top margin.
int cGames::GetCordY(int Cell, int Pile, int Pos, int ClosedCards) const {
    return baseY_ + GetCord(Cell, Pile, Pos, ClosedCards).y;
}

// Home and Goal write the whole record, Res all of it but the build order (a reserve cell takes
// any single card), Stock and Waste only what their places need; the rest keeps its value.
void cGames::Home(int Piles, int Order, int Cards, int AK, int EmptyNum, int MultiMove, int StartX,
                  int StartY, int PileWidth, int PosWidth, int Div, int DivWidth, int PileOrder,
                  int cHomeType, int cMultiOrder, int SuitType, int cCardsOpen) {
    // The braced list follows CellRecord's member order, so Cards comes before Order here even
    // though the parameters take Order first. Keep both lists in step when a field is added.
    cells_[CellHome] = {Piles,     Cards,    Order, AK,       StartX,   StartY,
                        PileWidth, PosWidth, Div,   DivWidth, PileOrder};
    // These settings are game-wide rather than per cell, so they live outside cells_ and only Home
    // writes them.
    emptyNum_ = EmptyNum;
    multiMove_ = MultiMove;
    homeType_ = cHomeType;
    multiOrder_ = cMultiOrder;
    suitType_ = SuitType;
    cardsOpen_ = cCardsOpen;
}

void cGames::Stock(int Piles, int StockMove, int StartX, int StartY, int PosWidth, int StockNum,
                   int StockType) {
    // Only the four fields the stock layout uses are written. Cards, Order, Div and the rest of
    // the stock record keep their earlier values. The stock path of GetCord reads only StartX,
    // StartY and PosWidth.
    CellRecord& r = cells_[CellStock];
    r.Piles = Piles;
    r.StartX = StartX;
    r.StartY = StartY;
    r.PosWidth = PosWidth;
    // The stock's dealing settings are game-wide fields rather than record fields.
    stockMove_ = StockMove;
    stockNum_ = StockNum;
    stockType_ = StockType;
}

void cGames::Waste(int Piles, int StartX, int StartY, int PileWidth, int Cards, int PosWidth) {
    // DefineGame calls this twice per game start, first with the no-waste defaults and then with
    // the row's group. A game without a waste therefore ends with Piles 0 and drift step 30.
    CellRecord& r = cells_[CellWaste];
    r.Piles = Piles;
    r.Cards = Cards;
    r.StartX = StartX;
    r.StartY = StartY;
    r.PileWidth = PileWidth;
    r.PosWidth = PosWidth;
}

void cGames::Goal(int Piles, int Order, int Cards, int GoalType, int AK, int StartX, int StartY,
                  int PileWidth, int PosWidth, int Div, int DivWidth, int PileOrder) {
    // The record is replaced in full, in the same member order as Home's list.
    cells_[CellGoal] = {Piles,     Cards,    Order, AK,       StartX,   StartY,
                        PileWidth, PosWidth, Div,   DivWidth, PileOrder};
    // goalType_ is written only here, so a failed DefineGame leaves the previous game's value.
    goalType_ = GoalType;
}

void cGames::Res(int Piles, int Cards, int StartX, int StartY, int PileWidth, int PosWidth, int Div,
                 int DivWidth, int PileOrder, int cResNum) {
    CellRecord& r = cells_[CellRes];
    // Order and AK are read from the record itself before the assignment, so they keep whatever
    // they held. No setter in this file writes them for the reserve.
    r = {Piles,     Cards,    r.Order, r.AK,     StartX,   StartY,
         PileWidth, PosWidth, Div,     DivWidth, PileOrder};
    resNum_ = cResNum;
}

void cGames::Ext(int BaseX, int BaseY, int Cards, int cRedeals, const QString& Tag,
                 int cDisAutoPlay, int GoalDiv) {
    // baseX_ and baseY_ feed GetCordX and GetCordY only. tag_ drives Order's split foundations
    // and, with the name, the raised-goal drop in GetCord.
    baseX_ = BaseX;
    baseY_ = BaseY;
    totalCards_ = Cards;
    redeals_ = cRedeals;
    tag_ = Tag;
    disAutoPlay_ = cDisAutoPlay;
    goalDiv_ = GoalDiv;
}

// For example, with 4 foundation piles under tag FreecellAK, piles 2 and 3 get 1 and piles 0 and 1
// get the record's Order. The comparison against a halved double puts the middle pile of an odd
// count in the first half: with 5 piles, only piles 3 and 4 flip.
int cGames::Order(int Cell, int Pile) const {
    if (Cell == CellGoal && BuildsDownOnSecondHalf(tag_) && Pile >= Piles(CellGoal) / 2.0)
        return 1; // down in suit
    return Record(Cell).Order;
}

namespace {

// What every game start writes before the game's own groups: no reserve cell (Div 20, cells
// take any single card) and no waste pile (drift step 30).
constexpr GameDef::ResGroup kNoRes{0, 0, 0, 0, 0, 0, 20, 0, 0, -1};
// In the Waste setter's parameter order, the six values are Piles, StartX, StartY, PileWidth,
// Cards and PosWidth. Only the drift step is non-zero.
constexpr GameDef::WasteGroup kNoWaste{0, 0, 0, 0, 0, 30};

// One row per game, in catalogue order. Each group holds the values of its setter's
// parameters in order: Home, Goal, Res, Stock, whether the game has a waste, Waste, Ext.
// A game without a waste holds the default Waste group: no waste pile.
// clang-format off
constexpr GameDef kGames[] = {
    {"Avenue", {8, 4, 48, 0, -1, 1, 1265, 500, 1540, 180, 4, 5210, 3, 0, 0, 2, 0}, {4, 2, 4, 0, 0, 5210, 500, 1540, 0, 20, 0, 3}, {4, 0, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {10420, 200, 52, -1, "Freecell", 0, 0}}, // 1
    {"Baker's Game", {8, 1, 52, 0, 12, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 2
    {"Baker's Spider", {8, 7, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0}, {4, 2, 0, 13, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Spider", -1, 0}}, // 3
    {"Bastion", {10, 3, 50, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 3495, 0, 1165, 0, 20, 0, 0}, {2, 2, 0, 0, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11550, 200, 52, -1, "Freecell", 0, 0}}, // 4
    {"Bouquet", {8, 15, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 5
    {"Carnival", {12, 4, 48, 0, -1, 1, 1465, 0, 1165, 250, 6, 4000, 0, 0, 0, 2, 0}, {4, 2, 4, 0, 0, 8755, 500, 1540, 0, 20, 0, 3}, {4, 0, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {9820, 200, 52, -1, "Freecell", 0, 0}}, // 6
    {"Cascade", {7, 4, 35, 0, -1, 1, 1265, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 5, 0, 0, 0, 4760, 0, 1165, 0, 20, 0, 0}, {2, 0, 1265, 0, 1165, 0, 20, 0, 0, -1}, {1, 1, 0, 1640, 30, 1, 0}, true, {1, 0, 3280, 0, 0, 30}, {9320, 200, 52, -1, "Freecell", 0, 0}}, // 7
    {"Color Cell", {8, 16, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 8
    {"Color Fantasy", {8, 16, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 24}, {4, 17, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 9
    {"Cone Freecell", {9, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 3, 0, 2, 0}, {4, 2, 0, 0, 0, 5825, 0, 1165, 0, 20, 0, 0}, {4, 0, 0, 0, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {10385, 200, 52, -1, "Freecell", 0, 0}}, // 10
    {"Double Baker's Game", {6, 1, 96, 0, -1, 1, 2430, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {8, 2, 8, 0, 0, 9520, 0, 1490, 0, 4, 1165, 3}, {8, 0, 0, 0, 1490, 0, 4, 1165, 3, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11750, 200, 104, -1, "Freecell", 0, 0}}, // 11
    {"Double Baker's Spider", {10, 7, 104, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0}, {4, 2, 0, 0, 0, 7140, 0, 1115, 0, 20, 0, 0}, {6, 0, 0, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11550, 200, 104, -1, "Spider", -1, 4}}, // 12
    {"Double Bouquet", {6, 15, 96, 0, -1, 1, 2430, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 42}, {8, 2, 8, 0, 0, 9520, 0, 1490, 0, 4, 1165, 3}, {8, 0, 0, 0, 1490, 0, 4, 1165, 3, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11750, 200, 104, -1, "Freecell", 0, 0}}, // 13
    {"Double Cascade", {10, 4, 40, 0, -1, 1, 0, 3080, 1165, 250, 20, 0, 0, 0, 0, 2, 10}, {8, 5, 8, 0, 0, 2680, 0, 1115, 0, 20, 0, 0}, {10, 0, 0, 1540, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 30, 1, 0}, true, {1, 1265, 0, 0, 0, 30}, {11550, 200, 104, -1, "Freecell", 0, 0}}, // 14
    {"Double Color Cell", {6, 16, 96, 0, -1, 1, 2430, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 6}, {8, 2, 8, 0, 0, 9520, 0, 1490, 0, 4, 1165, 3}, {8, 0, 0, 0, 1490, 0, 4, 1165, 3, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11750, 200, 104, -1, "Freecell", 0, 0}}, // 15
    {"Double Color Fantasy", {6, 16, 96, 0, -1, 1, 2430, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 18}, {8, 17, 8, 0, 0, 9520, 0, 1490, 0, 4, 1165, 3}, {8, 0, 0, 0, 1490, 0, 4, 1165, 3, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11750, 200, 104, -1, "Freecell", 0, 0}}, // 16
    {"Double Freecell", {6, 4, 96, 0, -1, 1, 2430, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {8, 2, 8, 0, 0, 9520, 0, 1490, 0, 4, 1165, 3}, {8, 0, 0, 0, 1490, 0, 4, 1165, 3, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11750, 200, 104, -1, "Freecell", 0, 0}}, // 17
    {"Double Freecell AK", {6, 4, 96, 0, -1, 1, 2430, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 30}, {8, 2, 8, 14, 0, 9520, 0, 1490, 0, 4, 1165, 3}, {8, 0, 0, 0, 1490, 0, 4, 1165, 3, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11750, 200, 104, -1, "FreecellAK", 0, 0}}, // 18
    {"Double Galaxy", {10, 1, 104, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 0, 0}, {4, 2, 0, 13, 0, 7140, 0, 1115, 0, 20, 0, 0}, {6, 0, 0, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11550, 200, 104, -1, "Spider", -1, 4}}, // 19
    {"Double Klondike Freecell", {9, 4, 45, 0, -1, 1, 1165, 1640, 1165, 250, 20, 0, 0, 1, 0, 2, 0}, {8, 2, 0, 0, 0, 2680, 0, 1115, 0, 20, 0, 0}, {2, 0, 0, 0, 1115, 0, 20, 0, 0, -1}, {1, 1, 0, 1640, 30, 1, 0}, true, {1, 0, 3280, 0, 0, 30}, {11550, 200, 104, -1, "Freecell", 0, 0}}, // 20
    {"Double Majesty", {9, 4, 45, 0, -1, 1, 1165, 1640, 1165, 250, 20, 0, 0, 1, 0, 2, 9}, {8, 2, 0, 0, 0, 2680, 0, 1115, 0, 20, 0, 0}, {2, 0, 0, 0, 1115, 0, 20, 0, 0, -1}, {1, 1, 0, 1640, 30, 1, 0}, true, {1, 0, 3280, 0, 0, 30}, {11550, 200, 104, -1, "Freecell", 0, 0}}, // 21
    {"Double Spidercells", {10, 4, 104, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 4, 2, 0}, {4, 5, 0, 13, 0, 7140, 0, 1115, 0, 20, 0, 0}, {6, 0, 0, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11550, 200, 104, -1, "Spider", -1, 4}}, // 22
    {"Dream Fan", {12, 4, 48, 0, -1, 1, 0, 1540, 3765, 180, 3, 1490, 2, 0, 0, 2, 12}, {4, 5, 4, 0, 0, 5840, 0, 1115, 0, 20, 0, 0}, {4, 0, 1030, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, 1030, 0, 0, 0, 0}, false, kNoWaste, {11295, 50, 52, -1, "Freecell", 0, 0}}, // 23
    {"Eight Off", {8, 1, 48, 0, 12, 1, 0, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 9620, 440, 0, 0, 1, 1540, 0}, {8, 4, 0, 5500, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 5500, 0, 0, 0}, false, kNoWaste, {10685, 200, 52, -1, "Freecell", 0, 0}}, // 24
    {"Fancell", {12, 4, 48, 0, -1, 1, 0, 1540, 3765, 180, 3, 1490, 2, 0, 0, 2, 0}, {4, 5, 4, 0, 0, 5840, 0, 1115, 0, 20, 0, 0}, {4, 0, 1030, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, 1030, 0, 0, 0, 0}, false, kNoWaste, {11295, 50, 52, -1, "Freecell", 0, 0}}, // 25
    {"Forecell", {8, 4, 48, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 4, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 26
    {"Four Colors", {7, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 2, 0, 2, 0}, {4, 2, 0, 0, 0, 8455, 0, 0, 0, 1, 1540, 0}, {4, 0, 0, 0, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {9520, 200, 52, -1, "Freecell", 0, 0}}, // 27
    {"Freecell", {8, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 28
    {"Freecell AK", {8, 4, 48, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 4, 14, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "FreecellAK", 0, 0}}, // 29
    {"Freecell Reversed", {8, 5, 48, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 1, 4, 12, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 30
    {"Freecell Two Suit", {8, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 1, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 31
    {"Galaxy", {8, 1, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 0, 0}, {4, 2, 0, 13, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Spider", -1, 0}}, // 32
    {"Gazette", {8, 4, 52, 0, -1, 1, 1265, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 17, 0, 0, 0, 10685, 500, 1540, 0, 20, 0, 3}, {4, 0, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {11750, 200, 52, -1, "Freecell", 0, 0}}, // 33
    {"Klondike Freecell", {8, 4, 36, 0, -1, 1, 1265, 1640, 1165, 250, 20, 0, 0, 1, 0, 2, 0}, {4, 2, 0, 0, 0, 5925, 0, 1165, 0, 20, 0, 0}, {2, 0, 1265, 0, 1165, 0, 20, 0, 0, -1}, {1, 1, 0, 1640, 30, 1, 0}, true, {1, 0, 3280, 0, 0, 30}, {10485, 200, 52, -1, "Freecell", 0, 0}}, // 34
    {"Little Gazette", {8, 4, 52, 0, -1, 1, 1265, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 24}, {4, 17, 0, 0, 0, 10685, 500, 1540, 0, 20, 0, 3}, {4, 0, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {11750, 200, 52, -1, "Freecell", 0, 0}}, // 35
    {"Luxury", {8, 18, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 36
    {"Magic Freecell", {7, 10, 49, 0, -1, 1, 1265, 0, 1165, 250, 20, 0, 0, 6, 9, 2, 0}, {4, 2, 0, 0, 0, 9520, 500, 1540, 0, 20, 0, 3}, {4, 3, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {10585, 200, 52, -1, "", 0, 0}}, // 37
    {"Majesty", {8, 4, 36, 0, -1, 1, 1265, 1640, 1165, 250, 20, 0, 0, 1, 0, 2, 8}, {4, 2, 0, 0, 0, 5925, 0, 1165, 0, 20, 0, 0}, {2, 0, 1265, 0, 1165, 0, 20, 0, 0, -1}, {1, 1, 0, 1640, 30, 1, 0}, true, {1, 0, 3280, 0, 0, 30}, {10485, 200, 52, -1, "Freecell", 0, 0}}, // 38
    {"Mania", {8, 6, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 39
    {"Marine Drive", {4, 1, 48, 0, -1, 1, 2430, 500, 1540, 180, 4, 4000, 3, 0, 0, 0, 0}, {4, 2, 4, 0, 0, 7955, 500, 1540, 0, 20, 0, 3}, {8, 0, 0, 500, 1540, 0, 4, 1165, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {9020, 200, 52, -1, "Freecell", 0, 0}}, // 40
    {"Milligan Cell", {8, 4, 8, 0, 12, 1, 1365, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {8, 2, 0, 0, 0, 1365, 0, 1165, 0, 20, 0, 0}, {3, 0, 0, 1640, 1540, 0, 20, 0, 3, -1}, {1, 2, 0, 0, 30, 1, 0}, false, kNoWaste, {10785, 200, 104, -1, "Freecell", 0, 0}}, // 41
    {"Mission", {8, 4, 48, 1, -1, 1, 1, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 4, 1, 1, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 42
    {"Oasis", {8, 4, 32, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4660, 0, 1165, 0, 20, 0, 0}, {2, 0, 1665, 0, 1165, 0, 20, 0, 0, -1}, {1, 3, 0, 0, 30, 1, 1}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 43
    {"Old Avenue", {8, 4, 48, 0, -1, 1, 1265, 500, 1540, 180, 4, 5210, 3, 0, 0, 2, 8}, {4, 2, 4, 0, 0, 5210, 500, 1540, 0, 20, 0, 3}, {4, 0, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {10420, 200, 52, -1, "Freecell", 0, 0}}, // 44
    {"Opera", {8, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 8}, {4, 5, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 45
    {"Penguin", {7, 1, 49, -1, 12, 1, 0, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 3, 16, 1, 8455, 440, 0, 0, 1, 1540, 0}, {7, 0, 0, 5500, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 5500, 0, 0, 0}, false, kNoWaste, {9520, 200, 52, -1, "Penguin", 0, 0}}, // 46
    {"Petal", {8, 4, 44, 1, -1, 1, 0, 1840, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 4, 17, 1, 4960, 0, 1115, 0, 20, 0, 0}, {4, 4, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 47
    {"Scorpion Freecell", {7, 4, 49, 0, 12, 1, 1265, 0, 1165, 250, 20, 0, 0, 6, 9, 2, 0}, {4, 2, 0, 0, 0, 9520, 500, 1540, 0, 20, 0, 3}, {4, 3, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {10585, 200, 52, -1, "", 0, 0}}, // 48
    {"SeaTowers", {10, 1, 50, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 0, 0, 1165, 0, 2, 9320, 1}, {4, 2, 3495, 0, 1140, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11550, 200, 52, -1, "Freecell", 0, 0}}, // 49
    {"SeeSaw", {8, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 5, 0, 2, 0}, {4, 2, 0, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 50
    {"Seven By Four", {7, 4, 52, 0, -1, 1, 0, 1640, 1265, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4578, 0, 1115, 0, 20, 0, 0}, {4, 0, -332, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -332, 0, 0, 0, 0}, false, kNoWaste, {8655, 200, 52, -1, "Freecell", 0, 0}}, // 51
    {"Simon Freecell", {10, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 7, 0, 2, 0}, {4, 2, 0, 0, 0, 6990, 0, 1165, 0, 20, 0, 0}, {4, 0, 0, 0, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {11550, 200, 52, -1, "Freecell", 0, 0}}, // 52
    {"Simple Carnival", {12, 4, 48, 0, -1, 1, 1465, 0, 1165, 250, 6, 4000, 0, 0, 0, 2, 12}, {4, 2, 4, 0, 0, 8755, 500, 1540, 0, 20, 0, 3}, {4, 0, 0, 500, 1540, 0, 20, 0, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {9820, 200, 52, -1, "Freecell", 0, 0}}, // 53
    {"Simple Zodiac", {8, 4, 96, 0, -1, 1, 1165, 1540, 1165, 250, 20, 0, 0, 0, 0, 2, 32}, {8, 2, 8, 0, 0, 1165, 0, 1165, 0, 20, 0, 0}, {8, 0, 0, 720, 1540, 0, 4, 10485, 3, -1}, {1, 0, 0, 720, 0, 0, 0}, false, kNoWaste, {11550, 200, 104, -1, "Freecell", 0, 0}}, // 54
    {"Spidercells", {8, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 5, 0, 13, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 0, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Spider", -1, 0}}, // 55
    {"Spider Freecell", {8, 7, 48, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 4, 2, 0}, {4, 2, 2, 0, 0, 4960, 0, 1115, 0, 20, 0, 0}, {4, 2, -150, 0, 1115, 0, 20, 0, 0, -1}, {1, 0, -150, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 56
    {"Stalactites", {8, 0, 48, 0, -10, 1, 0, 1840, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 8, 4, 17, 1, 4660, 0, 1165, 0, 20, 0, 0}, {2, 0, 0, 0, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Stala", -1, 0}}, // 57
    {"Stripped Freecell", {6, 4, 24, 0, -1, 1, 0, 1640, 1265, 250, 20, 0, 0, 0, 0, 2, 0}, {2, 2, 2, 0, 0, 5060, 0, 1265, 0, 20, 0, 0}, {2, 0, 0, 0, 1265, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 2}, false, kNoWaste, {7390, 200, 26, -1, "Freecell", 0, 0}}, // 58
    {"Tuxedo", {7, 1, 52, 0, 12, 1, 0, 0, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 8455, 440, 0, 0, 1, 1540, 0}, {7, 0, 0, 5500, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 5500, 0, 0, 0}, false, kNoWaste, {9520, 200, 52, -1, "Freecell", 0, 0}}, // 59
    {"Two Cells", {8, 4, 52, 0, -1, 1, 0, 1640, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {4, 2, 0, 0, 0, 4660, 0, 1165, 0, 20, 0, 0}, {2, 0, 0, 0, 1165, 0, 20, 0, 0, -1}, {1, 0, 0, 0, 0, 0, 0}, false, kNoWaste, {9220, 200, 52, -1, "Freecell", 0, 0}}, // 60
    {"Vertical Freecell", {4, 4, 48, 0, -1, 1, 2430, 500, 1540, 180, 4, 4000, 3, 0, 0, 2, 0}, {4, 2, 4, 0, 0, 7955, 500, 1540, 0, 20, 0, 3}, {8, 0, 0, 500, 1540, 0, 4, 1165, 3, -1}, {1, 0, 0, 500, 0, 0, 0}, false, kNoWaste, {9020, 200, 52, -1, "Freecell", 0, 0}}, // 61
    {"Zodiac", {8, 4, 96, 0, -1, 1, 1165, 1540, 1165, 250, 20, 0, 0, 0, 0, 2, 0}, {8, 2, 8, 0, 0, 1165, 0, 1165, 0, 20, 0, 0}, {8, 0, 0, 720, 1540, 0, 4, 10485, 3, -1}, {1, 0, 0, 720, 0, 0, 0}, false, kNoWaste, {11550, 200, 104, -1, "Freecell", 0, 0}}, // 62
};
// clang-format on

static_assert(std::size(kGames) == 62);

// The group's fields are passed in the setter's parameter order. ResNum is the last argument, so
// the table rows must keep that order.
void SetRes(cGames& Games, const GameDef::ResGroup& r) {
    Games.Res(r.Piles, r.Cards, r.StartX, r.StartY, r.PileWidth, r.PosWidth, r.Div, r.DivWidth,
              r.PileOrder, r.ResNum);
}

// The group's field order matches the Waste parameters, where Cards comes after PileWidth, not in
// the record's member order.
void SetWaste(cGames& Games, const GameDef::WasteGroup& w) {
    Games.Waste(w.Piles, w.StartX, w.StartY, w.PileWidth, w.Cards, w.PosWidth);
}

} // namespace

namespace mFreecell {

// The span views the static table, so it stays valid for the whole run. It holds 62 rows, as the
// static_assert checks.
std::span<const GameDef> GameDefs() {
    return kGames;
}

// The search is linear, exact and case-sensitive, and returns the first row whose name matches. It
// returns nullptr when no row matches; callers get a pointer into the static table, not a copy.
const GameDef* FindGameDef(const QString& GameName) {
    for (const GameDef& d : kGames)
        if (GameName == QLatin1String(d.Name)) return &d;
    return nullptr;
}

// Returns true only when the name has a row. After true, every setter has run with that row's
// values. After false, only the defaults, the name and gGoalBase have changed.
bool DefineGame(const QString& GameName, cGames& Games) {
    // The defaults come first, whatever the name: a name without a row still gets no reserve
    // and no waste pile, the Ace as the foundation base, and is the game being played (so the
    // name-bound layout rule of the previous game does not stay on).
    SetRes(Games, kNoRes);
    SetWaste(Games, kNoWaste);
    gGoalBase = 0;
    Games.SetName(GameName);

    const GameDef* d = FindGameDef(GameName);
    // On false, Home, Goal, Stock and Ext keep the previous game's values, including tag_, baseX_
    // and the cell records.
    if (!d) return false;

    // Every row holds all six groups (the games without a waste hold the default "no waste
    // pile"), and the groups write disjoint values, so the order of the calls does not matter.
    const auto& h = d->Home;
    // Each group field goes to the parameter of the same name; the setter itself maps them into
    // the record's order.
    Games.Home(h.Piles, h.Order, h.Cards, h.AK, h.EmptyNum, h.MultiMove, h.StartX, h.StartY,
               h.PileWidth, h.PosWidth, h.Div, h.DivWidth, h.PileOrder, h.HomeType, h.MultiOrder,
               h.SuitType, h.CardsOpen);
    const auto& g = d->Goal;
    Games.Goal(g.Piles, g.Order, g.Cards, g.GoalType, g.AK, g.StartX, g.StartY, g.PileWidth,
               g.PosWidth, g.Div, g.DivWidth, g.PileOrder);
    // The row's reserve group overwrites everything kNoRes wrote, except Order and AK, which Res
    // always keeps.
    SetRes(Games, d->Res);
    const auto& s = d->Stock;
    // Only the stock fields named in Stock change; the row's StartX, StartY and PosWidth are what
    // the stock drift in GetCord uses.
    Games.Stock(s.Piles, s.StockMove, s.StartX, s.StartY, s.PosWidth, s.StockNum, s.StockType);
    // For rows without a waste this writes kNoWaste again, which leaves the same values as the
    // earlier default call.
    SetWaste(Games, d->Waste);
    const auto& e = d->Ext;
    // The table stores the tag as a Latin-1 C string, so it is converted once here. Order and
    // GetCord then compare tag_ against QLatin1String literals.
    Games.Ext(e.BaseX, e.BaseY, e.Cards, e.Redeals, QString::fromLatin1(e.Tag), e.DisAutoPlay,
              e.GoalDiv);
    return true;
}

} // namespace mFreecell
