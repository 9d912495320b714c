// A win belongs to the player from the moment its finish dialog shows it. Copies of the program
// started as the player starts it win a near-won Freecell game by switching autoplay on, a game
// the last close kept (resumed at the start) or one opened from a file: the win is recorded
// once, with its auto-save, whether the dialog is closed or the copy killed or terminated while
// it is open, and a kept game that was won does not come back.
#include "WonGameHome.h"

#include <QTest>
#include <signal.h>

using namespace orvane::test::kept;

class TestWonEndings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(Game().CardsLeft() >= 2); }

    void aShownWinIsRecordedOnceHoweverTheProgramEnds_data() {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("end");
        for (const bool kept : {true, false}) {
            const char* game = kept ? "kept game" : "opened file";
            QTest::addRow("%s, killed while shown", game) << kept << "kill";
            QTest::addRow("%s, terminated while shown", game) << kept << "terminate";
            QTest::addRow("%s, dialog closed", game) << kept << "close";
        }
    }
    void aShownWinIsRecordedOnceHoweverTheProgramEnds() {
        QFETCH(bool, kept);
        QFETCH(QString, end);
        TempHome h;
        QVERIFY(Prepare(h, kept));
        {
            Copy c(h.Env());
            QVERIFY(PlayIt(c, h, kept));
            QCOMPARE(c.Ask("win"), QString("finish"));
            // Shown, the win is the player's: its ending waits in the store, and the score
            // file, which the dialog's High Score and Statistics read, is as it was.
            QCOMPARE(Marks(h).size(), 1);
            QCOMPARE(Lines(h), 0);
            if (end == "kill") {
                c.Kill();
                QVERIFY(c.Finished());
            } else if (end == "terminate") {
                // A logout: the program closes the dialog and the board by itself.
                QCOMPARE(::kill(pid_t(c.Pid()), SIGTERM), 0);
                QVERIFY(c.Finished(30000));
                QVERIFY(!c.Crashed());
                QVERIFY2(c.Boxes().isEmpty(), qPrintable(c.Boxes().join(" | ")));
            } else {
                QCOMPARE(c.Ask("finish"), QString("ok"));
                QCOMPARE(Lines(h), 1);
                QVERIFY(c.Close());
            }
        }
        // Two starts: the first finishes what a kill left, the second finds nothing to do.
        for (int start = 0; start < 2; ++start) {
            const Found f = StartAfter(h);
            QVERIFY2(f.told.isEmpty(), qPrintable(f.told.join(" | ")));
            QVERIFY(!f.back);
            QVERIFY(f.selected);
            QCOMPARE(Lines(h), 1);
            QCOMPARE(AutoSaves(h), QStringList{"Freecell-" + Game().NumberText() + ".vq1"});
            QVERIFY(Marks(h).isEmpty());
            QVERIFY(!QFile::exists(h.Unfin()));
            QCOMPARE(UnFin(h), 0);
        }
    }
};

ORVANE_TEST_MAIN_WITH_KEPT_COPY(TestWonEndings)
#include "tst_wonendings.moc"
