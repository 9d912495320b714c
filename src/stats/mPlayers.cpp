#include "mPlayers.h"

#include "FileSystem.h"
#include "Prompter.h"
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

namespace mPlayers {
namespace {

constexpr int Slots = SettingsSection::PlayerSlots;

void Report(const QString& text) {
    Prompter::Current().Message(text, Prompter::Icon::Warning, gData->ProdName());
}

// The old player's results after those already in the file of the new name. The joined file
// replaces the new name's whole or not at all, and the old file goes only after that, so a
// failure or a kill at any step loses no result.
bool AppendFile(const QString& from, const QString& to, QString* error) {
    // Both are read as every score file is: only regular files, and no more than a score file
    // can hold, so a pipe or a device put there can't stop the program.
    const FileRead source = ReadRegularFile(from, mScoreFile::MaxFileSize);
    const FileRead target = ReadRegularFile(to, mScoreFile::MaxFileSize);
    if (!source.Bytes || !target.Bytes) {
        *error = source.Bytes ? target.Error : source.Error;
        return false;
    }
    // Killed after the joined file was written but before the old one went: the old results
    // already stand at the end of the new file, and are not added a second time.
    if (!target.Bytes->endsWith(*source.Bytes)) {
        QByteArray all = *target.Bytes;
        if (!all.isEmpty() && !all.endsWith('\n')) all += "\r\n";
        all += *source.Bytes;
        // A joined file too large to be read again would lose both players' results.
        if (all.size() > mScoreFile::MaxFileSize) {
            *error = QStringLiteral("The joined results would be larger than a score file can be.");
            return false;
        }
        if (!ReplaceFile(to, all, error)) return false;
    }
    QFile old(from);
    if (old.remove()) return true;
    *error = old.errorString();
    return false;
}

// Moves OldName's score file to NewName's; true when nothing is left under the old name.
bool MoveScoreFile(const QString& OldName, const QString& NewName, QString* error) {
    const QString from = cScore::ScoreFile(OldName);
    const QFileInfo source(from);
    if (!source.exists() && !source.isSymLink()) return true;
    const QString to = cScore::ScoreFile(NewName);
    // A rename that refuses to replace, so a file of the new name that appears meanwhile is
    // joined instead of overwritten.
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                    QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) return AppendFile(from, to, error);
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        if (QFileInfo::exists(to)) return AppendFile(from, to, error);
        QFile file(from);
        if (file.rename(to)) return true;
        *error = file.errorString();
        return false;
    }
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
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

// The score file follows the stored rename; when it can't, the rename is undone, so the results
// stay with the name they are listed under. True when the rename stands.
bool FollowRename(const QString& OldName, const QString& NewName) {
    QString error;
    if (MoveScoreFile(OldName, NewName, &error)) {
        // Left standing after a failed write, the mark only has the next start look again.
        ClearRenameMark();
        return true;
    }
    const bool undone = UndoRename(OldName, NewName);
    Report(QStringLiteral("%1 could not be renamed %2: the results of %1 could not be moved to "
                          "%3.\n%4%5")
               .arg(OldName, NewName, QDir::toNativeSeparators(cScore::ScoreFile(NewName)), error,
                    undone ? QStringLiteral("\nThe player keeps the name %1.").arg(OldName)
                           : QString()));
    return false;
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
    FinishRename();
    // The names and a mark of the rename are stored together first; the score file follows,
    // and the mark goes once it has. A kill in between leaves the mark, and the next start
    // finishes the move before anything reads a result.
    bool renamed = false;
    const bool kept = mRegistry::Batch([&] {
        const int slot = FindSlot(OldName);
        if (slot == 0) return true;
        renamed = mCustomize::SetPlayer(slot, NewName, false) &&
                  (mCustomize::GetCurPlayer() != OldName || mCustomize::SetCurPlayer(NewName)) &&
                  SetRenameMark(OldName, NewName);
        return renamed;
    });
    if (!kept || !renamed) return false;
    return FollowRename(OldName, NewName);
}

void FinishRename() {
    const QString from = SettingsSection::Get(SettingsSection::RenameFrom);
    const QString to = SettingsSection::Get(SettingsSection::RenameTo);
    if (from.isEmpty() || to.isEmpty()) {
        if (!from.isEmpty() || !to.isEmpty()) ClearRenameMark();
        return;
    }
    FollowRename(from, to);
}

bool Delete(const QString& name) {
    if (name.isEmpty()) return false;
    bool deleted = false;
    // The slot is emptied and the gap closed together: a failure leaves the list as it was.
    const bool kept = mRegistry::Batch([&] {
        const int slot = FindSlot(name);
        if (slot == 0) return true;
        deleted = mCustomize::SetPlayer(slot, QString(), false) && CompactPlayers();
        return deleted;
    });
    if (!kept || !deleted) return false;
    const QString path = cScore::ScoreFile(name);
    QFile file(path);
    if (file.exists() && !file.remove())
        Report(QStringLiteral("The score file %1 could not be deleted.\n%2")
                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    return true;
}

} // namespace mPlayers
