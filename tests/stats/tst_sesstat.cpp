#include "ModalDialog.h"
#include "StatsProgram.h"
#include "StoredDate.h"
#include "TestMain.h"
#include "frmSesStat.h"
#include "mAction.h"
#include "m_Main.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

using namespace orvane::test;

namespace {

const QStringList kChartLabels{"Score", "Moves", "Time"};

QStringList HeaderTexts(const QTreeView* lv) {
    QStringList out;
    for (int c = 0; c < lv->model()->columnCount(); ++c)
        out << lv->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

// The session statistics over the session list in memory and the game on the board.
class TestSesStat : public QObject {
    Q_OBJECT
private slots:
    void beforeAnyGame() {
        StatsProgram p;
        frmSesStat d;
        d.show();
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        QCOMPARE(d.lblSesPlayed->text(), QString("Games Played : 0"));
        QCOMPARE(d.lblSesWon->text(), QString("Games Won : 0"));
        QCOMPARE(RowCount(d.lvSession), 0);
        QCOMPARE(RowCount(d.lvSesChart), 0);
        // The running game's place stays in the chart, empty.
        QCOMPARE(d.chChart->Rows(), QVector<StatChart::Row>{StatChart::Row{}});
        QCOMPARE(d.chChart->Labels(), kChartLabels);
        QCOMPARE(d.chSummary->Labels(), (QStringList{"Won : 0", "Lost : 0"}));
        // Nothing runs: the timer and the refresh leave the lists alone.
        d.Timer1_Timer();
        QTest::mouseClick(d.cmdRefresh, Qt::LeftButton);
        QCOMPARE(d.chChart->Rows(), QVector<StatChart::Row>{StatChart::Row{}});
    }

    // Two ended games of two players, then a game on the board.
    void sessionListAndRunningGame() {
        StatsProgram p;
        gScore->AddSesGame(Result("Penguin", 120, 80, 300, "4711"), 1);
        mCustomize::SetCurPlayer("Bob");
        gScore->AddSesGame(Result("Eight Off", -15, 33, 95, "Deal 9"), 0);
        mCustomize::SetCurPlayer("Ann");
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));
        QCOMPARE(gGamePlay->Game_Running(), -1);
        gGamePlay->SetTime(61);

        frmSesStat d;
        d.show();
        QCOMPARE(d.lblSesPlayed->text(), QString("Games Played : 2"));
        QCOMPARE(d.lblSesWon->text(), QString("Games Won : 1"));
        QCOMPARE(d.lblSesLost->text(), QString("Games Lost : 1"));
        QCOMPARE(d.lblsesScore->text(), QString("Total Score : 105"));
        QCOMPARE(d.lblSesMoves->text(), QString("Total Moves : 113"));
        QCOMPARE(d.chSummary->Rows(), (QVector<StatChart::Row>{{1, 1}}));
        QCOMPARE(d.chSummary->Labels(), (QStringList{"Won : 1", "Lost : 1"}));

        const QString score = QString::number(gGamePlay->Score());
        const QString moves = QString::number(gGamePlay->Moves());
        QCOMPARE(RowCount(d.lvSession), 3);
        QCOMPARE(Row(d.lvSession, 0),
                 (QStringList{"Penguin", "4711", "Ann", "0:05:00", "80", "Won", "120"}));
        QCOMPARE(Row(d.lvSession, 1),
                 (QStringList{"Eight Off", "Deal 9", "Bob", "0:01:35", "33", "Lost", "-15"}));
        QCOMPARE(Row(d.lvSession, 2),
                 (QStringList{"Freecell", "5", "Ann", "0:01:01", moves, "Running", score}));
        QCOMPARE(Row(d.lvSesChart, 1), (QStringList{"2", "0:01:35", "33", "-15"}));
        QCOMPARE(Row(d.lvSesChart, 2), (QStringList{"3", "0:01:01", moves, score}));
        for (QTreeView* lv : {d.lvSession, d.lvSesChart}) {
            const QAbstractItemModel* m = lv->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                QCOMPARE(m->index(2, c).data(Qt::ForegroundRole).value<QBrush>().color(),
                         QColor(120, 0, 0));
                QVERIFY(m->index(0, c).data(Qt::ForegroundRole).value<QBrush>().color() !=
                        QColor(120, 0, 0));
            }
        }
        QCOMPARE(HeaderTexts(d.lvSession),
                 (QStringList{"Game", "Game No", "Player", "Time", "Moves", "Status", "Score"}));
        QCOMPARE(HeaderTexts(d.lvSesChart), (QStringList{"No.", "Time", "Moves", "Score"}));
        QCOMPARE(d.chChart->Rows(),
                 (QVector<StatChart::Row>{
                     {120, 80, 300}, {-15, 33, 95}, {score.toDouble(), moves.toDouble(), 61}}));
        QCOMPARE(d.lblGameName->text(), QString("Game : Freecell"));
        QCOMPARE(d.lblGameNo->text(), QString("Game Number : 5"));
        QCOMPARE(d.lblPlayer->text(), QString("Player Name : Ann"));
        QCOMPARE(d.lblGameTime->text(), QString("Time Elapsed : 0:01:01"));

        // The clock runs on while the dialog is open; the timer follows it in both lists, the
        // chart only when refreshed.
        gGamePlay->SetTime(3725);
        d.Timer1_Timer();
        const QString later = QString::number(gGamePlay->Score());
        QCOMPARE(Row(d.lvSession, 2),
                 (QStringList{"Freecell", "5", "Ann", "1:02:05", moves, "Running", later}));
        QCOMPARE(Row(d.lvSesChart, 2), (QStringList{"3", "1:02:05", moves, later}));
        QCOMPARE(d.lblGameTime->text(), QString("Time Elapsed : 1:02:05"));
        QCOMPARE(d.lblGameScore->text(), "Score : " + later);
        QCOMPARE(d.chChart->Rows().last().last(), 61.0);
        d.SSTab1->setCurrentIndex(1);
        QTest::mouseClick(d.cmdRefresh, Qt::LeftButton);
        QCOMPARE(d.chChart->Rows().size(), 3);
        QCOMPARE(d.chChart->Rows()[1], (StatChart::Row{-15, 33, 95}));
        QCOMPARE(d.chChart->Rows().last(),
                 (StatChart::Row{later.toDouble(), moves.toDouble(), 3725}));
        QCOMPARE(d.chChart->Labels(), kChartLabels);
        // The bars are built once the page is opened, from the same table.
        const auto series = d.chChart->chart()->series();
        QCOMPARE(series.size(), 1);
        auto* bars = qobject_cast<QBarSeries*>(series.first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        QCOMPARE(bars->barSets()[0]->label(), QString("Score"));
        QCOMPARE(bars->barSets()[1]->at(1), 33.0);
        QCOMPARE(bars->barSets()[2]->at(2), 3725.0);
    }

    // The running game's row is drawn again only when its clock or score shows something new:
    // a row drawn at each look at the clock was a paint twice a second. A page opened shows the
    // clock as it is then, and the next look comes half a second after it.
    void runningRowChangesOnlyWithTheClock() {
        StatsProgram p;
        gScore->AddSesGame(Result("Penguin", 120, 80, 300, "4711"), 1);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));
        gGamePlay->SetTime(61);
        frmSesStat d;
        d.show();
        QSignalSpy session(d.lvSession->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy chart(d.lvSesChart->model(), &QAbstractItemModel::dataChanged);
        for (int i = 0; i < 3; ++i) d.Timer1_Timer();
        QCOMPARE(session.count(), 0);
        QCOMPARE(chart.count(), 0);

        gGamePlay->SetTime(62);
        QTest::qWait(300);
        d.SSTab1->setCurrentIndex(1);
        QCOMPARE(Row(d.lvSesChart, 1).value(1), QString("0:01:02"));
        QCOMPARE(chart.count(), 1);
        QVERIFY2(d.Timer1.remainingTime() > 400, qPrintable(QString::number(d.Timer1.remainingTime())));
        QVERIFY(d.Timer1.isActive());
    }

    // An ended game leaves the board's game out of the lists: it is in the session list.
    void endedGameIsNotRunning() {
        StatsProgram p;
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));
        gGamePlay->EndGame(0);
        QCOMPARE(gScore->SesTop(), 1);
        frmSesStat d;
        d.show();
        QCOMPARE(RowCount(d.lvSession), 1);
        QCOMPARE(Row(d.lvSession, 0).value(5), QString("Lost"));
        QCOMPARE(d.chChart->Rows().size(), 2);
        QVERIFY(d.chChart->Rows().last().isEmpty());
    }

    // The session's and the game's start as the program writes them, under several locales:
    // the clock counts from them to the second, and they are shown in the locale's form.
    // A session of more games than the chart has room for draws them a few to a place: each
    // place shows the bar of its games furthest from nought, high or low, and a game's label
    // stands over its own place.
    void manyGamesShareThePlacesOfTheChart() {
        StatChart chart(StatChart::Kind::Bars, QStringLiteral("chChart"));
        QVector<StatChart::Row> rows(1000, StatChart::Row{1, 2, 3});
        rows[100] = {-700, 2, 3}; // game 101, lost badly
        rows[499] = {500, 2, 3};  // and game 500, won well
        rows[998] = {1, 90, 3};
        rows.last() = {}; // no game running
        chart.SetTable(rows, kChartLabels);
        QCOMPARE(chart.Rows(), rows); // the table itself is kept whole
        auto* bars = qobject_cast<QBarSeries*>(chart.chart()->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        const int places = bars->barSets()[0]->count();
        QVERIFY2(places >= 20 && places < 1000, qPrintable(QString::number(places)));
        const int per = (1000 + places - 1) / places;
        QCOMPARE(bars->barSets()[0]->at(100 / per), -700.0);
        QCOMPARE(bars->barSets()[0]->at(499 / per), 500.0);
        QCOMPARE(bars->barSets()[0]->at(0), 1.0);
        QCOMPARE(bars->barSets()[1]->at(998 / per), 90.0);
        QCOMPARE(bars->barSets()[2]->at(997 / per), 3.0);
        // A few labels, each within the place of its game: the first, the last, one between.
        auto* axis = qobject_cast<QCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->max(), places - 0.5);
        QVERIFY(axis->count() <= 10);
        for (const auto& [label, place] :
             {std::pair{"1", 0}, {"600", 599 / per}, {"1000", places - 1}}) {
            QVERIFY2(axis->categoriesLabels().contains(label), label);
            QVERIFY2(std::abs(axis->endValue(label) - place) <= 0.5, label);
        }
    }

    void sessionClock_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
    }
    void sessionClock() {
        QFETCH(QString, locale);
        const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(locale));
        StatsProgram p;
        m_Main::MarkSessionStart();
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));
        const QDateTime now = QDateTime::currentDateTime();
        for (const QString& stored : {gData->SesStartTime(), gGamePlay->Game_StartTime()}) {
            const auto read = ParseStoredDate(stored);
            QVERIFY2(read, qPrintable(stored));
            // Read back to the second: a minute's rounding or a wrong century shows here.
            QVERIFY2(std::abs(read->secsTo(now)) <= 2, qPrintable(stored));
        }
        frmSesStat d;
        d.show();
        d.Timer1_Timer();
        const QString shown = d.lblSesElapsedTime->text();
        QVERIFY2(QStringList(
                     {"Time Elapsed : 0:00:00", "Time Elapsed : 0:00:01", "Time Elapsed : 0:00:02"})
                     .contains(shown),
                 qPrintable(shown));
        const auto shownAs = [](const QString& stored) {
            return QLocale().toString(*ParseStoredDate(stored), QLocale::ShortFormat);
        };
        QCOMPARE(d.lblSesStarted->text(), "Started : " + shownAs(gData->SesStartTime()));
        QCOMPARE(d.lblGameStarted->text(),
                 "Game Started : " + shownAs(gGamePlay->Game_StartTime()));

        gData->SetSesStartTime("not a date");
        d.Timer1_Timer();
        QCOMPARE(d.lblSesElapsedTime->text(), QString("Time Elapsed : 0:00:00"));
    }

    // A session list at its limit of 32,767 results opens from the command like any other:
    // every result listed once, in order, and the running game's place after them.
    void fullSessionListOpens() {
        StatsProgram p;
        for (int i = 1; i <= cScore::MaxSesGames; ++i)
            gScore->AddSesGame(Result("Penguin", i % 500, i % 90, i % 700, QString::number(i)),
                               qint16(i % 3 == 0));
        gScore->AddSesGame(Result("Penguin", 1, 1, 1, "beyond"), 1);
        QCOMPARE(int(gScore->SesTop()), cScore::MaxSesGames);

        bool looked = false;
        const bool shown = ModalDialog::Run(
            [] { mAction::DoAction("SessionStat"); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<frmSesStat*>(dialog);
                QVERIFY(d);
                looked = true;
                QCOMPARE(d->lblSesPlayed->text(), QString("Games Played : 32767"));
                QCOMPARE(RowCount(d->lvSession), cScore::MaxSesGames);
                QCOMPARE(RowCount(d->lvSesChart), cScore::MaxSesGames);
                QCOMPARE(Row(d->lvSession, 0).value(1), QString("1"));
                QCOMPARE(Row(d->lvSession, 32766).value(1), QString("32767"));
                QCOMPARE(Row(d->lvSesChart, 32766).value(0), QString("32767"));
                QCOMPARE(d->chChart->Rows().size(), cScore::MaxSesGames + 1);
                QVERIFY(d->chChart->Rows().last().isEmpty());
                // Every row in the order the games ended, with its own values.
                const QAbstractItemModel* games = d->lvSession->model();
                const QAbstractItemModel* chart = d->lvSesChart->model();
                for (int i = 1; i <= cScore::MaxSesGames; ++i) {
                    const QString n = QString::number(i);
                    if (games->index(i - 1, 1).data().toString() != n ||
                        chart->index(i - 1, 0).data().toString() != n ||
                        games->index(i - 1, 6).data().toString() != QString::number(i % 500))
                        QFAIL(qPrintable("row " + n));
                }
                QCOMPARE(Row(d->lvSession, 29999),
                         (QStringList{"Penguin", "30000", "Ann", "0:10:00", "30", "Won", "0"}));
                QCOMPARE(Row(d->lvSesChart, 29999), (QStringList{"30000", "0:10:00", "30", "0"}));
                // The lists keep that order: a click on a column's header
                // sorts nothing.
                for (QTreeView* lv : {d->lvSession, d->lvSesChart}) {
                    QVERIFY(!lv->isSortingEnabled());
                    QHeaderView* header = lv->header();
                    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                      QPoint(header->sectionViewportPosition(1) + 3, 5));
                }
                QCOMPARE(Row(d->lvSession, 0).value(1), QString("1"));
                QCOMPARE(Row(d->lvSesChart, 0).value(1), QString("0:00:01"));
                QCOMPARE(Row(d->lvSession, 32766).value(1), QString("32767"));
            });
        QVERIFY(shown);
        QVERIFY(looked);
    }

    // Each column is as wide as its widest text anywhere in the list, not only in the rows
    // near the view: the list opens scrolled to the running game at its end, and a long game
    // number, game name or player name thousands of rows above is still read whole when the
    // player scrolls up to it.
    void columnsFitTheWholeList() {
        StatsProgram p;
        const QString player = "Somebody with a rather long name";
        const QString game = "Double Klondike Freecell";
        const QString number = "A game number as long as a sentence";
        mCustomize::SetCurPlayer(player);
        gScore->AddSesGame(Result(game, -12345, 99999, 360000, number), 0);
        mCustomize::SetCurPlayer("Ann");
        for (int i = 0; i < 3000; ++i) gScore->AddSesGame(Result("Penguin", 5, 9, 60, "7"), 1);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));

        frmSesStat d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(RowCount(d.lvSession), 3002);
        QCOMPARE(Row(d.lvSession, 0),
                 (QStringList{game, number, player, "100:00:00", "99999", "Lost", "-12345"}));
        const QFontMetrics fm(d.lvSession->font());
        const QStringList first = Row(d.lvSession, 0);
        for (int c = 0; c < first.size(); ++c)
            QVERIFY2(d.lvSession->header()->sectionSize(c) > fm.horizontalAdvance(first[c]),
                     qPrintable(first[c]));
        const QStringList chart = Row(d.lvSesChart, 0);
        const QAbstractItemView* details = d.lvSesChart; // the column's wish is public there
        for (int c = 1; c < chart.size(); ++c)
            QVERIFY2(details->sizeHintForColumn(c) > fm.horizontalAdvance(chart[c]),
                     qPrintable(chart[c]));
    }

    // The running game's row, the last, is in view when the dialog opens, and stays in view
    // while the list is at its end: when the running game's clock or score grows a column, as
    // when the player scrolls back to the end.
    void runningRowStaysInView_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<QString>("player");
        QTest::newRow("a few games") << 12 << "Ann";
        QTest::newRow("a full session") << int(cScore::MaxSesGames) << "Ann";
        QTest::newRow("a long name") << 3000 << QString("Somebody with a rather long name");
    }
    void runningRowStaysInView() {
        QFETCH(int, games);
        QFETCH(QString, player);
        StatsProgram p;
        for (int i = 1; i <= games; ++i)
            gScore->AddSesGame(Result("Penguin", i % 500, i % 90, i % 700, QString::number(i)),
                               qint16(i % 3 == 0));
        mCustomize::SetCurPlayer(player);
        QVERIFY(gGamePlay->Play("Freecell", *GameNo::FromNumber(5)));
        gGamePlay->SetTime(9);

        ModalDialog::Run(
            [] { mAction::DoAction("SessionStat"); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<frmSesStat*>(dialog);
                QVERIFY(d);
                QVERIFY(QTest::qWaitForWindowExposed(d));
                // Whole, from its top to its bottom, within the list's visible part.
                const auto inView = [](QTreeView* lv) {
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                    const QModelIndex running = lv->model()->index(lv->model()->rowCount() - 1, 0);
                    const QRect row = lv->visualRect(running);
                    const QRect seen = lv->viewport()->rect();
                    return row.isValid() && row.top() >= seen.top() &&
                           row.bottom() <= seen.bottom();
                };
                const auto where = [](QTreeView* lv) {
                    const QRect row =
                        lv->visualRect(lv->model()->index(lv->model()->rowCount() - 1, 0));
                    return QStringLiteral("row %1..%2 in a view of %3; scrolled %4 of %5")
                        .arg(row.top())
                        .arg(row.bottom())
                        .arg(lv->viewport()->height())
                        .arg(lv->verticalScrollBar()->value())
                        .arg(lv->verticalScrollBar()->maximum());
                };
                const auto check = [&](const QString& when) {
                    QVERIFY2(inView(d->lvSession), qPrintable(when + where(d->lvSession)));
                    d->SSTab1->setCurrentIndex(1);
                    QVERIFY2(inView(d->lvSesChart), qPrintable(when + where(d->lvSesChart)));
                    d->SSTab1->setCurrentIndex(0);
                };
                check("at opening: ");
                if (QTest::currentTestFailed()) return;
                // Hours of play, a score far below nought: the running row's texts grow.
                gGamePlay->SetTime(3600 * 150);
                d->Timer1_Timer();
                check("once the clock grew: ");
                if (QTest::currentTestFailed()) return;
                for (QTreeView* lv : {d->lvSession, d->lvSesChart}) {
                    lv->verticalScrollBar()->setValue(0);
                    lv->verticalScrollBar()->setValue(lv->verticalScrollBar()->maximum());
                }
                check("scrolled up and back to the end: ");
            });
    }

    void commandsAreWired() {
        StatsProgram p;
        QVERIFY(mAction::IsAvailable("SessionStat"));
    }
};

ORVANE_TEST_MAIN(TestSesStat)
#include "tst_sesstat.moc"
