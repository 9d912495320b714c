#pragma once

#include "GameFile.h"
#include "cEngine.h"

#include <QString>

// The table: one game on the engine, as the board, the tests, the benchmarks and the tools play
// it. It deals any game by name and number, answers a press on a card, takes a drop, undoes,
// redoes and jumps, and saves and loads game files. What changes on the board goes to the
// BoardView given; the win is reported there once, after the call that won has finished.
//
// The session above it keeps what the table does not need: the clock, the score it shows,
// the recent lists, how the game was started.
class cTable {
public:
    explicit cTable(BoardView* view = nullptr) { engine_.SetView(view); }

    void SetView(BoardView* view) { engine_.SetView(view); }
    // Options\AutoPlay: automatic moves of single cards to the foundations.
    void SetAutoPlayOption(bool on) { engine_.SetAutoPlayOption(on); }

    // A new deal of the named game, played at once; autoplay runs once before the first move.
    // False, and nothing changes, for a name that is no game.
    bool Deal(const QString& name, const GameNo& no);
    // Takes the game off the board (nothing can be played until the next deal or load).
    void Clear();

    const QString& GameName() const { return name_; }
    const GameNo& No() const { return no_; }
    GameStatus Status() const { return engine_.Status(); }
    bool Won() const { return engine_.WinReported(); }
    int TotalCards() const { return engine_.Games().TotalCards(); }
    int CardsHome() const { return engine_.TotalGoalCards(); }
    // Cards home as a percentage of the deck, halves to even.
    int Percentage() const;

    // A press on a card: lifts it (with the cards on it), deals from a closed stock, or does
    // nothing. Only while a game is played.
    enum class LiftResult { Nothing, Lifted, Dealt };
    LiftResult Lift(int PicID);
    bool Dragging() const { return dragId_ != NoCard; }
    int DraggedCard() const { return dragId_; }
    int DragCount() const { return dragCount_; }
    // The lifted card is let go with its top-left corner at (Left, Top), twips on the board:
    // the first place that takes it gets it, with its riders, in one move; otherwise the cards
    // go back to their places. The move sound plays either way. True when a place took it.
    bool Drop(int Left, int Top);
    // The last thing the player did (a drop, a press on the stock or its placeholder, autoplay
    // switched on) had a move the full move log refused: that move was not made, and the game
    // can take no more moves.
    bool RefusedFull() const { return refusedFull_; }
    // The click on the stock placeholder: turns the waste back when the game allows it.
    bool ClickStockHolder();
    // The AutoPlay command switched on.
    void RunAutoPlay();

    // Puts a lifted card and its riders back where they lie and forgets the lift. Everything
    // that changes the board does this first, so a release after it finds nothing to drop.
    void CancelLift();

    bool Undo(int Speed) {
        CancelLift();
        return engine_.Undo(Speed);
    }
    bool Redo(int Speed) {
        CancelLift();
        return engine_.Redo(Speed);
    }
    void UndoAll(int Speed) {
        CancelLift();
        engine_.UndoAll(Speed);
    }
    void RedoAll(int Speed) {
        CancelLift();
        engine_.RedoAll(Speed);
    }
    void MoveTo(int NewTid) {
        CancelLift();
        engine_.MoveTo(NewTid);
    }

    // Writes the game on the board up to the present move; Time and Score are the session's.
    bool Save(const QString& path, qint64 Time, int Score, QString* error) const;
    QByteArray FileBytes(qint64 Time, int Score) const;
    // The header of the game on the board for a file of it.
    GameFileHeader Header(qint64 Time, int Score) const;

    enum class LoadMode {
        PlayOn, // an unfinished game: the moves are redone at once and play goes on
        View,   // a finished game: dealt, the moves in the log to be replayed one by one
    };
    struct LoadResult {
        bool Ok = false;
        GameFileHeader Header;
        GameFileError Error; // when refused: the line and what is wrong with it
        // The record the check stopped at (1-based), 0 when the header or the form failed.
        int StoppedAt = 0;
        // Every card is home once the file's moves are made: the game is over already.
        bool Won = false;
    };
    // Reads and checks the whole file first: the header, every record's form and ranges, and
    // every move redone on the game's deal under its rules. Only a file that passes replaces
    // the game on the board; a refused one leaves everything as it was.
    LoadResult Load(const QString& path, LoadMode mode);
    // Puts a game that Check has passed on the table: its header and its records, as checked.
    void Load(const GameFileHeader& header, const std::vector<TransRec>& records, LoadMode mode);
    // The same check, without touching the table: what Load would refuse, or the content.
    static LoadResult Check(const QByteArray& bytes, std::vector<TransRec>* records = nullptr);

    cEngine& Engine() { return engine_; }
    const cEngine& Engine() const { return engine_; }

private:
    void ReshowLifted(int PicID, int riders);

    cEngine engine_;
    QString name_;
    GameNo no_;
    int dragId_ = NoCard;
    int dragCount_ = 0;
    bool refusedFull_ = false;
};
