#pragma once

#include <QString>
#include <array>
#include <functional>
#include <string_view>

class QAction;
class QToolBar;

// The board window's toolbar: 30 command buttons in thirteen groups, a separator after each of
// the first twelve shown only while a button of its group is; which buttons show is a setting
// per button.
namespace mToolbar {

struct ToolButton {
    QString Key;     // also its command key
    QString Caption; // its name in the toolbar dialog
    int DefaultShown = 0;
};

struct ButtonDef {
    std::string_view key;
    std::string_view caption;
    std::string_view tooltip;
    int defaultShown;
    int group; // 1..13; a separator follows each group but the last
};

inline constexpr int ButtonCount = 30;
inline constexpr int SeparatorCount = 12;

// In toolbar order, which is also the order of the rows.
inline constexpr auto Buttons = std::to_array<ButtonDef>({
    {"New", "New Game", "New Game", 1, 1},
    {"Select", "Select Game", "Select Game", 1, 1},
    {"Restart", "Restart Game", "Restart Game", 1, 1},
    {"Open", "Open Game", "Open a Saved Game", 1, 2},
    {"Save", "Save Game", "Save Game", 1, 2},
    {"UndoAll", "Undo All", "Undo All", 0, 3},
    {"Undo", "Undo", "Undo", 1, 3},
    {"Redo", "Redo", "Redo", 1, 3},
    {"RedoAll", "Redo All", "Redo All", 0, 3},
    {"AutoPlay", "AutoPlay", "AutoPlay", 1, 4},
    {"Pause", "PauseGame", "Pause Game", 1, 5},
    {"Back", "Replay Back", "Replay Back", 1, 6},
    {"Stop", "Replay Stop", "Replay Stop", 1, 6},
    {"Forward", "Replay Forward", "Replay Forward", 1, 6},
    {"MovesMan", "Moves Manager", "Moves Manager", 1, 7},
    {"AddFav", "Add to Favorites", "Add to Favorites", 1, 8},
    {"OrgFav", "Organize Favorites", "Organize Favorites", 0, 8},
    {"AddPend", "Move to Pending List", "Move to Pending List", 1, 9},
    {"OrgPend", "Organize Pending List", "Organize Pending List", 0, 9},
    {"HighScore", "High Score", "High Score", 0, 10},
    {"GameStat", "Game Statistics", "Game Statistics", 1, 10},
    {"Sounds", "Customize Sounds", "Customize Sounds", 0, 11},
    {"Background", "Customize Backgrounds", "Customize Background", 1, 11},
    {"Players", "Players", "Players", 0, 12},
    {"AutoSave", "AutoSave", "AutoSave", 0, 12},
    {"Hot", "Hot Games", "Hot Games", 0, 12},
    {"History", "Game History", "Game History", 0, 12},
    {"Options", "Options", "Options", 1, 12},
    {"Rules", "Rules", "Rules", 1, 13},
    {"Contents", "Help Contents", "Help Contents", 0, 13},
});
static_assert(Buttons.size() == ButtonCount);

// Row 1..30 of the table; outside it a record with empty texts and 0.
ToolButton GetToolButton(int row);
ToolButton MakeToolButton(const QString& key, const QString& caption, int defaultShown);

// Toolbar\<key>, default the row's DefaultShown; any non-zero value shows the button. False
// when the store refused the write (the player is told, and the button is as it was).
int GetButtonShown(int row);
bool SetButtonShown(const QString& key, int value);

// Which separators show for the buttons shown (index 0 = button row 1): Sep n exactly when a
// button of group n shows.
std::array<bool, SeparatorCount> SeparatorsShown(const std::array<bool, ButtonCount>& shown);

// Fills an empty toolbar with the 30 buttons (named by their keys, tool tips, no captions) and
// the twelve separators "Sep1".."Sep12". "Pause" and "AutoPlay" can show a pressed state.
// Every click goes to `onClick` with the button's key.
void BuildToolbar(QToolBar* toolbar, std::function<void(const QString&)> onClick);

// The button with the key, or the separator "SepN"; null when there is none.
QAction* Button(QToolBar* toolbar, const QString& key);

// Shows and hides the buttons by the settings, then the separators.
void ApplyToolbar(QToolBar* toolbar);
void ApplyToolbar(QToolBar* toolbar, const std::array<bool, ButtonCount>& shown);
void UpdateSeparators(QToolBar* toolbar);

} // namespace mToolbar
