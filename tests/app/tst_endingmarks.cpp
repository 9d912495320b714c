// The marks of ended games, with copies of the program started as the player starts it (Main,
// the splash, the board): a start finishes only the endings of copies that have gone, writes
// only what an ending left unwritten, and never waits on what it finds in the way. Each copy
// is this test program started again with "--copy"; it runs the commands its parent writes on
// its standard input while its event loop runs, so that a box it shows stays open until the
// test answers it, as a player's would.
#include "DealtGame.h"
#include "EndingCopy.h"
#include "RegistryHive.h"
#include "SmallDisk.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "cData.h"
#include "mScoreFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

using namespace orvane::test::ending;

// The one mark an older version kept for every copy: a lost Freecell deal of Player1.
QString OlderMark(const QString& number, const QByteArray& save) {
    return QStringLiteral("{\"player\":\"Player1\",\"date\":\"2026-01-02 03:04:05\","
                          "\"game\":\"Freecell\",\"number\":\"%1\",\"numberIsText\":false,"
                          "\"time\":30,\"moves\":3,\"score\":100,\"won\":0,\"save\":\"%2\","
                          "\"pending\":\"\",\"unfin\":false}")
        .arg(number, QString::fromLatin1(save.toBase64()));
}

} // namespace

class TestEndingMarks : public QObject {
    Q_OBJECT

    Home home_;

    // A copy that deals `no`, moves a card and is killed as the game's end begins to write.
    void KilledInItsEnding(qint64 no) {
        Copy k;
        QVERIFY(k.WaitForBoard());
        QCOMPARE(k.Ask(QStringLiteral("deal %1").arg(no)), QString("ok"));
        QCOMPARE(k.Ask("move"), QString("ok"));
        k.Send("end-killed");
        QVERIFY(k.Finished());
        QCOMPARE(MarksLeft().size(), 1);
    }

private slots:
    void init() { home_.Make(); }
    void cleanup() { home_.Drop(); }

    // A named pipe where the ending's auto-save goes: the start looks at what is there without
    // waiting on it, passes over it, and writes the game under the next name; once.
    void aPipeWhereTheAutoSaveGoesHoldsNoStart_data() {
        QTest::addColumn<bool>("older");
        QTest::newRow("an older version's mark") << true;
        QTest::newRow("the mark of a killed copy") << false;
    }
    void aPipeWhereTheAutoSaveGoesHoldsNoStart() {
        QFETCH(bool, older);
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QByteArray save = orvane::test::DealtGame("Freecell", 5);
        QVERIFY(!save.isEmpty());
        if (older)
            Store("General", "Ending", OlderMark("5", save));
        else
            KilledInItsEnding(5);
        if (QTest::currentTestFailed()) return;
        const QString pipe = QDir(gData->AutoSaveFolder()).filePath("Freecell-5.vq0");
        QVERIFY(orvane::test::PutOddThing("fifo", pipe));
        for (int start = 0; start < 2; ++start) {
            Copy c;
            QVERIFY2(c.WaitForBoard(), "the start never came to the board");
            QVERIFY2(c.Boxes().isEmpty(), qPrintable(c.Boxes().join('\n')));
            QVERIFY(c.Close());
            QCOMPARE(LinesFor("Player1", "5"), 1);
            QCOMPARE(AutoSaves("5"), (QStringList{"Freecell-5-(1).vq0", "Freecell-5.vq0"}));
            QVERIFY(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));
            if (older)
                QCOMPARE(orvane::test::ReadFile(
                             QDir(gData->AutoSaveFolder()).filePath("Freecell-5-(1).vq0")),
                         save);
            QVERIFY(MarksLeft().isEmpty());
        }
    }

    // Copy A ends a game while its score file can't be opened: its box is open, its ending
    // not done. Copy B starts meanwhile and leaves A's ending alone. Answered, A writes the
    // auto-save once; the line waits for a start after A has gone, and is written then, once.
    void aCopyInItsEndingIsNotFinishedByAnotherStart() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QString score = mScoreFile::PathIn(gData->AppDir(), "Player1");
        Copy a;
        QVERIFY(a.WaitForBoard());
        QCOMPARE(a.Ask("deal 363399"), QString("ok"));
        QCOMPARE(a.Ask("move"), QString("ok"));
        QVERIFY(orvane::test::PutOddThing("folder", score));
        a.Send("end");
        const QString told = a.WaitForBox();
        QVERIFY2(told.startsWith("The result of this game could not be recorded in"),
                 qPrintable(told));
        // The file can be written again while A's box is still open.
        QVERIFY(QDir().rmdir(score));
        {
            Copy b;
            QVERIFY(b.WaitForBoard());
            QVERIFY2(b.Boxes().isEmpty(), qPrintable(b.Boxes().join('\n')));
            QCOMPARE(LinesFor("Player1", "363399"), 0);
            QCOMPARE(AutoSaves("363399"), QStringList());
            QCOMPARE(MarksLeft().size(), 1);
            // B's own ending takes a mark of its own and leaves A's.
            QCOMPARE(b.Ask("deal 77"), QString("ok"));
            QCOMPARE(b.Ask("end"), QString("ok"));
            QCOMPARE(LinesFor("Player1", "77"), 1);
            QCOMPARE(MarksLeft().size(), 1);
            QVERIFY(b.Close());
        }
        QCOMPARE(a.Ask("ok"), QString("clicked"));
        QCOMPARE(a.Next(), QString("ok")); // the end is done
        QCOMPARE(AutoSaves("363399"), QStringList{"Freecell-363399.vq0"});
        QCOMPARE(LinesFor("Player1", "363399"), 0);
        QCOMPARE(MarksLeft().size(), 1); // the line is still to be written
        QVERIFY(a.Close());
        for (int start = 0; start < 2; ++start) {
            Copy c;
            QVERIFY(c.WaitForBoard());
            QVERIFY2(c.Boxes().isEmpty(), qPrintable(c.Boxes().join('\n')));
            QVERIFY(c.Close());
            QCOMPARE(LinesFor("Player1", "363399"), 1);
            QCOMPARE(AutoSaves("363399"), QStringList{"Freecell-363399.vq0"});
            QVERIFY(MarksLeft().isEmpty());
        }
    }

    // A start that is finishing a killed copy's ending holds it: its score file can't be
    // opened, and its box is open. Another copy that starts meanwhile leaves that ending to it,
    // so the two never both write one game.
    void aMarkBeingFinishedByAStartIsLeftToIt() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        KilledInItsEnding(5150);
        if (QTest::currentTestFailed()) return;
        const QString score = mScoreFile::PathIn(gData->AppDir(), "Player1");
        QVERIFY(orvane::test::PutOddThing("folder", score));
        Copy y;
        const QString told = y.WaitForBox();
        QVERIFY2(told.startsWith("The result of the game Freecell 5150 of an earlier session "
                                 "could not be recorded in"),
                 qPrintable(told));
        QVERIFY(QDir().rmdir(score));
        {
            Copy x;
            QVERIFY(x.WaitForBoard());
            QVERIFY2(x.Boxes().isEmpty(), qPrintable(x.Boxes().join('\n')));
            QCOMPARE(LinesFor("Player1", "5150"), 0);
            QCOMPARE(AutoSaves("5150"), QStringList());
            QVERIFY(x.Close());
        }
        QCOMPARE(y.Ask("ok"), QString("clicked"));
        QVERIFY(y.WaitForBoard());
        QCOMPARE(AutoSaves("5150"), QStringList{"Freecell-5150.vq0"});
        QCOMPARE(LinesFor("Player1", "5150"), 0);
        QCOMPARE(MarksLeft().size(), 1);
        QVERIFY(y.Close());
        Copy z;
        QVERIFY(z.WaitForBoard());
        QVERIFY2(z.Boxes().isEmpty(), qPrintable(z.Boxes().join('\n')));
        QVERIFY(z.Close());
        QCOMPARE(LinesFor("Player1", "5150"), 1);
        QCOMPARE(AutoSaves("5150"), QStringList{"Freecell-5150.vq0"});
        QVERIFY(MarksLeft().isEmpty());
    }

    // A copy killed in its ending leaves its mark; another copy that runs meanwhile ends games
    // of its own (F2, Close) without writing over it, and the next start finishes it.
    void aKilledCopysMarkOutlivesAnotherCopysEndings() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        Copy b;
        QVERIFY(b.WaitForBoard());
        KilledInItsEnding(4242);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(b.Ask("deal 77"), QString("ok"));
        QCOMPARE(b.Ask("move"), QString("ok"));
        QCOMPARE(b.Ask("new"), QString("ok")); // F2 ends 77
        QCOMPARE(b.Ask("end"), QString("ok"));
        QCOMPARE(LinesFor("Player1", "77"), 1);
        QCOMPARE(LinesFor("Player1", "4242"), 0);
        QCOMPARE(MarksLeft().size(), 1);
        QVERIFY(b.Close());
        for (int start = 0; start < 2; ++start) {
            Copy c;
            QVERIFY(c.WaitForBoard());
            QVERIFY2(c.Boxes().isEmpty(), qPrintable(c.Boxes().join('\n')));
            QVERIFY(c.Close());
            QCOMPARE(LinesFor("Player1", "4242"), 1);
            QCOMPARE(AutoSaves("4242"), QStringList{"Freecell-4242.vq0"});
            QCOMPARE(LinesFor("Player1", "77"), 1);
            QVERIFY(MarksLeft().isEmpty());
        }
    }

    // A mark of player Carol finished at a start with the data folder, the documents folder or
    // both full, on real small file systems: what could not be written is told, naming the
    // game of the earlier session, and stays in the mark; what was written is noted. A later
    // start with room writes the rest, and nothing twice, even with another result after the
    // line in the file.
    void aFailedWriteKeepsTheMarkForALaterStart_data() {
        QTest::addColumn<bool>("dataFull");
        QTest::addColumn<bool>("documentsFull");
        QTest::newRow("both full") << true << true;
        QTest::newRow("data folder full") << true << false;
        QTest::newRow("documents folder full") << false << true;
    }
    void aFailedWriteKeepsTheMarkForALaterStart() {
        QFETCH(bool, dataFull);
        QFETCH(bool, documentsFull);
        orvane::test::SmallDisk data(home_->DataHome()), documents(home_->Documents());
        if (!data.Mounted() || !documents.Mounted())
            QSKIP(qPrintable("A full file system can't be made here: " + data.Why() +
                             documents.Why()));
        Store("Players", "1", "Carol");
        Store("Players", "CurPlayer", "Carol");
        FirstStart();
        if (QTest::currentTestFailed()) return;
        KilledInItsEnding(1234);
        if (QTest::currentTestFailed()) return;
        if (dataFull) QVERIFY(data.Fill());
        if (documentsFull) QVERIFY(documents.Fill());
        {
            Copy s;
            QVERIFY(s.WaitForBoard());
            const QString told = s.Boxes().join('\n');
            QCOMPARE(told.contains("The result of the game Freecell 1234 of an earlier session "
                                   "could not be recorded"),
                     dataFull);
            QCOMPARE(told.contains("The game Freecell 1234 of an earlier session could not be "
                                   "saved automatically"),
                     documentsFull);
            QVERIFY(s.Close());
        }
        QCOMPARE(MarksLeft().size(), 1);
        QCOMPARE(LinesFor("Carol", "1234"), dataFull ? 0 : 1);
        QCOMPARE(AutoSaves("1234").size(), documentsFull ? 0 : 1);
        data.Free();
        documents.Free();
        // Another result after this one's line: a line written is known from the mark, not
        // from the end of the file.
        ScoreRecord other;
        other.Date = "2026-01-02 03:04:05";
        other.GameName = "Freecell";
        other.GameNo = "99";
        QVERIFY(mScoreFile::Append(mScoreFile::PathIn(gData->AppDir(), "Carol"), other));
        for (int start = 0; start < 2; ++start) {
            Copy t;
            QVERIFY(t.WaitForBoard());
            QVERIFY2(t.Boxes().isEmpty(), qPrintable(t.Boxes().join('\n')));
            QVERIFY(t.Close());
            QCOMPARE(LinesFor("Carol", "1234"), 1);
            QCOMPARE(AutoSaves("1234").size(), 1);
            QVERIFY(MarksLeft().isEmpty());
        }
    }

    // A score file larger than the readers accept (8 GB with nothing in it) takes no line: the
    // player is told, the file stays as it was, and the result waits for a start that can
    // write it where it is seen.
    void aScoreFileTooLargeToReadTakesNoLine() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QString score = mScoreFile::PathIn(gData->AppDir(), "Player1");
        const qint64 size = qint64(8) << 30;
        {
            QFile f(score);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size));
        }
        {
            Copy a;
            QVERIFY(a.WaitForBoard());
            QCOMPARE(a.Ask("deal 4444"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            a.Send("end");
            const QString told = a.WaitForBox();
            QVERIFY2(told.contains("is too large"), qPrintable(told));
            QVERIFY2(told.contains(QDir::toNativeSeparators(score)), qPrintable(told));
            QCOMPARE(a.Ask("ok"), QString("clicked"));
            QCOMPARE(a.Next(), QString("ok"));
            QVERIFY(a.Close());
        }
        QCOMPARE(QFileInfo(score).size(), size);
        QCOMPARE(AutoSaves("4444"), QStringList{"Freecell-4444.vq0"});
        QCOMPARE(MarksLeft().size(), 1);
        QVERIFY(QFile::resize(score, 0));
        Copy b;
        QVERIFY(b.WaitForBoard());
        QVERIFY2(b.Boxes().isEmpty(), qPrintable(b.Boxes().join('\n')));
        QVERIFY(b.Close());
        QCOMPARE(LinesFor("Player1", "4444"), 1);
        QCOMPARE(AutoSaves("4444"), QStringList{"Freecell-4444.vq0"});
        QVERIFY(MarksLeft().isEmpty());
    }
};

ORVANE_ENDING_TEST_MAIN(TestEndingMarks)
#include "tst_endingmarks.moc"
