/*
 * The game statistics dialog shows four tabbed pages (general summary, game-wise, date-wise and
 * player-wise), each built from lists and charts and all filled in the constructor from gScore's
 * loaded results. Game and player rows come from one GetEachStat pass, looked up through GameIndex
 * and PlayerIndex, while single totals come from GetAllStat, GetGameStat and GetPlayerStat. The
 * combo boxes on three pages redraw their charts through ShowGameCharts, ShowDateStats and
 * ShowPlayerCharts whenever their choice changes. Clear and Export pass straight to the score
 * store.
 */
#include "frmGameStat.h"

#include "DialogParts.h"
#include "MenuImages.h"
#include "ResultList.h"
#include "StoredDate.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "cSound.h"
#include "mCustomize.h"
#include "mFunc.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cmath>

namespace {

// Columns after the name column of the game and player lists, in the order TotalsRow fills them;
// Lost is shown as Played minus Won there.
const QStringList kTotalsColumns{"Played", "Won", "Lost", "Time", "Moves", "Score", "Perc"};
// Series names of every score, moves and time chart; the rows given with them hold those three
// values in this order.
const QStringList kValueLabels{"Score", "Moves", "Time"};

// Rates divide by the games played and by the time, each taken as 1 when it is 0.
double Per(qint32 n) {
    // With no games, a win rate becomes 0 / 1 = 0 rather than a division by zero; with no time, a
    // per-hour rate becomes the bare total times 3600.
    return n == 0 ? 1.0 : double(n);
}
// Cut toward zero.
QString Fix(double v) {
    // Example: 7.9 gives "7" and -7.9 gives "-7"; the value is truncated before the cast to
    // qint64.
    return QString::number(qint64(std::trunc(v)));
}
// Two decimals, halves to even (the default rounding mode).
double Round2(double v) {
    // Example: 0.125 * 100 = 12.5 rounds to even, 12, so the result is 0.12; 66.666… becomes 6667,
    // so the result is 66.67.
    return std::nearbyint(v * 100.0) / 100.0;
}
// The shortest decimal form, with the player's decimal separator and no grouping.
QString Decimal(double v) {
    // A default QLocale follows the application's default locale. FloatingPointShortest drops
    // trailing zeros, so 50.0 prints as "50" and 66.67 as "66.67".
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'f', QLocale::FloatingPointShortest);
}

QIcon Picture(const char* key) {
    // Icon takes the position that IndexOf reports, less one.
    return MenuImages::Icon(MenuImages::IndexOf(std::string_view(key)) - 1);
}

QTreeWidgetItem* TotalsRow(QTreeWidget* list, const QString& name, const StatTotals& t,
                           const QIcon& picture, const QString& perc) {
    // The name goes in column 0 and its picture sits beside it; the other texts follow
    // kTotalsColumns.
    auto* row =
        new QTreeWidgetItem(list, {name, QString::number(t.Played), QString::number(t.Won),
                                   QString::number(t.Played - t.Won), mFunc::FormatSeconds(t.Time),
                                   QString::number(t.Moves), QString::number(t.Score), perc});
    row->setIcon(0, picture);
    return row;
}

// Won and lost as a pie.
void ShowWonLost(StatChart* chart, const StatTotals& t) {
    const qint32 lost = t.Played - t.Won;
    // One row with two values, so the pie has a Won slice and a Lost slice; each label carries its
    // count, for example "Won : 3".
    chart->SetTable({{double(t.Won), double(lost)}},
                    {QStringLiteral("Won : %1").arg(t.Won), QStringLiteral("Lost : %1").arg(lost)});
}

// Score (none below 0), moves and time as one group of bars.
void ShowTotals(StatChart* chart, const StatTotals& t) {
    chart->SetTable({{double(std::max(t.Score, 0)), double(t.Moves), double(t.Time)}},
                    kValueLabels);
}

// Builds a page with an optional row of choices pushed left by a stretch, charts sharing one row
// equally, and an optional list. The stretch factors 3 and 2 give the charts three fifths of the
// height when a list is present.
QWidget* Page(const QList<QWidget*>& top, const QList<QWidget*>& charts, QWidget* list) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    if (!top.isEmpty()) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : top) row->addWidget(w);
        row->addStretch(1);
        layout->addLayout(row);
    }
    auto* chartRow = new QHBoxLayout;
    for (QWidget* c : charts) chartRow->addWidget(c, 1);
    layout->addLayout(chartRow, 3);
    if (list) layout->addWidget(list, 2);
    return page;
}

} // namespace

frmGameStat::frmGameStat(QWidget* parent)
    : ScoresDialog("frmGameStat", QStringLiteral("Game Statistics"), parent) {
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // The summary list only shows text lines, so it has no header, focus or selection.
    lvGeneral = ResultList::Create(this, "lvGeneral", {QStringLiteral("Summary")});
    lvGeneral->setHeaderHidden(true);
    lvGeneral->setFocusPolicy(Qt::NoFocus);
    lvGeneral->setSelectionMode(QAbstractItemView::NoSelection);
    chGen = new StatChart(StatChart::Kind::Pie, QStringLiteral("chGen"), this);
    chGen1 = new StatChart(StatChart::Kind::Bars, QStringLiteral("chGen1"), this);
    auto* general = new QWidget;
    auto* generalLayout = new QHBoxLayout(general);
    generalLayout->addWidget(lvGeneral, 2);
    auto* generalCharts = new QVBoxLayout;
    generalCharts->addWidget(chGen);
    generalCharts->addWidget(chGen1);
    generalLayout->addLayout(generalCharts, 3);
    SSTab1->addTab(general, QStringLiteral("General Summary"));

    imcGames = NewChoice("imcGames");
    chGames = new StatChart(StatChart::Kind::Pie, QStringLiteral("chGames"), this);
    chGames1 = new StatChart(StatChart::Kind::Lines, QStringLiteral("chGames1"), this);
    lvGames = ResultList::Create(this, "lvGames", QStringList{"Game"} + kTotalsColumns);
    SSTab1->addTab(Page({imcGames}, {chGames, chGames1}, lvGames), QStringLiteral("Game-wise"));

    imcDate = NewChoice("imcDate");
    // Column 0's header is empty here; ShowDateStats sets it to the header of the chosen range.
    lvDate = ResultList::Create(this, "lvDate", {QString(), "Played", "Won"});
    chDate = new StatChart(StatChart::Kind::Bars, QStringLiteral("chDate"), this);
    chDate1 = new StatChart(StatChart::Kind::Bars, QStringLiteral("chDate1"), this);
    auto* datePage = new QWidget;
    auto* dateLayout = new QVBoxLayout(datePage);
    auto* dateTop = new QHBoxLayout;
    dateTop->addWidget(imcDate);
    dateTop->addStretch(1);
    dateLayout->addLayout(dateTop);
    auto* dateBody = new QHBoxLayout;
    dateBody->addWidget(lvDate, 2);
    auto* dateCharts = new QVBoxLayout;
    dateCharts->addWidget(chDate);
    dateCharts->addWidget(chDate1);
    dateBody->addLayout(dateCharts, 5);
    dateLayout->addLayout(dateBody);
    SSTab1->addTab(datePage, QStringLiteral("Date-wise"));

    imcPlayer = NewChoice("imcPlayer");
    chPlayer = new StatChart(StatChart::Kind::Pie, QStringLiteral("chPlayer"), this);
    chPlayer1 = new StatChart(StatChart::Kind::Bars, QStringLiteral("chPlayer1"), this);
    lvPlayer = ResultList::Create(this, "lvPlayer", QStringList{"Player"} + kTotalsColumns);
    SSTab1->addTab(Page({imcPlayer}, {chPlayer, chPlayer1}, lvPlayer),
                   QStringLiteral("Player-wise"));

    // The buttons are not auto-default, so pressing Enter while one has focus does not start a
    // clear or an export.
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    // The charts of the pages behind the first are drawn when their page is first shown: a
    // chart's axes, labels and legend are a good part of the wait for the dialog, for pages the
    // player may never open. Their tables are given at once.
    for (StatChart* chart : {chGames, chGames1, chDate, chDate1, chPlayer, chPlayer1})
        chart->SetDrawnWhenShown(true);

    cmdClear = button("cmdClear", "Clear Statistics");
    cmdExport = button("cmdExport", "Export Statistics");
    cmdClose = NewCloseButton();
    ResultList::LayOutTabs(this, SSTab1, {cmdClear, cmdExport}, cmdClose);
    setFixedSize(760, 560);

    connect(cmdClear, &QPushButton::clicked, this, [] { gScore->ClearStat(); });
    connect(cmdExport, &QPushButton::clicked, this, [] { gScore->ExportStat(); });
    connect(imcGames, &QComboBox::currentIndexChanged, this,
            [this] { ShowGameCharts(imcGames->currentText()); });
    // FillDates stores each range's key as the item's data and its interval under UserRole + 1.
    connect(imcDate, &QComboBox::currentIndexChanged, this, [this] {
        ShowDateStats(imcDate->currentData().toString(),
                      imcDate->currentData(Qt::UserRole + 1).toString());
    });
    connect(imcPlayer, &QComboBox::currentIndexChanged, this,
            [this] { ShowPlayerCharts(imcPlayer->currentText()); });

    // The results were loaded by the base; every page is filled from them at once.
    SSTab1->setCurrentIndex(0);
    FillGeneral();
    FillGames();
    FillDates();
    FillPlayers();
    if (gSound) gSound->GameStat();
}

void frmGameStat::FillGeneral() {
    const StatTotals t = gScore->GetAllStat();
    // Example: 4 games in 1800 seconds gives 4 / 1800 * 3600 = 8 games per hour; 100 seconds over
    // 3 games gives 33.3, shown as 33 seconds per game.
    const double g = Per(t.Played), s = Per(t.Time);
    const QStringList rows{
        QStringLiteral("Games Played : %1").arg(t.Played),
        QStringLiteral("Games Won : %1").arg(t.Won),
        QStringLiteral("Games Lost : %1").arg(t.Lost),
        QStringLiteral("Total Moves : %1").arg(t.Moves),
        QStringLiteral("Total Score : %1").arg(t.Score),
        QStringLiteral("Total Time : ") + mFunc::FormatSeconds(t.Time),
        QStringLiteral("Moves Per Game : ") + Fix(t.Moves / g),
        QStringLiteral("Score Per Game : ") + Fix(t.Score / g),
        QStringLiteral("Time Per Game : ") + mFunc::FormatSeconds(int(std::nearbyint(t.Time / g))),
        QStringLiteral("Games Per Hour : ") + Fix(t.Played / s * 3600),
        QStringLiteral("Moves Per Hour : ") + Fix(t.Moves / s * 3600),
        QStringLiteral("Score Per Hour : ") + Fix(t.Score / s * 3600),
        QStringLiteral("Winning Percentage : ") + Decimal(Round2(t.Won / g * 100)) + "%",
    };
    lvGeneral->clear();
    for (const QString& text : rows) new QTreeWidgetItem(lvGeneral, {text});
    ShowWonLost(chGen, t);
    ShowTotals(chGen1, t);
}

void frmGameStat::FillGames() {
    lvGames->clear();
    const QStringList games = ResultList::GameNames();
    const QIcon picture = Picture("Select");
    QVector<StatTotals> each;
    gScore->GetEachStat(&each, nullptr);
    for (const QString& name : games) {
        // Every catalogue game gets a row, even one without results: GameIndex then returns -1,
        // and QVector::value gives a default StatTotals for that index.
        const StatTotals t = each.value(gScore->GameIndex(name));
        TotalsRow(lvGames, name, t, picture,
                  Decimal(Round2(double(qint64(t.Won) * 100) / Per(t.Played))) + "%");
    }
    // The game started last in this run, else the first one of the catalogue.
    ResultList::Fill(imcGames, games, gGamePlay ? gGamePlay->GameName() : QString());
    // Fill is done with the names, so the same picture is set on each item afterwards.
    for (int i = 0; i < imcGames->count(); ++i) imcGames->setItemIcon(i, picture);
    ShowGameCharts(imcGames->currentText());
}

void frmGameStat::ShowGameCharts(const QString& gName) {
    const StatTotals t = gScore->GetGameStat(gName);
    ShowWonLost(chGames, t);
    QVector<StatChart::Row> rows;
    for (const ScoreRecord& r : gScore->GetGameScores(gName, GameChartResults))
        rows.append(StatChart::Row{double(r.Score), double(r.Moves), double(r.Time)});
    // A game with no results still gives the line chart one empty row.
    if (rows.isEmpty()) rows.append(StatChart::Row{});
    chGames1->SetTable(rows, kValueLabels);
}

void frmGameStat::FillDates() {
    // The blocker stops clear, addItem and setCurrentIndex from firing currentIndexChanged one
    // item at a time. The page is then drawn once, directly, with key "5d" and interval "d".
    const QSignalBlocker quiet(imcDate);
    imcDate->clear();
    const QIcon picture = Picture("History");
    for (const DateRange& range : StatDateRange) {
        imcDate->addItem(picture, QLatin1String(range.Text), QLatin1String(range.Key));
        imcDate->setItemData(imcDate->count() - 1, QLatin1String(range.Interval), Qt::UserRole + 1);
    }
    imcDate->setCurrentIndex(0);
    ShowDateStats(QStringLiteral("5d"), QStringLiteral("d"));
}

void frmGameStat::ShowDateStats(const QString& key, const QString& interval) {
    lvDate->clear();
    const DateRange* range = nullptr;
    // The last range with a matching key wins. An unknown key gives back 0, so only the current
    // period is shown, under an empty header.
    for (const DateRange& r : StatDateRange)
        if (key == QLatin1String(r.Key)) range = &r;
    const int back = range ? range->Back : 0;
    const QDateTime now = QDateTime::currentDateTime();
    QVector<StatChart::Row> counts, values;
    // Runs oldest first and ends with the current period; example: back 4 with "d" gives five
    // rows, from four days ago through today.
    for (int k = -back; k <= 0; ++k) {
        const QDateTime when = interval == QLatin1String("d")   ? now.addDays(k)
                               : interval == QLatin1String("m") ? now.addMonths(k)
                                                                : now.addYears(k);
        // The date is passed as stored date text, the form GetDateStat reads; each period's label
        // comes back in d.Label.
        const DateStat d = gScore->GetDateStat(StoredDateText(when), interval);
        counts.append(StatChart::Row{double(d.Played), double(d.Won)});
        values.append(StatChart::Row{double(d.Score), double(d.Moves), double(d.Time)});
        new QTreeWidgetItem(lvDate, {d.Label, QString::number(d.Played), QString::number(d.Won)});
    }
    chDate->SetTable(counts, {QStringLiteral("Played"), QStringLiteral("Won")});
    chDate1->SetTable(values, kValueLabels);
    lvDate->headerItem()->setText(0, range ? QLatin1String(range->Header) : QString());
    DialogParts::FitColumns(lvDate);
}

void frmGameStat::FillPlayers() {
    lvPlayer->clear();
    const QStringList players = ResultList::PlayerNames();
    const QIcon picture = Picture("Players");
    QVector<StatTotals> each;
    gScore->GetEachStat(nullptr, &each);
    for (const QString& name : players) {
        // A player without results has PlayerIndex -1 and so gets zero totals. Example percentage:
        // 2 won of 3 is 66.67, shown as "67%".
        const StatTotals t = each.value(gScore->PlayerIndex(name));
        // A whole number of percent: the rate is rounded to two decimals before it is scaled.
        TotalsRow(lvPlayer, name, t, picture,
                  QString::number(qint64(std::nearbyint(t.Won / Per(t.Played) * 100))) + "%");
    }
    ResultList::Fill(imcPlayer, players, mCustomize::GetCurPlayer());
    for (int i = 0; i < imcPlayer->count(); ++i) imcPlayer->setItemIcon(i, picture);
    // The charts are drawn for the current player's name as mCustomize returns it, not for the
    // combo's text.
    ShowPlayerCharts(mCustomize::GetCurPlayer());
}

void frmGameStat::ShowPlayerCharts(const QString& player) {
    // Both charts come from the same totals: a won/lost pie and a score, moves and time group of
    // bars.
    const StatTotals t = gScore->GetPlayerStat(player);
    ShowWonLost(chPlayer, t);
    ShowTotals(chPlayer1, t);
}
