/*
 * A dialog for choosing the card deck: a tree of deck groups and their decks, with a preview of
 * the chosen deck's back. FillTree builds the tree from gPictures and starts `chosen_` at the
 * stored deck index. Each node the player moves to sets `chosen_` and repaints the preview, and
 * nothing is stored until OK. OK hands `chosen_` to mCustomize and, only if the store accepts it,
 * gives every card on the main board the stored deck's back.
 */
#include "frmCardDeck.h"

#include "DialogGeometry.h"
#include "MenuImages.h"
#include "PictureProvider.h"
#include "TvxCard.h"
#include "cSound.h"
#include "frmMain.h"
#include "mCustomize.h"

#include <QPushButton>
#include <QTreeWidget>

using DialogGeometry::Twips;

namespace {

// The deck index a node stands for; the root and the group nodes carry none.
constexpr int kTagRole = Qt::UserRole;
// The root carries "Main0" and each group node its own name; deck nodes carry no key.
constexpr int kKeyRole = Qt::UserRole + 1;

// Icon takes the position one below the one IndexOf returns for the key.
QIcon NodePicture(const char* key) {
    return MenuImages::Icon(MenuImages::IndexOf(std::string_view(key)) - 1);
}

// Reads the stored index, not `chosen_`, so the board shows what the store actually kept; without
// a picture provider it gives an empty pixmap.
QPixmap StoredBack() {
    return gPictures ? gPictures->GetDeckBack(mCustomize::GetDeckIndex()) : QPixmap();
}

} // namespace

frmCardDeck::frmCardDeck(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCardDeck"));
    setWindowTitle(QStringLiteral("Customize Card Deck"));
    DialogGeometry::MakeFixed(this, 5985, 4605);

    tvDeck = new QTreeWidget(this);
    tvDeck->setObjectName(QStringLiteral("tvDeck"));
    tvDeck->setHeaderHidden(true);
    tvDeck->setGeometry(Twips(120, 120, 3495, 3780));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips(3735, 120, 2130, 3780));
    Picture1->setAutoFillBackground(true);
    QPalette dark = Picture1->palette();
    dark.setColor(QPalette::Window, QColor(0, 0, 128));
    Picture1->setPalette(dark);
    // A new card control lies face down, so the preview shows the back.
    PicDeck = new TvxCard(Picture1);
    PicDeck->setObjectName(QStringLiteral("PicDeck"));
    PicDeck->move((Picture1->width() - TvxCard::Width) / 2,
                  (Picture1->height() - TvxCard::Height) / 2);

    cmdOK = DialogGeometry::Button(this, "cmdOK", QStringLiteral("OK"),
                                   Twips(3480, 4065, 1095, 375), true);
    cmdCancel = DialogGeometry::Button(this, "cmdCancel", QStringLiteral("Cancel"),
                                       Twips(4770, 4065, 1095, 375));

    // The tree is filled before the signal is connected, so marking the stored deck during the
    // fill does not go through tvDeck_NodeClick; FillTree shows the preview itself.
    FillTree();
    // A click or the arrow keys choose a node.
    connect(tvDeck, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { tvDeck_NodeClick(node); });
    connect(cmdOK, &QPushButton::clicked, this, &frmCardDeck::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCardDeck::cmdCancel_Click);

    DialogGeometry::FitToFont(this);
    if (gSound) gSound->Deck();
}

void frmCardDeck::FillTree() {
    tvDeck->clear();
    // If no deck node matches the stored index, nothing is selected but the preview still shows
    // the stored deck.
    chosen_ = mCustomize::GetDeckIndex();
    auto* root = new QTreeWidgetItem(tvDeck, {QStringLiteral("Card Decks")});
    root->setData(0, kKeyRole, QStringLiteral("Main0"));
    root->setIcon(0, NodePicture("FOLDER"));
    QTreeWidgetItem* selected = nullptr;
    if (gPictures) {
        const QStringList groups = gPictures->GetDeckGroups();
        // Element 0 is the count; a count beyond the names given stops at the last name.
        const int groupCount =
            groups.isEmpty() ? 0 : std::min(groups[0].toInt(), int(groups.size()) - 1);
        const int decks = gPictures->GetDeckCount();
        for (int g = 1; g <= groupCount; ++g) {
            const QString name = groups[g];
            auto* group = new QTreeWidgetItem(root, {name});
            group->setData(0, kKeyRole, name);
            group->setIcon(0, NodePicture("FOLDER"));
            // `n` numbers decks within their group, while `e` is the deck index across all groups:
            // if decks 2 and 5 belong to group 1 "A", they are shown as "A 1" and "A 2" with tags
            // 2 and 5.
            int n = 1;
            for (int e = 1; e <= decks; ++e) {
                if (gPictures->GetDeckGroup(e) != g) continue;
                auto* deck =
                    new QTreeWidgetItem(group, {name + QLatin1Char(' ') + QString::number(n)});
                deck->setData(0, kTagRole, e);
                deck->setIcon(0, NodePicture("Q1"));
                if (e == chosen_) selected = deck;
                ++n;
            }
        }
    }
    root->setExpanded(true);
    if (selected) {
        tvDeck->setCurrentItem(selected);
        tvDeck->scrollToItem(selected);
    }
    ShowPreview();
}

QTreeWidgetItem* frmCardDeck::DeckNode(int index) const {
    for (QTreeWidgetItemIterator it(tvDeck); *it; ++it)
        if ((*it)->data(0, kTagRole).toInt() == index && index > 0) return *it;
    return nullptr;
}

void frmCardDeck::ShowPreview() {
    if (gPictures) PicDeck->DeckPic(gPictures->GetDeckBack(chosen_));
}

void frmCardDeck::tvDeck_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    const QVariant tag = node->data(0, kTagRole);
    // Choosing the root or a group keeps the previous choice and preview.
    if (!tag.isValid()) return;
    chosen_ = tag.toInt();
    ShowPreview();
}

void frmCardDeck::ChangeDecks() {
    if (!gMain) return;
    // Every card on the board gets the same back, whatever its face.
    for (TvxCard* card : gMain->PicCards) card->DeckPic(StoredBack());
}

void frmCardDeck::cmdOK_Click() {
    hide();
    // A deck the store refused (the player is told) is not shown either.
    if (mCustomize::SetDeckIndex(qint16(chosen_))) ChangeDecks();
    accept();
}

void frmCardDeck::cmdCancel_Click() {
    // `chosen_` is simply dropped, so the stored deck and the board stay as they were.
    reject();
}
