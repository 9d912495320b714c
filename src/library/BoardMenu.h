#pragma once

class CommonDialog;
class TvxMenuIcon;

// The board window's menu control and file dialog, for the library's menus and commands; null
// before the window is loaded. Kept out of the headers of the modules that play sound events,
// whose event names clash with the board view's.
TvxMenuIcon* BoardMenu();
CommonDialog* BoardFileDialog();
