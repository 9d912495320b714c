#include "CustomiseHooks.h"
#include "HtmlHelp.h"
#include "LibraryHooks.h"
#include "StatsHooks.h"
#include "mCustomizeBackground.h"
#include "mRecent.h"
#include "m_Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The rules and contents topics shipped beside the program.
    HtmlHelp help;
    HelpViewer::Install(&help);
    // The background painting the start-up runs.
    m_Main::Hooks& hooks = m_Main::hooks();
    hooks.ApplyBackground = [] { mCustomize::ApplyBackground(); };
    hooks.SetWallpaperTimer = [] { mCustomize::SetWallpaperTimer(); };
    hooks.ChangeBackgroundRandom = [] { mCustomize::ChangeBackgroundRandom(); };
    // The game library (recent lists, game files, auto-save, pending list) and the score store.
    LibraryHooks::Install();
    StatsHooks::Install();
    // The customisation dialogs; the options dialog rebuilds the recent menus it cleared.
    CustomiseHooks::Install([] { mRecent::RefreshRecentMenus(); });
    // The program runs while any window is loaded; Main returns once the splash is shown.
    m_Main::Main();
    return app.exec();
}
