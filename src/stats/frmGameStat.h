#pragma once

#include "ScoresDialog.h"
#include "StatChart.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// "Game Statistics": the totals, rates and averages of every listed player's results, by game,
// by recent period and by player, each with two charts; clearing and exporting them. The
// results are loaded while it is open; it never writes one.
class frmGameStat : public ScoresDialog {
    Q_OBJECT
public:
    // A choice of the Date-wise page: the periods from Back intervals ago up to the present.
    struct DateRange {
        const char* Key;
        const char* Text;
        const char* Interval; // "d", "m" or "yyyy"
        int Back;
        const char* Header; // of the list's first column
    };
    static constexpr DateRange StatDateRange[] = {
        {"5d", "Last 5 Days", "d", 4, "Day"},       {"10d", "Last 10 Days", "d", 9, "Day"},
        {"30d", "Last 30 Days", "d", 29, "Day"},    {"5m", "Last 5 Months", "m", 4, "Month"},
        {"10m", "Last 10 Months", "m", 9, "Month"}, {"5y", "Last 5 Years", "yyyy", 4, "Year"},
    };
    // The number of results of one game its chart shows at most.
    static constexpr int GameChartResults = 50;

    explicit frmGameStat(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTreeWidget* lvGeneral;
    StatChart *chGen, *chGen1;
    QComboBox* imcGames;
    StatChart *chGames, *chGames1;
    QTreeWidget* lvGames;
    QComboBox* imcDate;
    QTreeWidget* lvDate;
    StatChart *chDate, *chDate1;
    QComboBox* imcPlayer;
    StatChart *chPlayer, *chPlayer1;
    QTreeWidget* lvPlayer;
    QPushButton* cmdClear;
    QPushButton* cmdExport;
    QPushButton* cmdClose;

    void FillGeneral();
    void FillGames();
    void FillDates();
    void FillPlayers();
    void ShowGameCharts(const QString& gName);
    void ShowDateStats(const QString& key, const QString& interval);
    void ShowPlayerCharts(const QString& player);
};
