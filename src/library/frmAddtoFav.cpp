/*
 * Builds the dialog that files the deal on the board as a favourite. FillFolderTree fills the
 * tree, and each node stores its folder path under Qt::UserRole. SelectedFolder reads that path
 * back, and OK checks the typed name against it before SaveFavorite writes the file and the dialog
 * closes. New Folder asks for a name, creates the folder, refills the tree and selects the new
 * node.
 */
#include "frmAddtoFav.h"

#include "FavDialogParts.h"
#include "Prompter.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cSound.h"
#include "mFavorites.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {
using FavDialogParts::kTwips;
} // namespace

frmAddtoFav::frmAddtoFav(QWidget* parent) : QDialog(parent) {
    FavDialogParts::SetUp(this, "frmAddtoFav", QStringLiteral("Add to Favorites"));

    txFav = new QLineEdit(this);
    txFav->setObjectName(QStringLiteral("txFav"));
    tvFav = new QTreeWidget(this);
    tvFav->setObjectName(QStringLiteral("tvFav"));
    tvFav->setHeaderHidden(true);
    // Sizes here are in twips; integer division by kTwips turns them into pixels.
    tvFav->setMinimumSize(4335 / kTwips, 2535 / kTwips);

    const auto button = [this](const char* name, const char* caption, int twips) {
        return FavDialogParts::Button(this, name, caption, twips);
    };
    cmdCreate = button("cmdCreate", "New Folder", 1095);
    cmdCancel = button("cmdCancel", "Cancel", 975);
    cmdOK = button("cmdOK", "OK", 975);
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCreate);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->addWidget(txFav);
    form->addWidget(tvFav);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddtoFav::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCreate, &QPushButton::clicked, this, &frmAddtoFav::cmdCreate_Click);
    // Enter in the name box presses OK through the default button, once.

    // Load
    FillFolderTree();
    // The name starts as game name, " - " and number, so game "X" number 123 reads "X - 123";
    // selecting it all lets typing replace it.
    txFav->setText(gGamePlay->GameName() + QStringLiteral(" - ") + gGamePlay->GameNo_().ToText());
    txFav->selectAll();
    if (gSound) gSound->AddFav();
}

void frmAddtoFav::FillFolderTree() {
    tvFav->clear();
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    auto* root = new QTreeWidgetItem(tvFav, {QStringLiteral("Favorites")});
    root->setIcon(0, folder);
    // The root stands for gData->FavFolder() itself, while the loop below skips entry 0 of
    // GetFavFolders.
    root->setData(0, Qt::UserRole, gData->FavFolder());
    const QStringList folders = mFavorites::GetFavFolders();
    for (int i = 1; i < folders.size(); ++i) {
        auto* node = new QTreeWidgetItem(root, {mFavorites::FavTitle(folders[i])});
        node->setIcon(0, folder);
        // Only the title is shown; the full path kept here is what SelectedFolder returns and what
        // cmdCreate_Click matches the new folder by.
        node->setData(0, Qt::UserRole, folders[i]);
    }
    root->setExpanded(true);
    tvFav->setCurrentItem(root);
    // Rebuilt on every fill, so a folder made in this dialog also shows in the favourites menu.
    mFavorites::BuildFavMenu();
}

QString frmAddtoFav::SelectedFolder() const {
    const QTreeWidgetItem* node = tvFav->currentItem();
    return node ? node->data(0, Qt::UserRole).toString() : gData->FavFolder();
}

void frmAddtoFav::cmdOK_Click() {
    const QString name = txFav->text();
    const QString folder = SelectedFolder();
    // A refused name keeps the dialog open and writes nothing.
    if (!mFavorites::ValidateFavName(name, mFavorites::FavGame, folder)) return;
    // A failed write has been told; the dialog stays so the player can try elsewhere.
    if (mFavorites::SaveFavorite(mFavorites::FavPath(folder, name))) accept();
}

void frmAddtoFav::cmdCreate_Click() {
    // A cancelled prompt becomes an empty name, handed to CreateFavFolder like any other; an empty
    // path back from it leaves the tree as it was.
    const QString answer = Prompter::Current()
                               .Input(QStringLiteral("Please Enter a Folder Name"),
                                      gData->ProdName(), QStringLiteral("New Folder"))
                               .value_or(QString());
    const QString path = mFavorites::CreateFavFolder(answer);
    if (path.isEmpty()) return;
    FillFolderTree();
    // The new folder is the one the player means to use next.
    QTreeWidgetItem* root = tvFav->topLevelItem(0);
    // Refilling made the root current; if no child holds the new path, the root stays selected.
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toString() == path)
            tvFav->setCurrentItem(root->child(i));
}
