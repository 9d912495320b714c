// The marks of ended games as a later start reads them back, with copies of the program started
// as the player starts it (see EndingCopy.h): a mark takes off the Pending List only the very
// game that ended, never another game that has come to its name since; and a mark that holds
// what the program would never have written (a player or game it does not know, figures out
// of range, saved bytes that are no game of its own) is kept aside and told, never recorded.
#include "DealtGame.h"
#include "EndingCopy.h"
#include "EndingMark.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {

using namespace orvane::test::ending;
using orvane::test::ReadFile;

QString PendingFile(const QString& name) {
    return QDir(gData->PendingFolder()).filePath(name);
}

QString Sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A lost Freecell deal of Player1, as this version stores it.
GameEnding Lost(const QString& number) {
    GameEnding e;
    e.Player = "Player1";
    e.Date = "2026-01-02 03:04:05";
    e.GameName = "Freecell";
    e.GameNo = number;
    e.Time = 30;
    e.Moves = 3;
    e.Score = 100;
    return e;
}

} // namespace

class TestMarkChecks : public QObject {
    Q_OBJECT

    Home home_;

private slots:
    void init() { home_.Make(); }
    void cleanup() { home_.Drop(); }

    // A won game of the Pending List, Freecell-2.vq0, whose mark a start finishes. Copy A is
    // killed once its file has left the list, before its score line; copy B, running all along,
    // then puts another game of the same deal on the list, which takes the free name. Or the
    // mark is made by hand: an older version's, which names the file by its path alone, or one that
    // names other content. The start records the win once and leaves the game there now, unless it
    // is the very file that ended.
    void aLeftMarkTakesOffThePendingListOnlyTheGameThatEnded_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("told");
        QTest::newRow("a killed copy's win, another game of the deal put there since")
            << "killed" << true << "";
        QTest::newRow("an older version's mark, by the path alone")
            << "older" << true
            << "The game Freecell 2 of an earlier session was won on the Pending List. %1 is "
               "left on the list: it can't be told whether it is still that game or another "
               "one put there since.";
        QTest::newRow("a mark naming other content") << "other" << true << "";
        QTest::newRow("a mark naming the content there") << "same" << false << "";
    }
    void aLeftMarkTakesOffThePendingListOnlyTheGameThatEnded() {
        QFETCH(QString, how);
        QFETCH(bool, stays);
        QFETCH(QString, told);
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QString two = PendingFile("Freecell-2.vq0");
        if (!told.isEmpty()) told = told.arg(QDir::toNativeSeparators(two));
        // Copy B runs all along, so that no start after A's kill comes before B's game.
        std::unique_ptr<Copy> b;
        if (how == "killed") {
            b = std::make_unique<Copy>();
            QVERIFY(b->WaitForBoard());
        }
        {
            Copy a;
            QVERIFY(a.WaitForBoard());
            QCOMPARE(a.Ask("deal 2"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            QCOMPARE(a.Ask("pending"), QString("ok"));
            QVERIFY(QFileInfo::exists(two));
            if (how == "killed") {
                QCOMPARE(a.Ask("playpending " + two), QString("ok"));
                a.Send("win-killed");
                QVERIFY(a.Finished());
                QVERIFY(!QFileInfo::exists(two));
                QCOMPARE(MarksLeft().size(), 1);
            } else {
                QVERIFY(a.Close());
            }
        }
        if (b) {
            QCOMPARE(b->Ask("deal 2"), QString("ok"));
            QCOMPARE(b->Ask("move"), QString("ok"));
            QCOMPARE(b->Ask("move"), QString("ok"));
            QCOMPARE(b->Ask("pending"), QString("ok"));
            QVERIFY(b->Close());
            QVERIFY(QFileInfo::exists(two));
        } else {
            GameEnding won = Lost("2");
            won.Won = 1;
            won.Pending = two;
            // The content it ended with, as the mark keeps it; an older version's keeps none.
            QString text = won.ToText();
            if (how != "older")
                text.replace(QRegularExpression("\\}$"),
                             QStringLiteral(",\"pendingSha256\":\"%1\"}")
                                 .arg(Sha256(how == "same" ? ReadFile(two) : "another game")));
            Store("Endings", "1", text);
            if (QTest::currentTestFailed()) return;
        }
        const QByteArray there = ReadFile(two);
        QVERIFY(there.startsWith("Freecell"));
        for (int start = 0; start < 2; ++start) {
            Copy c;
            QVERIFY(c.WaitForBoard());
            QCOMPARE(c.Boxes().join('\n'), start == 0 ? told : QString());
            QVERIFY(c.Close());
            QCOMPARE(QFileInfo::exists(two), stays);
            if (stays) QCOMPARE(ReadFile(two), there);
            QCOMPARE(LinesFor("Player1", "2"), 1);
            QVERIFY(MarksLeft().isEmpty());
        }
    }

    // A mark whose fields the program would not have written, with or without a lock file for
    // it: nothing is recorded or saved from it, no score file is made for a player no dialog
    // lists; it is kept aside in a file of the data folder, and the player is told why, once.
    void aMarkTheProgramWouldNotWriteIsKeptAsideAndTold_data() {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("lockless");
        const auto with = [](const std::function<void(GameEnding&)>& change) {
            GameEnding e = Lost("4321");
            e.Save = orvane::test::DealtGame("Freecell", 4321);
            change(e);
            return e.ToText();
        };
        QByteArray noise(4000, '\0');
        QRandomGenerator(38).fillRange(reinterpret_cast<quint32*>(noise.data()), 1000);
        struct Row {
            const char* name;
            QString mark, why;
        };
        const QList<Row> rows{
            {"a player no dialog lists", with([](GameEnding& e) { e.Player = "Mallory"; }),
             "its player \"Mallory\" is not one of the players"},
            {"a game not in the catalogue", with([](GameEnding& e) { e.GameName = "Pyramid"; }),
             "its game \"Pyramid\" is not known"},
            {"a game number of 16 digits",
             with([](GameEnding& e) { e.GameNo = "1234567890123456"; }),
             "its game number \"1234567890123456\" is no whole number of at most 15 digits"},
            {"a date that can't be read", with([](GameEnding& e) { e.Date = "yesterday"; }),
             "its date \"yesterday\" can't be read"},
            {"a score no game has", with([](GameEnding& e) { e.Score = 99999; }),
             "its score 99999 is out of range"},
            {"neither won nor lost", with([](GameEnding& e) { e.Won = 7; }),
             "it is neither won nor lost"},
            {"random bytes for its auto-save", with([&](GameEnding& e) { e.Save = noise; }),
             "its saved game is no game file"},
            {"another deal for its auto-save",
             with([](GameEnding& e) { e.Save = orvane::test::DealtGame("Freecell", 77); }),
             "its saved game is Freecell 77, not the game it names"},
        };
        for (const Row& r : rows) QTest::newRow(r.name) << r.mark << r.why << false;
        // Where no lock file can be made, a mark is taken over once the copy it names has gone.
        const auto gone = [](QString mark) {
            return mark.replace(QRegularExpression("\\}$"), ",\"owner\":\"another-boot 1 1\"}");
        };
        const QString whole = gone(with([](GameEnding&) {}));
        QTest::newRow("cut short, where no lock file can be made")
            << whole.left(whole.indexOf("\"time\"") + 5) << "it is cut short or is no record"
            << true;
        QTest::newRow("a player no dialog lists, where no lock file can be made")
            << gone(rows[0].mark) << rows[0].why << true;
    }
    void aMarkTheProgramWouldNotWriteIsKeptAsideAndTold() {
        QFETCH(QString, mark);
        QFETCH(QString, why);
        QFETCH(bool, lockless);
        FirstStart();
        if (QTest::currentTestFailed()) return;
        if (lockless)
            for (int slot = 1; slot <= kSlots; ++slot)
                QVERIFY(QDir().mkpath(
                    QDir(gData->AppDir()).filePath(QStringLiteral("Ending%1.lock").arg(slot))));
        Store("Endings", "3", mark);
        if (QTest::currentTestFailed()) return;
        const QString aside = QDir(gData->AppDir()).filePath("Ending3.damaged");
        for (int start = 0; start < 2; ++start) {
            Copy c;
            QVERIFY(c.WaitForBoard());
            const QString told = c.Boxes().join('\n');
            if (start == 0) {
                QVERIFY2(told.startsWith("A mark of a game ended in an earlier session could not "
                                         "be used: " +
                                         why),
                         qPrintable(told));
                QVERIFY2(told.endsWith("It is kept in " + QDir::toNativeSeparators(aside) +
                                       "; no result or auto-save is written from it."),
                         qPrintable(told));
            } else {
                QVERIFY2(told.isEmpty(), qPrintable(told));
            }
            QVERIFY(c.Close());
            QCOMPARE(QString::fromUtf8(ReadFile(aside)), mark);
            QVERIFY(MarksLeft().isEmpty());
            const QFileInfo player1(mScoreFile::PathIn(gData->AppDir(), "Player1"));
            QStringList scores = player1.dir().entryList({"*.sre"}, QDir::Files);
            scores.removeAll(player1.fileName());
            QCOMPARE(scores, QStringList());
            QCOMPARE(LinesFor("Player1", "4321"), 0);
            QCOMPARE(QDir(gData->AutoSaveFolder()).entryList(QDir::Files), QStringList());
        }
    }
};

ORVANE_ENDING_TEST_MAIN(TestMarkChecks)
#include "tst_markchecks.moc"
