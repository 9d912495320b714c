#include "mPlayers.h"

#include "FileSystem.h"
#include "Prompter.h"
#include "ScoreFileLock.h"
#include "SettingsSection.h"
#include "cData.h"
#include "cScore.h"
#include "mCustomize.h"
#include "mRegistry.h"
#include "mScoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace mPlayers {
namespace {

constexpr int Slots = SettingsSection::PlayerSlots;

void Report(const QString& text) {
    Prompter::Current().Message(text, Prompter::Icon::Warning, gData->ProdName());
}

// A join of two score files is noted by the old player's file itself: before anything is read
// it is renamed beside the new player's file, under that file's name followed by ".join-", the
// identity (inode) and the size the new player's file had then. Only the join replaces a score
// file, so a later start (or a second copy) knows from the note alone whether the joined file
// is in place: the new player's file is then another file than the one noted. The old results
// are therefore added once, whatever was appended to either file between a kill and that start.
const QLatin1String kJoinMark(".join-");

struct JoinNote {
    QString Path; // the old player's results, renamed aside
    QString Into; // the new player's score file
    quint64 Inode = 0;
    qint64 Size = 0;
};

QString JoinNoteName(const QString& into, const struct stat& st) {
    return into + kJoinMark + QString::number(quint64(st.st_ino)) + QLatin1Char('-') +
           QString::number(qint64(st.st_size));
}

std::optional<JoinNote> ReadJoinNote(const QString& folder, const QString& name) {
    const qsizetype at = name.lastIndexOf(kJoinMark);
    if (at <= 0 || !name.left(at).endsWith(QLatin1String(".sre"))) return std::nullopt;
    const QStringList parts = name.mid(at + kJoinMark.size()).split(QLatin1Char('-'));
    if (parts.size() != 2) return std::nullopt;
    bool inode = false, size = false;
    JoinNote note;
    note.Inode = parts[0].toULongLong(&inode);
    note.Size = parts[1].toLongLong(&size);
    if (!inode || !size || note.Size < 0) return std::nullopt;
    note.Path = QDir(folder).filePath(name);
    note.Into = QDir(folder).filePath(name.left(at));
    return note;
}

QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool RemoveFile(const QString& path, QString* error) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return true;
    *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), SystemError());
    return false;
}

// Finishes the join a note names (under the score files' lock): the old results after those of
// the new player's file, unless that file is no longer the one noted (the joined file is in its
// place already), then the note goes.
bool FinishJoin(const JoinNote& note, QString* error) {
    struct stat now {};
    const bool present = ::stat(QFile::encodeName(note.Into).constData(), &now) == 0;
    // A score file only grows while it is the same file: one that is smaller is another file
    // that came by the same inode number.
    const bool joined = !present || quint64(now.st_ino) != note.Inode || now.st_size < note.Size;
    if (!joined) {
        // Both are read as every score file is: only regular files, and no more than a score
        // file can hold, so a pipe or a device put there can't stop the program.
        const FileRead source = ReadRegularFile(note.Path, mScoreFile::MaxFileSize);
        const FileRead target = ReadRegularFile(note.Into, mScoreFile::MaxFileSize);
        if (!source.Bytes || !target.Bytes) {
            *error = source.Bytes ? target.Error : source.Error;
            return false;
        }
        QByteArray all = *target.Bytes;
        if (!all.isEmpty() && !all.endsWith('\n')) all += "\r\n";
        all += *source.Bytes;
        // A joined file too large to be read again would lose both players' results.
        if (all.size() > mScoreFile::MaxFileSize) {
            *error = QStringLiteral("The joined results would be larger than a score file can be.");
            return false;
        }
        if (!ReplaceFile(note.Into, all, error)) return false;
    }
    // A note left by a failed removal is harmless: every later look finds the join made.
    QString ignored;
    RemoveFile(note.Path, &ignored);
    return true;
}

// Every join a kill left unfinished in the score files' folder (under their lock).
bool FinishJoins(const QString& folder, QString* error) {
    const QDir dir(folder);
    const QString prefix = QFileInfo(cScore::ScoreFile(QString())).completeBaseName();
    const QStringList names = dir.entryList({prefix + QStringLiteral("*.sre") + kJoinMark + '*'},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const auto note = ReadJoinNote(folder, name);
        if (note && !FinishJoin(*note, error)) return false;
    }
    return true;
}

// Whether a join into `into` was noted and is not finished yet: the old player's results sit in
// the note.
bool NoteInto(const QString& into) {
    const QFileInfo target(into);
    const QStringList names = target.dir().entryList({target.fileName() + kJoinMark + '*'},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (ReadJoinNote(target.path(), name)) return true;
    return false;
}

bool Present(const QString& path) {
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// How far the score file followed a rename.
enum class Followed {
    Done,     // nothing is left under the old name
    NotMoved, // the old results are still in the old player's file, as they were
    Left,     // they have moved (or sit in a join note) but the move is not finished
};

// Moves OldName's score file to NewName's (under the score files' lock, held by the caller).
// When the new name has a file already, the old player's results go after those in it. The
// joined file replaces the new name's whole or not at all, and the old file goes only after
// that, so a failure or a kill at any step loses no result and doubles none.
Followed MoveScoreFile(const QString& OldName, const QString& NewName, QString* error) {
    const QString from = cScore::ScoreFile(OldName);
    const QString to = cScore::ScoreFile(NewName);
    const auto unfinished = [&] { return Present(from) ? Followed::NotMoved : Followed::Left; };
    if (!FinishJoins(QFileInfo(to).path(), error)) return unfinished();
    if (!Present(from)) return Followed::Done;
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    // A rename that refuses to replace, so a file of the new name is joined, not overwritten.
    if (::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(),
                    RENAME_NOREPLACE) == 0)
        return Followed::Done;
    if (errno != EEXIST && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        *error = SystemError();
        return unfinished();
    }
    struct stat target {};
    if (::stat(toName.constData(), &target) != 0) {
        // Where the file system can't refuse to replace, the lock keeps every other writer of
        // the new name away while the file is renamed.
        if (errno == ENOENT && ::rename(fromName.constData(), toName.constData()) == 0)
            return Followed::Done;
        *error = SystemError();
        return unfinished();
    }
    const JoinNote note{JoinNoteName(to, target), to, quint64(target.st_ino),
                        qint64(target.st_size)};
    if (::rename(fromName.constData(), QFile::encodeName(note.Path).constData()) != 0) {
        *error = SystemError();
        return unfinished();
    }
    if (FinishJoin(note, error)) return Followed::Done;
    // The old results go back under the old name, where the player keeps them (the rename is
    // undone). Only where a file of the old name was made meanwhile do they stay in the note,
    // which a later start joins: nothing is lost either way.
    ::renameat2(AT_FDCWD, QFile::encodeName(note.Path).constData(), AT_FDCWD, fromName.constData(),
                RENAME_NOREPLACE);
    return unfinished();
}

bool SetRenameMark(const QString& OldName, const QString& NewName) {
    return SettingsSection::Set(SettingsSection::RenameFrom, OldName) &&
           SettingsSection::Set(SettingsSection::RenameTo, NewName);
}

bool ClearRenameMark() {
    return mRegistry::Batch([] { return SetRenameMark(QString(), QString()); });
}

// The names as they were before the rename: the slot and the current player go back, and the
// mark goes with them, in one transaction.
bool UndoRename(const QString& OldName, const QString& NewName) {
    return mRegistry::Batch([&] {
        const int slot = FindSlot(NewName);
        if (slot != 0 && FindSlot(OldName) == 0 && !mCustomize::SetPlayer(slot, OldName, false))
            return false;
        if (mCustomize::GetCurPlayer() == NewName && !mCustomize::SetCurPlayer(OldName))
            return false;
        return SetRenameMark(QString(), QString());
    });
}

// Why a start leaves a rename for later: another copy holds the lock.
QString HeldText(const ScoreFileLock& lock) {
    return QStringLiteral("another copy of the program is writing the score files (it holds %1).")
        .arg(QDir::toNativeSeparators(lock.Path()));
}

QString LaterText(const QString& OldName, const QString& NewName, const QString& why) {
    return QStringLiteral("The renaming of %1 to %2 is not finished yet: %3\nThe results of %1 "
                          "are kept, and a later start finishes the renaming.")
        .arg(OldName, NewName, why);
}

// The score file follows the stored rename, under the lock the caller holds. When nothing of
// it has moved and it can't, the rename is undone, so the results stay with the name they are
// listed under; once anything has moved, the rename stands and its mark stays for a later
// start. True when the rename is finished; what the player is to be told goes to `told`, to be
// shown once the lock is let go (another copy's result waits on it meanwhile).
bool FollowRename(const QString& OldName, const QString& NewName, QString* told) {
    QString error;
    switch (MoveScoreFile(OldName, NewName, &error)) {
    case Followed::Done:
        // Left standing after a failed write, the mark only has the next start look again.
        ClearRenameMark();
        return true;
    case Followed::Left:
        *told = LaterText(OldName, NewName, error);
        return false;
    case Followed::NotMoved:
        break;
    }
    const bool undone = UndoRename(OldName, NewName);
    *told = QStringLiteral("%1 could not be renamed %2: the results of %1 could not be moved to "
                           "%3.\n%4%5")
                .arg(OldName, NewName, QDir::toNativeSeparators(cScore::ScoreFile(NewName)), error,
                     undone ? QStringLiteral("\nThe player keeps the name %1.").arg(OldName)
                            : QString());
    return false;
}

// The rename a kill left (its mark), under the lock the caller holds; true when none is left.
bool FinishLeftRename(QString* told) {
    const QString from = SettingsSection::Get(SettingsSection::RenameFrom);
    const QString to = SettingsSection::Get(SettingsSection::RenameTo);
    if (from.isEmpty() || to.isEmpty()) {
        if (!from.isEmpty() || !to.isEmpty()) ClearRenameMark();
        return true;
    }
    return FollowRename(from, to, told);
}

void ReportIfAny(const QString& text) {
    if (!text.isEmpty()) Report(text);
}

} // namespace

int FindSlot(const QString& name) {
    for (int slot = 1; slot <= Slots; ++slot)
        if (mCustomize::GetPlayer(slot) == name) return slot;
    return 0;
}

bool Add(const QString& name) {
    if (name.isEmpty()) return false;
    bool added = false;
    const bool kept = mRegistry::Batch([&] {
        if (FindSlot(name) != 0) return true;
        const int slot = FindSlot(QString());
        if (slot == 0) return true;
        added = mCustomize::SetPlayer(slot, name, false);
        return added;
    });
    return kept && added;
}

bool CompactPlayers() {
    return mRegistry::Batch([] {
        for (int i = 1; i < Slots; ++i) {
            if (!mCustomize::GetPlayer(i).isEmpty()) continue;
            const QString next = mCustomize::GetPlayer(i + 1);
            if (next.isEmpty()) continue;
            if (!mCustomize::SetPlayer(i, next, false) ||
                !mCustomize::SetPlayer(i + 1, QString(), false))
                return false;
        }
        return true;
    });
}

bool Rename(const QString& OldName, const QString& NewName) {
    if (OldName.isEmpty()) return false;
    QString told;
    bool done = false;
    {
        // One wait for the lock, before anything is stored: no other copy appends to either
        // file or joins into them while this one renames, and a lock that can't be had changes
        // nothing.
        const ScoreFileLock lock(cScore::ScoreFile(NewName));
        if (!lock.Held()) {
            told = QStringLiteral("%1 could not be renamed %2.\n%3\nThe player keeps the name %1.")
                       .arg(OldName, NewName, lock.Error());
        } else if (FinishLeftRename(&told)) {
            // The names and a mark of the rename are stored together first; the score file
            // follows, and the mark goes once it has. A kill in between leaves the mark, and
            // the next start finishes the move before anything reads a result. The new name is
            // looked for again here: another copy may have given it to a player since the box
            // looked.
            bool renamed = false;
            const bool kept = mRegistry::Batch([&] {
                const int slot = FindSlot(OldName);
                if (slot == 0 || FindSlot(NewName) != 0) return true;
                renamed =
                    mCustomize::SetPlayer(slot, NewName, false) &&
                    (mCustomize::GetCurPlayer() != OldName || mCustomize::SetCurPlayer(NewName)) &&
                    SetRenameMark(OldName, NewName);
                return renamed;
            });
            done = kept && renamed && FollowRename(OldName, NewName, &told);
        }
    }
    ReportIfAny(told);
    return done;
}

void FinishRename() {
    const QString from = SettingsSection::Get(SettingsSection::RenameFrom);
    const QString to = SettingsSection::Get(SettingsSection::RenameTo);
    const bool marked = !from.isEmpty() && !to.isEmpty();
    const QString any = cScore::ScoreFile(QString());
    // Nothing left to move: the mark goes without the lock.
    if (marked && !Present(cScore::ScoreFile(from)) && !NoteInto(cScore::ScoreFile(to))) {
        ClearRenameMark();
        return;
    }
    QString told;
    {
        // A start does not wait for another copy's lock: what is left waits for a later start.
        const ScoreFileLock lock(any, 0);
        if (lock.Taken() == ScoreFileLock::State::Busy) {
            if (marked) told = LaterText(from, to, HeldText(lock));
        } else if (!lock.Held()) {
            // No lock can be had here at all (a folder that can't be written): a rename whose
            // files have not moved is undone, as nothing of it can follow; one that has moved
            // anything stands.
            if (marked && Present(cScore::ScoreFile(from)) && !NoteInto(cScore::ScoreFile(to))) {
                const bool undone = UndoRename(from, to);
                told = QStringLiteral("%1 could not be renamed %2.\n%3%4")
                           .arg(from, to, lock.Error(),
                                undone ? QStringLiteral("\nThe player keeps the name %1.").arg(from)
                                       : QString());
            } else if (marked) {
                told = LaterText(from, to, lock.Error());
            }
        } else if (FinishLeftRename(&told)) {
            // A join whose mark went (another copy's rename stored its own over it) is
            // finished all the same: its note says what it joins.
            QString error;
            if (!FinishJoins(QFileInfo(any).path(), &error))
                told = QStringLiteral("The results of a renamed player could not be joined.\n%1")
                           .arg(error);
        }
    }
    // Told over the board once it is up, as whatever else the start found.
    if (!told.isEmpty()) Prompter::MessageLater(told, Prompter::Icon::Warning);
}

QString CurrentPlayerText(const QString& name) {
    return QStringLiteral("%1 is the current player and can't be deleted. Select another "
                          "player first.")
        .arg(name);
}

bool ChangeScoreFiles(const std::function<void()>& change, QString* error) {
    const ScoreFileLock lock(cScore::ScoreFile(QString()));
    if (lock.Taken() == ScoreFileLock::State::Busy) {
        *error = lock.Error();
        return false;
    }
    // Where no lock can be had no join can have been noted either.
    if (lock.Held() && !FinishJoins(QFileInfo(cScore::ScoreFile(QString())).path(), error))
        return false;
    change();
    return true;
}

bool Delete(const QString& name) {
    if (name.isEmpty()) return false;
    bool listed = false, current = false, deleted = false;
    QString error, told;
    const bool changed = ChangeScoreFiles(
        [&] {
            // The slot is emptied and the gap closed together: a failure leaves the list as it
            // was. Whether the player is current is decided here, from the store as it is now:
            // another copy may have made it current since the list was filled.
            const bool kept = mRegistry::Batch([&] {
                const int slot = FindSlot(name);
                listed = slot != 0;
                current = mCustomize::GetCurPlayer() == name;
                if (!listed || current) return true;
                deleted = mCustomize::SetPlayer(slot, QString(), false) && CompactPlayers();
                return deleted;
            });
            if (!kept || !deleted) return;
            const QString path = cScore::ScoreFile(name);
            QFile file(path);
            if ((file.exists() || QFileInfo(path).isSymLink()) && !file.remove())
                told = QStringLiteral("The score file %1 could not be deleted.\n%2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        },
        &error);
    // Told once the lock is let go: another copy's result waits on it meanwhile.
    if (!changed) told = QStringLiteral("%1 could not be deleted.\n%2").arg(name, error);
    if (listed && current) told = CurrentPlayerText(name);
    ReportIfAny(told);
    return deleted;
}

} // namespace mPlayers
