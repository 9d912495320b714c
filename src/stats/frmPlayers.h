#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class dlGInput;

// "Players": the list of players, to add, rename, delete (with a question) and choose the
// current one from. The current player can't be deleted.
class frmPlayers : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxPlayers = 20;

    explicit frmPlayers(QWidget* parent = nullptr);

    QListWidget* lvPlayer;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    // The name box while it is open (add or edit), else null.
    dlGInput* InputDialog() const { return input_; }

    void FillPlayers();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSelect_Click();

private:
    QString SelectedName() const;
    void ShowInputDlg(const QString& prompt, const QString& text);
    void lvPlayer_ItemClick(QListWidgetItem* item);

    dlGInput* input_ = nullptr;
};
