#include "mPending.h"

#include "BoardMenu.h"
#include "FileSystem.h"
#include "MenuImages.h"
#include "Prompter.h"
#include "TvxMenuIcon.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "mFile.h"

#include <QAction>
#include <QPointer>

namespace mPending {
namespace {

QString Suffix(int i) {
    return i == 0 ? QString() : QStringLiteral("-%1").arg(i);
}

QPointer<TvxMenuIcon> gMenu;
QStringList PendMenuKeys; // the keys the last build added

TvxMenuIcon* Menu() {
    return gMenu ? gMenu.data() : BoardMenu();
}

const QString kSaveFailure =
    QStringLiteral("The game could not be saved to the Pending List (%1).\n%2");

bool Save(const QString& path) {
    return mFile::SaveBoardGame(path, kSaveFailure, gData->PendingFolder());
}

} // namespace

QString NextPendingPath(const QString& gameName, const QString& gameNo) {
    return mFile::FirstFreePath(gData->PendingFolder(), mFile::GameFileStem(gameName, gameNo),
                                Suffix, gData->IncExt());
}

QStringList GetPendingFiles() {
    const QStringList all = mFile::ListGameFiles(gData->PendingFolder(), {gData->IncExt()});
    QStringList list{QString()};
    for (int i = 1; i < all.size(); ++i)
        if (mFile::ReadGameInfo(all[i])) list.append(all[i]);
    list[0] = QString::number(list.size() - 1);
    return list;
}

QStringList GetWaitingFiles() {
    QStringList list = GetPendingFiles();
    const QString playing = gGamePlay ? gGamePlay->PendingPath() : QString();
    if (!playing.isEmpty() && list.removeAll(playing) > 0)
        list[0] = QString::number(list.size() - 1);
    return list;
}

void MoveToPending() {
    if (gGamePlay->Game_LoadingType() == LoadPending) {
        Prompter::Current().Message(
            QStringLiteral("This game is already in Pending List. Once added, the game will "
                           "remain in Pending List till you finish it or delete it."),
            Prompter::Icon::Information, gData->ProdName());
        return;
    }
    if (!SaveNewPending()) return;
    gGamePlay->PutAside();
    if (gSound) gSound->AddPend();
}

bool SaveNewPending() {
    const bool ok = mFile::SaveBoardGameAsNew(
        gData->PendingFolder(),
        mFile::GameFileStem(gGamePlay->GameName(), gGamePlay->GameNo_().ToText()), Suffix,
        gData->IncExt(), kSaveFailure);
    if (ok) BuildPendMenu();
    return ok;
}

bool SavePending(const QString& path) {
    const bool ok = Save(path);
    BuildPendMenu();
    return ok;
}

void SetMenu(TvxMenuIcon* menu) {
    gMenu = menu;
}

QString MenuCaption(const QString& path, int percentage) {
    return mFile::FileTitle(path) + QStringLiteral(" (%1% Completed)").arg(percentage);
}

void ClearPendMenu() {
    if (TvxMenuIcon* menu = Menu())
        for (const QString& key : PendMenuKeys) menu->RemoveMenuItem(key);
    PendMenuKeys.clear();
}

void BuildPendMenu() {
    ClearPendMenu();
    TvxMenuIcon* menu = Menu();
    if (!menu) return;
    const int parent = menu->ItemHandle(QStringLiteral("mPendMain"));
    const QStringList files = GetPendingFiles();
    if (QAction* separator = menu->Action(QStringLiteral("mPend(3)")))
        separator->setVisible(files.size() > 1);
    const int icon = MenuImages::IndexOf(QStringLiteral("Q1")) - 1;
    // The game on the board keeps its file until it goes back to it: shown, but not startable.
    const QString playing = gGamePlay ? gGamePlay->PendingPath() : QString();
    for (int i = 1; i < files.size(); ++i) {
        const auto info = mFile::ReadGameInfo(files[i]);
        if (!info) continue; // gone or damaged since the listing
        const bool now = files[i] == playing;
        const int handle =
            menu->AddMenuItem(MenuCaption(files[i], info->Percentage) +
                                  (now ? QStringLiteral(" - (Now Playing)") : QString()),
                              files[i], QString(), 300, parent, icon);
        if (handle == 0) continue;
        menu->SetItemTag(menu->ItemKey(handle), files[i]);
        if (now) menu->SetItemEnabled(files[i], false);
        PendMenuKeys.append(files[i]);
    }
}

} // namespace mPending
