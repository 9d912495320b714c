#pragma once

#include <QDialog>
#include <QTimer>

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

// "Moves Manager": jumps the game to any position of its move log, from the deal (0) to the
// last recorded move, with a slider, one step back or forward, or a click on the list of moves;
// starts and stops the board's replay. Every jump goes through the engine's MoveTo, so undone
// moves stay in the log and can be redone. The list holds the moves recorded at opening.
class frmQuickMove : public QDialog {
    Q_OBJECT
public:
    explicit frmQuickMove(QWidget* parent = nullptr);

    QGroupBox* Frame2;
    QPushButton* cmdBack;
    QSlider* Slider1;
    QPushButton* cmdForward;
    QGroupBox* Frame1;
    QPushButton* cmdReplayBack;
    QPushButton* cmdReplayStop;
    QPushButton* cmdReplayForward;
    QPushButton* cmdMore;
    QWidget* More; // the list and its labels, shown while expanded
    QTreeWidget* lvQuick;
    QLabel* Label1;
    QLabel* lbText1;
    QLabel* lbText2;
    QLabel* lbText3;
    QTimer tmrMove;
    QTimer tmrReplay;

    bool Expanded() const { return expanded_; }

    // Handlers of the controls and timers (tests click, or call the timers' slots).
    void cmdBack_Click();
    void cmdForward_Click();
    void cmdReplayBack_Click();
    void cmdReplayForward_Click();
    void cmdReplayStop_Click();
    void cmdMore_Click();
    void Slider1_Scroll();
    void lvQuick_ItemClick(QTreeWidgetItem* item);
    void tmrMove_Timer();
    void tmrReplay_Timer();

private:
    void InitSlider();
    void FillMoveList();
    void SetRowTexts(QTreeWidgetItem* row, const QString& t1, const QString& t2, const QString& t3);
    void HighlightRow(QTreeWidgetItem* row, bool bold, bool select);
    void ShowMoveInfo(int p);
    QString GetMoveText(int move) const;
    QString GetSourceText(int move) const;
    QString GetDestText(int move) const;
    // The slider to `v` without running the jump its own moves run.
    void SetSliderValue(int v);
    void JumpTo(int p);
    void LockForReplay(bool locked);
    QString StartText() const;

    bool expanded_ = false;
};
