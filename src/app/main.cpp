#include "OrvaneApplication.h"
#include "frmMain.h"
#include "mFile.h"
#include "mRecent.h"
#include "m_Main.h"

int main(int argc, char** argv) {
    OrvaneApplication app(argc, argv);
    // The board's calls into the game library.
    auto& h = m_Main::hooks();
    h.BuildRecentMenus = [] {
        mRecent::SetMenu(gMain ? &gMain->Menu1 : nullptr);
        mRecent::BuildRecentMenus();
    };
    h.AddRecent = [](int list, const QString& entry) { mRecent::AddRecent(list, entry); };
    h.ReadFavFile = [](const QString& path,
                       QString* why) -> std::optional<std::pair<QString, GameNo>> {
        const auto fav = mFile::ReadFavInfo(path, why);
        if (!fav) return std::nullopt;
        return std::make_pair(fav->GameName, fav->No);
    };
    // The program runs while any window is loaded; Main returns once the splash is shown.
    OrvaneApplication::Guarded([] { m_Main::Main(); });
    return app.exec();
}
