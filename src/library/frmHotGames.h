#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// "Hot Games": marks games of the catalogue as hot, one by one; the mark is written at once.
// The left list holds the games that are not hot, the right one the hot games.
class frmHotGames : public QDialog {
    Q_OBJECT
public:
    explicit frmHotGames(QWidget* parent = nullptr);

    QTreeWidget* lvLeft;
    QTreeWidget* lvRight;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QPushButton* cmdClose;

    void cmdAdd_Click();
    void cmdRemove_Click();

private:
    void FillOtherGames();
    void FillHotGames();
    void UpdateButtons();
    // Moves the selected game of `from` to the end of `to`, with the mark `mark`.
    void MoveGame(QTreeWidget* from, QTreeWidget* to, qint16 mark);
    void FillList(QTreeWidget* lv, qint16 mark);
};
