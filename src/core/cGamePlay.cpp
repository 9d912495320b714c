#include "cGamePlay.h"

#include "BasicRandom.h"
#include "EngineLink.h"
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

bool cGamePlay::PlayFile(const QString& fName) {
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
    resumed_ = ok && fName == gData->UnFinFile();
    return ok;
}

bool cGamePlay::PlayPendFile(const QString& fName) {
    // Starting the file of the game on the board would first write that game back to it and
    // then deal it again from the old header: the moves and time since would be lost.
    if (!pendingPath_.isEmpty() && fName == pendingPath_) {
        Call(hooks_.Refuse, QStringLiteral("This game of the Pending List is being played now."));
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
        if (loadType_ != LoadPending && mOptions::GetGameSave() == 1) {
            // The file first, whole or not at all, and only then the flag that has it resumed:
            // a kill at any moment leaves either the old state or the new one, and a settings
            // store that can't be written does not keep the game from being saved.
            QString why;
            if (EngineLink::SaveGameFile(gData->UnFinFile(), time_, Score(), &why)) {
                if (mRegistry::GetNumber(kGeneral, kUnFin, 0) == 1 ||
                    mRegistry::SaveNumber(kGeneral, kUnFin, 1)) {
                    ClearArea();
                    return;
                }
                // The store refused the flag (and has said so): nothing would resume the file,
                // so the game is ended as when it is not kept, recorded and auto-saved.
                ForgetUnfinished();
                EndGame(0);
                return;
            }
            // The game can't be kept for the next start. An older file there (a game that has
            // already ended and been recorded) must not be resumed in its place; the game is
            // ended as when it is not kept, so it is recorded and auto-saved.
            Call(hooks_.Tell, QStringLiteral("The game could not be kept for the next start: "
                                             "%1 could not be written.\n%2\nIt is recorded and "
                                             "saved among the auto-saved games instead.")
                                  .arg(QDir::toNativeSeparators(gData->UnFinFile()), why));
            ForgetUnfinished();
        }
        EndGame(0);
    } else if (status_ == 2) {
        ClearArea();
    }
}

void cGamePlay::ForgetUnfinished() {
    // The file goes before the flag: a kill in between leaves a flag with no file to resume,
    // which the next start just clears.
    QFile::remove(gData->UnFinFile());
    if (mRegistry::GetNumber(kGeneral, kUnFin, 0) != 0) mRegistry::SaveNumber(kGeneral, kUnFin, 0);
    resumed_ = false;
}

void cGamePlay::AddSecond() {
    if (time_ < std::numeric_limits<int>::max()) ++time_;
}

void cGamePlay::EndGame(int Win) {
    if (Win != 0) {
        Call(hooks_.RecordResult, Win);
        Call(hooks_.AutoSaveGame, true);
        if (loadType_ == LoadPending) {
            // Won: the pending file has done its work. The path is let go first, so the
            // rebuilt menu no longer shows the game as being played.
            QFile::remove(std::exchange(pendingPath_, QString()));
            Call(hooks_.BuildPendMenu);
        }
    } else if (loadType_ == LoadPending) {
        Call(hooks_.SavePending, std::exchange(pendingPath_, QString()));
    } else {
        Call(hooks_.RecordResult, 0);
        Call(hooks_.AutoSaveGame, false);
    }
    // The resumed game has ended: the next start must not resume it again.
    if (resumed_) ForgetUnfinished();
    ClearArea();
}

void cGamePlay::PutAside() {
    if (resumed_) ForgetUnfinished();
    ClearArea();
}

void cGamePlay::ClearArea() {
    Call(hooks_.SetClock, false);
    status_ = 0;
    EngineLink::SetPlaying(status_);
    pendingPath_.clear();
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
