/*
 * Keeps ended games in the auto-save folder under per-deal names tried as "stem", "stem-(1)",
 * "stem-(2)" and so on, with the finished or incomplete extension. The path lookup, the board save
 * and the byte save all hand the same Suffix and Ext helpers to mFile, so every route follows one
 * naming scheme. It also lists and deletes one kind after asking, and keeps the last shown tab in
 * the settings.
 */
#include "mAutoSave.h"

#include "FileSystem.h"
#include "Prompter.h"
#include "SettingsSection.h"
#include "cData.h"
#include "cGamePlay.h"
#include "mFile.h"
#include "mOptions.h"

namespace mAutoSave {
namespace {

// Index 0 gives the bare stem; index 2 gives "-(2)", so the second repeat becomes "stem-(2)" plus
// the extension.
QString Suffix(int i) {
    return i == 0 ? QString() : QStringLiteral("-(%1)").arg(i);
}

QString Ext(bool fin) {
    return fin ? gData->FinExt() : gData->IncExt();
}

} // namespace

QString NextAutoSavePath(const QString& gameName, const QString& gameNo, bool IsWin) {
    return mFile::FirstFreePath(gData->AutoSaveFolder(), mFile::GameFileStem(gameName, gameNo),
                                Suffix, Ext(IsWin));
}

bool AutoSaveGame(bool IsWin) {
    // The player may switch either kind off in the options; then nothing is kept.
    if ((IsWin ? mOptions::GetEnableFin() : mOptions::GetEnableInc()) == 0) return true;
    return mFile::SaveBoardGameAsNew(
        gData->AutoSaveFolder(),
        mFile::GameFileStem(gGamePlay->GameName(), gGamePlay->GameNo_().ToText()), Suffix,
        Ext(IsWin), QStringLiteral("The game could not be saved automatically to %1.\n%2"));
}

// The one-pass arg puts literal "%1" and "%2" back in place of %3 and %4, so mFile can later fill
// in the path and the reason.
bool SaveEnded(bool IsWin, const QString& gameName, const QString& gameNo, const QByteArray& bytes,
               bool once, bool kept, QStringList* told) {
    // Written again at a start, the game is not the one the player has just ended: it is named.
    QString failure =
        once ? QStringLiteral("The game %1 %2 of an earlier session could not be saved "
                              "automatically to %3.\n%4")
                   .arg(gameName, gameNo, QStringLiteral("%1"), QStringLiteral("%2"))
             : QStringLiteral("The game could not be saved automatically to %1.\n%2");
    if (kept) failure += QStringLiteral("\nIt is kept, and a later start saves it.");
    return mFile::SaveBytesAsNew(gData->AutoSaveFolder(), mFile::GameFileStem(gameName, gameNo),
                                 Suffix, Ext(IsWin), bytes, failure, once, told);
}

QStringList GetAutoSaveList(bool IsFin) {
    return mFile::ListGameFiles(gData->AutoSaveFolder(), {Ext(IsFin)});
}

bool DeleteAutoSaves(bool IsFin) {
    if (!Prompter::Current().AskYesNo(QStringLiteral("Are you sure you want to delete all Games ?"),
                                      gData->ProdName()))
        return false;
    const QStringList list = GetAutoSaveList(IsFin);
    // Starts at 1 because element 0 of the list holds the count, not a path.
    for (int i = 1; i < list.size(); ++i) gFileSystem->DeleteFile(list[i]);
    return true;
}

qint16 GetAutoSaveTab() {
    // Any stored value other than 1, a missing one included, reads as tab 0.
    return SettingsSection::Get(SettingsSection::AutoSaveTab) == 1 ? 1 : 0;
}

bool SetAutoSaveTab(qint16 tab) {
    return SettingsSection::Set(SettingsSection::AutoSaveTab, tab);
}

} // namespace mAutoSave
