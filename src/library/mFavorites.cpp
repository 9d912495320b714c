#include "mFavorites.h"

#include "BoardMenu.h"
#include "FileSystem.h"
#include "GameNo.h"
#include "MenuImages.h"
#include "Prompter.h"
#include "SafeFileName.h"
#include "TextFields.h"
#include "TvxMenuIcon.h"
#include "cData.h"
#include "cGamePlay.h"
#include "mCustomize.h"
#include "mFile.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <algorithm>

namespace mFavorites {
namespace {

QPointer<TvxMenuIcon> gMenu;
QStringList FavMenuKeys; // the top-level keys the last build added

TvxMenuIcon* Menu() {
    return gMenu ? gMenu.data() : BoardMenu();
}

// The entries of `folder` in the order of the names the player sees: a name is stored with
// some characters encoded (a leading dot, a per cent sign), and ordered by that it would stand
// apart from the names it is shown among.
QStringList Listed(const QString& folder, QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return FileSystem::ListedBefore(OriginalName(a), OriginalName(b));
    });
    QStringList list{QString::number(names.size())};
    for (const QString& name : names) list.append(gFileSystem->BuildPath(folder, name));
    return list;
}

void Refuse(const QString& text) {
    Prompter::Current().Message(text, Prompter::Icon::Critical, gData->ProdName());
}

// Adds the favourites of `folder` below `parent`; damaged or foreign files are left out, so a
// stray file can't offer a game that won't start. Returns the keys added.
QStringList AddFavourites(TvxMenuIcon& menu, const QString& folder, int parent) {
    static const int icon = MenuImages::IndexOf(QStringLiteral("Q1")) - 1;
    QStringList keys;
    const QStringList files = GetFolderFiles(folder);
    for (int i = 1; i < files.size(); ++i) {
        if (!mFile::ReadFavInfo(files[i])) continue;
        if (menu.AddMenuItem(FavTitle(files[i]), files[i], QString(), 400, parent, icon))
            keys.append(files[i]);
    }
    return keys;
}

} // namespace

QByteArray FavLine(const QString& gameName, const GameNo& no, const QString& player,
                   const QDateTime& added) {
    QByteArray line;
    TextFields::AppendQuoted(line, gameName);
    line += ',';
    if (no.IsText())
        TextFields::AppendQuoted(line, no.ToText());
    else
        line += QByteArray::number(no.Number());
    line += ',';
    // The player's name is the one text that may hold a quote: doubled, as the reader expects.
    TextFields::AppendQuoted(line, player);
    line += ",#";
    const QString format = added.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                       : QStringLiteral("yyyy-MM-dd HH:mm:ss");
    line += added.toString(format).toLatin1();
    line += "#\r\n";
    return line;
}

QString FavPath(const QString& folder, const QString& name) {
    return gFileSystem->BuildPath(folder, ListedFileName(name));
}

QString FavTitle(const QString& path) {
    return OriginalName(gFileSystem->GetFileName(path));
}

bool SaveFavorite(const QString& path) {
    const QString target =
        path.isEmpty() ? FavPath(gData->FavFolder(), gGamePlay->GameName() + QStringLiteral(" - ") +
                                                         gGamePlay->GameNo_().ToText())
                       : path;
    const QByteArray line = FavLine(gGamePlay->GameName(), gGamePlay->GameNo_(),
                                    mCustomize::GetCurPlayer(), QDateTime::currentDateTime());
    const bool ok = gFileSystem->WriteFile(target, line);
    if (!ok)
        Prompter::Current().Message(QStringLiteral("The favourite could not be written to %1.")
                                        .arg(QDir::toNativeSeparators(target)),
                                    Prompter::Icon::Warning);
    BuildFavMenu();
    return ok;
}

QStringList GetFavFolders() {
    const QString root = gData->FavFolder();
    return Listed(root, gFileSystem->GetSubFolders(root));
}

QStringList GetFolderFiles(const QString& folder) {
    return Listed(folder, gFileSystem->GetFiles(folder));
}

void SetMenu(TvxMenuIcon* menu) {
    gMenu = menu;
}

void RememberMenuKey(const QString& key) {
    FavMenuKeys.append(key);
}

void ClearFavMenu() {
    if (TvxMenuIcon* menu = Menu())
        for (const QString& key : FavMenuKeys) menu->RemoveMenuItem(key);
    FavMenuKeys.clear();
}

void BuildFavMenu() {
    ClearFavMenu();
    TvxMenuIcon* menu = Menu();
    if (!menu) return;
    // Built again each time it opens: another copy of the program, or the player outside it,
    // may have added, renamed or deleted favourites since.
    static QPointer<QMenu> followed;
    if (QMenu* shown = menu->Menu(QStringLiteral("mFavMain")); shown && shown != followed) {
        followed = shown;
        QObject::connect(shown, &QMenu::aboutToShow, shown, [] { BuildFavMenu(); });
    }
    const int parent = menu->ItemHandle(QStringLiteral("mFavMain"));
    const QStringList folders = GetFavFolders();
    const int folderIcon = MenuImages::IndexOf(QStringLiteral("FOLDER")) - 1;
    for (int i = 1; i < folders.size(); ++i) {
        if (!menu->AddMenuItem(FavTitle(folders[i]), folders[i], QString(), 0, parent, folderIcon))
            continue;
        RememberMenuKey(folders[i]);
        AddFavourites(*menu, folders[i], menu->ItemHandle(folders[i]));
    }
    for (const QString& key : AddFavourites(*menu, gData->FavFolder(), parent))
        RememberMenuKey(key);
    // A stray file that is no favourite shows nothing, so it doesn't count.
    if (QAction* separator = menu->Action(QStringLiteral("mFav(3)")))
        separator->setVisible(!FavMenuKeys.isEmpty());
}

QString CreateFavFolder(const QString& name) {
    const QString root = gData->FavFolder();
    if (!ValidateFavName(name, FavFolderKind, root)) return {};
    const QString path = FavPath(root, name);
    if (gFileSystem->CreateFolder(path)) return path;
    Prompter::Current().Message(
        QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(path)),
        Prompter::Icon::Warning);
    return {};
}

bool IsValidName(const QString& text) {
    return ::IsValidName(text);
}

bool ValidateFavName(const QString& name, int kind, const QString& folder) {
    if (name.isEmpty()) return false;
    if (!mFavorites::IsValidName(name)) {
        Refuse(QStringLiteral("Name should not contain these characters : /\\:*?\"<>|"));
        return false;
    }
    // A name is one entry of the folder, whichever kind holds it: a favourite can't be written
    // over a folder, nor a folder take a favourite's name.
    const QString path = FavPath(folder, name);
    if (gFileSystem->FolderExists(path)) {
        Refuse(QStringLiteral("Folder already exists"));
        return false;
    }
    if (gFileSystem->FileExists(path)) {
        Refuse(QStringLiteral("Game already exists"));
        return false;
    }
    (void)kind; // both kinds are one check: see above
    return true;
}

} // namespace mFavorites
