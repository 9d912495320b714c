#include "CustomiseHooks.h"

#include "frmAbout.h"
#include "frmAnimation.h"
#include "frmBackGround.h"
#include "frmCardDeck.h"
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

// Every customisation dialog opens modally without an owner and is gone when it closes.
template <class Dialog> void Open() {
    Dialog dialog;
    dialog.exec();
}

} // namespace

void Install(std::function<void()> refreshRecentMenus) {
    Refresh() = std::move(refreshRecentMenus);
    mAction::SetHandler(QStringLiteral("Animation"), Open<frmAnimation>);
    mAction::SetHandler(QStringLiteral("Deck"), Open<frmCardDeck>);
    mAction::SetHandler(QStringLiteral("Options"), Open<frmOptions>);
    mAction::SetHandler(QStringLiteral("About"), Open<frmAbout>);
    mAction::SetHandler(QStringLiteral("Toolbar"), Open<frmToolbar>);
    mAction::SetHandler(QStringLiteral("Sounds"), Open<frmSounds>);
    mAction::SetHandler(QStringLiteral("Background"), Open<frmBackGround>);
}

void RefreshRecentMenus() {
    if (Refresh()) Refresh()();
}

} // namespace CustomiseHooks
