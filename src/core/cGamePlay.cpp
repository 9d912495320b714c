#include "cGamePlay.h"

#include "BasicRandom.h"
#include "EngineLink.h"
#include "GameFile.h"
#include "GamePlayParts.h"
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

using namespace GamePlayParts;

namespace {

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

std::optional<std::pair<QString, GameNo>> cGamePlay::EntryGame(const QString& gNameNo,
                                                               QString* why) {
    const auto fail = [why](const QString& text) {
        if (why) *why = text;
        return std::nullopt;
    };
    // "Baker's Game - 7": the name ends two characters before the first "-".
    const int p = int(gNameNo.indexOf(QLatin1Char('-'))) + 1;
    if (p < 2) return fail(QStringLiteral("\"%1\" names no game.").arg(gNameNo));
    const QString name = gNameNo.left(p - 2);
    if (!EngineLink::IsKnownGame(name))
        return fail(QStringLiteral("The game \"%1\" is not known.").arg(name));
    const auto number = GameNo::FromText(gNameNo.right(gNameNo.size() - p - 1));
    if (!number)
        return fail(QStringLiteral("\"%1\" holds no game number: a game number is a whole "
                                   "number of at most %2 digits.")
                        .arg(gNameNo)
                        .arg(GameNo::MaxDigits));
    return std::pair{name, *number};
}

bool cGamePlay::PlayString(const QString& gNameNo) {
    QString why;
    const auto game = EntryGame(gNameNo, &why);
    if (!game) {
        Call(hooks_.Refuse, why);
        return false;
    }
    return StartGame(game->first, game->second, LoadNew, 0, 0, 0);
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
    if (pending) FollowPendingFile();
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
    marks_.SetTell([this](const QString& text) { Call(hooks_.Tell, text); });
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
