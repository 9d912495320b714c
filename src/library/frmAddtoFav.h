#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Add to Favorites": names a favourite of the deal on the board and puts it in the favourites
// folder or one of its folders, which can be made here first.
class frmAddtoFav : public QDialog {
    Q_OBJECT
public:
    explicit frmAddtoFav(QWidget* parent = nullptr);

    QLineEdit* txFav;
    QTreeWidget* tvFav;
    QPushButton* cmdCreate;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;

    void FillFolderTree();
    // The folder the favourite goes to: the selected node's.
    QString SelectedFolder() const;
    void cmdOK_Click();
    void cmdCreate_Click();
};
