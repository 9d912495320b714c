#pragma once

// The one place where the engine reports what a player would see change on the board. The
// engine owns every card's value, face and place; a view only mirrors those reports, in the
// order they come, and never tells the engine anything back. The engine never animates: a
// report with a speed says how many intermediate steps the view may draw for it.
//
// Places are (cell, pile, pos) in the engine's areas (tableau 0, stock 1, waste 2, foundations
// 3, reserve 4); x and y are the board position of that place in twips, already worked out.

// The placeholder arrays of the board: one per area.
enum class PlaceholderKind { Tableau, Foundation, Reserve, Waste, Stock };

enum class TableSound { StartGame, MoveCard, Undo, Redo, AutoPlay };

class BoardView {
public:
    virtual ~BoardView() = default;

    // A new deal begins: every card and placeholder is hidden until placed or shown again.
    virtual void BoardCleared() = 0;
    // A card's value in this deal; facePicture is suit * 13 + num + 1 (1..52).
    virtual void CardValueSet(int picId, int suit, int num, int suitpile, int facePicture) = 0;
    // The card goes to a place, in front of every other card, and then shows faceMode
    // (0 face up, 1 face down). Speed 0 is a jump.
    virtual void CardPlaced(int picId, int cell, int pile, int pos, int x, int y, int speed,
                            int faceMode) = 0;
    // The card turns where it lies.
    virtual void FaceTurned(int picId, int faceMode) = 0;
    // A placeholder of an area shows picture number `picture` at the place's first position.
    virtual void PlaceholderShown(PlaceholderKind kind, int index, int pile, int picture, int x,
                                  int y) = 0;
    virtual void SoundPlayed(TableSound event) = 0;
    // Every card is home; reported once, after the engine call that placed the last card and
    // every automatic move after it. The engine has finished its work by then and the game no
    // longer counts as played, so the finish dialog (and a new deal started from it) may run here.
    virtual void GameWon() = 0;
};
