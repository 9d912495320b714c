#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <string_view>

// The twelve lists of the selection dialog: what each list holds as a tree of entries, the
// detail lines of a selected entry, and the choices remembered in the section "Select" (the list
// last played from, and the entry last clicked in each list).
namespace mSelect {

struct ListDef {
    std::string_view key;
    std::string_view title;
};

// In the order the dialog offers them.
inline constexpr std::array<ListDef, 12> Lists = {{
    {"All", "All Games"},
    {"Pend", "Pending List"},
    {"Fav", "Favorites"},
    {"Hot", "Hot Games"},
    {"Inc", "Incomplete AutoSave"},
    {"Fin", "Finished AutoSave"},
    {"Std", "Standard Games"},
    {"Org", "Original Games"},
    {"Save", "Saved Games"},
    {"rSave", "Recently Saved"},
    {"rOpen", "Recently Opened"},
    {"rPlay", "Recently Played"},
}};

// "" for a key that is not one of the twelve.
QString GetListTitle(const QString& key);

// The parts of "game name - game number" (a recently played entry, a favourite's default name):
// the text before the blank before the first "-", and the text after the "-" and the one
// character that follows it. Without a "-" at the third character or later there is no name.
QString NameFromEntry(const QString& entry);
QString NoFromEntry(const QString& entry);

// The list the player last pressed Play in ("All" when none is stored).
QString GetMainKey();
void SetMainKey(const QString& key);
// The node key of the entry last clicked in a list ("" when none).
QString GetLastItem(const QString& listKey);
void SetLastItem(const QString& listKey, const QString& nodeKey);

// The images the tree and the details use, by the keys of the dialog's image list.
inline constexpr std::array<std::string_view, 6> IconKeys = {"Game1",  "Game",       "Player",
                                                             "Folder", "FolderOpen", "Bullet"};
// 1-based position of the image in that list; 0 for a key it doesn't have.
int GetIconIndex(const QString& imageKey);

// One node of the tree. Node 0 is the root; every other node names its parent by index.
struct SelNode {
    QString key;
    QString text;
    QString tag; // the entry's game name; "" for the root and folders
    QString image;
    QString selectedImage; // "" keeps the image when selected
    int parent = -1;
    bool bold = false;
};

// A list as the dialog shows it: its nodes in order and the one selected.
struct SelTree {
    QVector<SelNode> nodes;
    int selected = 0;
    bool HasEntries() const { return nodes.size() > 1; }
};

// The selection shared with the dialog: the list shown, the selected entry's game name and its
// node key (both "" while no entry is selected).
extern QString gCurListKey;
extern QString gSelGameName;
extern QString gSelNodeKey;

// The fillers, each for the list gCurListKey: the root first, then the entries in the source's
// order; the entry remembered for the list is selected when it is there, the root otherwise.
SelTree FillGameList();
SelTree FillRecentList(const QStringList& entries);
SelTree FillPendingList();
SelTree FillFavList();
SelTree FillAutoSaveList(bool IsFin);
SelTree FillSavedList();
// The filler of a list key (an unknown key gives an empty root).
SelTree FillList(const QString& listKey);

// What the details show for the entry `nodeKey` of the list `listKey`, whose game is
// `gameName`: the game's facts for a catalogue or recently played entry, the header of a game
// file, or the favourite's contents. A file that can't be read says so in one line.
QStringList DetailLines(const QString& listKey, const QString& nodeKey, const QString& gameName);

// How the list's entries start: a catalogue game with a new number, a game file, a pending
// file, a favourite or a recently played entry.
enum class StartKind { Random, File, Pending, Favorite, Entry };
StartKind StartOf(const QString& listKey);

} // namespace mSelect
