#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Auto Save": the auto-saved games, incomplete and finished on two tabs, to play or delete one
// by one or to empty a whole kind. The tab shown last is shown again at the next opening.
class frmAutoSave : public QDialog {
    Q_OBJECT
public:
    explicit frmAutoSave(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTreeWidget* lvInc;
    QTreeWidget* lvFin;
    QPushButton* cmdEmpInc;
    QPushButton* cmdEmpFin;
    QPushButton* cmdDelete;
    QPushButton* cmdPlay;
    QPushButton* cmdClose;

    void RefreshLists();
    void FillList(bool IsFin);
    void EnableItemButtons(bool enabled);

    // Handlers of the buttons and lists (tests call them through clicks).
    void cmdPlay_Click();
    void cmdDelete_Click();
    void cmdEmpInc_Click();
    void cmdEmpFin_Click();
    void cmdClose_Click();
    void reject() override;

private:
    QTreeWidget* CurrentList() const;
    // The game chosen in a list; none while the list only has a current row.
    static QTreeWidgetItem* ChosenRow(const QTreeWidget* lv);
};
