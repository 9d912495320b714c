#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// "Options": the player's options of the "Options" settings and the clearing of the three recent
// lists. Every change is written at once; "Close" undoes nothing.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QCheckBox* chkTime;
    QCheckBox* chkScore;
    QCheckBox* chkMoves;
    QCheckBox* chkCardsLeft;
    QCheckBox* chkGameSave;
    QComboBox* imcRange;
    QCheckBox* chkInc;
    QCheckBox* chkFin;
    QPushButton* cmdrSave;
    QPushButton* cmdrOpen;
    QPushButton* cmdrPlay;
    QPushButton* cmdClose;

    // The range texts: 10 to the power i, minus 1, for i = 1..15, digits grouped.
    static QString RangeText(int i);

    void FillRangeCombo();
    void UpdateClearButtons();
    void ClearRecentList(int type);
    void imcRange_Click(int index);
    void cmdClose_Click();
};
