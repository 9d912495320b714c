#pragma once

#include "BoardView.h"
#include "CardView.h"
#include "GameFile.h"
#include "TransRec.h"
#include "cGames.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

inline constexpr int NoCard = -1;
inline constexpr int FaceUp = 0;
inline constexpr int FaceDown = 1;

// Whether a game is on the board, as the session sees it; the engine needs it for autoplay, the
// autoplay sound and the win check.
enum GameStatus : int { StatusNone = 0, StatusPlaying = 1, StatusViewing = 2 };

// One card of the deal: its value, its face and its place. The engine holds the only copy.
struct CardState {
    int CardValue = 0;
    int Suit = 0;
    int Num = 0;
    int Suitpile = 0;
    int Color = 1;
    int FaceMode = FaceDown;
    int Cell = 0;
    int Pile = 0;
    int Pos = 0;
    bool OnBoard = false; // placed by the deal; a card left out stays hidden for the game
};

// The card engine: where every card of the current game lies (the matrix MX), every card move,
// and the move log with undo and redo. Every move during play, autoplay, undo, redo and replay
// goes through MoveCard; the deal places cards directly with PlaceCard. What changes on the board
// is reported, in order, to the attached BoardView (none for tests and tools that only look at
// the state).
//
// The engine never waits and never animates. The win is checked when the outermost engine call
// returns (see OuterCall), so the view hears of it once, after the move that won and every
// automatic move that followed it.
class cEngine : public CardView {
public:
    static constexpr int CellCount = 5;
    static constexpr int PileCount = 21; // piles 0..20 of every area
    static constexpr int MaxCards = 104;
    // A game whose log reaches this many records is refused further moves (undo, redo and the
    // moves up to here still work). No real game comes near it: it keeps a looping game from
    // growing the log, and the game file written from it, without end.
    static constexpr int MaxRecords = 100'000;

    cEngine() = default;
    ~cEngine() override = default;
    cEngine(const cEngine&) = delete;
    cEngine& operator=(const cEngine&) = delete;

    void SetView(BoardView* view) { view_ = view; }
    BoardView* View() const { return view_; }

    // The rules and layout of the game on the board; the deal's definition is loaded into it.
    cGames& Games() { return games_; }
    const cGames& Games() const { return games_; }

    GameStatus Status() const { return status_; }
    void SetStatus(GameStatus status) { status_ = status; }
    // Options\AutoPlay, asked at every move that might send cards home, so that a change
    // (another running copy's too) counts at once; SetAutoPlayOption's value until a source
    // is given.
    bool AutoPlayOption() const { return autoPlaySource_ ? autoPlaySource_() : autoPlay_; }
    void SetAutoPlayOption(bool on) { autoPlay_ = on; }
    void SetAutoPlaySource(std::function<bool()> source) { autoPlaySource_ = std::move(source); }
    // The animation steps of the moves that play makes: a dropped card settling in its place,
    // a card sent home by autoplay, a stock card turned to the waste. The player sets them
    // (asked again at every move, so a change counts at once); 1 until a source is given.
    void SetPlaySpeedSource(std::function<int()> source) { playSpeed_ = std::move(source); }
    int PlaySpeed() const { return playSpeed_ ? std::max(0, playSpeed_()) : 1; }
    // The rank an empty foundation takes in this deal (0 Ace .. 12 King).
    int GoalBase() const { return goalBase_; }
    void SetGoalBase(int num) { goalBase_ = num; }
    int RedealsComp() const { return redealsComp_; }
    void SetRedealsComp(int n) { redealsComp_ = n; }
    // True once the win of the current deal has been reported.
    bool WinReported() const { return winReported_; }

    // --- The card matrix ---
    int MaxPos() const { return maxPos_; }
    void ClearMX();
    int GetTop(int Cell, int Pile) const override;
    int GetTopPicID(int Cell, int Pile) const;
    int GetPicID(int Cell, int Pile, int Pos) const override;
    void UpdateMainMX(int Cell, int Pile, int Pos, int PicID);
    int TotalGoalCards() const;
    int ClosedCards(int Pile) const;

    // --- The cards ---
    int CardCount() const { return int(cards_.size()); }
    const CardState& Card(int PicID) const { return cards_[PicID]; }
    // Takes every card off the board (a new deal begins); faces stay as they were.
    void ClearCards();
    // Gives a card its value for this deal (suit and colour by the game's SuitType).
    void SetValue(int PicID, int CardValue);
    // Turns a card where it lies (not a move).
    void SetFaceMode(int PicID, int Face);
    // Puts a card on a place without recording a move (the deal). With ClearOld the card's
    // present place in the matrix is emptied first.
    void PlaceCard(int PicID, int Cell, int Pile, int Pos, bool ClearOld, int Speed, int DFace);
    // The card tests' look at the cards (CardView).
    int Num(int PicID) const override { return cards_[PicID].Num; }
    int Suit(int PicID) const override { return cards_[PicID].Suit; }
    int Suitpile(int PicID) const override { return cards_[PicID].Suitpile; }
    int FaceMode(int PicID) const override { return cards_[PicID].FaceMode; }
    CardLoc Loc(int PicID) const override {
        const CardState& c = cards_[PicID];
        return {c.Cell, c.Pile, c.Pos};
    }
    // Where the card is on the board: its place, or while it is dropped, where the drag took it.
    double Left(int PicID) const override;
    double Top(int PicID) const override;
    // The dragged card's top-left corner while a drop is tried; cleared before it moves.
    void SetDragPosition(int PicID, int Left, int Top);
    void ClearDragPosition() { dragId_ = NoCard; }
    // Shows the card at its place again (a drop that no place took).
    void Reshow(int PicID);

    // Board position of a place as the layout gives it now (twips).
    int CordX(int Cell, int Pile, int Pos) const;
    int CordY(int Cell, int Pile, int Pos) const;

    // --- Moves ---
    // Moves the card and the mCards cards lying on it to (DCell, DPile, DPos) and upwards.
    // tMod comes back as tModExpose when the move turned up the card beneath. The mCards
    // riders must be all the cards on it: any other move is refused and changes nothing, and
    // false says so (a full move log refuses every move of play too). A landing sound is
    // reported as the card lands, before the cards that go home by themselves after it.
    bool MoveCard(int PicID, int DCell, int DPile, int DPos, int& tMod, int Speed, int mCards,
                  int DFace, std::optional<TableSound> landing = std::nullopt);
    void AddtoWaste(int PicID);

    // --- The move log ---
    void ClearTRANS();
    void StartMulti();
    void EndMulti();
    bool Undo(int Speed);
    bool Redo(int Speed);
    void UndoAll(int Speed);
    void RedoAll(int Speed);
    void MoveTo(int NewTid);
    int GetTransID() const { return transId_; }
    int GetTransTop() const { return transTop_; }
    int TransMax() const { return transMax_; }
    bool UndoPossible() const { return transId_ > 0; }
    bool RedoPossible() const { return transId_ < transTop_; }
    bool MoveStarted() const { return transTop_ > 0; }
    bool LogFull() const { return transId_ >= MaxRecords; }
    // The records still free for moves made one by one: those a group under way keeps for
    // its own cards (see Keep) are not among them.
    int Room() const { return MaxRecords - transId_ - kept_; }
    // Whether a move was refused because the log had no room for it, since the last clear.
    // The table clears it before each thing the player does, so that the player is told.
    bool RefusedFull() const { return refusedFull_; }
    void ClearRefusedFull() { refusedFull_ = false; }

    // Keeps the records a group of moves needs for its own cards (a row from the stock, the
    // waste turned back, a run going home) before its first move, so that the group is made
    // whole or, when the log has no room for it, not at all: the board and the log never hold
    // half a row or half a run. The cards autoplay sends home while the group is under way get
    // only what the group does not keep.
    class Keep {
    public:
        Keep(cEngine& e, int n) : e_(e) {
            if (n > e_.Room()) {
                e_.refusedFull_ = true;
                return;
            }
            left_ = n;
            ok_ = true;
            e_.kept_ += n;
        }
        ~Keep() { e_.kept_ -= left_; }
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;
        explicit operator bool() const { return ok_; }
        // The next of the group's own moves is about to be made: its record is freed for it.
        void Take() {
            if (left_ == 0) return;
            --left_;
            --e_.kept_;
        }

    private:
        cEngine& e_;
        int left_ = 0;
        bool ok_ = false;
    };
    // Record id (1..GetTransTop()); the fields of the record.
    const TransRec& Record(int id) const { return trans_[id]; }
    int PicID(int id) const { return trans_[id].PicID; }
    int SCell(int id) const { return trans_[id].SCell; }
    int SPile(int id) const { return trans_[id].SPile; }
    int SPos(int id) const { return trans_[id].SPos; }
    int DCell(int id) const { return trans_[id].DCell; }
    int DPile(int id) const { return trans_[id].DPile; }
    int DPos(int id) const { return trans_[id].DPos; }
    int mCards(int id) const { return trans_[id].mCards; }
    // Writes the game on the board: the header (its move count is the position in the log)
    // and the records up to the position; undone moves are left out.
    // The game file of the log up to the present move, as SavetoFile writes it.
    QByteArray FileBytes(const GameFileHeader& header) const;
    bool SavetoFile(const QString& path, const GameFileHeader& header, QString* error) const;
    // Redoes one record without the log (the check of a loaded file).
    void ApplyRecord(const TransRec& r);
    // Replaces the log with records read from a game file; the board is not touched and the
    // position is the deal's (GetTransID 0). The caller has checked every record.
    void SetLog(const std::vector<TransRec>& records);

    // Marks one engine call; when the outermost one ends, the win is checked. Every public
    // operation that can move a card holds one, and so does each operation of the layers above
    // that makes several engine calls (a drop, a stock press, a deal with its autoplay).
    class OuterCall {
    public:
        explicit OuterCall(cEngine& e) : e_(e) { ++e_.depth_; }
        ~OuterCall() {
            if (--e_.depth_ == 0) e_.CheckGameWon();
        }
        OuterCall(const OuterCall&) = delete;
        OuterCall& operator=(const OuterCall&) = delete;

    private:
        cEngine& e_;
    };

    // A new deal: the win may be reported again.
    void ResetWin() { winReported_ = false; }
    void Sound(TableSound event) const {
        if (view_) view_->SoundPlayed(event);
    }

private:
    int Index(int Cell, int Pile, int Pos) const {
        return (Cell * PileCount + Pile) * stride_ + Pos;
    }
    bool InMatrix(int Cell, int Pile, int Pos) const {
        return Cell >= 0 && Cell < CellCount && Pile >= 0 && Pile < PileCount && Pos >= 0 &&
               Pos <= maxPos_;
    }
    void SetMX(int Cell, int Pile, int Pos, int PicID);
    void AnimateCard(int PicID, int DCell, int DPile, int DPos, int Speed, int DFace);
    void RelocateCard(int PicID, int DCell, int DPile, int DPos);
    void SaveTrans(int PicID, int DCell, int DPile, int DPos, int mCards, int tMod);
    void RunAutoPlay();
    void Forward(const TransRec& r, int Speed);
    void CheckGameWon();

    cGames games_;
    BoardView* view_ = nullptr;
    GameStatus status_ = StatusNone;
    bool autoPlay_ = true;
    std::function<bool()> autoPlaySource_;
    std::function<int()> playSpeed_;
    int goalBase_ = 0;
    int redealsComp_ = 0;
    bool winReported_ = false;
    int depth_ = 0;
    int dragId_ = NoCard;
    int dragLeft_ = 0;
    int dragTop_ = 0;

    int maxPos_ = 0;
    int stride_ = 1;                               // maxPos_ + 1
    std::vector<int> mx_;                          // MX(Cell, Pile, Pos)
    std::array<int, CellCount * PileCount> top_{}; // GetTop of every pile, kept with MX
    std::vector<CardState> cards_ = std::vector<CardState>(MaxCards);

    std::vector<TransRec> trans_ = std::vector<TransRec>(101); // element 0 stays all zero
    int transId_ = 0;
    int transTop_ = 0;
    int transMax_ = 100;
    int multiDepth_ = 0;
    int kept_ = 0; // records kept by the groups under way (Keep)
    bool refusedFull_ = false;
};
