#include "cGamePlay.h"

#include "BasicRandom.h"
#include "EngineLink.h"
#include "FileSystem.h"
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
#include <algorithm>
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

cGamePlay::cGamePlay() {
    // The unfinished game speaks through the session's hooks, as they are wired then.
    auto& h = unfin_.hooks();
    h.Tell = [this](const QString& text) { Call(hooks_.Tell, text); };
    h.Refuse = [this](const QString& text) { Call(hooks_.Refuse, text); };
    h.BuildPendMenu = [this] { Call(hooks_.BuildPendMenu); };
    h.StopClock = [this] { Call(hooks_.SetClock, false); };
}

bool cGamePlay::Known(const QString& name) const {
    return EngineLink::IsKnownGame(name);
}

bool cGamePlay::EndWhatIsOnBoard() {
    if (status_ == 1) return EndGame(0);
    if (status_ == 2) ClearArea();
    return true;
}

bool cGamePlay::StartGame(const QString& cGameName, const GameNo& cGameNo, LoadType cLoadType,
                          int cTime, int cScore, int cRedealsComp) {
    // An unknown name would leave half a game on the board: refuse it before anything ends.
    if (!Known(cGameName)) {
        Call(hooks_.Refuse, QStringLiteral("The game \"%1\" is not known.").arg(cGameName));
        return false;
    }
    if (!EndWhatIsOnBoard()) return false;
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

bool cGamePlay::IsPlayedPendingFile(const QString& path) const {
    // The claim is on the file, whichever name reaches it: this copy's own game is known by the
    // file it claimed, another copy's by its lock; in any folder.
    return pendingClaim_.Covers(path) || FileClaim::HeldByAnyone(path);
}

bool cGamePlay::PlayFile(const QString& fName) {
    // The pending file being played goes back when its game ends: started again from here, the
    // game would be played from the content read now, and be in two places.
    if (IsPlayedPendingFile(fName)) {
        // Only a file of the pending list is a pending game; any other file that some process
        // holds locked is in use there, whatever it is.
        Call(hooks_.Refuse,
             IsOnPendingList(fName)
                 ? UnfinishedGame::PendingBeingPlayed()
                 : QStringLiteral("%1 is in use by another copy of the program or another "
                                  "program now, and is not opened.")
                       .arg(QDir::toNativeSeparators(fName)));
        return false;
    }
    if (unfin_.BeforePlay(fName) == UnfinishedGame::Open::Refused) return false;
    // The file is read and checked first: a bad one leaves the running game as it was.
    QString why;
    const auto file = EngineLink::ReadGameFile(fName, &why);
    const auto refuse = [&](const QString& text) {
        unfin_.AfterPlay(false);
        Call(hooks_.Refuse, text);
        return false;
    };
    if (!file) return refuse(why);
    if (!Known(file->header.GameName))
        return refuse(QStringLiteral("The game \"%1\" is not known.").arg(file->header.GameName));
    if (!EndWhatIsOnBoard()) {
        unfin_.AfterPlay(false);
        return false;
    }
    Call(hooks_.AddRecent, 2, fName);
    const LoadType type =
        fName.right(4).toUpper() == gData->FinExt().toUpper() ? LoadFinished : LoadIncomplete;
    // The game starts from the content that was checked: the file is not read a second time,
    // after the game in progress has ended, when it could have changed or gone.
    file_ = &*file;
    const bool ok = StartGame(file->header.GameName, file->header.No, type, int(file->header.Time),
                              file->header.Score, 0);
    file_ = nullptr;
    unfin_.AfterPlay(ok);
    return ok;
}

cGamePlay::Resume cGamePlay::ResumeUnfinished() {
    switch (unfin_.BeforeResume()) {
    case UnfinishedGame::Resume::Play:
        break;
    case UnfinishedGame::Resume::Nothing:
        return Resume::Nothing;
    case UnfinishedGame::Resume::Moved:
        return Resume::Moved;
    case UnfinishedGame::Resume::Refused:
        return Resume::Refused;
    case UnfinishedGame::Resume::Elsewhere:
        return Resume::Elsewhere;
    }
    if (PlayFile(gData->UnFinFile())) return Resume::Resumed;
    unfin_.ResumeRefused();
    return Resume::Refused;
}

void cGamePlay::RescueUnfinished() {
    unfin_.Rescue();
}

bool cGamePlay::RewriteUnfinished(QString* why) {
    return unfin_.Rewrite(time_, Score(), why);
}

bool cGamePlay::PlayPendFile(const QString& fName) {
    // Starting the file of the game on the board would first write that game back to it and
    // then deal it again from the old header: the moves and time since would be lost. In
    // another copy the claim refuses it: both would write it back, and a won game come back.
    if (pendingClaim_.Covers(fName)) {
        Call(hooks_.Refuse, UnfinishedGame::PendingBeingPlayed());
        return false;
    }
    FileClaim claim;
    QString why;
    switch (claim.Claim(fName, false, &why)) {
    case FileClaim::Result::Claimed:
    case FileClaim::Result::Missing: // the read below says so
        break;
    case FileClaim::Result::Held:
        Call(hooks_.Refuse, UnfinishedGame::PendingBeingPlayed());
        return false;
    case FileClaim::Result::Failed:
        // Unclaimed, another copy could play it at the same time, and a won game come back.
        Call(hooks_.Refuse,
             QStringLiteral("This game of the Pending List cannot be played: %1 could not be "
                            "claimed for this copy of the program (%2).")
                 .arg(QDir::toNativeSeparators(fName), why));
        return false;
    }
    const auto file = EngineLink::ReadGameFile(fName, &why);
    if (!file || !Known(file->header.GameName)) {
        Call(hooks_.Refuse,
             file ? QStringLiteral("The game \"%1\" is not known.").arg(file->header.GameName)
                  : why);
        return false;
    }
    if (!EndWhatIsOnBoard()) return false;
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

bool cGamePlay::FollowPendingFile() {
    // Renamed by another program while it was played, the file is where the game goes back (or,
    // won, what leaves the list): written under its old name, the game would be listed twice.
    // A file that is gone gets the game back under the name it had, unless that name now
    // reaches another file: that is another game's.
    if (pendingPath_.isEmpty() || pendingClaim_.Covers(pendingPath_)) return true;
    const QString now = pendingClaim_.CurrentPath();
    if (!now.isEmpty()) {
        pendingPath_ = now;
        return true;
    }
    return !IsThere(pendingPath_);
}

bool cGamePlay::SaveAsNewPending(const QString& replaced) {
    QString why;
    const auto path = NewPendingFile(gameName_, gameNo_.ToText(),
                                     EngineLink::GameFileBytes(time_, Score()), &why);
    Call(hooks_.BuildPendMenu);
    Call(hooks_.Tell,
         path ? QStringLiteral("While this game of the Pending List was played, another file was "
                               "put in the place of its file %1. The game has gone back to the "
                               "Pending List as \"%2\".")
                    .arg(QDir::toNativeSeparators(replaced), QFileInfo(*path).completeBaseName())
              : QStringLiteral("While this game of the Pending List was played, another file "
                               "was put in the place of its file %1, and the game could not be "
                               "saved to the Pending List: %2\nThe game stays on the board.")
                    .arg(QDir::toNativeSeparators(replaced), why));
    return path.has_value();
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
        if (loadType_ != LoadPending && mOptions::GetGameSave() == 1 &&
            unfin_.Keep(time_, Score())) {
            ClearArea();
            return;
        }
        EndGame(0);
    } else if (status_ == 2) {
        ClearArea();
    }
}

bool cGamePlay::KeepForLater() {
    if (status_ != 1 || loadType_ == LoadPending || mOptions::GetGameSave() != 1 ||
        CardsLeft() == 0)
        return false;
    return unfin_.KeepPlaying(time_, Score());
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
    e.Unfin = unfin_.Playing();
    return e;
}

bool cGamePlay::IsPendingGameFile(const QString& path) {
    const QFileInfo fi(path);
    if (fi.isSymLink() || !fi.isFile() ||
        fi.fileName().right(4).compare(gData->IncExt(), Qt::CaseInsensitive) != 0)
        return false;
    const QString folder = QFileInfo(gData->PendingFolder()).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(fi.absolutePath()).canonicalFilePath() == folder &&
           EngineLink::ReadGameFile(path, nullptr).has_value();
}

bool cGamePlay::IsOnPendingList(const QString& path) {
    // Under whatever name: a link to it, symbolic or hard, from any folder.
    const QString folder = QFileInfo(gData->PendingFolder()).canonicalFilePath();
    if (folder.isEmpty()) return false;
    if (QFileInfo(QFileInfo(path).canonicalFilePath()).path() == folder) return true;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    return std::any_of(files.begin(), files.end(), [&](const QFileInfo& fi) {
        return FileClaim::SameFile(path, fi.filePath());
    });
}

bool cGamePlay::TakePendingOff(const QString& path) {
    if (QFile::remove(path) || !IsThere(path)) return true;
    Call(hooks_.Tell, NotOffPending(path));
    return false;
}

bool cGamePlay::TakeOff(Ending& ended, int* slot) {
    // The flag off and the mark in one transaction: from here on no start resumes the game,
    // and every start finds what its ending still has to write.
    *slot = marks_.Store(ended, [&] { return unfin_.EndInStore(); });
    if (*slot != 0) {
        unfin_.Drop();
    } else if (!unfin_.Forget()) {
        // The store refused (and said so): the game is recorded only once its file is gone.
        return false;
    }
    ended.Unfin = ended.Unfin && IsThere(gData->UnFinFile());
    if (!ended.Pending.isEmpty()) {
        if (!TakePendingOff(ended.Pending)) {
            marks_.Clear(std::exchange(*slot, 0));
            return false;
        }
        // Gone: a mark kept after a failed write must not take a later file of that name.
        ended.Pending.clear();
    }
    return true;
}

bool cGamePlay::EndGame(int Win) {
    const bool pending = loadType_ == LoadPending;
    if (pending && !FollowPendingFile()) {
        // Its old name is another game's now: the game goes back under a new one, or, won,
        // takes nothing off the list.
        if (Win == 0) {
            if (!SaveAsNewPending(pendingPath_)) return false;
            ClearArea();
            return true;
        }
        pendingPath_.clear();
    }
    if (Win == 0 && pending) {
        // Let go first, so that the rebuilt menu no longer shows the game as being played. A
        // game that could not be written back stays on the board, where its moves are still
        // to be had: dealt over, they would be gone.
        const QString path = std::exchange(pendingPath_, QString());
        if (hooks_.SavePending && !hooks_.SavePending(path)) {
            pendingPath_ = path;
            Call(hooks_.BuildPendMenu);
            return false;
        }
        ClearArea();
        return true;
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
    return true;
}

void cGamePlay::FinishEnding() {
    marks_.SetTell([this](const QString& text) { Call(hooks_.Tell, text); });
    marks_.TakeLeft([this](int slot, Ending& ended) {
        ended.Again = true;
        // A path from the store is only ever a game file of the pending list: anything else a
        // damaged or edited store names is left alone, and the ending recorded all the same.
        if (!ended.Pending.isEmpty() && IsPendingGameFile(ended.Pending)) {
            // Killed before the won game left the pending list. Another copy that plays it
            // now keeps it: the ending is undone, and the game stays where it is, unrecorded.
            FileClaim claim;
            if (claim.Claim(ended.Pending) == FileClaim::Result::Held) {
                marks_.Clear(slot);
                return;
            }
            if (!TakePendingOff(ended.Pending)) {
                marks_.Clear(slot);
                return;
            }
        }
        ended.Pending.clear();
        if (ended.Unfin) unfin_.RemoveEnded();
        // Whatever is there now is another game's.
        ended.Unfin = false;
        marks_.Make(slot, ended, hooks_.RecordResult, hooks_.AutoSaveGame);
    });
}

void cGamePlay::PutAside() {
    unfin_.Forget();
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
