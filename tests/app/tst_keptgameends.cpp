// The end of the game the last close kept, with copies of the program started as the player
// starts it (Main, the splash, the board): a kept game that has ended never comes back at a
// later start, whatever stood in the way of its file's going, and the kept game is written to
// the program's own file, never through a link put in its place.
#include "FileClaim.h"
#include "KeptGameHome.h"
#include "KillPoint.h"
#include "WonGame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <vector>

using namespace orvane::test::kept;
using orvane::test::ReadFile;

namespace {

int Lines(const Home& home, const QString& number) {
    const QString score = QFileInfo(home.AppDir()).path() + "/Orvane 5.0Player1.sre";
    return int(ReadFile(score).count(QStringLiteral(",\"Freecell\",%1,").arg(number).toLatin1()));
}

} // namespace

class TestKeptGameEnds : public QObject {
    Q_OBJECT

private slots:
    // The resumed game is ended ("Close") where no mark can be stored for its ending (another
    // process holds every mark's lock) and its file can't be removed; or where its file has
    // been moved away as it ends, and comes back after. The result is recorded once, and the
    // next start removes the file as the ended game's: it never puts it on the Pending List.
    void anEndedKeptGameNeverComesBack_data() {
        QTest::addColumn<bool>("noMark");
        QTest::newRow("no mark, the file can't be removed") << true;
        QTest::newRow("the file away as the game ends") << false;
    }
    void anEndedKeptGameNeverComesBack() {
        QFETCH(bool, noMark);
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        std::vector<FileClaim> locks(noMark ? 32 : 0);
        for (size_t slot = 0; slot < locks.size(); ++slot)
            QCOMPARE(locks[slot].Claim(
                         home.AppDir() + QStringLiteral("/Ending%1.lock").arg(slot + 1), true),
                     FileClaim::Result::Claimed);
        const QString away = home.root + "/home/Unfin.away";
        {
            Copy copy(noMark ? orvane::test::KillPoint::NoRemoval(home.Env(), "/Unfin.vq0")
                             : home.Env());
            QVERIFY(copy.WaitForStart());
            QCOMPARE(copy.Ask("status"), QString("status 1 Freecell 757285 1"));
            if (!noMark) QVERIFY(QFile::rename(home.Unfin(), away));
            QCOMPARE(copy.Ask("end"), QString("ok"));
            QVERIFY(copy.Close());
        }
        if (!noMark) QVERIFY(QFile::rename(away, home.Unfin()));
        locks.clear();
        QCOMPARE(PlacesOf(home, kept), QStringList{"Unfin.vq0"});
        QCOMPARE(UnFin(home), 0);
        QCOMPARE(Lines(home, "757285"), 1);
        const QStringList told = PlayANewGame(home);
        QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
        QCOMPARE(PlacesOf(home, kept), QStringList());
        QCOMPARE(QDir(home.Pending()).entryList(QDir::Files), QStringList());
        QCOMPARE(Lines(home, "757285"), 1);
    }

    // The kept game's file is a link to a game file elsewhere: the game is resumed from it, and
    // the close keeps it in the program's own file in the link's place. The file the link
    // named is left as it was, and the next start resumes the game as the close kept it.
    void aKeptGameIsNeverWrittenThroughALink() {
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        const QString outside = home.root + "/home/Documents/mine.vq0";
        QVERIFY(QFile::rename(home.Unfin(), outside));
        QVERIFY(QFile::link(outside, home.Unfin()));
        {
            Copy copy(home.Env());
            QVERIFY(copy.WaitForStart());
            QCOMPARE(copy.Ask("status"), QString("status 1 Freecell 757285 1"));
            QCOMPARE(copy.Ask("move"), QString("ok"));
            QVERIFY(copy.Close());
            QVERIFY2(copy.Boxes().isEmpty(), qPrintable(copy.Boxes().join('\n')));
        }
        QCOMPARE(ReadFile(outside), kept);
        const QFileInfo unfin(home.Unfin());
        QVERIFY(unfin.isFile() && !unfin.isSymLink());
        const QByteArray now = ReadFile(home.Unfin());
        QVERIFY(now.startsWith("Freecell") && now != kept);
        QCOMPARE(UnFin(home), 1);
        Copy again(home.Env());
        QVERIFY(again.WaitForStart());
        QCOMPARE(again.Ask("status"), QString("status 1 Freecell 757285 1"));
        QVERIFY(again.Close());
        QCOMPARE(ReadFile(outside), kept);
    }

    // A game won already when it is loaded, from a file named as an unfinished game is (a
    // finished auto-save copied to "won.vq0"), or as the kept game with its flag: it is shown
    // as finished, as its ".vq1" is, and is not won, recorded or saved again. The kept one
    // has nothing left to resume, and no later start puts it on the Pending List.
    void aGameWonAlreadyIsShownAsFinished_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("a won game opened from won.vq0") << false;
        QTest::newRow("the kept game, won") << true;
    }
    void aGameWonAlreadyIsShownAsFinished() {
        QFETCH(bool, kept);
        const QByteArray won = orvane::test::WonFreecell(2);
        QVERIFY(!won.isEmpty());
        TempHome home;
        QVERIFY(!KeepGame(home, kept ? 757285 : 11).isEmpty());
        const QString file = kept ? home.Unfin() : home.root + "/home/Documents/won.vq0";
        orvane::test::WriteFile(file, won);
        QCOMPARE(UnFin(home), 1);
        // The auto-saves of the won deal, wherever the options put them.
        const auto wonSaves = [&] {
            QStringList saves;
            QDirIterator it(home.root + "/home", {"Freecell-2.*", "Freecell-2-*"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) saves << it.next();
            return saves;
        };
        {
            Copy copy(home.Env());
            QVERIFY(copy.WaitForStart());
            if (!kept) {
                QCOMPARE(copy.Ask("new"), QString("ok"));
                QCOMPARE(copy.Ask("open " + file), QString("ok"));
            }
            QCOMPARE(copy.Ask("status"), QString("status 2 Freecell 2 2"));
            QVERIFY(copy.Close());
        }
        QCOMPARE(Lines(home, "2"), 0);
        QCOMPARE(wonSaves(), QStringList());
        if (!kept) return;
        QCOMPARE(UnFin(home), 0);
        QVERIFY(!QFileInfo::exists(home.Unfin()));
        const QStringList told = PlayANewGame(home);
        QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
        QCOMPARE(QDir(home.Pending()).entryList(QDir::Files), QStringList());
    }
};

ORVANE_TEST_MAIN_WITH_KEPT_COPY(TestKeptGameEnds)
#include "tst_keptgameends.moc"
