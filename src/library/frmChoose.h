#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Select a Game Number": a game of the catalogue, a player and a game number typed in, checked
// against the range of the options; Select deals that game.
class frmChoose : public QDialog {
    Q_OBJECT
public:
    explicit frmChoose(QWidget* parent = nullptr);

    QComboBox* imcGames;
    QComboBox* imcPlayer;
    QLabel* lblName;
    QLabel* lblRange;
    QLineEdit* Text1;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    void cmdSelect_Click();

    // 10 to the power of the range setting, minus 1: the number named as the limit, itself
    // refused.
    static qint64 GetMaxGameNo();
    // The limit as the dialog writes it, with the locale's thousands separator.
    static QString MaxText();

private:
    void FillGames();
    void FillPlayers();
    void ShowRangeMessage();
};
