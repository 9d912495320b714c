/*
 * Tests the high-score and log-statistics dialogs against score files written before each dialog
 * opens. Record turns Result rows into ScoreRecords and appends them to each player's score file.
 * Fixture sets up a data home with the catalogue and two players, and points the global gScore at
 * its own store; the dialogs load into that store. Each test then reads the dialogs' lists through
 * the Column and Emphasised helpers. Closing or rejecting a dialog must leave the store empty
 * again.
 */
#include "StatsHooks.h"
#include "StoredDate.h"
#include "TestData.h"
#include "TestMain.h"
#include "cScore.h"
#include "frmHighScore.h"
#include "frmLogStat.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mScoreFile.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// One result as the tests write it: won is 1 for a win and 0 for a loss, and date keeps its
// default unless a row gives its own.
struct Result {
    QString player, game;
    qint32 score, time, moves;
    qint16 won;
    QString date = "2024-03-07 21:15:00";
};

// The results, in this order, appended to their players' score files; each game number tells
// its line apart.
void Record(const QList<Result>& results) {
    // Pre-incremented, so the first result becomes game 101 and the fourth becomes game 104; the
    // expected game-number columns depend on this.
    int no = 100;
    for (const Result& x : results) {
        ScoreRecord r;
        r.Date = x.date;
        r.GameName = x.game;
        r.GameNo = QString::number(++no);
        r.Time = x.time;
        r.Moves = x.moves;
        r.Score = x.score;
        r.Won = x.won;
        // A failed append leaves Record at this result; QVERIFY returns only from this helper, so
        // the calling test goes on with fewer lines on file.
        QVERIFY(mScoreFile::Append(cScore::ScoreFile(x.player), r));
    }
}

// The text of one column over the top-level rows, in the order shown.
QStringList Column(const QTreeWidget* lv, int column) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(column);
    return out;
}

// The same for a list over a model of its own.
QStringList Column(const QTreeView* lv, int column) {
    QStringList out;
    const QAbstractItemModel* m = lv->model();
    // Reads each row's display data from the view's model, top row first.
    for (int i = 0; i < m->rowCount(); ++i) out << m->index(i, column).data().toString();
    return out;
}

QStringList Entries(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Looks only at the top row: its cell must be bold and dark red (128, 0, 0). An empty list gives
// false.
bool Emphasised(const QTreeWidget* lv, int column) {
    const QTreeWidgetItem* row = lv->topLevelItem(0);
    return row && row->font(column).bold() && row->foreground(column).color() == QColor(128, 0, 0);
}

// A home with the catalogue, two players (Ann current) and a score store of its own.
struct Fixture {
    orvane::test::DataHome h;
    cScore store;
    Fixture() {
        mFreecell::InitCatalogue();
        mCustomize::SetPlayer(1, "Ann", true);
        mCustomize::SetPlayer(2, "Bob", false);
        // The dialogs load into gScore. The destructor resets it to null, so no later test reaches
        // this store once it is gone.
        gScore = &store;
    }
    ~Fixture() { gScore = nullptr; }
};

// Noon on the day `days` before today, so a negative count lands in the future. Noon keeps the
// time well inside that day.
QString DaysAgo(int days) {
    return StoredDateText(QDateTime(QDate::currentDate().addDays(-days), QTime(12, 0)));
}

} // namespace

class TestStatDialogs : public QObject {
    Q_OBJECT
private slots:
    void highScoreWithoutResults() {
        Fixture f;
        frmHighScore d;
        d.show();
        QCOMPARE(d.windowTitle(), QString("High Score"));
        QCOMPARE(d.SSTab1->count(), 4);
        QCOMPARE(d.SSTab1->tabText(3), QString("Finished Games"));
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        for (QTreeWidget* lv : {d.lvTop, d.lvGames, d.lvPlayer, d.lvFin})
            QCOMPARE(lv->topLevelItemCount(), 0);
        QCOMPARE(d.imcGames->count(), 62);
        QCOMPARE(d.imcGames->currentText(), gData->GetGName(1)); // no game played yet
        QCOMPARE(Entries(d.imcPlayer), (QStringList{"Ann", "Bob"}));
        QCOMPARE(Entries(d.imcFin), (QStringList{"Score", "Moves", "Time"}));
    }

    // Equal keys list the later-loaded result above; Bob's file loads after Ann's.
    void highScoreOrderAndTies() {
        Fixture f;
        Record({{"Ann", "Freecell", 300, 100, 50, 1},
                {"Ann", "Penguin", 300, 90, 60, 0},
                {"Ann", "Freecell", 500, 200, 40, 1},
                {"Ann", "Freecell", 0, 50, 30, 1}, // won, but no score to rank
                {"Bob", "Freecell", 300, 100, 50, 1},
                {"Bob", "Penguin", -5, 70, 80, 0}});
        frmHighScore d;
        d.show();
        // All six results load, including the zero and negative scores, although the top list
        // shows only four.
        QVERIFY(f.store.ScoreTop() == 6);
        // Highest score first: 500 (game 103). Then the three 300s: Bob's 105 above Ann's Penguin
        // 102 above Ann's Freecell 101, later loads first. Scores 0 and -5 stay out, but the lost
        // Penguin 300 is listed.
        QCOMPARE(Column(d.lvTop, 0), (QStringList{"Freecell", "Freecell", "Penguin", "Freecell"}));
        QCOMPARE(Column(d.lvTop, 1), (QStringList{"Ann", "Bob", "Ann", "Ann"}));
        QCOMPARE(Column(d.lvTop, 2), (QStringList{"500", "300", "300", "300"}));
        // 200 seconds shows as 0:03:20.
        QCOMPARE(Column(d.lvTop, 3)[0], QString("0:03:20"));
        QCOMPARE(Column(d.lvTop, 5), (QStringList{"Won", "Won", "Lost", "Won"}));
        QCOMPARE(Column(d.lvTop, 6)[0],
                 QLocale().toString(QDate(2024, 3, 7), QLocale::ShortFormat));
        QCOMPARE(Column(d.lvTop, 7), (QStringList{"103", "105", "102", "101"}));
        QVERIFY(Emphasised(d.lvTop, 2));

        d.imcGames->setCurrentText("Penguin");
        QCOMPARE(Column(d.lvGames, 0), QStringList{"1"});
        // Ann's 300 is Penguin's only positive score, so it ranks 1.
        QCOMPARE(Column(d.lvGames, 1), QStringList{"Ann"}); // Bob's negative score stays out

        QCOMPARE(d.imcPlayer->currentText(), QString("Ann"));
        // Ann's own results: 500 (103), then the tie at 300 with Penguin 102 above Freecell 101.
        // Her zero-score win is left out.
        QCOMPARE(Column(d.lvPlayer, 1), (QStringList{"Freecell", "Penguin", "Freecell"}));
        d.imcPlayer->setCurrentText("Bob");
        QCOMPARE(Column(d.lvPlayer, 2), QStringList{"300"});

        // Won games only; by moves and time the score-0 win counts too.
        QCOMPARE(Column(d.lvFin, 7), (QStringList{"103", "105", "101"}));
        // The emphasised column follows the ordering key: 3 for score, 5 for moves, 4 for time.
        QVERIFY(Emphasised(d.lvFin, 3));
        d.imcFin->setCurrentText("Moves");
        // Fewest moves first among won games: 30 (104), 40 (103), then the tie at 50 with Bob's
        // 105 above Ann's 101. Lost games 102 and 106 are out.
        QCOMPARE(Column(d.lvFin, 5), (QStringList{"30", "40", "50", "50"}));
        QCOMPARE(Column(d.lvFin, 2), (QStringList{"Ann", "Ann", "Bob", "Ann"}));
        QVERIFY(Emphasised(d.lvFin, 5));
        QVERIFY(!Emphasised(d.lvFin, 3));
        d.imcFin->setCurrentText("Time");
        // Shortest time first: 50 (104), then 100 for Bob's 105 above Ann's 101, then 200 (103).
        QCOMPARE(Column(d.lvFin, 7), (QStringList{"104", "105", "101", "103"}));
        QVERIFY(Emphasised(d.lvFin, 4));

        // The other tabs keep what they showed.
        QCOMPARE(Column(d.lvPlayer, 2), QStringList{"300"});
        QCOMPARE(Column(d.lvTop, 2).size(), 4);

        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        // Closing the dialog unloads every result it loaded.
        QCOMPARE(f.store.ScoreTop(), 0);
    }

    // Each row gives a range key, a stored date, and whether that date is listed when today is 1
    // June 2024. "3d" reaches back to midnight on 29 May, and "3m" reaches back to 1 March. Future
    // dates and unreadable dates fall outside every range except the empty key, which lists
    // everything.
    void logDateRanges_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("listed");
        // Seen on 1 June 2024.
        QTest::newRow("today") << "t"
                               << "2024-06-01 08:00:00" << true;
        QTest::newRow("yesterday late") << "t"
                                        << "2024-05-31 23:59:00" << false;
        QTest::newRow("3 days back") << "3d"
                                     << "2024-05-29 00:00:00" << true;
        QTest::newRow("4 days back") << "3d"
                                     << "2024-05-28 12:00:00" << false;
        QTest::newRow("7 days back") << "7d"
                                     << "2024-05-25 12:00:00" << true;
        QTest::newRow("31 days back") << "30d"
                                      << "2024-05-01 12:00:00" << false;
        QTest::newRow("1 March") << "3m"
                                 << "2024-03-01 00:00:00" << true;
        QTest::newRow("end of February") << "3m"
                                         << "2024-02-29 23:59:59" << false;
        QTest::newRow("5 months") << "5m"
                                  << "2024-01-01 00:00:00" << true;
        QTest::newRow("tomorrow") << "30d"
                                  << "2024-06-02 08:00:00" << false;
        QTest::newRow("tomorrow, months") << "5m"
                                          << "2024-06-02 08:00:00" << false;
        QTest::newRow("unreadable") << "5m"
                                    << "someday" << false;
        QTest::newRow("all, tomorrow") << ""
                                       << "2024-06-02 08:00:00" << true;
        QTest::newRow("all, unreadable") << ""
                                         << "someday" << true;
    }
    void logDateRanges() {
        QFETCH(QString, key);
        QFETCH(QString, date);
        QFETCH(bool, listed);
        // Finds the range by its key. The QVERIFY stops on an unknown key before end() is
        // dereferenced.
        const auto range = std::find_if(kLogDateRanges.begin(), kLogDateRanges.end(),
                                        [&](const LogDateRange& r) { return key == r.key; });
        QVERIFY(range != kLogDateRanges.end());
        // Passing today explicitly keeps the outcome independent of the real clock.
        QCOMPARE(frmLogStat::InRange(*range, ParseStoredDate(date), QDate(2024, 6, 1)), listed);
    }

    void logFiltersCombine() {
        Fixture f;
        // Game numbers run 101 to 105 in this order. Zed's file is never read because Zed is not a
        // configured player.
        Record({{"Ann", "Freecell", 10, 60, 20, 1, DaysAgo(0)},
                {"Ann", "Penguin", 20, 60, 20, 0, DaysAgo(5)},
                {"Ann", "Freecell", 30, 60, 20, 0, DaysAgo(-1)}, // after today
                {"Bob", "Freecell", 40, 60, 20, 1, DaysAgo(0)},
                {"Zed", "Freecell", 50, 60, 20, 1, DaysAgo(0)}}); // not a listed player
        frmLogStat d;
        d.show();
        QCOMPARE(d.windowTitle(), QString("Log Statistics"));
        QCOMPARE(Entries(d.imcPlayer), (QStringList{"All Players", "Ann", "Bob"}));
        // One more than the high-score dialog's game box: the leading "All Games" entry.
        QCOMPARE(d.imcGames->count(), 63);
        QCOMPARE(d.imcGames->currentText(), QString("All Games"));
        QCOMPARE(d.imcDate->count(), 7);
        QCOMPARE(d.imcDate->currentText(), QString("Show All"));
        // Show All keeps the future result (30) but not Zed's 50; rows follow load order, Ann's
        // file before Bob's.
        QCOMPARE(Column(d.lvLog, 3), (QStringList{"10", "20", "30", "40"}));
        QCOMPARE(Column(d.lvLog, 1), (QStringList{"Ann", "Ann", "Ann", "Bob"}));
        QCOMPARE(Column(d.lvLog, 4)[0], QString("0:01:00"));
        QCOMPARE(Column(d.lvLog, 6)[0], QString("Won"));
        QCOMPARE(Column(d.lvLog, 7)[0], QString("101"));
        const auto shown = [](int daysAgo) {
            return QLocale().toString(QDate::currentDate().addDays(-daysAgo), QLocale::ShortFormat);
        };
        // The date column shows only the day, in the locale's short format.
        QCOMPARE(Column(d.lvLog, 0), (QStringList{shown(0), shown(5), shown(-1), shown(0)}));

        d.imcDate->setCurrentText("Show Today");
        QCOMPARE(Column(d.lvLog, 3), (QStringList{"10", "40"}));
        d.imcPlayer->setCurrentText("Ann");
        QCOMPARE(Column(d.lvLog, 3), QStringList{"10"});
        d.imcDate->setCurrentText("Last 7 Days");
        // Ann over the last 7 days: today's 10 and the 5-days-old 20. Tomorrow's 30 is excluded.
        QCOMPARE(Column(d.lvLog, 3), (QStringList{"10", "20"}));
        d.imcGames->setCurrentText("Penguin");
        QCOMPARE(Column(d.lvLog, 3), QStringList{"20"});
        d.imcPlayer->setCurrentText("Bob");
        // Bob has no Penguin result, so every filter combined leaves the list empty.
        QCOMPARE(d.lvLog->model()->rowCount(), 0);

        QVERIFY(f.store.ScoreTop() > 0);
        // Rejecting the dialog unloads the results just as closing does.
        d.reject();
        QCOMPARE(f.store.ScoreTop(), 0);
    }

    // The columns are sized from the rows in sight and a page past them, but every name, game,
    // date and number shown further down must fit as well: the player scrolls to it.
    void theLogColumnsFitRowsFarDown() {
        Fixture f;
        // Player 2 is renamed so the row loaded last carries the widest name.
        mCustomize::SetPlayer(2, "A player with a much longer name", false);
        QList<Result> results;
        // 400 narrow rows fill more than the view and a page past it, so the wide row at index 400
        // starts out of sight.
        for (int i = 0; i < 400; ++i) results.append({"Ann", "Penguin", 1, 60, 20, 0});
        Record(results);
        ScoreRecord last;
        // A differently formatted date, a text game number and extreme time, moves and score make
        // this row's cells the widest.
        last.Date = "3/7/2009 9:15:00 PM";
        last.GameName = "Double Klondike Freecell";
        last.GameNo = "a game number held as a long text";
        last.GameNoIsText = true;
        last.Time = 86399999;
        last.Moves = 1234567;
        last.Score = -1234567;
        last.Won = 1;
        // Appended to player 2's file, which loads after Ann's, so this record becomes row 400.
        QVERIFY(mScoreFile::Append(cScore::ScoreFile("A player with a much longer name"), last));
        frmLogStat d;
        d.resize(500, 300);
        d.show();
        // Waits for the window to be shown so the column sizing has run before anything is
        // measured.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QApplication::processEvents();
        const QAbstractItemModel* m = d.lvLog->model();
        QCOMPARE(m->rowCount(), 401);
        d.lvLog->scrollToBottom();
        QApplication::processEvents();
        // Every header section must be at least as wide as the last row's cell needs. A failure
        // reports that cell's text.
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex cell = m->index(400, c);
            QVERIFY2(d.lvLog->header()->sectionSize(c) >= d.lvLog->sizeHintForIndex(cell).width(),
                     qPrintable(cell.data().toString()));
        }
    }

    void theCommandsAreWired() {
        // Registers the statistics commands. Both must then report as available.
        StatsHooks::Install();
        QVERIFY(mAction::IsAvailable("HighScore"));
        QVERIFY(mAction::IsAvailable("LogStat"));
    }
};

ORVANE_TEST_MAIN(TestStatDialogs)
#include "tst_statdialogs.moc"
