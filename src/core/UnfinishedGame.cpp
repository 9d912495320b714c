// The session's hold on the game files it plays: the unfinished game's claim, its resume at the
// start and its keeping at the close, and the opening of game files and pending-list games,
// each under the claim of the file it plays.
#include "UnfinishedGame.h"

#include "EngineLink.h"
#include "FileSystem.h"
#include "GameFile.h"
#include "GamePlayParts.h"
#include "SafeFileName.h"
#include "cData.h"
#include "cGamePlay.h"
#include "mOptions.h"
#include "mRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

using namespace GamePlayParts;

namespace {

const QString kUnfinishedBeingPlayed =
    QStringLiteral("This unfinished game is being played now, in this or another copy of the "
                   "program.");

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Two names of one file compare as the file they reach: another spelling, a "..", a link
// (symbolic or hard), and a name that reaches nothing yet by its spelling.
QString Canonical(const QString& path) {
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}
bool SamePath(const QString& a, const QString& b) {
    return Canonical(a) == Canonical(b) || FileClaim::SameFile(a, b);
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

// The unfinished game's file as a game this program plays: its name and number ("Freecell -
// 757285"), or nothing for a file that holds no such game.
std::optional<QString> KeptGame(const QString& path) {
    const auto file = EngineLink::ReadGameFile(path, nullptr);
    if (!file || !EngineLink::IsKnownGame(file->header.GameName)) return std::nullopt;
    return file->header.GameName + QStringLiteral(" - ") + file->header.No.ToText();
}

// The bytes of `from` as a new file of the pending list, under the first free name of its deal
// (the names the pending list itself gives); the file's path, or nothing with `why`.
std::optional<QString> CopyToPending(const QString& from, QString* why) {
    const auto bytes = GameFile::Read(from, why);
    const auto file = EngineLink::ReadGameFile(from, why);
    if (!bytes || !file) return std::nullopt;
    const QString stem =
        SafeFileName(file->header.GameName + QLatin1Char('-') + file->header.No.ToText());
    const QString folder = gData->PendingFolder();
    for (int i = 0; i <= 32767; ++i) {
        const QString name = stem + (i == 0 ? QString() : QStringLiteral("-%1").arg(i));
        const QString path = gFileSystem->BuildPath(folder, name + gData->IncExt());
        bool taken = false;
        if (CreateNewFile(path, *bytes, &taken, why)) return path;
        if (!taken) return std::nullopt;
    }
    *why = QStringLiteral("Every name for this deal is taken.");
    return std::nullopt;
}

// Told when settings that last only for this session pass over the game the last close kept.
QString NotResumedInMemory(const QString& path) {
    const auto game = KeptGame(path);
    return QStringLiteral("The game the last close kept%1 is not resumed: the settings can't be "
                          "saved now, so once it had ended it would come back at the next "
                          "start. It stays in %2 for a start that can save them.")
        .arg(game ? QStringLiteral(" (%1)").arg(*game) : QString(), Native(path));
}

} // namespace

bool cGamePlay::IsUnfinishedFile(const QString& path) const {
    return SamePath(path, gData->UnFinFile());
}

bool cGamePlay::IsPlayedPendingFile(const QString& path) const {
    // The claim is on the file, whichever name reaches it: this copy's own game is known by the
    // file it claimed, another copy's by its lock; in any folder.
    return pendingClaim_.Covers(path) || FileClaim::HeldByAnyone(path);
}

FileClaim::Result cGamePlay::ClaimUnfinished(QString* why) {
    if (unfinClaim_.IsHeld()) return FileClaim::Result::Claimed;
    return unfinClaim_.Claim(gData->UnFinFile() + QStringLiteral(".lock"), true, why);
}

bool cGamePlay::PlayFile(const QString& fName) {
    // The pending file being played goes back when its game ends: started again from here, the
    // game would be played from the content read now, and be in two places.
    if (IsPlayedPendingFile(fName)) {
        Call(hooks_.Refuse, UnfinishedGame::PendingBeingPlayed());
        return false;
    }
    // The unfinished game is one copy's while it is played: its end takes it away. A claim
    // taken here is let go on every refusal, or no copy could keep a game after it.
    const bool unfin = IsUnfinishedFile(fName);
    bool claimedHere = false;
    if (unfin) {
        if (resumed_) {
            Call(hooks_.Refuse, kUnfinishedBeingPlayed);
            return false;
        }
        if (!unfinClaim_.IsHeld()) {
            QString why;
            switch (ClaimUnfinished(&why)) {
            case FileClaim::Result::Claimed:
                claimedHere = true;
                break;
            case FileClaim::Result::Held:
                Call(hooks_.Refuse, kUnfinishedBeingPlayed);
                return false;
            default:
                // Unclaimed, another copy could keep its game over this one as it is played.
                Call(hooks_.Refuse,
                     QStringLiteral("The unfinished game %1 cannot be opened: %2 cannot be made "
                                    "(%3).")
                         .arg(Native(fName), Native(gData->UnFinFile() + QStringLiteral(".lock")),
                              why));
                return false;
            }
        }
    }
    const auto refuse = [&](const QString& text) {
        if (claimedHere) unfinClaim_.Release();
        Call(hooks_.Refuse, text);
        return false;
    };
    // The file is read and checked first: a bad one leaves the running game as it was.
    QString why;
    const auto file = EngineLink::ReadGameFile(fName, &why);
    if (!file) return refuse(why);
    if (!Known(file->header.GameName))
        return refuse(QStringLiteral("The game \"%1\" is not known.").arg(file->header.GameName));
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
    if (!ok && claimedHere) unfinClaim_.Release();
    return ok;
}

cGamePlay::Resume cGamePlay::ResumeUnfinished() {
    if (mRegistry::GetNumber(kGeneral, kUnFin, 0) != 1) return Resume::Nothing;
    const QString path = gData->UnFinFile();
    // Settings that last only for this session could not take the flag off once the game has
    // ended, and the game would come back at every start: it waits for a start that can.
    if (mRegistry::MemoryOnly()) {
        if (IsThere(path)) Call(hooks_.Tell, NotResumedInMemory(path));
        return Resume::Elsewhere;
    }
    QString why;
    const FileClaim::Result claim = ClaimUnfinished(&why);
    if (claim == FileClaim::Result::Held) return Resume::Elsewhere; // another copy has it now
    if (claim != FileClaim::Result::Claimed && IsThere(path)) {
        // Nothing here could take the game away once it has ended.
        Call(hooks_.Refuse, QStringLiteral("The unfinished game %1 cannot be resumed: %2 "
                                           "cannot be made (%3).")
                                .arg(Native(path), Native(path + QStringLiteral(".lock")), why));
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

void cGamePlay::RescueUnfinished() {
    // Settings that were kept know of every game a close kept: a file they have no flag for
    // belongs to a game whose end a kill cut short, and the next close removes it. Settings made
    // afresh at this start (none there, set aside as damaged, or unreadable) know nothing of
    // it: a game there is the player's kept game, and is put where no close takes it away.
    if (!mRegistry::StartedFresh()) return;
    const QString path = gData->UnFinFile();
    if (!IsThere(path)) return;
    const auto game = KeptGame(path);
    if (!game) return; // no game: nothing to lose
    if (mRegistry::MemoryOnly()) {
        // Nothing is kept over it at the close either (see KeepUnfinished).
        Call(hooks_.Tell, NotResumedInMemory(path));
        return;
    }
    strayKept_ = true;
    QString why;
    const FileClaim::Result claim = ClaimUnfinished(&why);
    if (claim == FileClaim::Result::Held) return; // another copy plays or keeps it now
    if (claim != FileClaim::Result::Claimed) {
        Call(hooks_.Tell,
             QStringLiteral("The settings were started again and no longer know of the game "
                            "the last close kept (%1). It stays in %2, and no game is kept over "
                            "it: %3 cannot be made (%4).")
                 .arg(*game, Native(path), Native(path + QStringLiteral(".lock")), why));
        return;
    }
    // A kill after the game had been put on the pending list leaves both: it is there already.
    if (!MovedToPending(path)) {
        const auto moved = CopyToPending(path, &why);
        if (!moved) {
            unfinClaim_.Release();
            Call(hooks_.Tell,
                 QStringLiteral("The settings were started again and no longer know of the game "
                                "the last close kept (%1). It could not be put on the Pending "
                                "List: %2\nIt stays in %3, and no game is kept over it.")
                     .arg(*game, why, Native(path)));
            return;
        }
        Call(hooks_.Tell,
             QStringLiteral("The settings were started again and no longer know of the game "
                            "the last close kept (%1). It has been put on the Pending List as "
                            "\"%2\", where it waits to be played on.")
                 .arg(*game, QFileInfo(*moved).completeBaseName()));
    }
    if (QFile::remove(path) || !IsThere(path)) strayKept_ = false;
    unfinClaim_.Release();
    Call(hooks_.BuildPendMenu);
}

bool cGamePlay::RewriteUnfinished(QString* why) {
    return !resumed_ || EngineLink::SaveGameFile(gData->UnFinFile(), time_, Score(), why);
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
                 .arg(Native(fName), why));
        return false;
    }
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

void cGamePlay::FollowPendingFile() {
    // Renamed by another program while it was played, the file is where the game goes back (or,
    // won, what leaves the list): written under its old name, the game would be listed twice.
    // A file that is gone gets the game back under the name it had.
    if (pendingPath_.isEmpty() || pendingClaim_.Covers(pendingPath_)) return;
    const QString now = pendingClaim_.CurrentPath();
    if (!now.isEmpty()) pendingPath_ = now;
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
    const QString native = Native(path);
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
    // The game an earlier close kept, which the settings made afresh at this start know
    // nothing of, and which could not be put on the pending list: it is not written over.
    if (!resumed_ && strayKept_ && IsThere(path) && KeptGame(path)) {
        TellNotKept(QStringLiteral("%1 holds the game an earlier close kept, which the settings "
                                   "no longer know of.")
                        .arg(native));
        return false;
    }
    // The flag as the store holds it now (another copy may have kept a game since this one
    // started), and set in the same transaction. The flag goes before the file: a kill in
    // between leaves a flag with no file, which the next start clears, or the game as the last
    // close or resume left it; never a file that nothing resumes.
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
    // A refused flag has been told by the store; what happens to the game instead is told
    // here, and the game is ended as when it is not kept.
    if (!flagged) {
        TellNotKept(QStringLiteral("the settings did not take the mark that has the next start "
                                   "resume it."));
        return false;
    }
    if (!EngineLink::SaveGameFile(path, time_, Score(), &why)) {
        // A failed write leaves the file as it was: a resumed game is still kept there whole,
        // as this start resumed it, with its flag. Ending it now would take that away too, and
        // its result and auto-save go where this write could not go either (a full disk).
        if (resumed_ && KeptGame(path)) {
            Call(hooks_.SetClock, false);
            Call(hooks_.Tell,
                 QStringLiteral("The game could not be kept as it is now: %1 could not be "
                                "written.\n%2\nIt stays kept as it was when this start resumed "
                                "it, and the next start resumes it from there.")
                     .arg(native, why));
            return true;
        }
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
