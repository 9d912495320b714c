#pragma once

#include "DialogParts.h"
#include "mCustomize.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

// What the game library's dialogs are made of alike: the parts of every dialog, and their lists.
namespace FavDialogParts {

using ::kTwips;

using DialogParts::Button;
using DialogParts::SetUp;

// A report list of whole rows, at least `widthTwips` by `heightTwips`: the first column takes
// the room that is left, the others are as wide as their contents.
inline QTreeWidget* ReportList(QWidget* parent, const char* name, const QStringList& columns,
                               int widthTwips, int heightTwips) {
    auto* lv = new QTreeWidget(parent);
    lv->setObjectName(QLatin1String(name));
    lv->setRootIsDecorated(false);
    lv->setUniformRowHeights(true);
    lv->setAllColumnsShowFocus(true);
    lv->setHeaderLabels(columns);
    lv->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columns.size(); ++c)
        lv->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    lv->header()->setStretchLastSection(false);
    lv->setMinimumSize(widthTwips / kTwips, heightTwips / kTwips);
    return lv;
}

// The player chosen in a dialog's player list becomes the one who plays the game it starts.
// False when the store refused the change (the player is told by the store): the list then
// shows the player stored again, and the dialog starts nothing, for a game scored to another
// player than the one shown would be worse than no game. A choice of the player stored already
// writes nothing.
inline bool ChoosePlayer(QComboBox* players) {
    const QString chosen = players->currentText();
    if (chosen.isEmpty() || chosen == mCustomize::GetCurPlayer() ||
        mCustomize::SetListedCurPlayer(chosen))
        return true;
    // A player another copy took off the list goes from this one too.
    if (!mCustomize::IsListedPlayer(chosen)) players->removeItem(players->currentIndex());
    players->setCurrentIndex(players->findText(mCustomize::GetCurPlayer(), Qt::MatchExactly));
    return false;
}

} // namespace FavDialogParts
