#include "cEngine.h"

#include "mFunc.h"
#include "mPlay.h"

#include <algorithm>

void cEngine::ClearMX() {
    maxPos_ = std::clamp(games_.TotalCards(), 0, MaxCards);
    stride_ = maxPos_ + 1;
    mx_.assign(size_t(CellCount * PileCount * stride_), NoCard);
    top_.fill(-1);
}

int cEngine::GetTop(int Cell, int Pile) const {
    if (Cell < 0 || Cell >= CellCount || Pile < 0 || Pile >= PileCount) return -1;
    return top_[Cell * PileCount + Pile];
}

int cEngine::GetTopPicID(int Cell, int Pile) const {
    const int top = GetTop(Cell, Pile);
    return top < 0 ? NoCard : mx_[Index(Cell, Pile, top)];
}

int cEngine::GetPicID(int Cell, int Pile, int Pos) const {
    return InMatrix(Cell, Pile, Pos) ? mx_[Index(Cell, Pile, Pos)] : NoCard;
}

void cEngine::SetMX(int Cell, int Pile, int Pos, int PicID) {
    if (!InMatrix(Cell, Pile, Pos)) return;
    mx_[Index(Cell, Pile, Pos)] = PicID;
    // The top is the highest occupied position: keep it as the matrix changes rather than
    // scanning each pile at every question.
    int& top = top_[Cell * PileCount + Pile];
    if (PicID != NoCard) {
        top = std::max(top, Pos);
    } else if (Pos == top) {
        while (top >= 0 && mx_[Index(Cell, Pile, top)] == NoCard) --top;
    }
}

void cEngine::UpdateMainMX(int Cell, int Pile, int Pos, int PicID) {
    SetMX(Cell, Pile, Pos, PicID);
}

int cEngine::TotalGoalCards() const {
    // All eight foundation piles, whatever the game uses: the others simply stay empty.
    int total = 0;
    for (int p = 0; p < 8; ++p) total += GetTop(CellGoal, p) + 1;
    return total;
}

int cEngine::ClosedCards(int Pile) const {
    return mFunc::ClosedCards(*this, Pile);
}

void cEngine::ClearCards() {
    for (CardState& c : cards_) {
        c.Cell = c.Pile = c.Pos = 0;
        c.OnBoard = false;
    }
}

void cEngine::SetValue(int PicID, int CardValue) {
    CardState& c = cards_[PicID];
    c.CardValue = CardValue;
    c.Num = CardValue % 13;
    c.Suitpile = CardValue / 13;
    switch (games_.SuitType()) {
    case 2:
        c.Suit = (CardValue % 52) / 13;
        break;
    case 1:
        c.Suit = (CardValue % 52) / 26;
        break;
    default:
        c.Suit = 0;
        break;
    }
    c.Color = (c.Suit == 0 || c.Suit == 2) ? 1 : 2;
    if (view_) view_->CardValueSet(PicID, c.Suit, c.Num, c.Suitpile, c.Suit * 13 + c.Num + 1);
}

void cEngine::SetFaceMode(int PicID, int Face) {
    const int f = Face != 0 ? FaceDown : FaceUp;
    cards_[PicID].FaceMode = f;
    if (view_) view_->FaceTurned(PicID, f);
}

double cEngine::Left(int PicID) const {
    if (PicID == dragId_) return dragLeft_;
    const CardState& c = cards_[PicID];
    return CordX(c.Cell, c.Pile, c.Pos);
}

double cEngine::Top(int PicID) const {
    if (PicID == dragId_) return dragTop_;
    const CardState& c = cards_[PicID];
    return CordY(c.Cell, c.Pile, c.Pos);
}

void cEngine::SetDragPosition(int PicID, int Left, int Top) {
    dragId_ = PicID;
    dragLeft_ = Left;
    dragTop_ = Top;
}

void cEngine::Reshow(int PicID) {
    const CardState& c = cards_[PicID];
    if (view_ && c.OnBoard)
        view_->CardPlaced(PicID, c.Cell, c.Pile, c.Pos, CordX(c.Cell, c.Pile, c.Pos),
                          CordY(c.Cell, c.Pile, c.Pos), 0, c.FaceMode);
}

int cEngine::CordX(int Cell, int Pile, int Pos) const {
    return games_.GetCordX(Cell, Pile, Pos, Cell == CellHome ? ClosedCards(Pile) : 0);
}

int cEngine::CordY(int Cell, int Pile, int Pos) const {
    return games_.GetCordY(Cell, Pile, Pos, Cell == CellHome ? ClosedCards(Pile) : 0);
}

void cEngine::AnimateCard(int PicID, int DCell, int DPile, int DPos, int Speed, int DFace) {
    // The place is worked out before the card joins the pile, so a face-down tableau card is
    // laid out by the face-down cards below it only.
    const int face = DFace != 0 ? FaceDown : FaceUp;
    if (view_)
        view_->CardPlaced(PicID, DCell, DPile, DPos, CordX(DCell, DPile, DPos),
                          CordY(DCell, DPile, DPos), Speed, face);
    cards_[PicID].FaceMode = face;
}

void cEngine::PlaceCard(int PicID, int Cell, int Pile, int Pos, bool ClearOld, int Speed,
                        int DFace) {
    CardState& c = cards_[PicID];
    const int oldCell = c.Cell, oldPile = c.Pile, oldPos = c.Pos;
    AnimateCard(PicID, Cell, Pile, Pos, Speed, DFace);
    SetMX(Cell, Pile, Pos, PicID);
    if (ClearOld && c.OnBoard && GetPicID(oldCell, oldPile, oldPos) == PicID)
        SetMX(oldCell, oldPile, oldPos, NoCard);
    c.Cell = Cell;
    c.Pile = Pile;
    c.Pos = Pos;
    c.OnBoard = true;
}

void cEngine::RelocateCard(int PicID, int DCell, int DPile, int DPos) {
    CardState& c = cards_[PicID];
    if (GetPicID(c.Cell, c.Pile, c.Pos) == PicID) SetMX(c.Cell, c.Pile, c.Pos, NoCard);
    c.Cell = DCell;
    c.Pile = DPile;
    c.Pos = DPos;
    c.OnBoard = true;
    SetMX(DCell, DPile, DPos, PicID);
}

bool cEngine::MoveCard(int PicID, int DCell, int DPile, int DPos, int& tMod, int Speed, int mCards,
                       int DFace, std::optional<TableSound> landing) {
    if (PicID < 0 || PicID >= maxPos_ || !InMatrix(DCell, DPile, DPos)) return false;
    // A foundation holds 13 cards, except in the games that send whole runs onto one.
    if (DCell == CellGoal && GetTop(CellGoal, DPile) == 12 &&
        games_.Tag() != QLatin1String("Spider"))
        return false;
    const CardState& c = cards_[PicID];
    const int Cell = c.Cell, Pile = c.Pile, Pos = c.Pos;
    // The card travels with exactly the cards lying on it, and all of them land inside the
    // matrix. A run that lost a rider, or that has other cards on it, would leave a hole or
    // cards floating over empty places; such a move is refused whole.
    if (!c.OnBoard || GetPicID(Cell, Pile, Pos) != PicID || mCards < 0 ||
        GetTop(Cell, Pile) != Pos + mCards || !InMatrix(DCell, DPile, DPos + mCards))
        return false;
    for (int i = 1; i <= mCards; ++i)
        if (GetPicID(Cell, Pile, Pos + i) == NoCard) return false;
    // A move the rules allow, refused only because the log can keep no more: the table tells
    // the player, or the game would seem stuck.
    if (tMod != tModReplay && Room() <= 0) {
        refusedFull_ = true;
        return false;
    }

    OuterCall call(*this);

    if (tMod != tModReplay && Cell == CellHome && Pos > 0) {
        const int beneath = GetPicID(CellHome, Pile, Pos - 1);
        if (beneath != NoCard && cards_[beneath].FaceMode == FaceDown) {
            tMod = tModExpose;
            SetFaceMode(beneath, FaceUp);
        }
    }
    if (tMod != tModReplay) SaveTrans(PicID, DCell, DPile, DPos, mCards, tMod);

    AnimateCard(PicID, DCell, DPile, DPos, Speed, DFace);
    RelocateCard(PicID, DCell, DPile, DPos);
    // The riders follow without intermediate steps and keep their order.
    for (int i = 1; i <= mCards; ++i) {
        const int rider = GetPicID(Cell, Pile, Pos + i);
        AnimateCard(rider, DCell, DPile, DPos + i, 0, DFace);
        RelocateCard(rider, DCell, DPile, DPos + i);
    }
    // Heard as this card lands: the cards that autoplay sends home next land after it.
    if (landing) Sound(*landing);

    if (tMod != tModFaceDown && tMod != tModReplay) RunAutoPlay();
    return true;
}

void cEngine::AddtoWaste(int PicID) {
    int tMod = tModFaceUp;
    MoveCard(PicID, CellWaste, 0, GetTop(CellWaste, 0) + 1, tMod, PlaySpeed(), 0, FaceUp);
}

void cEngine::RunAutoPlay() {
    mPlay::RunAutoPlay(*this);
}

void cEngine::CheckGameWon() {
    if (status_ != StatusPlaying || winReported_ || maxPos_ == 0) return;
    if (TotalGoalCards() != games_.TotalCards()) return;
    winReported_ = true;
    // The game is over: nothing more may be played on it, and the session records the result.
    status_ = StatusNone;
    if (view_) view_->GameWon();
}

// --- The move log ---

void cEngine::ClearTRANS() {
    transId_ = 0;
    transTop_ = 0;
    transMax_ = 100;
    trans_.assign(size_t(transMax_) + 1, TransRec{});
    multiDepth_ = 0;
}

void cEngine::SaveTrans(int PicID, int DCell, int DPile, int DPos, int mCards, int tMod) {
    ++transId_;
    transTop_ = transId_; // the redo tail is dropped
    if (transMax_ < transId_) {
        transMax_ += 100;
        trans_.resize(size_t(transMax_) + 1);
    }
    const CardState& c = cards_[PicID];
    trans_[transId_] = TransRec{PicID, c.Cell, c.Pile, c.Pos, DCell,
                                DPile, DPos,   mCards, tMod,  multiDepth_ > 0 ? 1 : 0};
}

void cEngine::StartMulti() {
    ++multiDepth_;
}

void cEngine::EndMulti() {
    // A group opened inside another (a run sent home by the autoplay of a row from the stock)
    // stays part of the outer one: only the outermost end closes the step.
    if (multiDepth_ > 0) --multiDepth_;
    if (multiDepth_ == 0) trans_[transId_].Multi = 0;
}

bool cEngine::Undo(int Speed) {
    if (transId_ == 0) return false;
    OuterCall call(*this);
    int speed = Speed;
    for (;;) {
        const TransRec r = trans_[transId_];
        if (r.Multi == 1) speed = 4;
        if (speed > 3) Sound(TableSound::Undo);
        if (r.tMod == tModExpose) {
            const int uncovered = GetPicID(r.SCell, r.SPile, r.SPos - 1);
            if (uncovered != NoCard) SetFaceMode(uncovered, FaceDown);
        }
        int tMod = tModReplay;
        MoveCard(r.PicID, r.SCell, r.SPile, r.SPos, tMod, speed, r.mCards, FaceUp);
        if (r.tMod == tModFaceUp)
            SetFaceMode(r.PicID, FaceDown);
        else if (r.tMod == tModFaceDown)
            SetFaceMode(r.PicID, FaceUp);
        --transId_;
        if (trans_[transId_].Multi != 1) return true;
    }
}

void cEngine::Forward(const TransRec& r, int Speed) {
    int tMod = tModReplay;
    MoveCard(r.PicID, r.DCell, r.DPile, r.DPos, tMod, Speed, r.mCards, FaceUp);
    if (r.tMod == tModExpose) {
        const int uncovered = GetPicID(r.SCell, r.SPile, r.SPos - 1);
        if (uncovered != NoCard) SetFaceMode(uncovered, FaceUp);
    } else if (r.tMod == tModFaceUp) {
        SetFaceMode(r.PicID, FaceUp);
    } else if (r.tMod == tModFaceDown) {
        SetFaceMode(r.PicID, FaceDown);
    }
}

void cEngine::ApplyRecord(const TransRec& r) {
    OuterCall call(*this);
    Forward(r, 0);
}

bool cEngine::Redo(int Speed) {
    if (transId_ == transTop_) return false;
    OuterCall call(*this);
    int speed = Speed;
    for (;;) {
        if (trans_[transId_].Multi == 1) speed = 4;
        ++transId_;
        const TransRec r = trans_[transId_];
        if (speed > 3) Sound(TableSound::Redo);
        Forward(r, speed);
        // A group left open at the end of the log (only a damaged file could hold one) ends
        // the step there.
        if (r.Multi != 1 || transId_ == transTop_) return true;
    }
}

void cEngine::UndoAll(int Speed) {
    OuterCall call(*this);
    while (Undo(Speed)) {
    }
}

void cEngine::RedoAll(int Speed) {
    OuterCall call(*this);
    while (Redo(Speed)) {
    }
}

void cEngine::MoveTo(int NewTid) {
    if (NewTid > transTop_ || NewTid < 0 || NewTid == transId_) return;
    OuterCall call(*this);
    if (NewTid < transId_) {
        while (transId_ > NewTid && Undo(0)) {
        }
    } else {
        while (transId_ < NewTid && Redo(0)) {
        }
    }
}

QByteArray cEngine::FileBytes(const GameFileHeader& header) const {
    GameFileHeader h = header;
    h.Moves = transId_;
    return GameFile::Format(h, trans_.data() + 1, transId_);
}

bool cEngine::SavetoFile(const QString& path, const GameFileHeader& header, QString* error) const {
    return GameFile::Write(path, FileBytes(header), error);
}

void cEngine::SetLog(const std::vector<TransRec>& records) {
    ClearTRANS();
    const int n = std::min(int(records.size()), MaxRecords);
    transMax_ = std::max(100, (n + 99) / 100 * 100);
    trans_.assign(size_t(transMax_) + 1, TransRec{});
    std::copy_n(records.begin(), n, trans_.begin() + 1);
    transTop_ = n;
    transId_ = 0;
}
