#include "mPending.h"

#include "BoardMenu.h"
#include "FileClaim.h"
#include "FileSystem.h"
#include "MenuImages.h"
#include "Prompter.h"
#include "TvxMenuIcon.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "mFile.h"

#include <QAction>
#include <QDir>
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

QList<PendingGame> ReadPendingGames(bool waitingOnly) {
    const QStringList all = mFile::ListGameFiles(gData->PendingFolder(), {gData->IncExt()});
    const QString playing = waitingOnly && gGamePlay ? gGamePlay->PendingPath() : QString();
    QList<PendingGame> games;
    for (int i = 1; i < all.size(); ++i) {
        if (!playing.isEmpty() && all[i] == playing) continue;
        // Nor what another copy of the program plays now: it goes back to its file when it
        // ends there.
        if (waitingOnly && FileClaim::HeldByAnyone(all[i])) continue;
        // Only the header is read: a long game's moves would be checked at every start for a
        // line of the menu. They are checked when the game is played, which tells the player
        // of a file that is damaged further on.
        if (auto info = mFile::ReadGameHeader(all[i])) games.append({all[i], std::move(*info)});
    }
    return games;
}

namespace {
QStringList Paths(const QList<PendingGame>& games) {
    QStringList list{QString::number(games.size())};
    for (const PendingGame& g : games) list.append(g.Path);
    return list;
}
} // namespace

QStringList GetPendingFiles() {
    return Paths(ReadPendingGames(false));
}

QStringList GetWaitingFiles() {
    return Paths(ReadPendingGames(true));
}

void MoveToPending() {
    if (gGamePlay->Game_LoadingType() == LoadPending) {
        Prompter::Current().Message(
            QStringLiteral("This game is already in Pending List. Once added, the game will "
                           "remain in Pending List till you finish it or delete it."),
            Prompter::Icon::Information, gData->ProdName());
        return;
    }
    // A resumed game is written to its unfinished-game file first, and then with the same
    // content to the pending list: a kill before it is taken off the unfinished game leaves
    // two equal files, which the next start takes as the move done. It never plays it twice.
    QString why;
    if (!gGamePlay->RewriteUnfinished(&why)) {
        Prompter::Current().Message(
            kSaveFailure.arg(QDir::toNativeSeparators(gData->UnFinFile()), why),
            Prompter::Icon::Warning);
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
    const QList<PendingGame> games = ReadPendingGames(false);
    if (QAction* separator = menu->Action(QStringLiteral("mPend(3)")))
        separator->setVisible(!games.isEmpty());
    const int icon = MenuImages::IndexOf(QStringLiteral("Q1")) - 1;
    // The game on the board keeps its file until it goes back to it: shown, but not startable.
    const QString playing = gGamePlay ? gGamePlay->PendingPath() : QString();
    for (const PendingGame& g : games) {
        const bool now = g.Path == playing;
        const int handle =
            menu->AddMenuItem(MenuCaption(g.Path, g.Info.Percentage) +
                                  (now ? QStringLiteral(" - (Now Playing)") : QString()),
                              g.Path, QString(), 300, parent, icon);
        if (handle == 0) continue;
        menu->SetItemTag(menu->ItemKey(handle), g.Path);
        if (now) menu->SetItemEnabled(g.Path, false);
        PendMenuKeys.append(g.Path);
    }
}

} // namespace mPending
