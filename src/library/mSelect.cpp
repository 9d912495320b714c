/*
 * Builds the trees of the game-selection lists and the detail lines for a selected entry. FillList
 * picks a filler by list key. Each filler starts the tree with a root folder node, appends entries
 * under it and selects the entry whose key matches the one remembered for the list in settings.
 * The fillers read their title and remembered entry through gCurListKey, so it must name the list
 * being filled. StartOf maps a list key to how its entries start, and DetailLines uses the same
 * mapping to pick game, favourite or file details.
 */
#include "mSelect.h"

#include "FileSystem.h"
#include "SettingsSection.h"
#include "TableText.h"
#include "cData.h"
#include "cGamePlay.h"
#include "mAutoSave.h"
#include "mFavorites.h"
#include "mFile.h"
#include "mFunc.h"
#include "mGen1.h"
#include "mPending.h"
#include "mRecent.h"
#include "mRegistry.h"

#include <QLocale>

namespace mSelect {

QString gCurListKey;
QString gSelGameName;
QString gSelNodeKey;

namespace {

using TableText::Q;

const QString kSection = QString::fromLatin1(SettingsSection::Select);
const QString kRootKey = QStringLiteral("m");

bool Is(const QString& key, const char* name) {
    return key == QLatin1String(name);
}

// The root of a list, selected until a remembered entry turns up.
SelTree Root(const QString& key, const QString& text, bool bold = true) {
    SelTree tree;
    // The root is node 0 with parent -1 and the folder image, and it stays selected until a
    // remembered entry is appended.
    tree.nodes.append({key, text, QString(), QStringLiteral("Folder"), QString(), -1, bold});
    return tree;
}

void AddEntry(SelTree& tree, const QString& remembered, SelNode node) {
    if (node.image.isEmpty()) {
        node.image = QStringLiteral("Game");
        node.selectedImage = QStringLiteral("Game1");
    }
    // An entry with a negative parent is hung under the root at index 0.
    if (node.parent < 0) node.parent = 0;
    tree.nodes.append(std::move(node));
    // Each node is compared as it is appended, so with duplicate keys the last matching one is
    // selected.
    if (!remembered.isEmpty() && tree.nodes.last().key == remembered)
        tree.selected = int(tree.nodes.size()) - 1;
}

// Entries of a file list (element 0 the count): a file is listed when its header reads, so
// every entry offered can also be played. `text` makes the node's text from the file and its
// header.
template <typename Text>
SelTree FileList(const QStringList& files, Text text, bool mustExist, bool bold = true) {
    SelTree tree = Root(kRootKey, GetListTitle(gCurListKey), bold);
    const QString remembered = GetLastItem(gCurListKey);
    for (int i = 1; i < files.size(); ++i) {
        const QString& path = files[i];
        // Empty slots are always skipped, and a missing file is skipped only when mustExist is
        // set; the autosave lists pass false.
        if (path.isEmpty() || (mustExist && !gFileSystem->FileExists(path))) continue;
        // This is the full read, with every move checked, so each listed file is read whole.
        const auto info = mFile::ReadGameInfo(path);
        if (!info) continue;
        // The node key is the path, and the game name comes from the file's header rather than
        // from its name.
        AddEntry(tree, remembered, {path, text(path, *info), info->GameName, {}, {}, 0, false});
    }
    return tree;
}

QString NameAndNumber(const QString&, const GameFileInfo& info) {
    return info.GameName + QStringLiteral(" - ") + info.No.ToText();
}

QString Title(const QString& path, const GameFileInfo&) {
    return mFile::FileTitle(path);
}

QStringList GameLines(const QString& name, const QString& number) {
    return {QStringLiteral("Game Name : ") + name, QStringLiteral("Game Number : ") + number,
            QStringLiteral("Game Type :") +
                (gData->IsOriginal(name) ? QStringLiteral("Original") : QStringLiteral("Standard")),
            QStringLiteral("No of Decks :") + gData->GetDeck(name),
            QStringLiteral("Hot Game :") +
                (mGen1::IsHotGame(name) == 1 ? QStringLiteral("Yes") : QStringLiteral("No"))};
}

QStringList FileLines(const QString& path, bool withPercentage, bool headerOnly) {
    QString why;
    // Pending files are read by header only, as the pending menu reads them, so a detail view and
    // its list agree.
    const auto info =
        headerOnly ? mFile::ReadGameHeader(path, &why) : mFile::ReadGameInfo(path, &why);
    if (!info) return {QStringLiteral("This game file cannot be read.")};
    QStringList lines = {QStringLiteral("Game Name :") + info->GameName,
                         QStringLiteral("Game Number :") + info->No.ToText(),
                         QStringLiteral("Date Played :") + info->DateCreated,
                         QStringLiteral("Total Moves :") + QString::number(info->Moves),
                         QStringLiteral("Score Achieved :") + QString::number(info->Score),
                         QStringLiteral("Time Taken : ") + mFunc::FormatSeconds(info->Time)};
    if (withPercentage)
        lines << QStringLiteral("Percentage Completed :") + QString::number(info->Percentage) +
                     QStringLiteral("%");
    return lines;
}

QStringList FavLines(const QString& path) {
    const auto fav = mFile::ReadFavInfo(path);
    if (!fav) return {QStringLiteral("This favourite cannot be read.")};
    return {QStringLiteral("Game Name :") + fav->GameName,
            QStringLiteral("Game Number :") + fav->No.ToText(),
            QStringLiteral("Date Added :") +
                (fav->DateAdded.isValid() ? QLocale().toString(fav->DateAdded, QLocale::ShortFormat)
                                          : QString()),
            QStringLiteral("Added By :") + fav->Player};
}

} // namespace

QString GetListTitle(const QString& key) {
    for (const ListDef& l : Lists)
        if (key == Q(l.key)) return Q(l.title);
    return QString();
}

QString NameFromEntry(const QString& entry) {
    // p is the index of the first '-' plus one, or 0 when there is none. For "Klondike - 123", the
    // '-' is at index 9, so p = 10 and left(8) gives "Klondike", dropping the space before the
    // dash. A name containing '-' is cut at its first dash.
    const int p = int(entry.indexOf(QLatin1Char('-'))) + 1;
    return p >= 3 ? entry.left(p - 2) : QString();
}

QString NoFromEntry(const QString& entry) {
    const int p = int(entry.indexOf(QLatin1Char('-'))) + 1;
    if (p < 1) return QString();
    // For "Klondike - 123", with size 14 and p = 10, right(3) gives "123", skipping the space
    // after the dash.
    return entry.right(std::max(0, int(entry.size()) - p - 1));
}

QString GetMainKey() {
    return SettingsSection::Get(SettingsSection::MainKey);
}

void SetMainKey(const QString& key) {
    SettingsSection::Set(SettingsSection::MainKey, key);
}

QString GetLastItem(const QString& listKey) {
    return mRegistry::GetString(kSection, listKey, QString());
}

void SetLastItem(const QString& listKey, const QString& nodeKey) {
    mRegistry::SaveString(kSection, listKey, nodeKey);
}

int GetIconIndex(const QString& imageKey) {
    // The index is 1-based, and 0 means the image key is unknown.
    for (std::size_t i = 0; i < IconKeys.size(); ++i)
        if (imageKey == Q(IconKeys[i])) return int(i) + 1;
    return 0;
}

SelTree FillGameList() {
    SelTree tree = Root(kRootKey, GetListTitle(gCurListKey));
    const QString remembered = GetLastItem(gCurListKey);
    // Game ids run from 1 through TotalGames inclusive, and ids without a name are passed over.
    for (int gid = 1; gid <= gData->TotalGames(); ++gid) {
        const QString name = gData->GetGName(gid);
        if (name.isEmpty()) continue;
        // Only the four game-list keys add entries; any other current key yields a root alone.
        const bool add = Is(gCurListKey, "All") ||
                         (Is(gCurListKey, "Std") && !gData->IsOriginal(name)) ||
                         (Is(gCurListKey, "Org") && gData->IsOriginal(name)) ||
                         (Is(gCurListKey, "Hot") && mGen1::IsHotGame(name) == 1);
        if (add) AddEntry(tree, remembered, {name, name, name, {}, {}, 0, false});
    }
    return tree;
}

SelTree FillRecentList(const QStringList& entries) {
    // The saved and opened lists hold paths, while the played list holds "name - number" texts
    // that are checked as deals.
    if (!Is(gCurListKey, "rPlay")) return FileList(entries, NameAndNumber, true);
    SelTree tree = Root(kRootKey, GetListTitle(gCurListKey));
    const QString remembered = GetLastItem(gCurListKey);
    for (int i = 1; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty()) continue; // a gap among the stored slots
        // Only what can be dealt is offered: an entry with an unknown name or a number no deal
        // takes would be refused at Play.
        const auto game = cGamePlay::EntryGame(entry);
        if (!game) continue;
        AddEntry(tree, remembered, {entry, entry, game->first, {}, {}, 0, false});
    }
    return tree;
}

SelTree FillPendingList() {
    // The headers as the pending list reads them, each file read once.
    SelTree tree = Root(kRootKey, GetListTitle(gCurListKey));
    const QString remembered = GetLastItem(gCurListKey);
    // Reading with waitingOnly leaves out the game on the board and files another running copy
    // holds, so nothing listed here is in play.
    for (const mPending::PendingGame& g : mPending::ReadPendingGames(true))
        AddEntry(tree, remembered,
                 {g.Path,
                  mFile::FileTitle(g.Path) + QStringLiteral(" (%1%)").arg(g.Info.Percentage),
                  g.Info.GameName,
                  {},
                  {},
                  0,
                  false});
    return tree;
}

SelTree FillFavList() {
    // The root's key is the favourites folder itself, and its title is always that of "Fav".
    SelTree tree = Root(gData->FavFolder(), GetListTitle(QStringLiteral("Fav")));
    const QString remembered = GetLastItem(gCurListKey);
    // A favourite's name is the player's own text: its game is the one its file holds, and a
    // file that can't be read is left out, as it couldn't be played.
    const auto addFiles = [&](const QString& folder, int parent) {
        const QStringList files = mFavorites::GetFolderFiles(folder);
        for (int i = 1; i < files.size(); ++i) {
            const auto fav = mFile::ReadFavInfo(files[i]);
            if (!fav) continue;
            AddEntry(
                tree, remembered,
                {files[i], mFavorites::FavTitle(files[i]), fav->GameName, {}, {}, parent, false});
        }
    };
    const QStringList folders = mFavorites::GetFavFolders();
    for (int i = 1; i < folders.size(); ++i) {
        // Each subfolder node hangs under the root, and its files take the index of the node just
        // appended as their parent.
        tree.nodes.append({folders[i], mFavorites::FavTitle(folders[i]), QString(),
                           QStringLiteral("Folder"), QString(), 0, false});
        addFiles(folders[i], int(tree.nodes.size()) - 1);
    }
    // Files directly in the favourites folder come after all subfolders, under the root.
    addFiles(gData->FavFolder(), 0);
    return tree;
}

SelTree FillAutoSaveList(bool IsFin) {
    // Missing files are not filtered here: an autosave list lists existing files, and a file that
    // can't be read drops out at ReadGameInfo.
    return FileList(mAutoSave::GetAutoSaveList(IsFin), Title, false);
}

SelTree FillSavedList() {
    // Only this list's root is not shown in bold.
    return FileList(mFile::GetSavedList(), NameAndNumber, true, false);
}

SelTree FillList(const QString& listKey) {
    if (Is(listKey, "All") || Is(listKey, "Std") || Is(listKey, "Org") || Is(listKey, "Hot"))
        return FillGameList();
    if (Is(listKey, "Pend")) return FillPendingList();
    if (Is(listKey, "Fav")) return FillFavList();
    if (Is(listKey, "Inc")) return FillAutoSaveList(false);
    if (Is(listKey, "Fin")) return FillAutoSaveList(true);
    if (Is(listKey, "Save")) return FillSavedList();
    if (Is(listKey, "rSave")) return FillRecentList(mRecent::GetRecent(mRecent::MRUSaved));
    if (Is(listKey, "rOpen")) return FillRecentList(mRecent::GetRecent(mRecent::MRUOpened));
    if (Is(listKey, "rPlay")) return FillRecentList(mRecent::GetRecent(mRecent::MRUPlayed));
    // An unknown key gives a tree with just its root.
    return Root(kRootKey, GetListTitle(listKey));
}

StartKind StartOf(const QString& listKey) {
    if (Is(listKey, "Pend")) return StartKind::Pending;
    if (Is(listKey, "Fav")) return StartKind::Favorite;
    if (Is(listKey, "rPlay")) return StartKind::Entry;
    if (Is(listKey, "Fin") || Is(listKey, "Inc") || Is(listKey, "rSave") || Is(listKey, "rOpen") ||
        Is(listKey, "Save"))
        return StartKind::File;
    // The game lists, and any key not named above, start a random deal.
    return StartKind::Random;
}

QStringList DetailLines(const QString& listKey, const QString& nodeKey, const QString& gameName) {
    switch (StartOf(listKey)) {
    case StartKind::Random:
        return GameLines(gameName, QStringLiteral("Random"));
    case StartKind::Entry:
        // A played-list node key is a "name - number" text, so its number is cut out of that text.
        return GameLines(gameName, NoFromEntry(nodeKey));
    case StartKind::Favorite:
        return FavLines(nodeKey);
    case StartKind::File:
    case StartKind::Pending:
        break;
    }
    // A pending game's details are its header, as its entry's are.
    return FileLines(nodeKey, !Is(listKey, "Fin"), Is(listKey, "Pend"));
}

} // namespace mSelect
