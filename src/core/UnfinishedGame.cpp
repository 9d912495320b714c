#include "UnfinishedGame.h"

#include "EngineLink.h"
#include "FileSystem.h"
#include "GameFile.h"
#include "GamePlayParts.h"
#include "SafeFileName.h"
#include "cData.h"
#include "cTable.h"
#include "mOptions.h"
#include "mRegistry.h"

#include <QCryptographicHash>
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
// The flag as the store holds it this moment, which another copy may have set since it was last
// read: read in a transaction of its own.
bool FlaggedNow() {
    bool set = false;
    mRegistry::Batch([&] { return (set = Flagged()), true; });
    return set;
}
bool FlagOff() {
    return mRegistry::GetNumber(kGeneral, kUnFin, 0) == 0 ||
           mRegistry::SaveNumber(kGeneral, kUnFin, 0);
}

// The note of the kept file whose game has ended, by its content: it is set in the transaction
// that takes the game's flag off, so a kill before the file goes leaves the evidence that it
// may go.
const QString kUnFinEnded = QStringLiteral("UnFinEnded");

QString Identity(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// What the unfinished game's file holds, read once.
struct Look {
    enum Kind {
        Missing,
        Game,
        Damaged,    // there, and surely no game this program plays
        Unreadable, // there, and it could not be read now: it may be a game
    } kind = Missing;
    QByteArray bytes;
    QString name, number; // the game's
    QString why;
    QString Named() const { return name + QStringLiteral(" - ") + number; }
};

Look LookAt(const QString& path) {
    Look l;
    FileRead read = ReadRegularFile(path, GameFile::MaxFileSize);
    if (!read.Bytes) {
        l.why = read.Error;
        if (read.Missing && !IsThere(path)) return l;
        // An ordinary file of a game's size that can't be opened or read now (its rights, the
        // disk) may well hold the game: only a folder, a pipe or device, or a file too large to
        // be one is known to be no game.
        const QFileInfo fi(path);
        const bool mayBeGame = fi.isFile() && !fi.isSymLink() && fi.size() <= GameFile::MaxFileSize;
        l.kind = mayBeGame ? Look::Unreadable : Look::Damaged;
        return l;
    }
    l.bytes = std::move(*read.Bytes);
    const cTable::LoadResult r = cTable::Check(l.bytes);
    if (!r.Ok || !EngineLink::IsKnownGame(r.Header.GameName)) {
        l.kind = Look::Damaged;
        l.why = r.Ok ? QStringLiteral("The game \"%1\" is not known.").arg(r.Header.GameName)
                     : r.Error.Text();
        return l;
    }
    l.kind = Look::Game;
    l.name = r.Header.GameName;
    l.number = r.Header.No.ToText();
    return l;
}

// The ending of exactly this content was noted: its game has ended.
bool Ended(const QByteArray& bytes) {
    QString note;
    mRegistry::Batch([&] {
        note = mRegistry::GetString(kGeneral, kUnFinEnded, QString());
        return true;
    });
    return !note.isEmpty() && note == Identity(bytes);
}

// A pending file with exactly the unfinished game's content: the move of the resumed game to
// the pending list wrote both and was stopped before it took the unfinished game away.
// That file's name on the list, or nothing.
std::optional<QString> MovedToPending(const QByteArray& bytes) {
    const QFileInfoList files = QDir(gData->PendingFolder()).entryInfoList(QDir::Files);
    for (const QFileInfo& fi : files) {
        if (fi.size() != bytes.size() ||
            fi.fileName().right(4).compare(gData->IncExt(), Qt::CaseInsensitive) != 0)
            continue;
        const auto other = GameFile::Read(fi.filePath(), nullptr);
        if (other && *other == bytes) return fi.completeBaseName();
    }
    return std::nullopt;
}

// Told when settings that last only for this session pass over the game the last close kept.
QString NotResumedInMemory(const QString& path) {
    const Look l = LookAt(path);
    return QStringLiteral("The game the last close kept%1 is not resumed: the settings can't be "
                          "saved now, so once it had ended it would come back at the next "
                          "start. It stays in %2 for a start that can save them.")
        .arg(l.kind == Look::Game ? QStringLiteral(" (%1)").arg(l.Named()) : QString(),
             Native(path));
}

// How a kept game that no flag resumes is spoken of.
QString Unflagged(const QString& game) {
    return mRegistry::StartedFresh()
               ? QStringLiteral("The settings were started again and no longer know of the game "
                                "the last close kept (%1).")
                     .arg(game)
               : QStringLiteral("The settings do not know of the game a close kept (%1): a "
                                "kill or a damaged store came between.")
                     .arg(game);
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
                 QStringLiteral("The unfinished game %1 cannot be opened: %2 could not be "
                                "claimed (%3).")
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
    if (claim == FileClaim::Result::Held) {
        // Another copy plays it now, or is keeping it: it is left to that copy, and the player
        // told why it is not here.
        const Look l = LookAt(path);
        Call(hooks_.Tell,
             QStringLiteral("The game the last close kept%1 is not resumed: "
                            "another copy of the program is playing it now.")
                 .arg(l.kind == Look::Game ? QStringLiteral(" (%1)").arg(l.Named()) : QString()));
        return Resume::Elsewhere;
    }
    if (claim != FileClaim::Result::Claimed && IsThere(path)) {
        // Nothing here could take the game away once it has ended.
        Call(hooks_.Refuse, QStringLiteral("The unfinished game %1 cannot be resumed: %2 "
                                           "could not be claimed (%3).")
                                .arg(Native(path), Native(LockPath(path)), why));
        return Resume::Refused;
    }
    if (!IsThere(path)) {
        // Taken up and ended by another copy, or its file never came: nothing to resume.
        mRegistry::SaveNumber(kGeneral, kUnFin, 0);
        LetGo(false);
        return Resume::Nothing;
    }
    const Look l = LookAt(path);
    switch (l.kind) {
    case Look::Missing:
        break;
    case Look::Unreadable:
        // It may well be the game, and readable again at the next start: flag and file stay.
        LetGo(false);
        Call(hooks_.Refuse,
             QStringLiteral("The game the last close kept can't be resumed now: %1\nIt stays "
                            "kept, and the next start tries again.")
                 .arg(l.why));
        return Resume::Refused;
    case Look::Damaged:
        // The flag goes, so it can't take over every later start; the file is kept aside.
        mRegistry::SaveNumber(kGeneral, kUnFin, 0);
        PutAsideDamaged(l.why, nullptr);
        LetGo(false);
        return Resume::Refused;
    case Look::Game:
        if (const auto moved = MovedToPending(l.bytes)) {
            // The game lives on in the pending list: the move is finished here, and the player
            // told where the game went.
            playing_ = true;
            Forget();
            Call(hooks_.Tell, QStringLiteral("The game the last close kept (%1) had been put on "
                                             "the Pending List as \"%2\" when the program was "
                                             "stopped. It waits there to be played on.")
                                  .arg(l.Named(), *moved));
            return Resume::Moved;
        }
        break;
    }
    return Resume::Play;
}

void UnfinishedGame::ResumeRefused() {
    // The file was read as a game a moment ago: what refused it now may pass. The flag stays.
    LetGo(false);
}

void UnfinishedGame::Rescue() {
    const QString path = Path();
    if (!IsThere(path)) return;
    if (mRegistry::MemoryOnly() && mRegistry::StartedFresh()) {
        // Settings that could not be read may well have the flag set: the game is left for a
        // start that reads them, and no close of this session keeps a game over it.
        Call(hooks_.Tell, NotResumedInMemory(path));
        return;
    }
    QString why;
    const FileClaim::Result claim = Claim(&why);
    if (claim == FileClaim::Result::Held) return; // another copy plays or keeps it now
    if (claim != FileClaim::Result::Claimed) {
        const Look l = LookAt(path);
        if (l.kind == Look::Game)
            Call(hooks_.Tell,
                 QStringLiteral("%1 It stays in %2, and no game is kept over it: %3 "
                                "could not be claimed (%4).")
                     .arg(Unflagged(l.Named()), Native(path), Native(LockPath(path)), why));
        return;
    }
    if (!FlaggedNow()) Settle();
    LetGo(false);
}

bool UnfinishedGame::Settle(QString* failure) {
    const QString path = Path();
    const Look l = LookAt(path);
    const auto fail = [&](const QString& text) {
        failure ? void(*failure = text) : Call(hooks_.Tell, text);
        return false;
    };
    switch (l.kind) {
    case Look::Missing:
        return true;
    case Look::Unreadable:
        if (failure) *failure = l.why;
        return false;
    case Look::Damaged:
        return PutAsideDamaged(l.why, failure);
    case Look::Game:
        break;
    }
    // Known to have ended (a kill came between the steps of its end), or put on the pending list
    // already (a kill came before it was taken away here): it can go.
    if (!Ended(l.bytes) && !MovedToPending(l.bytes)) {
        QString why;
        const auto moved = NewPendingFile(l.name, l.number, l.bytes, &why);
        if (!moved)
            return fail(QStringLiteral("%1 It could not be put on the Pending List: %2\nIt "
                                       "stays in %3, and no game is kept over it.")
                            .arg(Unflagged(l.Named()), why, Native(path)));
        Call(hooks_.Tell, QStringLiteral("%1 It has been put on the Pending List as \"%2\", "
                                         "where it waits to be played on.")
                              .arg(Unflagged(l.Named()), QFileInfo(*moved).completeBaseName()));
        Call(hooks_.BuildPendMenu);
    }
    return QFile::remove(path) || !IsThere(path);
}

bool UnfinishedGame::PutAsideDamaged(const QString& why, QString* failure) {
    const QString path = Path();
    const QString folder = QFileInfo(path).path();
    for (int i = 1; i <= 999; ++i) {
        const QString aside =
            gFileSystem->BuildPath(folder, (i == 1 ? QStringLiteral("Unfin (damaged)")
                                                   : QStringLiteral("Unfin (damaged %1)").arg(i)) +
                                               gData->IncExt());
        if (IsThere(aside)) continue;
        // A rename never replaces a file of that name: one made meanwhile is passed over.
        if (QFile::rename(path, aside)) {
            Call(hooks_.Tell, QStringLiteral("The game the last close kept in %1 is damaged and "
                                             "can't be played: %2\nIt has been kept as %3.")
                                  .arg(Native(path), why, Native(aside)));
            return true;
        }
        if (!IsThere(path)) return true;
        if (!IsThere(aside)) break;
    }
    const QString text = QStringLiteral("The game the last close kept in %1 is damaged and can't "
                                        "be played: %2\nIt could not be put aside, and stays "
                                        "there; no game is kept over it.")
                             .arg(Native(path), why);
    failure ? void(*failure = text) : Call(hooks_.Tell, text);
    return false;
}

bool UnfinishedGame::Rewrite(int time, int score, QString* why) {
    return !playing_ || EngineLink::SaveGameFile(Path(), time, score, why);
}

void UnfinishedGame::TellNotKept(const QString& why) {
    // Kept for the session's save request, the game plays on: the close keeps it, or says so.
    if (stays_) {
        Call(hooks_.Tell, QStringLiteral("The game could not be kept for the next start: %1\n"
                                         "It stays on the board.")
                              .arg(why));
        return;
    }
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
        // Nothing has been written yet: what failed is the claim on its lock file.
        TellNotKept(
            QStringLiteral("%1 could not be claimed (%2).").arg(Native(LockPath(path)), why));
        return false;
    }
    // A file there that no flag resumes is settled first: a game known to have ended goes, any
    // other game goes to the pending list; one that can't is not written over.
    QString failure;
    if (!playing_ && IsThere(path) && !FlaggedNow() && !Settle(&failure)) {
        TellNotKept(
            QStringLiteral("%1 holds a game an earlier close kept.\n%2").arg(native, failure));
        return false;
    }
    // The flag as the store holds it now (another copy may have kept a game since this one
    // started), and set in the same transaction. The flag goes before the file: a kill in
    // between leaves a flag with no file, which the next start clears, or the game as the last
    // close or resume left it; never a file that nothing resumes.
    bool othersGame = false, stuck = false;
    const bool flagged = mRegistry::Batch([&] {
        const bool set = Flagged();
        if (!playing_ && IsThere(path)) return !((set ? othersGame : stuck) = true);
        // A note of an ending left from before could name the content written next.
        if (!mRegistry::GetString(kGeneral, kUnFinEnded, QString()).isEmpty() &&
            !mRegistry::SaveString(kGeneral, kUnFinEnded, QString()))
            return false;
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
        if (playing_ && LookAt(path).kind == Look::Game) {
            if (!stays_) Call(hooks_.StopClock);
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

bool UnfinishedGame::KeepPlaying(int time, int score) {
    stays_ = true;
    const bool kept = Keep(time, score);
    stays_ = false;
    if (kept) {
        playing_ = true;
    } else if (!playing_) {
        // Nothing of it was kept: another copy may keep its game there meanwhile.
        claim_.Release();
    }
    return kept;
}

bool UnfinishedGame::EndInStore() {
    if (!playing_) return true;
    // The file as it is now, which nothing changes while this copy holds the claim.
    const auto bytes = GameFile::Read(Path(), nullptr);
    return FlagOff() && (!bytes || mRegistry::SaveString(kGeneral, kUnFinEnded, Identity(*bytes)));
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
    // The ended game's unfinished file, left behind with its flag off, goes too, when it is
    // still the file that ended; anything else there is left to the rescue.
    if (mRegistry::GetNumber(kGeneral, kUnFin, 0) != 0 || !IsThere(Path()) ||
        Claim() != FileClaim::Result::Claimed)
        return;
    const Look l = LookAt(Path());
    LetGo(l.kind == Look::Game && Ended(l.bytes));
}
