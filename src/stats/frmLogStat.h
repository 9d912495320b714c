#pragma once

#include "ScoreRecord.h"
#include "ScoresDialog.h"
#include <QDateTime>
#include <array>
#include <optional>

class QComboBox;
class QPushButton;
class QTreeView;
class LogList;

// One entry of the date filter: its key, its text, and how far back it reaches, counted in
// calendar days or months back from today.
struct LogDateRange {
    const char* key; // "" for every result
    const char* text;
    int bound;
    bool months;
};

inline constexpr std::array<LogDateRange, 7> kLogDateRanges{{
    {"t", "Show Today", 0, false},
    {"3d", "Last 3 Days", 3, false},
    {"7d", "Last 7 Days", 7, false},
    {"30d", "Last 30 Days", 30, false},
    {"3m", "Last 3 Months", 3, true},
    {"5m", "Last 5 Months", 5, true},
    {"", "Show All", 0, false},
}};

// "Log Statistics": every recorded result of every listed player in the order loaded, narrowed
// by player, game and date range. The results are loaded while it is open.
class frmLogStat : public ScoresDialog {
    Q_OBJECT
public:
    explicit frmLogStat(QWidget* parent = nullptr);

    QComboBox* imcPlayer;
    QComboBox* imcGames;
    QComboBox* imcDate;
    // One row per shown result. The rows are read from the loaded results as they are drawn:
    // an item of its own for each of 100,000 results made every opening and every change of a
    // filter slow, and the memory they took made the first opening of a run slower still.
    QTreeView* lvLog;
    QPushButton* cmdClose;

    void FillGames();
    void FillPlayers();
    void FillDates();
    void ShowLog();

    // Whether a result recorded at `when` falls in the range, seen on `today`. A date after
    // today, or one that can't be read, falls only in "Show All".
    static bool InRange(const LogDateRange& range, const std::optional<QDateTime>& when,
                        const QDate& today);
    // The same for a result's day as it was read at loading (invalid when it can't be read).
    static bool InRange(const LogDateRange& range, const QDate& day, const QDate& today);

private:
    LogList* log_;
};
