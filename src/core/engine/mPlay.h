#pragma once

#include <QString>
#include <optional>
#include <vector>

class cEngine;
struct TransRec;

// The move rules over the engine's own state: what a press on a card does, which places take a
// dropped card, and the moves the player does not drag (autoplay to the foundations, complete
// runs sent home, a row from the stock, the waste turned back). Every move is one MoveCard.
namespace mPlay {

// What a press on a card does.
enum class PressKind { Nothing, Lift, Deal };
struct Press {
    PressKind Kind = PressKind::Nothing;
    int DragCount = 0; // cards lying on a lifted card that travel with it
};

// The lift tests, by the pressed card's area; no change to the game.
Press StartDrag(const cEngine& e, int PicID);
// The press on a closed stock: a row onto the tableau, or the stock's top card to the waste.
void PressStock(cEngine& e);

struct Place {
    int Cell = 0;
    int Pile = 0;
    int Pos = 0;
};
// Would pile (Cell, Pile) take the card with DragCount riders, and where would it land? The
// rules of a drop without the hit test: tableau, reserve and foundation each by their own.
std::optional<Place> Takes(const cEngine& e, int PicID, int DragCount, int Cell, int Pile);
// The place a dropped card goes to: two passes over the targets (the card's centre inside a
// place, then any overlap), each trying the tableau, the reserve and the foundations in pile
// order. The dragged card's position is the engine's Left and Top.
std::optional<Place> FindDrop(const cEngine& e, int PicID, int DragCount);
// Finds the place and makes the one move; false when no place takes the card or the move is
// refused (the move log is full).
bool DropCards(cEngine& e, int PicID, int DragCount);

// After every move: single cards to the foundations, or complete runs in "Spider" games.
void RunAutoPlay(cEngine& e);
bool PlayToGoal(cEngine& e, int PicID);
void DealRow(cEngine& e);
// The click on a stock placeholder that can redeal (StockNum 2).
bool RedealPossible(const cEngine& e);
void Redeal(cEngine& e);

// What a check of records carries from one record of the log to the next: the groups of moves
// under way that a single record cannot show on its own.
struct LogCheck {
    // A complete run of a "Spider" game that has started going home: its other cards follow
    // the first onto its foundation, whatever their own suit pile.
    struct Run {
        int Pile = 0; // the tableau pile the run lies on
        int Goal = 0; // the foundation it goes to
        int Left = 0; // cards still to go
    };
    std::vector<Run> Runs;
    // A row from the stock goes onto the tableau piles in order, from pile 0: the pile the next
    // card of the row being dealt goes to, or -1 when no row is being dealt.
    int RowNext = -1;
};

// Every move the player could make now: each card that lifts with each place that takes it,
// and a press on a closed stock (Cell -1). For tools, benchmarks and tests that play a game.
struct Choice {
    int PicID = 0;
    int Cell = 0, Pile = 0, Pos = 0; // where the card lands; Cell -1: a press on the stock
};
std::vector<Choice> LegalMoves(const cEngine& e);

// Is the record a move this game allows from the present board? The empty text when it is,
// else why not. A record that passes can be redone without leaving the board inconsistent.
QString CheckRecord(const cEngine& e, const TransRec& r, LogCheck& log);

} // namespace mPlay
