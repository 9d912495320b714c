#pragma once

// What kind of move a record of the move log is. The code is also MoveCard's in/out argument.
enum TMod : int {
    tModMove = 0,     // a plain move
    tModFaceUp = 1,   // the card was turned face up (stock to waste, a row from the stock)
    tModFaceDown = 2, // the card was turned face down (waste back to the stock)
    tModExpose = 3,   // the move uncovered a face-down tableau card, which was turned up
    tModReplay = 4,   // a move made by undo or redo: never recorded
};

// One record of the move log, fields in the order a game file writes them.
struct TransRec {
    int PicID = 0; // the card moved: the lowest card of a run
    int SCell = 0, SPile = 0, SPos = 0;
    int DCell = 0, DPile = 0, DPos = 0;
    int mCards = 0; // cards lying on it that moved with it
    int tMod = tModMove;
    int Multi = 0; // 1 while the record belongs to an open group; 0 otherwise and in its last

    bool operator==(const TransRec&) const = default;
};
