#include "CustomiseHooks.h"

#include "frmAbout.h"
#include "frmAnimation.h"
#include "frmBackGround.h"
#include "frmCardDeck.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "frmSounds.h"
#include "frmToolbar.h"
#include "mAction.h"

namespace CustomiseHooks {
namespace {

std::function<void()>& Refresh() {
    static std::function<void()> refresh;
    return refresh;
}

// Every customisation dialog opens modally and is gone when it closes. Those that belong
// over the board (the animation, toolbar, background and sounds dialogs) are owned by it, so
// they open centred on it wherever it has been moved; the others open without an owner,
// centred on the screen.
template <class Dialog> void Open() {
    Dialog dialog;
    dialog.exec();
}
template <class Dialog> void OpenOnBoard() {
    Dialog dialog(gMain);
    dialog.exec();
}
void OpenToolbarOnBoard() {
    frmToolbar dialog(nullptr, gMain);
    dialog.exec();
}

} // namespace

void Install(std::function<void()> refreshRecentMenus) {
    Refresh() = std::move(refreshRecentMenus);
    mAction::SetHandler(QStringLiteral("Animation"), OpenOnBoard<frmAnimation>);
    mAction::SetHandler(QStringLiteral("Deck"), Open<frmCardDeck>);
    mAction::SetHandler(QStringLiteral("Options"), Open<frmOptions>);
    mAction::SetHandler(QStringLiteral("About"), Open<frmAbout>);
    mAction::SetHandler(QStringLiteral("Toolbar"), OpenToolbarOnBoard);
    mAction::SetHandler(QStringLiteral("Sounds"), OpenOnBoard<frmSounds>);
    mAction::SetHandler(QStringLiteral("Background"), OpenOnBoard<frmBackGround>);
}

void RefreshRecentMenus() {
    if (Refresh()) Refresh()();
}

} // namespace CustomiseHooks
