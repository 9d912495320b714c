#pragma once

#include <QString>
#include <span>

// The areas of the board, by the code every record and every move uses.
enum CellID : int { CellHome = 0, CellStock = 1, CellWaste = 2, CellGoal = 3, CellRes = 4 };
inline constexpr int CellCount = 5;

// Where the cards of one area go and how they build. Which fields a game's definition writes
// depends on the area (see cGames' setters); the others keep what they held and are never read.
struct CellRecord {
    int Piles = 0;     // piles of the area
    int Cards = 0;     // cards dealt into it (foundations: base cards placed before the deal)
    int Order = 0;     // OrderCode (mFunc) a card laid on a card of this area must satisfy
    int AK = 0;        // nonzero: the Ace-King wrap applies to Order
    int StartX = 0;    // offset of pile 0, position 0, twips
    int StartY = 0;    //
    int PileWidth = 0; // distance between piles, twips
    int PosWidth = 0;  // distance between face-up cards; stock and waste: drift step
    int Div = 0;       // piles per group before the layout starts another
    int DivWidth = 0;  // shift of each further group, twips
    int PileOrder = 0; // layout type 0..3 (GetCordX)
};

// The rules and the layout of the game being played. One instance, gGames, lives for the
// whole run; the definitions table (mFreecell::DefineGame) fills it through the six setters
// at every game start, and everything else reads it through the getters.
//
// Nothing resets the values between games: a value stays until a setter writes it again.
// DefineGame calls all six setters for every game (a game without a waste or reserve gets the
// empty default), so nothing leaks from one game into the next.
//
// The board position of a place (GetCordX / GetCordY) is a pure function of the stored
// definition and its arguments: the caller passes the number of face-down cards of the tableau
// pile, and the name of the game (which one rule depends on) is the one DefineGame loaded.
// That keeps the layout free of the card engine and of the session above it.
class cGames {
public:
    // Board x and y (twips) of the place (Cell, Pile, Pos). ClosedCards is the number of
    // face-down cards of tableau pile Pile (cEngine::ClosedCards); it matters only for
    // tableau places of layouts 0 and 2, and callers pass 0 for every other place.
    int GetCordX(int Cell, int Pile, int Pos, int ClosedCards) const;
    int GetCordY(int Cell, int Pile, int Pos, int ClosedCards) const;

    // The six parameter groups of a game definition, in the definitions table's order.
    void Home(int Piles, int Order, int Cards, int AK, int EmptyNum, int MultiMove, int StartX,
              int StartY, int PileWidth, int PosWidth, int Div, int DivWidth, int PileOrder,
              int cHomeType, int cMultiOrder, int SuitType, int cCardsOpen);
    void Stock(int Piles, int StockMove, int StartX, int StartY, int PosWidth, int StockNum,
               int StockType);
    void Waste(int Piles, int StartX, int StartY, int PileWidth, int Cards, int PosWidth);
    void Goal(int Piles, int Order, int Cards, int GoalType, int AK, int StartX, int StartY,
              int PileWidth, int PosWidth, int Div, int DivWidth, int PileOrder);
    void Res(int Piles, int Cards, int StartX, int StartY, int PileWidth, int PosWidth, int Div,
             int DivWidth, int PileOrder, int cResNum);
    void Ext(int BaseX, int BaseY, int Cards, int cRedeals, const QString& Tag, int cDisAutoPlay,
             int GoalDiv);

    int Piles(int Cell) const { return Record(Cell).Piles; }
    // The area's OrderCode; the second half of the foundations of "FreecellAK" and
    // "KlondikeAK" games builds down in suit (they are the ones based on Kings).
    int Order(int Cell, int Pile) const;
    // What every card of a lifted run keeps on the card below it; 0 means the tableau's Order.
    int MultiOrder() const { return multiOrder_ != 0 ? multiOrder_ : cells_[CellHome].Order; }
    int Cards(int Cell) const { return Record(Cell).Cards; }
    int AK(int Cell) const { return Record(Cell).AK; }
    int GoalType() const { return goalType_; }
    bool MultiMove() const { return multiMove_ != 0; }
    int Compare() const { return 0; }
    int StockType() const { return stockType_; }
    int StockMove() const { return stockMove_; }
    QString Tag() const { return tag_; }
    int HomeType() const { return homeType_; }
    int HomePileOrder() const { return cells_[CellHome].PileOrder; }
    int SuitType() const { return suitType_; }
    int TotalCards() const { return totalCards_; }
    // The name of the game DefineGame loaded; empty until then.
    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    int DisAutoPlay() const { return disAutoPlay_; }
    int EmptyNum() const { return emptyNum_; }
    void SetEmptyNum(int v) { emptyNum_ = v; } // the deal of "Penguin" games
    int CardsOpen() const { return cardsOpen_; }
    int StockNum() const { return stockNum_; }
    void SetStockNum(int v) { stockNum_ = v; } // the redeal at its limit
    int GoalDiv() const { return goalDiv_; }
    int ResNum() const { return resNum_; }
    int Redeals() const { return redeals_; }

    // The whole record of an area; a Cell outside 0..4 reads as an empty record.
    const CellRecord& Record(int Cell) const;

private:
    struct Offset {
        int x;
        int y;
    };
    Offset GetCord(int Cell, int Pile, int Pos, int ClosedCards) const;

    int goalType_ = 0;
    int emptyNum_ = 0;
    int resNum_ = 0;
    int multiMove_ = 0;
    int redeals_ = 0;
    int stockType_ = 0;
    int stockMove_ = 0;
    int homeType_ = 0;
    int multiOrder_ = 0;
    int suitType_ = 0;
    CellRecord cells_[CellCount];
    QString tag_;
    int cardsOpen_ = 0;
    int totalCards_ = 0;
    int baseX_ = 0;
    int baseY_ = 0;
    int disAutoPlay_ = 0;
    int stockNum_ = 0;
    int goalDiv_ = 0;
    QString name_;
};

// The one instance, created with the program and kept to its end.
extern cGames gGames;

// The rank (Num 0 Ace .. 12 King) an empty foundation takes in the current deal. DefineGame
// resets it to 0; the deal sets it from the game's GoalType.
extern int gGoalBase;

// The definitions of the 62 games, kept as data: one row per game, one group per setter,
// each group's values in the order of its setter's parameters.
struct GameDef {
    struct HomeGroup {
        int Piles, Order, Cards, AK, EmptyNum, MultiMove, StartX, StartY, PileWidth, PosWidth, Div,
            DivWidth, PileOrder, HomeType, MultiOrder, SuitType, CardsOpen;
    };
    struct GoalGroup {
        int Piles, Order, Cards, GoalType, AK, StartX, StartY, PileWidth, PosWidth, Div, DivWidth,
            PileOrder;
    };
    struct ResGroup {
        int Piles, Cards, StartX, StartY, PileWidth, PosWidth, Div, DivWidth, PileOrder, ResNum;
    };
    struct StockGroup {
        int Piles, StockMove, StartX, StartY, PosWidth, StockNum, StockType;
    };
    struct WasteGroup {
        int Piles, StartX, StartY, PileWidth, Cards, PosWidth;
    };
    struct ExtGroup {
        int BaseX, BaseY, Cards, Redeals;
        const char* Tag;
        int DisAutoPlay, GoalDiv;
    };

    const char* Name;
    HomeGroup Home;
    GoalGroup Goal;
    ResGroup Res;
    StockGroup Stock;
    bool HasWaste; // only six games have a waste; the others keep the default below
    WasteGroup Waste;
    ExtGroup Ext;
};

namespace mFreecell {

// Every game's definition, in catalogue order (row i is the game numbered i + 1).
std::span<const GameDef> GameDefs();

// The definition of the game named exactly GameName (letter case and blanks count), or null.
const GameDef* FindGameDef(const QString& GameName);

// Loads the named game into Games: the reserve and waste defaults first, gGoalBase = 0 and the
// name, then the game's six groups. A name without a row gets the defaults only and returns
// false; everything else keeps the previous game's values, so a caller that must not deal such
// a game refuses it on false.
bool DefineGame(const QString& GameName, cGames& Games = gGames);

} // namespace mFreecell
