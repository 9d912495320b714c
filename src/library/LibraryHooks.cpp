/*
 * Connects the game library to the rest of the program in three ways. Fields of m_Main's hook
 * table are set to library functions. A wiring step is appended to WireGamePlay to fill a game
 * session's own hooks. Dialog openers are registered with mAction under command names. Nothing
 * runs during Install itself: each lambda runs only when its hook or command is invoked, and most
 * command handlers build their dialog on the stack and block in exec() until it closes.
 */
#include "LibraryHooks.h"

#include "EngineLink.h"
#include "cData.h"
#include "cGamePlay.h"
#include "frmAddtoFav.h"
#include "frmAutoSave.h"
#include "frmChoose.h"
#include "frmFinish.h"
#include "frmHistory.h"
#include "frmHotGames.h"
#include "frmMain.h"
#include "frmOrgFav.h"
#include "frmPending.h"
#include "frmQuickMove.h"
#include "frmSelect.h"
#include "mAction.h"
#include "mAutoSave.h"
#include "mFavorites.h"
#include "mFile.h"
#include "mPending.h"
#include "mRecent.h"
#include "m_Main.h"

namespace LibraryHooks {

void Install() {
    // Bound by reference, so each assignment below lands in the table m_Main keeps.
    auto& h = m_Main::hooks();
    h.BuildFavMenu = [] { mFavorites::BuildFavMenu(); };
    h.BuildRecentMenus = [] { mRecent::BuildRecentMenus(); };
    h.BuildPendMenu = [] { mPending::BuildPendMenu(); };
    h.GameWon = [] { frmFinish::ShowFinish(); };
    // Appended rather than assigned: steps already in the list stay, and this one fills the hooks
    // of whichever session it is handed.
    h.WireGamePlay.push_back([](cGamePlay& session) {
        auto& s = session.hooks();
        s.AddRecent = [](int list, const QString& entry) { mRecent::AddRecent(list, entry); };
        // True with nothing written when Save is empty; otherwise SaveEnded's result, with Won
        // reduced to a bool and Told passed by address so SaveEnded can write into the ending.
        s.AutoSaveGame = [](cGamePlay::Ending& e) {
            // No content: the options kept no auto-save of this kind when the game ended.
            return e.Save.isEmpty() || mAutoSave::SaveEnded(e.Won != 0, e.GameName, e.GameNo,
                                                            e.Save, e.Again, e.Kept, &e.Told);
        };
        s.SavePending = [](const QString& path) { return mPending::SavePending(path); };
        s.ReadFavFile = [](const QString& path,
                           QString* why) -> std::optional<std::pair<QString, GameNo>> {
            // A failed read returns nullopt, and `why` goes to ReadFavInfo as it came; on success
            // only the game's name and number are kept.
            const auto fav = mFile::ReadFavInfo(path, why);
            if (!fav) return std::nullopt;
            return std::pair{fav->GameName, fav->No};
        };
    });

    // The selection, over the board: from the menu, and at a start without a game to resume,
    // where cancelling it leaves the board empty.
    h.SelectGame = [] {
        frmSelect dialog(gMain);
        dialog.exec();
    };
    mAction::SetHandler(QStringLiteral("Select"), [] {
        frmSelect dialog(gMain);
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("SelNum"), [] {
        frmChoose dialog(gMain);
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("Open"), [] { mFile::OpenGame(); });
    mAction::SetHandler(QStringLiteral("Save"), [] { mFile::SaveGame(gData->IncExt()); });
    mAction::SetHandler(QStringLiteral("AddFav"), [] {
        if (gGamePlay->Game_Status() == 0) return;
        frmAddtoFav dialog(gMain);
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("OrgFav"), [] {
        frmOrgFav dialog;
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("AddPend"), [] { mPending::MoveToPending(); });
    mAction::SetHandler(QStringLiteral("OrgPend"), [] {
        frmPending dialog(gMain);
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("AutoSave"), [] {
        frmAutoSave dialog;
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("MovesMan"), [] {
        // Nothing to step through before the first move.
        if (EngineLink::TransTop() < 1) return;
        frmQuickMove dialog;
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("History"), [] {
        frmHistory dialog;
        dialog.exec();
    });
    mAction::SetHandler(QStringLiteral("Hot"), [] {
        frmHotGames dialog;
        dialog.exec();
    });
}

} // namespace LibraryHooks
