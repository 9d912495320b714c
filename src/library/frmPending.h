#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Pending List Manager": the pending games, to play on or to delete (no question asked).
class frmPending : public QDialog {
    Q_OBJECT
public:
    explicit frmPending(QWidget* parent = nullptr);

    QTreeWidget* lvPend;
    QPushButton* cmdDelete;
    QPushButton* cmdPlay;
    QPushButton* cmdClose;

    void FillList();
    void cmdDelete_Click();
    void cmdPlay_Click();

private:
    // The row the player picked; none while the list only has a current row.
    QTreeWidgetItem* ChosenRow() const;
};
