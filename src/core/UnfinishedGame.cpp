#include "UnfinishedGame.h"

#include "EngineLink.h"
#include "FileSystem.h"
#include "GameFile.h"
#include "GamePlayParts.h"
#include "SafeFileName.h"
#include "cData.h"
#include "mOptions.h"
#include "mRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace GamePlayParts;

namespace {

const QString kUnfinishedBeingPlayed =
    QStringLiteral("This unfinished game is being played now, in this or another copy of the "
                   "program.");

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString LockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

bool Flagged() {
    return mRegistry::GetNumber(kGeneral, kUnFin, 0) == 1;
}
bool FlagOff() {
    return mRegistry::GetNumber(kGeneral, kUnFin, 0) == 0 ||
           mRegistry::SaveNumber(kGeneral, kUnFin, 0);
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

// The bytes of `from` as a new file of the pending list (see NewPendingFile).
std::optional<QString> CopyToPending(const QString& from, QString* why) {
    const auto bytes = GameFile::Read(from, why);
    const auto file = EngineLink::ReadGameFile(from, why);
    if (!bytes || !file) return std::nullopt;
    return NewPendingFile(file->header.GameName, file->header.No.ToText(), *bytes, why);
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

namespace GamePlayParts {

std::optional<QString> NewPendingFile(const QString& gameName, const QString& gameNo,
                                      const QByteArray& bytes, QString* why) {
    const QString stem = SafeFileName(gameName + QLatin1Char('-') + gameNo);
    const QString folder = gData->PendingFolder();
    for (int i = 0; i <= 32767; ++i) {
        const QString name = stem + (i == 0 ? QString() : QStringLiteral("-%1").arg(i));
        const QString path = gFileSystem->BuildPath(folder, name + gData->IncExt());
        bool taken = false;
        if (CreateNewFile(path, bytes, &taken, why)) return path;
        if (!taken) return std::nullopt;
    }
    *why = QStringLiteral("Every name for this deal is taken.");
    return std::nullopt;
}

} // namespace GamePlayParts

QString UnfinishedGame::Path() const {
    return gData->UnFinFile();
}

bool UnfinishedGame::IsFile(const QString& path) const {
    return FileClaim::SamePlace(path, Path());
}

FileClaim::Result UnfinishedGame::Claim(QString* why) {
    if (claim_.IsHeld()) return FileClaim::Result::Claimed;
    return claim_.Claim(LockPath(Path()), true, why);
}

bool UnfinishedGame::LetGo(bool removeFile) {
    const QString path = Path();
    const bool gone = !removeFile || QFile::remove(path) || !IsThere(path);
    playing_ = false;
    claim_.Release();
    return gone;
}

UnfinishedGame::Open UnfinishedGame::BeforePlay(const QString& path) {
    opening_ = claimedForPlay_ = false;
    if (!IsFile(path)) return Open::Other;
    // The unfinished game is one copy's while it is played: its end takes it away. A claim
    // taken here is let go on every refusal, or no copy could keep a game after it.
    if (playing_) {
        Call(hooks_.Refuse, kUnfinishedBeingPlayed);
        return Open::Refused;
    }
    if (!claim_.IsHeld()) {
        QString why;
        switch (Claim(&why)) {
        case FileClaim::Result::Claimed:
            claimedForPlay_ = true;
            break;
        case FileClaim::Result::Held:
            Call(hooks_.Refuse, kUnfinishedBeingPlayed);
            return Open::Refused;
        default:
            // Unclaimed, another copy could keep its game over this one as it is played.
            Call(hooks_.Refuse,
                 QStringLiteral("The unfinished game %1 cannot be opened: %2 cannot be made "
                                "(%3).")
                     .arg(Native(path), Native(LockPath(Path())), why));
            return Open::Refused;
        }
    }
    opening_ = true;
    return Open::Taken;
}

void UnfinishedGame::AfterPlay(bool started) {
    if (!opening_) return;
    opening_ = false;
    playing_ = started;
    if (!started && claimedForPlay_) claim_.Release();
    claimedForPlay_ = false;
}

UnfinishedGame::Resume UnfinishedGame::BeforeResume() {
    if (!Flagged()) return Resume::Nothing;
    const QString path = Path();
    // Settings that last only for this session could not take the flag off once the game has
    // ended, and the game would come back at every start: it waits for a start that can.
    if (mRegistry::MemoryOnly()) {
        if (IsThere(path)) Call(hooks_.Tell, NotResumedInMemory(path));
        return Resume::Elsewhere;
    }
    QString why;
    const FileClaim::Result claim = Claim(&why);
    if (claim == FileClaim::Result::Held) return Resume::Elsewhere; // another copy has it now
    if (claim != FileClaim::Result::Claimed && IsThere(path)) {
        // Nothing here could take the game away once it has ended.
        Call(hooks_.Refuse, QStringLiteral("The unfinished game %1 cannot be resumed: %2 "
                                           "cannot be made (%3).")
                                .arg(Native(path), Native(LockPath(path)), why));
        return Resume::Refused;
    }
    if (!IsThere(path)) {
        // Taken up and ended by another copy, or its file never came: nothing to resume.
        mRegistry::SaveNumber(kGeneral, kUnFin, 0);
        LetGo(false);
        return Resume::Nothing;
    }
    if (MovedToPending(path)) {
        // The game lives on in the pending list: the move is finished here.
        playing_ = true;
        Forget();
        return Resume::Nothing;
    }
    return Resume::Play;
}

void UnfinishedGame::ResumeRefused() {
    // A damaged file: the flag goes, so it can't take over every later start.
    mRegistry::SaveNumber(kGeneral, kUnFin, 0);
    LetGo(false);
}

void UnfinishedGame::Rescue() {
    // Settings that were kept know of every game a close kept: a file they have no flag for
    // belongs to a game whose end a kill cut short, and the next close removes it. Settings made
    // afresh at this start (none there, set aside as damaged, or unreadable) know nothing of
    // it: a game there is the player's kept game, and is put where no close takes it away.
    if (!mRegistry::StartedFresh()) return;
    const QString path = Path();
    if (!IsThere(path)) return;
    const auto game = KeptGame(path);
    if (!game) return; // no game: nothing to lose
    if (mRegistry::MemoryOnly()) {
        // Nothing is kept over it at the close either (see Keep).
        Call(hooks_.Tell, NotResumedInMemory(path));
        return;
    }
    strayKept_ = true;
    QString why;
    const FileClaim::Result claim = Claim(&why);
    if (claim == FileClaim::Result::Held) return; // another copy plays or keeps it now
    if (claim != FileClaim::Result::Claimed) {
        Call(hooks_.Tell,
             QStringLiteral("The settings were started again and no longer know of the game "
                            "the last close kept (%1). It stays in %2, and no game is kept over "
                            "it: %3 cannot be made (%4).")
                 .arg(*game, Native(path), Native(LockPath(path)), why));
        return;
    }
    // A kill after the game had been put on the pending list leaves both: it is there already.
    if (!MovedToPending(path)) {
        const auto moved = CopyToPending(path, &why);
        if (!moved) {
            LetGo(false);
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
    if (LetGo(true)) strayKept_ = false;
    Call(hooks_.BuildPendMenu);
}

bool UnfinishedGame::Rewrite(int time, int score, QString* why) {
    return !playing_ || EngineLink::SaveGameFile(Path(), time, score, why);
}

void UnfinishedGame::TellNotKept(const QString& why) {
    // The clock stops before the box: the time recorded is the time played.
    Call(hooks_.StopClock);
    const QString instead =
        mOptions::GetEnableInc() != 0
            ? QStringLiteral("It is recorded and saved among the auto-saved games instead.")
            : QStringLiteral("It is recorded instead. It is not saved: the auto-save of "
                             "incomplete games is off.");
    Call(hooks_.Tell,
         QStringLiteral("The game could not be kept for the next start: %1\n%2").arg(why, instead));
}

bool UnfinishedGame::Keep(int time, int score) {
    const QString path = Path();
    const QString native = Native(path);
    // The flag that has the game resumed would not outlive this session.
    if (mRegistry::MemoryOnly()) {
        TellNotKept(QStringLiteral("the settings cannot be stored, so the next start would not "
                                   "know of it."));
        return false;
    }
    // The file and the flag are changed under the claim only, so no other copy comes between.
    QString why;
    switch (Claim(&why)) {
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
    if (!playing_ && strayKept_ && IsThere(path) && KeptGame(path)) {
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
        const bool set = Flagged();
        if (!playing_ && IsThere(path)) {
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
    if (!EngineLink::SaveGameFile(path, time, score, &why)) {
        // A failed write leaves the file as it was: a resumed game is still kept there whole,
        // as this start resumed it, with its flag. Ending it now would take that away too, and
        // its result and auto-save go where this write could not go either (a full disk).
        if (playing_ && KeptGame(path)) {
            Call(hooks_.StopClock);
            Call(hooks_.Tell,
                 QStringLiteral("The game could not be kept as it is now: %1 could not be "
                                "written.\n%2\nIt stays kept as it was when this start resumed "
                                "it, and the next start resumes it from there.")
                     .arg(native, why));
            return true;
        }
        TellNotKept(QStringLiteral("%1 could not be written.\n%2").arg(native, why));
        if (!playing_) mRegistry::SaveNumber(kGeneral, kUnFin, 0);
        return false;
    }
    return true;
}

bool UnfinishedGame::EndInStore() {
    return !playing_ || FlagOff();
}

void UnfinishedGame::Drop() {
    // A file left behind with its flag off is never resumed; the next close that keeps a game,
    // or the next start, removes it.
    if (playing_) LetGo(true);
}

bool UnfinishedGame::Forget() {
    if (!playing_) return true;
    // The flag first: once it is off no start takes the file up, so from here on a kill can't
    // bring the game back. Then the file, then the claim.
    const bool flagOff = FlagOff();
    return LetGo(true) || flagOff;
}

void UnfinishedGame::RemoveEnded() {
    // The ended game's unfinished file, left behind with its flag off, goes too: nothing could
    // open it again as a game still to play.
    if (mRegistry::GetNumber(kGeneral, kUnFin, 0) == 0 && IsThere(Path()) &&
        Claim() == FileClaim::Result::Claimed)
        LetGo(true);
}
