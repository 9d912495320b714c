#pragma once

#include <functional>

// Gives the dispatcher the customisation dialogs: "Animation", "Deck", "Options", "About",
// "Toolbar", "Sounds" and "Background".
// Called once before the start-up runs. `refreshRecentMenus` rebuilds the board's recent-list
// menus after the options dialog has cleared a list (that work lives with the game library).
namespace CustomiseHooks {

void Install(std::function<void()> refreshRecentMenus);

// What the options dialog calls after clearing a recent list; nothing until Install.
void RefreshRecentMenus();

} // namespace CustomiseHooks
