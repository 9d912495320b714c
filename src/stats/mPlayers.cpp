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
#include <QSaveFile>

namespace mPlayers {
namespace {

constexpr int Slots = SettingsSection::PlayerSlots;

void Report(const QString& text) {
    Prompter::Current().Message(text, Prompter::Icon::Warning, gData->ProdName());
}

// The old player's results after those already in the file of the new name, written whole, so
// a failure leaves both files as they were.
bool AppendFile(const QString& from, const QString& to, QString* error) {
    // Both are read as every score file is: only regular files, and no more than a score file
    // can hold, so a pipe or a device put there can't stop the program.
    const FileRead source = ReadRegularFile(from, mScoreFile::MaxFileSize);
    const FileRead target = ReadRegularFile(to, mScoreFile::MaxFileSize);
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
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly) || out.write(all) != all.size() || !out.commit()) {
        *error = out.errorString();
        return false;
    }
    QFile old(from);
    if (old.remove()) return true;
    *error = old.errorString();
    return false;
}

void MoveScoreFile(const QString& OldName, const QString& NewName) {
    const QString from = cScore::ScoreFile(OldName);
    if (!QFile::exists(from)) return;
    const QString to = cScore::ScoreFile(NewName);
    QString error;
    bool ok;
    if (QFile::exists(to)) {
        ok = AppendFile(from, to, &error);
    } else {
        QFile file(from);
        ok = file.rename(to);
        if (!ok) error = file.errorString();
    }
    if (!ok)
        Report(QStringLiteral("The results of %1 could not be moved to %2.\n%3")
                   .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), error));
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
    bool renamed = false;
    const bool kept = mRegistry::Batch([&] {
        const int slot = FindSlot(OldName);
        if (slot == 0) return true;
        renamed = mCustomize::SetPlayer(slot, NewName, false) &&
                  (mCustomize::GetCurPlayer() != OldName || mCustomize::SetCurPlayer(NewName));
        return renamed;
    });
    if (!kept || !renamed) return false;
    MoveScoreFile(OldName, NewName);
    return true;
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
