#pragma once

#include "StatChart.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeView;
class SesList;

// "Session Statistics": the game on the board, the totals of the games ended since the program
// started, each of them in a list, and their charts. It reads only the session list kept in
// memory and the running game; while it is open its timer keeps the clocks and the running
// game's score current.
class frmSesStat : public QDialog {
    Q_OBJECT
public:
    // The colour of every cell of the running game's rows.
    static constexpr QRgb RunningColour = 0x780000; // RGB(120, 0, 0)

    explicit frmSesStat(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QLabel *lblGameStarted, *lblGameName, *lblGameNo, *lblPlayer, *lblGameScore, *lblGameMoves,
        *lblGameTime;
    QLabel *lblSesStarted, *lblSesPlayed, *lblSesWon, *lblSesLost, *lblsesScore, *lblSesMoves,
        *lblSesElapsedTime;
    // One row per ended game of the session, then the running game's. The rows are read from
    // the session list as they are drawn: an item of its own for each of the 32,767 results the
    // list can hold took half a second to make.
    QTreeView* lvSession;
    QTreeView* lvSesChart;
    StatChart* chSummary;
    StatChart* chChart;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    QTimer Timer1;

    void FillSesSummary();
    void FillSesChart();
    void ShowThisGame();
    // The half-second update (the timer's slot; tests call it directly).
    void Timer1_Timer();
    void cmdRefresh_Click();

    // The table behind chChart: a row per session result, then the running game's (empty when
    // no game runs); score, moves and time.
    const QVector<StatChart::Row>& SesChartData() const { return sesChartData_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowChart();
    QString ElapsedText() const;

    QVector<StatChart::Row> sesChartData_;
    SesList* session_;
    SesList* sesChart_;
};
