#include "cGamePlay.h"

#include "BasicRandom.h"
#include "EngineLink.h"
#include "GameFile.h"
#include "StoredDate.h"
#include "cData.h"
#include "mCustomize.h"
#include "mFunc.h"
#include "mOptions.h"
#include "mRegistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <utility>

cGamePlay* gGamePlay = nullptr;

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kUnFin = QStringLiteral("UnFin");

// Kept in the stored date form, which reads back to the second in every locale; the session
// statistics format it for display.
QString Now() {
    return StoredDateText(QDateTime::currentDateTime());
}

qint16 Clamp16(double v) {
    return qint16(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

// The random game number shares its generator with the random background; each draw follows a
// fresh clock seed.
BasicRandom& NumberRandom() {
    static BasicRandom rnd;
    return rnd;
}

const QString kPendingBeingPlayed =
    QStringLiteral("This game of the Pending List is being played now.");
const QString kUnfinishedBeingPlayed =
    QStringLiteral("This unfinished game is being played now, in this or another copy of the "
                   "program.");

// Two names of one file compare as the file they reach: another spelling, a "..", a link.
QString Canonical(const QString& path) {
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}
bool SamePath(const QString& a, const QString& b) {
    return Canonical(a) == Canonical(b);
}
bool IsThere(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// A pending file with exactly the unfinished game's content: the move of the resumed game to
// the pending list wrote both and was stopped before it took the unfinished game away.
bool MovedToPending(const QString& unfin) {
    const auto bytes = GameFile::Read(unfin, nullptr);
    if (!bytes) return false;
    const QFileInfoList files = QDir(gData->PendingFolder()).entryInfoList(QDir::Files);
    for (const QFileInfo& fi : files) {
        if (fi.size() != bytes->size() ||
            fi.fileName().right(4).compare(gData->IncExt(), Qt::CaseInsensitive) != 0)
            continue;
        const auto other = GameFile::Read(fi.filePath(), nullptr);
        if (other && *other == *bytes) return true;
    }
    return false;
}

void Call(const std::function<void()>& f) {
    if (f) f();
}
template <typename F, typename... A> void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

} // namespace

bool cGamePlay::Known(const QString& name) const {
    return EngineLink::IsKnownGame(name);
}

void cGamePlay::EndWhatIsOnBoard() {
    if (status_ == 1)
        EndGame(0);
    else if (status_ == 2)
        ClearArea();
}

bool cGamePlay::StartGame(const QString& cGameName, const GameNo& cGameNo, LoadType cLoadType,
                          int cTime, int cScore, int cRedealsComp) {
    // An unknown name would leave half a game on the board: refuse it before anything ends.
    if (!Known(cGameName)) {
        Call(hooks_.Refuse, QStringLiteral("The game \"%1\" is not known.").arg(cGameName));
        return false;
    }
    EndWhatIsOnBoard();
    paused_ = 0;
    Call(hooks_.ShowPaused, false);
    loadType_ = cLoadType;
    if (mCustomize::GetWPTimerValue() == 4) Call(hooks_.ChangeBackgroundRandom);
    gameName_ = cGameName;
    gameNo_ = cGameNo;
    startTime_ = Now();
    time_ = cTime;
    storedScore_ = cScore;
    // A new deal runs autoplay once, the game already counting as played; a file's moves are
    // redone at once, or replayed one per tick for a finished game.
    using S = EngineLink::Start;
    const S how = cLoadType == LoadNew        ? S::NewDeal
                  : cLoadType == LoadFinished ? S::View
                                              : S::PlayOn;
    if (!EngineLink::StartDeal(cGameName, cGameNo, how, file_)) {
        ClearArea();
        return false;
    }
    EngineLink::SetRedealsComp(cRedealsComp);
    if (cLoadType == LoadFinished) {
        status_ = 2;
        EngineLink::SetPlaying(status_);
        Call(hooks_.StartForwardReplay);
    }
    if (cLoadType != LoadFinished) {
        Call(hooks_.AddRecent, 0, cGameName + QStringLiteral(" - ") + cGameNo.ToText());
        status_ = 1;
        EngineLink::SetPlaying(status_);
        Call(hooks_.SetClock, true);
        SetLastGName(cGameName);
    }
    UpdateCaption();
    return true;
}

bool cGamePlay::Play(const QString& gName, const GameNo& gNo) {
    return StartGame(gName, gNo, LoadNew, 0, 0, 0);
}

bool cGamePlay::PlayRandom(const QString& gName) {
    const QString name = gName.isEmpty() ? LastGName() : gName;
    return StartGame(name, GameNo::FromNumber(RandomGameNo()).value_or(GameNo()), LoadNew, 0, 0, 0);
}

qint64 cGamePlay::RandomGameNo() {
    return RandomGameNo(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

qint64 cGamePlay::RandomGameNo(double secondsSinceMidnight) {
    // The clock with its fraction, moved on by the process id, as the one seed of the draw:
    // two copies drawing in the same instant still deal different games.
    const double seed = secondsSinceMidnight + double(QCoreApplication::applicationPid() % 65536);
    return mFunc::RandomGameNo(mOptions::GetRangeIndex(), NumberRandom(), seed);
}

bool cGamePlay::Restart() {
    return StartGame(gameName_, gameNo_, LoadNew, 0, 0, 0);
}

bool cGamePlay::PlayString(const QString& gNameNo) {
    // "Baker's Game - 7": the name ends two characters before the first "-".
    const int p = gNameNo.indexOf(QLatin1Char('-')) + 1;
    if (p < 2) {
        Call(hooks_.Refuse, QStringLiteral("\"%1\" names no game.").arg(gNameNo));
        return false;
    }
    const QString name = gNameNo.left(p - 2);
    const auto number = GameNo::FromText(gNameNo.right(gNameNo.size() - p - 1));
    if (!number) {
        Call(hooks_.Refuse, QStringLiteral("\"%1\" holds no game number.").arg(gNameNo));
        return false;
    }
    return StartGame(name, *number, LoadNew, 0, 0, 0);
}

bool cGamePlay::IsUnfinishedFile(const QString& path) const {
    return SamePath(path, gData->UnFinFile());
}

bool cGamePlay::IsPlayedPendingFile(const QString& path) const {
    if (!pendingPath_.isEmpty() && SamePath(path, pendingPath_)) return true;
    // Another copy's game: the claim on the file tells.
    return SamePath(QFileInfo(path).absolutePath(), gData->PendingFolder()) &&
           FileClaim::HeldByAnyone(path);
}

FileClaim::Result cGamePlay::ClaimUnfinished(QString* why) {
    if (unfinClaim_.IsHeld()) return FileClaim::Result::Claimed;
    return unfinClaim_.Claim(gData->UnFinFile() + QStringLiteral(".lock"), true, why);
}

bool cGamePlay::PlayFile(const QString& fName) {
    // The pending file being played goes back when its game ends: started again from here, the
    // game would be played from the content read now, and be in two places.
    if (IsPlayedPendingFile(fName)) {
        Call(hooks_.Refuse, kPendingBeingPlayed);
        return false;
    }
    // The unfinished game is one copy's while it is played: its end takes it away.
    const bool unfin = IsUnfinishedFile(fName);
    if (unfin && (resumed_ || ClaimUnfinished() == FileClaim::Result::Held)) {
        Call(hooks_.Refuse, kUnfinishedBeingPlayed);
        return false;
    }
    // The file is read and checked first: a bad one leaves the running game as it was.
    QString why;
    const auto file = EngineLink::ReadGameFile(fName, &why);
    if (!file) {
        Call(hooks_.Refuse, why);
        return false;
    }
    if (!Known(file->header.GameName)) {
        Call(hooks_.Refuse,
             QStringLiteral("The game \"%1\" is not known.").arg(file->header.GameName));
        return false;
    }
    EndWhatIsOnBoard();
    Call(hooks_.AddRecent, 2, fName);
    const LoadType type =
        fName.right(4).toUpper() == gData->FinExt().toUpper() ? LoadFinished : LoadIncomplete;
    // The game starts from the content that was checked: the file is not read a second time,
    // after the game in progress has ended, when it could have changed or gone.
    file_ = &*file;
    const bool ok = StartGame(file->header.GameName, file->header.No, type, int(file->header.Time),
                              file->header.Score, 0);
    file_ = nullptr;
    resumed_ = ok && unfin;
    return ok;
}

cGamePlay::Resume cGamePlay::ResumeUnfinished() {
    if (mRegistry::GetNumber(kGeneral, kUnFin, 0) != 1) return Resume::Nothing;
    // Settings that last only for this session could not take the flag off once the game has
    // ended, and the game would come back at every start: it waits for a start that can.
    if (mRegistry::MemoryOnly()) return Resume::Elsewhere;
    const QString path = gData->UnFinFile();
    QString why;
    const FileClaim::Result claim = ClaimUnfinished(&why);
    if (claim == FileClaim::Result::Held) return Resume::Elsewhere; // another copy has it now
    if (claim != FileClaim::Result::Claimed && IsThere(path)) {
        // Nothing here could take the game away once it has ended.
        Call(hooks_.Refuse,
             QStringLiteral("The unfinished game %1 cannot be resumed: %2 "
                            "cannot be made (%3).")
                 .arg(QDir::toNativeSeparators(path),
                      QDir::toNativeSeparators(path + QStringLiteral(".lock")), why));
        return Resume::Refused;
    }
    if (!IsThere(path)) {
        // Taken up and ended by another copy, or its file never came: nothing to resume.
        mRegistry::SaveNumber(kGeneral, kUnFin, 0);
        unfinClaim_.Release();
        return Resume::Nothing;
    }
    if (MovedToPending(path)) {
        // The game lives on in the pending list: the move is finished here.
        resumed_ = true;
        ForgetUnfinished();
        return Resume::Nothing;
    }
    if (PlayFile(path)) return Resume::Resumed;
    // A damaged file: the flag goes, so it can't take over every later start.
    mRegistry::SaveNumber(kGeneral, kUnFin, 0);
    unfinClaim_.Release();
    return Resume::Refused;
}

bool cGamePlay::RewriteUnfinished(QString* why) {
    return !resumed_ || EngineLink::SaveGameFile(gData->UnFinFile(), time_, Score(), why);
}

bool cGamePlay::PlayPendFile(const QString& fName) {
    // Starting the file of the game on the board would first write that game back to it and
    // then deal it again from the old header: the moves and time since would be lost. In
    // another copy the claim refuses it: both would write it back, and a won game come back.
    if (!pendingPath_.isEmpty() && SamePath(fName, pendingPath_)) {
        Call(hooks_.Refuse, kPendingBeingPlayed);
        return false;
    }
    FileClaim claim;
    if (claim.Claim(fName) == FileClaim::Result::Held) {
        Call(hooks_.Refuse, kPendingBeingPlayed);
        return false;
    }
    QString why;
    const auto file = EngineLink::ReadGameFile(fName, &why);
    if (!file || !Known(file->header.GameName)) {
        Call(hooks_.Refuse,
             file ? QStringLiteral("The game \"%1\" is not known.").arg(file->header.GameName)
                  : why);
        return false;
    }
    EndWhatIsOnBoard();
    // The file stays until the game has been written back to it or won (EndGame), so closing
    // the program in between loses nothing.
    file_ = &*file;
    const bool ok = StartGame(file->header.GameName, file->header.No, LoadPending,
                              int(file->header.Time), file->header.Score, 0);
    file_ = nullptr;
    if (ok) {
        pendingPath_ = fName;
        pendingClaim_ = std::move(claim);
        // The pending menu marks the game being played whenever it is built.
        Call(hooks_.BuildPendMenu);
    }
    return ok;
}

bool cGamePlay::PlayFavFile(const QString& fName) {
    QString why = QStringLiteral("%1 cannot be read.").arg(fName);
    const auto fav = hooks_.ReadFavFile ? hooks_.ReadFavFile(fName, &why) : std::nullopt;
    if (!fav) {
        Call(hooks_.Refuse, why);
        return false;
    }
    return StartGame(fav->first, fav->second, LoadNew, 0, 0, 0);
}

void cGamePlay::PauseGame(int mEnable) {
    paused_ = mEnable == -1 ? -1 : 0;
    Call(hooks_.SetClock, paused_ == 0);
    Call(hooks_.ShowPaused, paused_ == -1);
    UpdateCaption();
}

void cGamePlay::Unload() {
    if (status_ == 1) {
        if (loadType_ != LoadPending && mOptions::GetGameSave() == 1 && KeepUnfinished()) {
            ClearArea();
            return;
        }
        EndGame(0);
    } else if (status_ == 2) {
        ClearArea();
    }
}

void cGamePlay::TellNotKept(const QString& why) {
    // The clock stops before the box: the time recorded is the time played.
    Call(hooks_.SetClock, false);
    const QString instead =
        mOptions::GetEnableInc() != 0
            ? QStringLiteral("It is recorded and saved among the auto-saved games instead.")
            : QStringLiteral("It is recorded instead. It is not saved: the auto-save of "
                             "incomplete games is off.");
    Call(hooks_.Tell,
         QStringLiteral("The game could not be kept for the next start: %1\n%2").arg(why, instead));
}

bool cGamePlay::KeepUnfinished() {
    const QString path = gData->UnFinFile();
    const QString native = QDir::toNativeSeparators(path);
    // The flag that has the game resumed would not outlive this session.
    if (mRegistry::MemoryOnly()) {
        TellNotKept(QStringLiteral("the settings cannot be stored, so the next start would not "
                                   "know of it."));
        return false;
    }
    // The file and the flag are changed under the claim only, so no other copy comes between.
    QString why;
    switch (ClaimUnfinished(&why)) {
    case FileClaim::Result::Claimed:
        break;
    case FileClaim::Result::Held:
        TellNotKept(QStringLiteral("another copy of the program is playing or keeping its "
                                   "unfinished game."));
        return false;
    default:
        TellNotKept(QStringLiteral("%1 could not be written.\n%2").arg(native, why));
        return false;
    }
    // The flag as the store holds it now (another copy may have kept a game since this one
    // started), and set in the same transaction. The flag goes before the file: a kill in
    // between leaves a flag with no file, which the next start clears, or the game as the last
    // close or resume left it; never a file that nothing resumes. A refused flag has been told
    // by the store; the game is then ended as when it is not kept.
    bool othersGame = false, stuck = false;
    const bool flagged = mRegistry::Batch([&] {
        const bool set = mRegistry::GetNumber(kGeneral, kUnFin, 0) == 1;
        if (!resumed_ && IsThere(path)) {
            if (set) return !(othersGame = true);
            // A file no flag points to belongs to a game that has ended (a kill came between
            // the steps of its end): it goes first, so that the flag set next can't resume it.
            if (!QFile::remove(path)) return !(stuck = true);
        }
        return set || mRegistry::SaveNumber(kGeneral, kUnFin, 1);
    });
    if (othersGame) {
        TellNotKept(QStringLiteral("another copy of the program has kept its game there."));
        return false;
    }
    if (stuck) {
        TellNotKept(QStringLiteral("%1 could not be replaced.").arg(native));
        return false;
    }
    if (!flagged) return false;
    if (!EngineLink::SaveGameFile(path, time_, Score(), &why)) {
        TellNotKept(QStringLiteral("%1 could not be written.\n%2").arg(native, why));
        if (!resumed_) mRegistry::SaveNumber(kGeneral, kUnFin, 0);
        return false;
    }
    return true;
}

bool cGamePlay::ForgetUnfinished() {
    if (!resumed_) return true;
    const QString path = gData->UnFinFile();
    // The flag first: once it is off no start takes the file up, so from here on a kill can't
    // bring the game back. Then the file, then the claim.
    const bool flagOff = mRegistry::GetNumber(kGeneral, kUnFin, 0) == 0 ||
                         mRegistry::SaveNumber(kGeneral, kUnFin, 0);
    const bool fileGone = QFile::remove(path) || !IsThere(path);
    resumed_ = false;
    unfinClaim_.Release();
    return flagOff || fileGone;
}

void cGamePlay::AddSecond() {
    if (time_ < std::numeric_limits<int>::max()) ++time_;
}

namespace {

QString NotOffPending(const QString& path) {
    return QStringLiteral("The won game could not be taken off the Pending List: %1 could not be "
                          "removed. It is not recorded, since it would be played and recorded "
                          "again from there.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

cGamePlay::Ending cGamePlay::MakeEnding(int Win) const {
    Ending e;
    e.Player = mCustomize::GetCurPlayer();
    e.Date = Now();
    e.GameName = gameName_;
    e.GameNo = gameNo_.ToText();
    e.GameNoIsText = gameNo_.IsText();
    e.Time = time_;
    e.Moves = Moves();
    e.Score = Score();
    e.Won = qint16(Win);
    // The options are asked now: the ending finished after a kill keeps what they said then.
    if ((Win != 0 ? mOptions::GetEnableFin() : mOptions::GetEnableInc()) != 0)
        e.Save = EngineLink::GameFileBytes(time_, Score());
    if (loadType_ == LoadPending) e.Pending = pendingPath_;
    e.Unfin = resumed_;
    return e;
}

bool cGamePlay::TakeOff(Ending& ended, int* slot) {
    // The flag off and the mark in one transaction: from here on no start resumes the game,
    // and every start finds what its ending still has to write.
    *slot = marks_.Store(ended, [&] {
        return !resumed_ || mRegistry::GetNumber(kGeneral, kUnFin, 0) == 0 ||
               mRegistry::SaveNumber(kGeneral, kUnFin, 0);
    });
    if (*slot != 0) {
        if (resumed_) {
            // A file left behind with its flag off is never resumed; the next close that keeps
            // a game, or the next start, removes it.
            QFile::remove(gData->UnFinFile());
            resumed_ = false;
            unfinClaim_.Release();
        }
    } else if (!ForgetUnfinished()) {
        // The store refused (and said so): the game is recorded only once its file is gone.
        return false;
    }
    ended.Unfin = ended.Unfin && IsThere(gData->UnFinFile());
    if (!ended.Pending.isEmpty()) {
        if (!QFile::remove(ended.Pending) && IsThere(ended.Pending)) {
            marks_.Clear(std::exchange(*slot, 0));
            Call(hooks_.Tell, NotOffPending(ended.Pending));
            return false;
        }
        // Gone: a mark kept after a failed write must not take a later file of that name.
        ended.Pending.clear();
    }
    return true;
}

void cGamePlay::EndGame(int Win) {
    const bool pending = loadType_ == LoadPending;
    if (Win == 0 && pending) {
        Call(hooks_.SavePending, std::exchange(pendingPath_, QString()));
        ClearArea();
        return;
    }
    // A result is recorded only once the game can no longer come back: after a kill between
    // the score line and the file's going, the next start would offer the game again and its
    // end record it twice. The mark stored as it goes has a later start write what a kill or a
    // failed write left unwritten.
    Ending ended = MakeEnding(Win);
    // A won pending game's path is let go first, so the rebuilt menu no longer shows the game
    // as being played.
    if (pending) pendingPath_.clear();
    int slot = 0;
    if (TakeOff(ended, &slot)) marks_.Make(slot, ended, hooks_.RecordResult, hooks_.AutoSaveGame);
    if (pending) Call(hooks_.BuildPendMenu);
    ClearArea();
}

void cGamePlay::FinishEnding() {
    marks_.TakeLeft([this](int slot, Ending& ended) {
        ended.Again = true;
        if (!ended.Pending.isEmpty() && IsThere(ended.Pending)) {
            // Killed before the won game left the pending list. Another copy that plays it
            // now keeps it: the ending is undone, and the game stays where it is, unrecorded.
            FileClaim claim;
            if (claim.Claim(ended.Pending) == FileClaim::Result::Held) {
                marks_.Clear(slot);
                return;
            }
            if (!QFile::remove(ended.Pending) && IsThere(ended.Pending)) {
                marks_.Clear(slot);
                Call(hooks_.Tell, NotOffPending(ended.Pending));
                return;
            }
        }
        ended.Pending.clear();
        // The ended game's unfinished file, left behind with its flag off, goes too: nothing
        // could open it again as a game still to play.
        const QString unfin = gData->UnFinFile();
        if (ended.Unfin && mRegistry::GetNumber(kGeneral, kUnFin, 0) == 0 && IsThere(unfin) &&
            ClaimUnfinished() == FileClaim::Result::Claimed) {
            QFile::remove(unfin);
            unfinClaim_.Release();
        }
        // Whatever is there now is another game's.
        ended.Unfin = false;
        marks_.Make(slot, ended, hooks_.RecordResult, hooks_.AutoSaveGame);
    });
}

void cGamePlay::PutAside() {
    ForgetUnfinished();
    ClearArea();
}

void cGamePlay::ClearArea() {
    Call(hooks_.SetClock, false);
    status_ = 0;
    EngineLink::SetPlaying(status_);
    pendingPath_.clear();
    pendingClaim_.Release(); // the pending game has gone back to its file, or is gone
    UpdateCaption();
    Call(hooks_.ClearBoard);
}

QString cGamePlay::TimeString() const {
    return mFunc::FormatSeconds(time_);
}

int cGamePlay::Score() const {
    if (Game_Running() == 0) return storedScore_;
    const int goal = qint16(10 * EngineLink::TotalGoalCards());
    return Clamp16(goal - (time_ / 3.0 + Moves() / 2.0));
}

int cGamePlay::Moves() const {
    return EngineLink::Moves();
}

int cGamePlay::Percentage() const {
    const int total = EngineLink::TotalCards();
    return total > 0 ? Clamp16(100.0 * EngineLink::TotalGoalCards() / total) : 0;
}

int cGamePlay::CardsLeft() const {
    return EngineLink::TotalCards() - EngineLink::TotalGoalCards();
}

int cGamePlay::RedealsComp() const {
    return EngineLink::RedealsComp();
}
void cGamePlay::SetRedealsComp(int vNewValue) {
    EngineLink::SetRedealsComp(vNewValue);
}

QString cGamePlay::LastGName() {
    return mRegistry::GetString(kGeneral, QStringLiteral("LastGName"), QStringLiteral("Freecell"));
}

void cGamePlay::SetLastGName(const QString& vNewValue) {
    mRegistry::SaveString(kGeneral, QStringLiteral("LastGName"), vNewValue);
}

QString cGamePlay::Caption() const {
    QString caption = gData->ProdName();
    if (status_ == 0) return caption;
    caption += QStringLiteral(" [%1] [%2] [%3]")
                   .arg(gameName_, mCustomize::GetCurPlayer(), gameNo_.ToText());
    if (loadType_ == LoadPending) caption += QStringLiteral(" [Pending List Game]");
    if (loadType_ == LoadFinished) caption += QStringLiteral(" [Finished Game]");
    if (paused_ == -1) caption += QStringLiteral(" [Game Paused]");
    return caption;
}

void cGamePlay::UpdateCaption() {
    Call(hooks_.SetCaption, Caption());
}
