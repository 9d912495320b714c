#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Select a Game": the twelve lists on the left, the chosen list's entries as a tree in the
// middle, and on the right the player, the selected game's name, preview and details. Play
// starts the entry with the chosen player, Cancel closes, Rules shows the game's rules.
class frmSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmSelect(QWidget* parent = nullptr);
    ~frmSelect() override;

    QListWidget* lvMain;
    QTreeWidget* tvRight;
    QComboBox* imcPlayer;
    QLabel* lbGame;
    QLabel* Pic;
    QListWidget* lvSub;
    QPushButton* lbPlay;
    QPushButton* lbCancel;
    QPushButton* lbRules;

    void FillPlayers();
    void BuildLists();
    void ResetListColors();
    void ShowSelectedGame();

    void lvMain_ItemClick(QListWidgetItem* item);
    void tvRight_NodeClick(QTreeWidgetItem* node);
    void lbPlay_Click();
    void lbCancel_Click();
    void lbRules_Click();

private:
    void ShowTree();
    void FitDetails();
};
