#pragma once

#include <QDialog>
#include <QTimer>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Organize Favorites": the favourites folder, its folders and their favourites in one tree;
// folders are made, favourites moved, favourites and folders renamed and deleted at once, and a
// favourite can be played. The menu follows when the dialog closes.
class frmOrgFav : public QDialog {
    Q_OBJECT
public:
    // The kind of the selected node.
    enum FavNodeType { NodeOther = 0, NodeFile = 1, NodeFolder = 2, NodeRoot = 3 };

    explicit frmOrgFav(QWidget* parent = nullptr);

    QTreeWidget* tvFav;
    QGroupBox* frameGame;
    QLabel* lbGameName;
    QLabel* lbGameNo;
    QLabel* lbPlayer;
    QLabel* lbDate;
    QGroupBox* frameFolder;
    QLabel* lbfName;
    QLabel* lbfDate;
    QLabel* lbfAccessed;
    QLabel* lbfModified;
    QComboBox* icFav;
    QPushButton* cmdMove;
    QPushButton* cmdPlay;
    QPushButton* cmdCreate;
    QPushButton* cmdRename;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QTimer tmrFav;

    void FillFavTree();
    void ShowGameDetails(const QString& path);
    void ShowFolderDetails(const QString& path);
    int GetSelType() const;
    QString GetSelPath() const;
    QString GetDestFolder() const;

    void tvFav_NodeClick(QTreeWidgetItem* node);
    void tmrFav_Timer();
    void cmdCreate_Click();
    void cmdMove_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdPlay_Click();

    // However the dialog closes, the menu is rebuilt from the folders.
    void done(int result) override;
};
