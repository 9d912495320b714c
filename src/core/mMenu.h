#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

class QMenuBar;
class QToolBar;
class TvxMenuIcon;

// The board window's menu bar: nine menus of fixed items, each carrying the command key that
// the dispatcher runs, with icons from the menu image list; and the enabling of items and
// toolbar buttons by the state of the game.
namespace mMenu {

struct MenuDef {
    std::string_view name;    // the menu's own key, e.g. "mFileMain"
    std::string_view array;   // the name of its item array, e.g. "mFile"
    std::string_view caption; // "&" marks the access key
};

struct MenuRow {
    std::string_view array;    // "mFile", ...
    int index;                 // 1-based within the array
    std::string_view caption;  // "-" is a separator
    std::string_view shortcut; // QKeySequence text, "" for none
    std::string_view key;      // command key, "" for separators
    bool icon;                 // the key's picture is the item's icon
    bool button;               // ... and the toolbar button's image
};

inline constexpr auto Menus = std::to_array<MenuDef>({
    {"mFileMain", "mFile", "&File"},
    {"mGameMain", "mGame", "&Game"},
    {"mReplayMain", "mReplay", "&Replay"},
    {"mFavMain", "mFav", "Favorites"},
    {"mPendMain", "mPend", "Pending List"},
    {"mStatMain", "mStat", "Statistics"},
    {"mCustMain", "mCust", "Customize"},
    {"mnuTools", "mTools", "&Tools"},
    {"mnuHelp", "mHelp", "&Help"},
});

inline constexpr auto Rows = std::to_array<MenuRow>({
    {"mFile", 1, "&New Game", "F2", "New", true, true},
    {"mFile", 2, "&Select Game", "F3", "Select", true, true},
    {"mFile", 3, "&Restart Game", "", "Restart", true, true},
    {"mFile", 4, "-", "", "", false, false},
    {"mFile", 5, "Select a Number", "", "SelNum", false, false},
    {"mFile", 6, "-", "", "", false, false},
    {"mFile", 7, "Open Game", "Ctrl+O", "Open", true, true},
    {"mFile", 8, "Save Game", "Ctrl+S", "Save", true, true},
    {"mFile", 9, "-", "", "", false, false},
    {"mFile", 10, "&Close Game", "", "Close", false, false},
    {"mFile", 11, "-", "", "", false, false},
    {"mFile", 12, "Recently Saved", "", "Recent", true, false},
    {"mFile", 13, "Recently Opened", "", "Recent", true, false},
    {"mFile", 14, "Recently Played", "", "Recent", true, false},
    {"mFile", 15, "-", "", "", false, false},
    {"mFile", 16, "E&xit", "", "Exit", false, false},
    {"mGame", 1, "&Undo", "Ctrl+Z", "Undo", true, true},
    {"mGame", 2, "&Redo", "Ctrl+X", "Redo", true, true},
    {"mGame", 3, "-", "", "", false, false},
    {"mGame", 4, "Autoplay", "F7", "AutoPlay", true, true},
    {"mGame", 5, "-", "", "", false, false},
    {"mGame", 6, "U&ndo All", "Ctrl+C", "UndoAll", true, true},
    {"mGame", 7, "R&edo All", "Ctrl+V", "RedoAll", true, true},
    {"mGame", 8, "-", "", "", false, false},
    {"mGame", 9, "Pause Game", "", "Pause", true, true},
    {"mGame", 10, "-", "", "", false, false},
    {"mGame", 11, "View Toolbar", "", "ViewTool", false, false},
    {"mReplay", 1, "&Forward", "Shift+F1", "Forward", true, true},
    {"mReplay", 2, "&Back", "Shift+F2", "Back", true, true},
    {"mReplay", 3, "-", "", "", false, false},
    {"mReplay", 4, "Replay &All", "", "ReplayAll", false, false},
    {"mReplay", 5, "-", "", "", false, false},
    {"mReplay", 6, "Sto&p", "", "Stop", true, true},
    {"mReplay", 7, "-", "", "", false, false},
    {"mReplay", 8, "Moves Manager", "", "MovesMan", true, true},
    {"mFav", 1, "&Add to Favorites", "Ctrl+A", "AddFav", true, true},
    {"mFav", 2, "&Organize Favorites", "Ctrl+F", "OrgFav", true, true},
    {"mFav", 3, "-", "", "", false, false},
    {"mPend", 1, "Move to Pending List", "", "AddPend", true, true},
    {"mPend", 2, "Organize Pending List", "", "OrgPend", true, true},
    {"mPend", 3, "-", "", "", false, false},
    {"mStat", 1, "&High Scores", "F9", "HighScore", true, true},
    {"mStat", 2, "&Log Statistics", "", "LogStat", false, false},
    {"mStat", 3, "-", "", "", false, false},
    {"mStat", 4, "&Game Statistics", "F4", "GameStat", true, true},
    {"mStat", 5, "-", "", "", false, false},
    {"mStat", 6, "&Session Statistics", "", "SessionStat", false, false},
    {"mCust", 1, "Toolbar", "", "Toolbar", true, false},
    {"mCust", 2, "-", "", "", false, false},
    {"mCust", 3, "Sounds", "", "Sounds", true, true},
    {"mCust", 4, "Animation", "", "Animation", false, false},
    {"mCust", 5, "-", "", "", false, false},
    {"mCust", 6, "Background", "Ctrl+B", "Background", true, true},
    {"mCust", 7, "-", "", "", false, false},
    {"mCust", 8, "Card Deck", "", "Deck", false, false},
    {"mTools", 1, "&Players", "Ctrl+L", "Players", true, true},
    {"mTools", 2, "AutoSave", "", "AutoSave", true, true},
    {"mTools", 3, "-", "", "", false, false},
    {"mTools", 4, "Hot Games ", "", "Hot", true, true},
    {"mTools", 5, "&Game History", "Ctrl+H", "History", true, true},
    {"mTools", 6, "-", "", "", false, false},
    {"mTools", 7, "Options", "", "Options", true, true},
    {"mHelp", 1, "Rules", "F1", "Rules", true, true},
    {"mHelp", 2, "Contents", "", "Contents", true, true},
    {"mHelp", 3, "-", "", "", false, false},
    {"mHelp", 4, "About...", "", "About", false, false},
});

// "mGame(4)": the key of an item in the menu-icon control and its objectName.
QString ItemName(std::string_view array, int index);

// Builds the nine menus with their items (captions, shortcuts, separators) into `bar`. Item
// actions are named as their keys, so the menu-icon control can address them. "Stop" starts
// disabled and the favourites separator hidden. The four status texts go at the right.
void BuildMenuBar(QMenuBar* bar);

// Gives every keyed item its tag and icon and every toolbar button of the same key its image.
void InitMenus(TvxMenuIcon& menu, QToolBar* toolbar);
void SetMenuItem(TvxMenuIcon& menu, QToolBar* toolbar, const QString& menuName, int index,
                 const QString& key, bool hasButton, bool hasIcon);

// The 1-based index of `key` in the menu image list (0 when it has none).
int GetMenuImage(const QString& key);

// What the enabling depends on, read by the caller each tick.
struct MenuInputs {
    int gameStatus = 0; // 0 none, 1 playing, 2 a finished game on view
    bool replayRunning = false;
    bool undoPossible = false;
    bool redoPossible = false;
    bool moveStarted = false;
    bool autoPlayDisabled = false; // the game's definition turns autoplay off
    int autoPlayOption = 1;        // Options\AutoPlay
    int showToolbarOption = 1;     // Options\ShowToolbar
    // Commands whose work is not in the program (yet) stay disabled; null means all are there.
    std::function<bool(const QString& key)> available;
};

struct MenuUpdate {
    QList<QPair<QString, bool>> items;   // item name -> enabled, in the order they are set
    QList<QPair<QString, bool>> buttons; // toolbar key -> enabled
    bool autoPlayChecked = false;
    std::optional<bool> autoPlayPressed; // left as it is when the option is neither 0 nor 1
    bool viewToolbarChecked = false;

    std::optional<bool> Item(const QString& name) const;
    std::optional<bool> Button(const QString& key) const;
};

// The whole enabling as a function of the state: every keyed item but "Stop" (the replay sets
// that one) and every toolbar button but "Stop".
MenuUpdate ComputeMenus(const MenuInputs& in);
void ApplyMenus(const MenuUpdate& update, TvxMenuIcon& menu, QToolBar* toolbar);
// Only the marks of the options' items and of the Autoplay button.
void ApplyOptionMarks(const MenuUpdate& update, TvxMenuIcon& menu, QToolBar* toolbar);

} // namespace mMenu
