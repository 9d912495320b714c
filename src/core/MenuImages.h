#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <array>
#include <string_view>

// The board window's image list of menu icons and toolbar images: one picture per key, drawn by
// our own code at whatever size is asked for, so it stays sharp at 16 and 24 pixels and on HiDPI
// screens. Nothing is drawn until a menu or button is first painted.
namespace MenuImages {

inline constexpr std::array<std::string_view, 35> Keys = {
    "FOLDER",  "FILE",      "Q1",       "New",      "Select",     "Restart",  "Open",
    "Save",    "UndoAll",   "Undo",     "Redo",     "RedoAll",    "AutoPlay", "Pause",
    "Back",    "Stop",      "Forward",  "MovesMan", "AddFav",     "OrgFav",   "AddPend",
    "OrgPend", "HighScore", "GameStat", "Sounds",   "Background", "Players",  "AutoSave",
    "Hot",     "History",   "Options",  "Rules",    "Contents",   "Recent",   "Toolbar"};

// The 1-based position of `key` in the list, 0 when it has none (keys compare exactly).
int IndexOf(std::string_view key);
inline int IndexOf(const QString& key) {
    return IndexOf(std::string_view(key.toStdString()));
}

// The picture at a 0-based position; a null icon outside the list.
QIcon Icon(int zeroBased);
// The whole list, in order.
QList<QIcon> All();

} // namespace MenuImages
