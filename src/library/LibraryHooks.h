#pragma once

// Gives the start-up, the game session and the dispatcher the game library's work: the recent,
// favourites and pending menus, auto-saving ended games, writing pending games back, the favourite
// reader, and the commands "Open", "Save", "AddFav", "OrgFav", "AddPend", "OrgPend" and
// "AutoSave". Called once before the start-up runs.
namespace LibraryHooks {
void Install();
} // namespace LibraryHooks
