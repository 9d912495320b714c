#include "frmHotGames.h"

#include "FavDialogParts.h"
#include "MenuImages.h"
#include "cData.h"
#include "cSound.h"
#include "mGen1.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using FavDialogParts::kTwips;

// The picture of a game in each list: a plain game, a hot one.
QIcon Picture(qint16 mark) {
    return MenuImages::Icon(MenuImages::IndexOf(std::string_view(mark == 1 ? "Hot" : "Select")) -
                            1);
}

QTreeWidget* GameList(QWidget* parent, const char* name, const QString& column) {
    auto* lv = new QTreeWidget(parent);
    lv->setObjectName(QLatin1String(name));
    lv->setRootIsDecorated(false);
    lv->setUniformRowHeights(true);
    lv->setHeaderLabels({column});
    lv->setMinimumSize(3000 / kTwips, 4800 / kTwips);
    return lv;
}

} // namespace

frmHotGames::frmHotGames(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmHotGames", QStringLiteral("Hot Games"));

    lvLeft = GameList(this, "lvLeft", QStringLiteral("Games"));
    lvRight = GameList(this, "lvRight", QStringLiteral("Hot Games List"));
    cmdAdd = FavDialogParts::Button(this, "cmdAdd", ">>", 975);
    cmdRemove = FavDialogParts::Button(this, "cmdRemove", "<<", 975);
    cmdClose = FavDialogParts::Button(this, "cmdClose", "Close", 975);
    cmdClose->setDefault(true);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdRemove);
    middle->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvLeft);
    lists->addLayout(middle);
    lists->addWidget(lvRight);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->addLayout(lists);
    form->addLayout(bottom);
    form->setSizeConstraint(QLayout::SetFixedSize);
    // Tab goes as the eye does: from the games to the buttons that move them, then to the hot
    // games and Close. A game found by typing its name is then one Tab from ">>", and one
    // Shift+Tab from "<<" in the hot list.
    setTabOrder(lvLeft, cmdAdd);
    setTabOrder(cmdAdd, cmdRemove);
    setTabOrder(cmdRemove, lvRight);
    setTabOrder(lvRight, cmdClose);

    connect(cmdAdd, &QPushButton::clicked, this, &frmHotGames::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmHotGames::cmdRemove_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvLeft, &QTreeWidget::itemDoubleClicked, this, &frmHotGames::cmdAdd_Click);
    connect(lvRight, &QTreeWidget::itemDoubleClicked, this, &frmHotGames::cmdRemove_Click);
    // Enter on a list moves its game as a double-click does; with no game selected it stays
    // the Close button's.
    for (auto [lv, move] : {std::pair{lvLeft, &frmHotGames::cmdAdd_Click},
                            std::pair{lvRight, &frmHotGames::cmdRemove_Click}})
        new DialogParts::ListEnter(lv, [this, lv, move] {
            if (!lv->currentItem()->isSelected()) return false;
            (this->*move)();
            return true;
        });

    // Load
    FillOtherGames();
    FillHotGames();
    UpdateButtons();
    if (gSound) gSound->Hot();
}

void frmHotGames::FillList(QTreeWidget* lv, qint16 mark) {
    lv->clear();
    const QIcon icon = Picture(mark);
    // A mark other than 0 and 1 is neither: such a game shows in no list.
    for (int gid = 1; gid <= gData->TotalGames(); ++gid) {
        const QString name = gData->GetGName(gid);
        if (mGen1::IsHotGame(name) != mark) continue;
        auto* row = new QTreeWidgetItem(lv, {name});
        row->setIcon(0, icon);
    }
    // The first game is where the arrow keys start, but nothing is chosen yet: Enter at
    // opening is Close's, and only a game the player picks is moved.
    if (lv->topLevelItemCount() > 0)
        lv->setCurrentItem(lv->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

void frmHotGames::FillOtherGames() {
    FillList(lvLeft, 0);
}

void frmHotGames::FillHotGames() {
    FillList(lvRight, 1);
}

void frmHotGames::UpdateButtons() {
    cmdRemove->setEnabled(lvRight->topLevelItemCount() > 0);
    cmdAdd->setEnabled(lvLeft->topLevelItemCount() > 0);
}

void frmHotGames::MoveGame(QTreeWidget* from, QTreeWidget* to, qint16 mark) {
    // With no game selected there is nothing to move.
    QTreeWidgetItem* row = from->currentItem();
    if (!row || !row->isSelected()) return;
    const QString name = row->text(0);
    // A mark the store refused (the player is told) leaves the game where it was.
    if (!mGen1::SetHotGame(name, mark)) return;
    const int at = from->indexOfTopLevelItem(row);
    delete row;
    auto* moved = new QTreeWidgetItem(to, {name});
    moved->setIcon(0, Picture(mark));
    // The next game of the list is where the arrow keys go on from, but it is not chosen: a
    // second Enter is Close's, and moves no game the player never picked.
    from->clearSelection();
    if (QTreeWidgetItem* next = from->topLevelItem(std::min(at, from->topLevelItemCount() - 1)))
        from->setCurrentItem(next, 0, QItemSelectionModel::NoUpdate);
    UpdateButtons();
}

void frmHotGames::cmdAdd_Click() {
    MoveGame(lvLeft, lvRight, 1);
}

void frmHotGames::cmdRemove_Click() {
    MoveGame(lvRight, lvLeft, 0);
}
