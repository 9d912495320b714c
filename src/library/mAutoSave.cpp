#include "mAutoSave.h"

#include "FileSystem.h"
#include "Prompter.h"
#include "cData.h"
#include "mFile.h"

namespace mAutoSave {
namespace {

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

QStringList GetAutoSaveList(bool IsFin) {
    return mFile::ListGameFiles(gData->AutoSaveFolder(), {Ext(IsFin)});
}

bool DeleteAutoSaves(bool IsFin) {
    if (!Prompter::Current().AskYesNo(QStringLiteral("Are you sure you want to delete all Games ?"),
                                      gData->ProdName()))
        return false;
    const QStringList list = GetAutoSaveList(IsFin);
    for (int i = 1; i < list.size(); ++i) gFileSystem->DeleteFile(list[i]);
    return true;
}

} // namespace mAutoSave
