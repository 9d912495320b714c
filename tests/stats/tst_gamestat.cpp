/*
 * Drives the statistics dialog frmGameStat over score files written straight into a fresh test
 * home through StatsProgram, then reads its lists and charts: the general summary, the rows and
 * charts per game and per player, and the totals by day, month and year. Results are stored with
 * chosen dates so that the period columns can be predicted, including dates in older forms, under
 * several locales, plus one unreadable date. Other tests cover the cap on the game chart and its
 * axis labels, empty pies, and the clear command. That command asks its question through the
 * scripted prompter and deletes only the files of listed players. Helpers pick combo entries the
 * way a player would, first bringing forward the tab that holds them.
 */
#include "StatsProgram.h"
#include "StoredDate.h"
#include "TestMain.h"
#include "frmGameStat.h"
#include "mAction.h"

#include <QCategoryAxis>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTabWidget>

using namespace orvane::test;

namespace {

// One result as a summary row stores it; won is 1 for a win and 0 for a loss and goes to Store as
// the file's won flag.
struct Played {
    qint32 score, moves, time;
    qint16 won;
};

// Gives the text of one column for every top-level row, from top to bottom.
QStringList Column(const QTreeWidget* lv, int column) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(column);
    return out;
}

// Returns an empty list when no row starts with first, so a missing game fails the comparison
// instead of crashing.
QStringList RowOf(const QTreeWidget* lv, const QString& first) {
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(0) == first) return Row(lv, i);
    return {};
}

// Walks up from the combo box until an ancestor is a page of a QTabWidget, shows that page, then
// picks the entry whose text matches exactly, failing with that text if it isn't listed.
void Choose(QComboBox* box, const QString& text) {
    // The player comes to a choice on its page.
    for (QWidget* page = box; page->parentWidget(); page = page->parentWidget()) {
        // A tab page's parent is the tab widget's internal stack, so the tab widget itself is two
        // parents up.
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
            break;
        }
    }
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// The date list labels days with the abbreviated month and a two-digit day in the current default
// locale, such as "Mar 07".
QString Day(const QDateTime& when) {
    return QLocale().toString(when.date(), QStringLiteral("MMM dd"));
}

// The labels under a chart's categories.
QStringList XLabels(StatChart* chart) {
    // The first horizontal axis must be a category axis; otherwise the marker text matches no
    // expected list, and the test fails instead of crashing.
    const auto axes = chart->chart()->axes(Qt::Horizontal);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    return axis ? axis->categoriesLabels() : QStringList{"no numbered axis"};
}

// The result's date as a file of that form holds it.
QString DateIn(const QString& form, const QDateTime& when) {
    // "stored" uses the program's own writer, the two older forms use the C locale so AM/PM stays
    // English, and any other form is the current locale's short date and time.
    if (form == "stored") return StoredDateText(when);
    if (form == "older US") return QLocale::c().toString(when, "M/d/yyyy h:mm:ss AP");
    if (form == "older day first") return QLocale::c().toString(when, "d.M.yyyy H:mm:ss");
    return QLocale().toString(when, QLocale::ShortFormat);
}

// Text that is not a number adds 0, because toInt returns 0 for it.
int Sum(const QTreeWidget* lv, int column) {
    int total = 0;
    for (const QString& n : Column(lv, column)) total += n.toInt();
    return total;
}

} // namespace

// The game statistics over real score files of every listed player.
class TestGameStat : public QObject {
    Q_OBJECT
private slots:
    void generalSummary_data() {
        QTest::addColumn<QList<Played>>("results");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<StatChart::Row>("totalsChart");
        // With no results every figure is 0 and every time is 0:00:00, so the rates must hold up
        // against zero games and zero time.
        QTest::newRow("nothing recorded")
            << QList<Played>{} << QStringList{"Games Played : 0",        "Games Won : 0",
                                              "Games Lost : 0",          "Total Moves : 0",
                                              "Total Score : 0",         "Total Time : 0:00:00",
                                              "Moves Per Game : 0",      "Score Per Game : 0",
                                              "Time Per Game : 0:00:00", "Games Per Hour : 0",
                                              "Moves Per Hour : 0",      "Score Per Hour : 0",
                                              "Winning Percentage : 0%"}
            << StatChart::Row{0, 0, 0};
        // One game of 59 seconds: 3600/59 is 61.02 games an hour, shown as 61, and moves and score
        // per hour are cut to the whole numbers 610 and 1830.
        QTest::newRow("one quick win")
            << QList<Played>{{30, 10, 59, 1}}
            << QStringList{"Games Played : 1",         "Games Won : 1",
                           "Games Lost : 0",           "Total Moves : 10",
                           "Total Score : 30",         "Total Time : 0:00:59",
                           "Moves Per Game : 10",      "Score Per Game : 30",
                           "Time Per Game : 0:00:59",  "Games Per Hour : 61",
                           "Moves Per Hour : 610",     "Score Per Hour : 1830",
                           "Winning Percentage : 100%"}
            << StatChart::Row{30, 10, 59};
        // The score per game is cut toward zero; the chart shows no negative total.
        QTest::newRow("losing score, halves to even")
            << QList<Played>{{-20, 5, 1, 0}, {-20, 5, 1, 0}, {0, 5, 5, 1}}
            << QStringList{"Games Played : 3",
                           "Games Won : 1",
                           "Games Lost : 2",
                           "Total Moves : 15",
                           "Total Score : -40",
                           "Total Time : 0:00:07",
                           "Moves Per Game : 5",
                           "Score Per Game : -13",
                           "Time Per Game : 0:00:02",
                           "Games Per Hour : 1542",
                           "Moves Per Hour : 7714",
                           "Score Per Hour : -20571",
                           "Winning Percentage : 33.33%"}
            << StatChart::Row{0, 15, 7};
        // Five seconds over two games is 2.5 seconds a game, shown as 0:00:02, while the next
        // row's 3.5 seconds shows as 0:00:04, so halves go to the even second; the rates here are
        // exact at 2×3600/5 = 1440.
        QTest::newRow("two games of 5 seconds")
            << QList<Played>{{1, 1, 2, 0}, {1, 1, 3, 0}}
            << QStringList{"Games Played : 2",        "Games Won : 0",
                           "Games Lost : 2",          "Total Moves : 2",
                           "Total Score : 2",         "Total Time : 0:00:05",
                           "Moves Per Game : 1",      "Score Per Game : 1",
                           "Time Per Game : 0:00:02", "Games Per Hour : 1440",
                           "Moves Per Hour : 1440",   "Score Per Hour : 1440",
                           "Winning Percentage : 0%"}
            << StatChart::Row{2, 2, 5};
        // 2×3600/7 is 1028.57, shown as 1028, so the hourly rates are cut rather than rounded.
        QTest::newRow("two games of 7 seconds")
            << QList<Played>{{1, 1, 3, 0}, {1, 1, 4, 0}}
            << QStringList{"Games Played : 2",        "Games Won : 0",
                           "Games Lost : 2",          "Total Moves : 2",
                           "Total Score : 2",         "Total Time : 0:00:07",
                           "Moves Per Game : 1",      "Score Per Game : 1",
                           "Time Per Game : 0:00:04", "Games Per Hour : 1028",
                           "Moves Per Hour : 1028",   "Score Per Hour : 1028",
                           "Winning Percentage : 0%"}
            << StatChart::Row{2, 2, 7};
    }
    void generalSummary() {
        QFETCH(QList<Played>, results);
        QFETCH(QStringList, rows);
        QFETCH(StatChart::Row, totalsChart);
        // All results are stored for Ann, dated today in the stored form, before the dialog is
        // made, because the dialog shows what the files held when it loaded them.
        StatsProgram p;
        const QString today = StoredDateText(QDateTime::currentDateTime());
        for (const Played& r : results)
            Store("Ann", Result("Freecell", r.score, r.moves, r.time), r.won, today);
        frmGameStat d;
        d.show();
        // The general tab is the one shown first.
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        QCOMPARE(Column(d.lvGeneral, 0), rows);
        // The won and lost counts come back out of the expected rows' second and third lines,
        // after ": ", to build the expected pie row and labels.
        const int won = rows[1].section(": ", 1).toInt(), lost = rows[2].section(": ", 1).toInt();
        QCOMPARE(d.chGen->Rows(), (QVector<StatChart::Row>{{double(won), double(lost)}}));
        QCOMPARE(d.chGen->Labels(),
                 (QStringList{QString("Won : %1").arg(won), QString("Lost : %1").arg(lost)}));
        // The totals chart is one bar group of score, moves and time, as the labels on the next
        // line show.
        QCOMPARE(d.chGen1->Rows(), QVector<StatChart::Row>{totalsChart});
        QCOMPARE(d.chGen1->Labels(), (QStringList{"Score", "Moves", "Time"}));
    }

    // Results of two players on several days, one of them on a date no reader knows.
    void totalsByGamePeriodAndPlayer() {
        StatsProgram p;
        const QDateTime now = QDateTime::currentDateTime();
        const QString today = StoredDateText(now);
        // Ann: eight games of Freecell, one won.
        Store("Ann", Result("Freecell", 100, 50, 200), 1, today);
        for (int i = 0; i < 6; ++i) Store("Ann", Result("Freecell", 10, 30, 100), 0, today);
        Store("Ann", Result("Freecell", 10, 30, 100), 0, StoredDateText(now.addDays(-1)));
        // Bob: three of Penguin, one won, on a day 40 days back, a day of last year and a day
        // that can't be read.
        Store("Bob", Result("Penguin", 50, 20, 60), 1, StoredDateText(now.addDays(-40)));
        Store("Bob", Result("Penguin", 5, 20, 60), 0, StoredDateText(now.addYears(-1)));
        Store("Bob", Result("Penguin", 5, 20, 60), 0, "the day the cat sat on it");

        frmGameStat d;
        d.show();
        // Opening the dialog loads all 11 results of both players into gScore, including the one
        // with the unreadable date.
        QCOMPARE(gScore->ScoreTop(), 11);
        QCOMPARE(Column(d.lvGeneral, 0).first(), QString("Games Played : 11"));
        // Two wins out of 11 is 18.18%, shown with two decimals.
        QCOMPARE(Column(d.lvGeneral, 0).last(), QString("Winning Percentage : 18.18%"));

        // Every catalogue game has its row, in catalogue order.
        QCOMPARE(d.lvGames->topLevelItemCount(), gData->TotalGames());
        QCOMPARE(Column(d.lvGames, 0).first(), gData->GetGName(1));
        // The columns are games, won, lost, time, moves, score and percent: time 200 + 7×100 = 900
        // s is 0:15:00, moves 50 + 7×30 = 260, score 100 + 7×10 = 170, and 1 of 8 won is 12.5%.
        QCOMPARE(RowOf(d.lvGames, "Freecell"),
                 (QStringList{"Freecell", "8", "1", "7", "0:15:00", "260", "170", "12.5%"}));
        // Penguin counts all three of Bob's results, the undated one too: 180 s is 0:03:00, and 1
        // of 3 won is 33.33%.
        QCOMPARE(RowOf(d.lvGames, "Penguin"),
                 (QStringList{"Penguin", "3", "1", "2", "0:03:00", "60", "60", "33.33%"}));
        // A game never played shows zeros and 0%.
        QCOMPARE(RowOf(d.lvGames, "Eight Off"),
                 (QStringList{"Eight Off", "0", "0", "0", "0:00:00", "0", "0", "0%"}));
        // Before any game of this run the first catalogue game is chosen.
        QCOMPARE(d.imcGames->currentText(), gData->GetGName(1));
        Choose(d.imcGames, "Penguin");
        // Penguin's pie has 1 won and 2 lost; its results chart has one bar group per result in
        // file order, the undated one included.
        QCOMPARE(d.chGames->Rows(), (QVector<StatChart::Row>{{1, 2}}));
        QCOMPARE(d.chGames->Labels(), (QStringList{"Won : 1", "Lost : 2"}));
        QCOMPARE(d.chGames1->Rows(),
                 (QVector<StatChart::Row>{{50, 20, 60}, {5, 20, 60}, {5, 20, 60}}));
        Choose(d.imcGames, "Eight Off");
        // A game with no results gives a chart of one empty row, not of no rows.
        QCOMPARE(d.chGames1->Rows(), QVector<StatChart::Row>{StatChart::Row{}});

        // Whole percents for a player.
        QCOMPARE(Row(d.lvPlayer, 0),
                 (QStringList{"Ann", "8", "1", "7", "0:15:00", "260", "170", "12%"}));
        QCOMPARE(Row(d.lvPlayer, 1),
                 (QStringList{"Bob", "3", "1", "2", "0:03:00", "60", "60", "33%"}));
        QCOMPARE(d.imcPlayer->currentText(), QString("Ann"));
        QCOMPARE(d.chPlayer->Rows(), (QVector<StatChart::Row>{{1, 7}}));
        Choose(d.imcPlayer, "Bob");
        QCOMPARE(d.chPlayer->Labels(), (QStringList{"Won : 1", "Lost : 2"}));
        // Bob's totals are score 50 + 5 + 5 = 60, moves 60 and time 180.
        QCOMPARE(d.chPlayer1->Rows(), (QVector<StatChart::Row>{{60, 60, 180}}));

        // The last five days, oldest first: today's seven and yesterday's one.
        QCOMPARE(d.imcDate->currentText(), QString("Last 5 Days"));
        QCOMPARE(d.lvDate->headerItem()->text(0), QString("Day"));
        QStringList days;
        for (int k = -4; k <= 0; ++k) days << Day(now.addDays(k));
        QCOMPARE(Column(d.lvDate, 0), days);
        // Column 1 counts games and column 2 wins: yesterday holds Ann's one loss, and today holds
        // her other seven games with their one win.
        QCOMPARE(Column(d.lvDate, 1), (QStringList{"0", "0", "0", "1", "7"}));
        QCOMPARE(Column(d.lvDate, 2), (QStringList{"0", "0", "0", "0", "1"}));
        QCOMPARE(d.chDate->Rows().last(), (StatChart::Row{7, 1}));
        // Today's totals are score 100 + 6×10 = 160, moves 50 + 6×30 = 230 and time 200 + 6×100 =
        // 800.
        QCOMPARE(d.chDate1->Rows().last(), (StatChart::Row{160, 230, 800}));
        QCOMPARE(d.chDate1->Labels(), (QStringList{"Score", "Moves", "Time"}));
        // Forty days back is in none of the last thirty.
        Choose(d.imcDate, "Last 30 Days");
        // There is one row per day; all eight of Ann's games fall inside, and Bob's game from
        // forty days back does not.
        QCOMPARE(d.lvDate->topLevelItemCount(), 30);
        QCOMPARE(Sum(d.lvDate, 1), 8);
        Choose(d.imcDate, "Last 10 Months");
        QCOMPARE(d.lvDate->headerItem()->text(0), QString("Month"));
        QCOMPARE(d.lvDate->topLevelItemCount(), 10);
        // Ten months take Ann's eight games plus Bob's game from forty days back; his game from a
        // year back, twelve months ago, is left out.
        QCOMPARE(Sum(d.lvDate, 1), 9);
        // By year every result with a date counts; the one without belongs to no period.
        Choose(d.imcDate, "Last 5 Years");
        QCOMPARE(d.lvDate->headerItem()->text(0), QString("Year"));
        QCOMPARE(Column(d.lvDate, 0).last(), QString::number(now.date().year()));
        // Five years take all ten dated results; the two won are Ann's one win and Bob's win from
        // forty days back.
        QCOMPARE(Sum(d.lvDate, 1), 10);
        QCOMPARE(Sum(d.lvDate, 2), 2);

        // Closed, the results are released.
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        // After the close button, gScore holds no results.
        QCOMPARE(gScore->ScoreTop(), 0);
    }

    void gameChartShowsFirstFifty() {
        StatsProgram p;
        const QString today = StoredDateText(QDateTime::currentDateTime());
        for (int i = 1; i <= 70; ++i) Store("Ann", Result("Freecell", i, 1, 1), 0, today);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));
        gGamePlay->EndGame(0); // recorded: the 71st
        frmGameStat d;
        d.show();
        // The game started last in this run is chosen, also once it ended.
        QCOMPARE(d.imcGames->currentText(), QString("Freecell"));
        // The chart stops at GameChartResults bars; its first and last scores, 1 and 50, show that
        // it keeps the earliest results in file order, so the 71st never appears.
        QCOMPARE(d.chGames1->Rows().size(), frmGameStat::GameChartResults);
        QCOMPARE(d.chGames1->Rows().first(), (StatChart::Row{1, 1, 1}));
        QCOMPARE(d.chGames1->Rows().last(), (StatChart::Row{50, 1, 1}));
    }

    void clearing_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void clearing() {
        QFETCH(bool, yes);
        StatsProgram p;
        const QString today = StoredDateText(QDateTime::currentDateTime());
        Store("Ann", Result("Freecell", 100, 50, 200), 1, today);
        Store("Bob", Result("Penguin", 5, 20, 60), 0, today);
        // A file of a name that is no longer listed is not the store's to delete.
        Store("Zed", Result("Penguin", 5, 20, 60), 0, today);
        {
            frmGameStat d;
            d.show();
            // The answer is queued before the click so that the question is answered straight
            // away; "no" keeps the files and shows one message, while "yes" deletes Ann's and
            // Bob's files and shows a second message.
            p.prompter.QueueYesNo(yes);
            QTest::mouseClick(d.cmdClear, Qt::LeftButton);
            QCOMPARE(p.prompter.Log().first().kind, ScriptedPrompter::Shown::Question);
            QCOMPARE(p.prompter.Log().first().text,
                     QString("Are you sure you want to clear the Statistics, High Score and Log "
                             "for all Players and Games ?"));
            QCOMPARE(QFile::exists(cScore::ScoreFile("Ann")), !yes);
            QCOMPARE(QFile::exists(cScore::ScoreFile("Bob")), !yes);
            // Zed's file stays on either answer.
            QVERIFY(QFile::exists(cScore::ScoreFile("Zed")));
            QCOMPARE(p.prompter.Texts().size(), yes ? 2 : 1);
            if (yes)
                QCOMPARE(p.prompter.Texts().last(),
                         QString("Statistics, High Score and Log have been Cleared."));
            // The open dialog goes on showing what it loaded.
            QCOMPARE(Column(d.lvGeneral, 0).first(), QString("Games Played : 2"));
            Choose(d.imcPlayer, "Bob");
            QCOMPARE(d.chPlayer->Rows(), (QVector<StatChart::Row>{{0, 1}}));
        }
        // A new dialog reads the files again, so it sees 0 games after "yes" and 2 after "no".
        frmGameStat again;
        again.show();
        QCOMPARE(Column(again.lvGeneral, 0).first(), QString("Games Played : %1").arg(yes ? 0 : 2));
    }

    // Qt Test runs cleanup after each test function, so a locale set for one data row doesn't
    // carry into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The periods count each result under its own day, month and year, whichever form its
    // date was written in and whatever the locale.
    void periodsUnderEveryLocaleAndForm_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("form");
        for (const char* locale : {"C", "en_US", "de_DE"})
            for (const char* form : {"stored", "older US", "older day first", "locale short"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(locale, form))) << locale << form;
    }
    void periodsUnderEveryLocaleAndForm() {
        QFETCH(QString, locale);
        QFETCH(QString, form);
        // The locale is set before StatsProgram and the dialog are made, so the "locale short"
        // dates are both written and read under it.
        QLocale::setDefault(QLocale(locale));
        StatsProgram p;
        // Noon, so that a form without seconds or a 12-hour clock can't move a result's day.
        const QDateTime now(QDate::currentDate(), QTime(12, 0));
        // The six results alternate between Ann and Bob, and only today's is won.
        const QList<QDateTime> played{now,
                                      now.addDays(-1),
                                      now.addDays(-3),
                                      now.addMonths(-2),
                                      now.addYears(-3),
                                      now.addYears(-7)};
        for (int i = 0; i < played.size(); ++i)
            Store(i % 2 ? "Bob" : "Ann", Result("Freecell", 10 + i, 1, 1), i == 0 ? 1 : 0,
                  DateIn(form, played[i]));
        frmGameStat d;
        d.show();

        QStringList days;
        for (int k = -4; k <= 0; ++k) days << Day(now.addDays(k));
        QCOMPARE(Column(d.lvDate, 0), days);
        // Three days back, yesterday and today are positions 1, 3 and 4 of the five days; today's
        // totals row is score 10, moves 1 and time 1.
        QCOMPARE(Column(d.lvDate, 1), (QStringList{"0", "1", "0", "1", "1"}));
        QCOMPARE(Column(d.lvDate, 2), (QStringList{"0", "0", "0", "0", "1"}));
        QCOMPARE(d.chDate1->Rows().last(), (StatChart::Row{10, 1, 1}));

        // Months and years, counted from the dates themselves.
        const auto count = [&](int back, auto same) {
            QStringList out;
            for (int k = -back; k <= 0; ++k) {
                int n = 0;
                for (const QDateTime& when : played) n += same(when.date(), k) ? 1 : 0;
                out << QString::number(n);
            }
            return out;
        };
        Choose(d.imcDate, "Last 10 Months");
        QCOMPARE(Column(d.lvDate, 1), count(9, [&](const QDate& day, int k) {
                     const QDate m = now.date().addMonths(k);
                     return day.year() == m.year() && day.month() == m.month();
                 }));
        // The last month label is the abbreviated month and two-digit year in the current locale.
        QCOMPARE(Column(d.lvDate, 0).last(), QLocale().toString(now.date(), "MMM yy"));
        Choose(d.imcDate, "Last 5 Years");
        QCOMPARE(Column(d.lvDate, 1), count(4, [&](const QDate& day, int k) {
                     return day.year() == now.date().year() + k;
                 }));
        QCOMPARE(Sum(d.lvDate, 1), 5); // seven years back is in none
    }

    // At the most categories the dialog shows, every category label still reads whole: only
    // some are labelled, so none is cut.
    void chartLabelsStayReadable() {
        StatsProgram p;
        const QString today = StoredDateText(QDateTime::currentDateTime());
        for (int i = 1; i <= 70; ++i) Store("Ann", Result("Freecell", i, 1, 1), 0, today);
        frmGameStat d;
        d.show();
        Choose(d.imcGames, "Freecell");
        // Seventy results are stored, but the chart shows only fifty; it labels the first and
        // every fifth after it, so the label "50" is the last.
        QCOMPARE(XLabels(d.chGames1),
                 (QStringList{"1", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50"}));
        Choose(d.imcDate, "Last 30 Days");
        // Thirty days follow the same pattern up to 30, and the totals-by-date chart carries the
        // same labels.
        QCOMPARE(XLabels(d.chDate), (QStringList{"1", "5", "10", "15", "20", "25", "30"}));
        QCOMPARE(XLabels(d.chDate1), XLabels(d.chDate));
        Choose(d.imcDate, "Last 10 Days");
        // With only ten categories every one is labelled.
        QCOMPARE(XLabels(d.chDate).size(), 10);
        // The general totals chart has a single category, labelled "1".
        QCOMPARE(XLabels(d.chGen1), QStringList{"1"});
    }

    // A pie of nothing won and nothing lost draws no slice, not even its edge; both keep
    // their place in the legend.
    void emptyPieDrawsNoLine() {
        StatsProgram p;
        Store("Ann", Result("Freecell", 1, 1, 1), 1, StoredDateText(QDateTime::currentDateTime()));
        frmGameStat d;
        d.show();
        // Penguin was never played, so its pie has two zero slices, both without a pen.
        Choose(d.imcGames, "Penguin"); // never played
        const auto series = d.chGames->chart()->series();
        QCOMPARE(series.size(), 1);
        auto* pie = qobject_cast<QPieSeries*>(series.first());
        QVERIFY(pie);
        QCOMPARE(pie->slices().size(), 2);
        for (QPieSlice* slice : pie->slices()) {
            QCOMPARE(slice->value(), 0.0);
            QCOMPARE(slice->pen().style(), Qt::NoPen);
        }
        QCOMPARE(pie->slices().first()->label(), QString("Won : 0"));
        // A lost slice of nothing beside a won one draws no line across the won one.
        const auto freecell = d.chGen->chart()->series();
        auto* won = qobject_cast<QPieSeries*>(freecell.first());
        QVERIFY(won->slices()[0]->pen().style() != Qt::NoPen);
        QCOMPARE(won->slices()[1]->pen().style(), Qt::NoPen);
    }

    void commandIsWired() {
        StatsProgram p;
        // The command is available under "GameStat" once StatsProgram has installed the statistics
        // hooks.
        QVERIFY(mAction::IsAvailable("GameStat"));
    }
};

ORVANE_TEST_MAIN(TestGameStat)
#include "tst_gamestat.moc"
