#include "cTable.h"

#include "mPlay.h"
#include "mStart.h"

#include <algorithm>
#include <cmath>

bool cTable::Deal(const QString& name, const GameNo& no) {
    if (!mFreecell::FindGameDef(name)) return false;
    CancelLift();
    cEngine::OuterCall call(engine_);
    engine_.SetStatus(StatusNone);
    mFreecell::DefineGame(name, engine_.Games());
    mStart::DealGame(engine_, no);
    engine_.ClearTRANS();
    engine_.SetRedealsComp(0);
    name_ = name;
    no_ = no;
    // The new game counts as played before autoplay runs, so cards that can go home at once do.
    engine_.SetStatus(StatusPlaying);
    mPlay::RunAutoPlay(engine_);
    return true;
}

void cTable::Clear() {
    CancelLift();
    engine_.SetStatus(StatusNone);
}

int cTable::Percentage() const {
    const int total = TotalCards();
    return total > 0 ? int(std::nearbyint(100.0 * CardsHome() / total)) : 0;
}

cTable::LiftResult cTable::Lift(int PicID) {
    CancelLift();
    refusedFull_ = false;
    if (engine_.Status() != StatusPlaying || PicID < 0 || PicID >= engine_.MaxPos())
        return LiftResult::Nothing;
    const mPlay::Press press = mPlay::StartDrag(engine_, PicID);
    switch (press.Kind) {
    case mPlay::PressKind::Deal:
        engine_.ClearRefusedFull();
        mPlay::PressStock(engine_);
        refusedFull_ = engine_.RefusedFull();
        return LiftResult::Dealt;
    case mPlay::PressKind::Lift:
        dragId_ = PicID;
        dragCount_ = press.DragCount;
        return LiftResult::Lifted;
    default:
        return LiftResult::Nothing;
    }
}

bool cTable::Drop(int Left, int Top) {
    refusedFull_ = false;
    if (dragId_ == NoCard) return false;
    const int id = dragId_, riders = dragCount_;
    dragId_ = NoCard;
    dragCount_ = 0;
    if (engine_.Status() != StatusPlaying) return false;
    cEngine::OuterCall call(engine_);
    engine_.SetDragPosition(id, Left, Top);
    engine_.ClearRefusedFull();
    const bool moved = mPlay::DropCards(engine_, id, riders);
    refusedFull_ = engine_.RefusedFull();
    // A move made sounded as its card landed; cards that go back sound as they are back.
    if (!moved) {
        ReshowLifted(id, riders);
        engine_.Sound(TableSound::MoveCard);
    }
    return moved;
}

void cTable::ReshowLifted(int PicID, int riders) {
    const CardState& c = engine_.Card(PicID);
    engine_.Reshow(PicID);
    for (int i = 1; i <= riders; ++i) {
        const int rider = engine_.GetPicID(c.Cell, c.Pile, c.Pos + i);
        if (rider != NoCard) engine_.Reshow(rider);
    }
}

void cTable::CancelLift() {
    if (dragId_ == NoCard) return;
    const int id = dragId_, riders = dragCount_;
    dragId_ = NoCard;
    dragCount_ = 0;
    if (id < engine_.CardCount()) ReshowLifted(id, riders);
}

bool cTable::ClickStockHolder() {
    CancelLift();
    refusedFull_ = false;
    if (engine_.Status() != StatusPlaying || !mPlay::RedealPossible(engine_)) return false;
    engine_.ClearRefusedFull();
    mPlay::Redeal(engine_);
    refusedFull_ = engine_.RefusedFull();
    return !refusedFull_;
}

void cTable::RunAutoPlay() {
    CancelLift();
    engine_.ClearRefusedFull();
    {
        cEngine::OuterCall call(engine_);
        mPlay::RunAutoPlay(engine_);
    }
    refusedFull_ = engine_.RefusedFull();
}

GameFileHeader cTable::Header(qint64 Time, int Score) const {
    GameFileHeader h;
    h.GameName = name_;
    h.No = no_;
    // The clock runs on past the longest time a game file holds; the file keeps that longest
    // time, so that what is written can always be read back.
    h.Time = std::clamp<qint64>(Time, 0, GameFile::MaxTime);
    h.Score = Score;
    h.Percentage = Percentage();
    return h;
}

QByteArray cTable::FileBytes(qint64 Time, int Score) const {
    return engine_.FileBytes(Header(Time, Score));
}

bool cTable::Save(const QString& path, qint64 Time, int Score, QString* error) const {
    return engine_.SavetoFile(path, Header(Time, Score), error);
}

cTable::LoadResult cTable::Check(const QByteArray& bytes, std::vector<TransRec>* records) {
    LoadResult result;
    std::optional<GameFileContent> content = GameFile::Parse(bytes, &result.Error);
    if (!content) return result;
    result.Header = content->Header;

    // Every move redone on a deal of its own, under the game's rules, before the table is
    // touched: a damaged or foreign file can then never leave a half-loaded game.
    cEngine scratch;
    mFreecell::DefineGame(content->Header.GameName, scratch.Games());
    mStart::DealGame(scratch, content->Header.No);
    mPlay::LogCheck log;
    for (size_t i = 0; i < content->Records.size(); ++i) {
        const TransRec& r = content->Records[i];
        const QString why = mPlay::CheckRecord(scratch, r, log);
        if (!why.isEmpty()) {
            result.Error = GameFileError{GameFile::FirstRecordLine + int(i), why};
            result.StoppedAt = int(i) + 1;
            return result;
        }
        scratch.ApplyRecord(r);
    }
    result.Ok = true;
    result.Won = scratch.TotalGoalCards() == scratch.Games().TotalCards();
    if (records) *records = std::move(content->Records);
    return result;
}

cTable::LoadResult cTable::Load(const QString& path, LoadMode mode) {
    QString readError;
    const std::optional<QByteArray> bytes = GameFile::Read(path, &readError);
    if (!bytes) {
        LoadResult r;
        r.Error = GameFileError{0, readError};
        return r;
    }
    std::vector<TransRec> records;
    LoadResult result = Check(*bytes, &records);
    if (!result.Ok) return result;
    Load(result.Header, records, mode);
    return result;
}

void cTable::Load(const GameFileHeader& header, const std::vector<TransRec>& records,
                  LoadMode mode) {
    CancelLift();
    cEngine::OuterCall call(engine_);
    engine_.SetStatus(StatusNone);
    mFreecell::DefineGame(header.GameName, engine_.Games());
    mStart::DealGame(engine_, header.No);
    engine_.SetLog(records);
    engine_.SetRedealsComp(0);
    name_ = header.GameName;
    no_ = header.No;
    if (mode == LoadMode::PlayOn) {
        engine_.RedoAll(0);
        // A file whose moves bring every card home is won as soon as it is on the board.
        engine_.SetStatus(StatusPlaying);
    } else {
        engine_.SetStatus(StatusViewing);
    }
}
