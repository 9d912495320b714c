/*
 * Gives the board window's menu control and file dialog, or null.
 */
#include "BoardMenu.h"

#include "frmMain.h"

TvxMenuIcon* BoardMenu() {
    return gMain ? &gMain->Menu1 : nullptr;
}
CommonDialog* BoardFileDialog() {
    return gMain ? &gMain->cd1 : nullptr;
}
