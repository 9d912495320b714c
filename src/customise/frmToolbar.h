#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolBar;

// "Customize Toolbar": which of the board's 30 toolbar buttons are shown. Every change is
// stored and shown on the board's toolbar at once; there is nothing to confirm or cancel.
class frmToolbar : public QDialog {
    Q_OBJECT
public:
    // `toolbar` is the board's toolbar whose buttons follow the changes and lend their images
    // to the list; the board window's when none is given.
    explicit frmToolbar(QToolBar* toolbar = nullptr, QWidget* parent = nullptr);

    QListWidget* lvTool;
    QPushButton* cmdDefault;
    QPushButton* cmdSelectAll;
    QPushButton* Command1;

    void FillList();
    void RefreshChecks();

    void lvTool_ItemCheck(QListWidgetItem* item);
    void cmdDefault_Click();
    void cmdSelectAll_Click();
    void Command1_Click();

private:
    QListWidgetItem* Item(const QString& key) const;
    void ApplyToBoard();

    QToolBar* toolbar_;
    bool filling_ = false; // check marks set by the dialog itself are no player's change
};
