#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Sounds": the 30 sound events in seven groups, each given a wave file or silenced. Every
// change is stored at once; there is nothing to cancel.
class frmSounds : public QDialog {
    Q_OBJECT
public:
    explicit frmSounds(QWidget* parent = nullptr);

    QTreeWidget* tvSound;
    QLineEdit* Text1;
    QPushButton* cmdRemove;
    QPushButton* cmdPlay;
    QPushButton* cmdApply;
    QPushButton* cmdBrowse;
    QPushButton* cmdClose;

    // The event's tag of a node; "" for the root and the groups.
    static QString Tag(const QTreeWidgetItem* node);

    void tvSound_NodeClick(QTreeWidgetItem* node);
    void cmdBrowse_Click();
    void cmdApply_Click();
    void cmdRemove_Click();
    void cmdPlay_Click();
    void cmdClose_Click();

private:
    void FillTree();
    QString SelectedTag() const;
};
