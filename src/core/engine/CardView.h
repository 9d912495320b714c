#pragma once

// Where a card lies: the area (CellID), the pile and the position in it (0 the bottom card).
struct CardLoc {
    int Cell = 0;
    int Pile = 0;
    int Pos = 0;
    friend bool operator==(const CardLoc&, const CardLoc&) = default;
};

// A read-only look at the cards of the current deal, for the card tests of mFunc. The card
// engine owns this state and serves it; the tests serve it from a small fake. Cards are named
// by their PicID (0 .. TotalCards - 1); callers pass only PicIDs and places inside the deal.
class CardView {
public:
    virtual ~CardView() = default;

    // The card's value: Num 0 Ace .. 12 King, Suit 0..3 (as the game's SuitType gives it),
    // Suitpile the foundation pile it belongs to.
    virtual int Num(int PicID) const = 0;
    virtual int Suit(int PicID) const = 0;
    virtual int Suitpile(int PicID) const = 0;
    // 0 face up, 1 face down.
    virtual int FaceMode(int PicID) const = 0;
    virtual CardLoc Loc(int PicID) const = 0;
    // The card's present top-left corner on the board, twips; while it is dragged, where the
    // drag has taken it.
    virtual double Left(int PicID) const = 0;
    virtual double Top(int PicID) const = 0;

    // The card matrix: the highest occupied position of a pile (-1 when empty) and the PicID
    // at a place (-1 when none).
    virtual int GetTop(int Cell, int Pile) const = 0;
    virtual int GetPicID(int Cell, int Pile, int Pos) const = 0;
};
