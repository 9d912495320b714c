#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TvxCard;

// "Customize Card Deck": the card backs of the picture provider in a tree of their groups, with
// a preview. OK stores the chosen back and gives it to every card of the board.
class frmCardDeck : public QDialog {
    Q_OBJECT
public:
    explicit frmCardDeck(QWidget* parent = nullptr);

    QTreeWidget* tvDeck;
    QWidget* Picture1;
    TvxCard* PicDeck;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The deck index the dialog would store now.
    int ChosenIndex() const { return chosen_; }
    // The node of a deck, or null.
    QTreeWidgetItem* DeckNode(int index) const;

    // Every card of the board takes the stored back; face-down cards show it at once.
    static void ChangeDecks();

    void FillTree();
    void ShowPreview();
    void tvDeck_NodeClick(QTreeWidgetItem* node);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    int chosen_ = 0;
};
