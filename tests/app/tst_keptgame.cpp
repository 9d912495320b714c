// The game the last close kept, across kills, sessions and damaged files, with copies of the
// program started as the player starts it (Main, the splash, the board), each a process of its
// own: the kept file is removed only once its game is known to have ended, a kept game whose
// flag was lost goes to the Pending List at whichever start finds it, and a file that can't be
// read for a moment, or is damaged, is never written over.
#include "EndingMark.h"
#include "KeptGameHome.h"
#include "KillPoint.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>

using namespace orvane::test::kept;
using orvane::test::ReadFile;
using orvane::test::WriteFile;

class TestKeptGame : public QObject {
    Q_OBJECT

private slots:
    // A copy killed while it tells of the damaged store it set aside (a logout, a power cut
    // while the player reads): the next start finds a healthy store that knows nothing of the
    // kept game. It still goes to the Pending List, and the new game kept at that start's close
    // is kept beside it, not over it.
    void aKillAtTheDamagedStoreBoxLosesNoKeptGame() {
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        QVERIFY(DamageStore(home));
        {
            Copy copy(home.Env());
            const QString box = copy.WaitForBox();
            QVERIFY2(box.contains("is damaged"), qPrintable(box));
            copy.Kill();
        }
        const QStringList told = PlayANewGame(home);
        QVERIFY2(told.filter("It has been put on the Pending List as \"Freecell-757285\"").size() ==
                     1,
                 qPrintable(told.join('\n')));
        QCOMPARE(PlacesOf(home, kept), QStringList{"Pending List/Freecell-757285.vq0"});
        QCOMPARE(UnFin(home), 1);
        QVERIFY(ReadFile(home.Unfin()).startsWith("Freecell"));
    }

    // The Pending List can't take the kept game (an ordinary file in its place): the start
    // says so and the close keeps nothing over it; so does every later session, whose store
    // is no longer fresh, and the first start that can puts it on the list.
    void aFailedRescueHoldsAtEveryLaterSession() {
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        QVERIFY(DamageStore(home));
        QVERIFY(QDir(home.Pending()).removeRecursively());
        WriteFile(home.Pending(), "not a folder");
        QVERIFY(QFileInfo(home.Pending()).isFile());
        for (int session = 1; session <= 2; ++session) {
            const QStringList told = PlayANewGame(home);
            QVERIFY2(told.filter(QRegularExpression("^The settings .* It could not be put on "
                                                    "the Pending List"))
                             .size() == 1,
                     qPrintable(told.join('\n')));
            QVERIFY2(told.filter(QRegularExpression("^The game could not be kept for the next "
                                                    "start: .* holds (a|the) game an earlier close "
                                                    "kept"))
                             .size() == 1,
                     qPrintable(told.join('\n')));
            QCOMPARE(PlacesOf(home, kept), QStringList{"Unfin.vq0"});
            QCOMPARE(UnFin(home), 0);
        }
        QVERIFY(QFile::remove(home.Pending()));
        const QStringList told = PlayANewGame(home);
        QVERIFY2(told.filter("It has been put on the Pending List as \"Freecell-757285\"").size() ==
                     1,
                 qPrintable(told.join('\n')));
        QCOMPARE(PlacesOf(home, kept), QStringList{"Pending List/Freecell-757285.vq0"});
        QCOMPARE(UnFin(home), 1);
    }

    // The kept game's file can't be opened at one start (its permissions, for a moment): the
    // flag stays, nothing is written over it, and the next start resumes it. A game played
    // meanwhile can't be kept over it, and its close says why: this start could not read the
    // kept game, not that another copy kept one.
    void aKeptGameThatCantBeReadForAMomentStaysKept_data() {
        QTest::addColumn<bool>("dealt");
        QTest::newRow("closed at once") << false;
        QTest::newRow("a new game played, then closed") << true;
    }
    void aKeptGameThatCantBeReadForAMomentStaysKept() {
        QFETCH(bool, dealt);
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        QVERIFY(QFile::setPermissions(home.Unfin(), QFileDevice::Permissions()));
        {
            QProcessEnvironment env = home.Env();
            env.insert("ORVANE_TEST_OWNER_RIGHTS", "1");
            Copy copy(env);
            QVERIFY(copy.WaitForStart());
            QVERIFY2(copy.Boxes().join('\n').contains("can't be resumed now: " + home.Unfin() +
                                                      " cannot be opened"),
                     qPrintable(copy.Boxes().join('\n')));
            if (dealt) {
                QCOMPARE(copy.Ask("new"), QString("ok"));
                QCOMPARE(copy.Ask("move"), QString("ok"));
            }
            QVERIFY(copy.Close());
            const QStringList atClose = copy.Boxes().mid(1);
            if (dealt) {
                QVERIFY2(
                    atClose.filter("The game could not be kept for the next start").size() == 1 &&
                        atClose.filter("could not be read when this start began").size() == 1 &&
                        atClose.filter("another copy").isEmpty(),
                    qPrintable(atClose.join('\n')));
            } else {
                QVERIFY2(atClose.isEmpty(), qPrintable(atClose.join('\n')));
            }
        }
        QCOMPARE(UnFin(home), 1);
        QVERIFY(
            QFile::setPermissions(home.Unfin(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ReadFile(home.Unfin()), kept);
        Copy copy(home.Env());
        QVERIFY(copy.WaitForStart());
        QCOMPARE(copy.Ask("status"), QString("status 1 Freecell 757285 1"));
        QVERIFY(copy.Close());
    }

    // A kept game whose moves are cut is damaged: flagged or not (its store set aside), it is
    // put aside under a name of its own and the player is told; the game kept next goes
    // beside it.
    void aDamagedKeptGameIsPutAsideAndTold_data() {
        QTest::addColumn<bool>("storeDamaged");
        QTest::newRow("flagged") << false;
        QTest::newRow("its store set aside") << true;
    }
    void aDamagedKeptGameIsPutAsideAndTold() {
        QFETCH(bool, storeDamaged);
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        const QByteArray cut = kept.left(kept.lastIndexOf("\r\n", kept.size() - 3) + 2) + "9";
        WriteFile(home.Unfin(), cut);
        if (storeDamaged) QVERIFY(DamageStore(home));
        const QStringList told = PlayANewGame(home);
        const QString aside = "Unfin (damaged).vq0";
        QVERIFY2(told.filter("is damaged and can't be played").size() == 1 &&
                     told.filter(aside).size() == 1,
                 qPrintable(told.join('\n')));
        QCOMPARE(PlacesOf(home, cut), QStringList{aside});
        QCOMPARE(UnFin(home), 1);
        QVERIFY(ReadFile(home.Unfin()).startsWith("Freecell"));
    }

    // An ending mark, left by a kill, whose pending-list file is anything but a game file of
    // the Pending List folder: the start records the ending and leaves that file alone.
    void aMarksPendingPathOutsideTheListIsNeverTouched_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a text file elsewhere") << "elsewhere";
        QTest::newRow("a link in the list to a game elsewhere") << "link";
        QTest::newRow("a text file in the list") << "text";
    }
    void aMarksPendingPathOutsideTheListIsNeverTouched() {
        QFETCH(QString, kind);
        TempHome home;
        QVERIFY(!KeepGame(home, 11).isEmpty()); // a store, a player, the folders
        const QString outside = home.root + "/home/notes.txt";
        WriteFile(outside, "my notes\n");
        QString named = outside;
        if (kind == "link") {
            named = home.Pending() + "/Freecell-4242.vq0";
            QVERIFY(QDir().mkpath(home.Pending()));
            WriteFile(home.root + "/home/game.vq0", ReadFile(home.Unfin()));
            QVERIFY(QFile::link(home.root + "/home/game.vq0", named));
        } else if (kind == "text") {
            named = home.Pending() + "/notes.txt";
            QVERIFY(QDir().mkpath(home.Pending()));
            WriteFile(named, "my notes\n");
        }
        GameEnding e;
        e.Player = "Player1";
        e.Date = "2026-01-02 03:04:05";
        e.GameName = "Freecell";
        e.GameNo = "4242";
        e.Time = 93;
        e.Moves = 54;
        e.Score = 456;
        e.Won = 1;
        e.Pending = named;
        {
            RegistryHive hive(home.Store());
            QCOMPARE(int(hive.Write("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Endings", "1",
                                    {RegistryHive::Type::Text, e.ToText(), 0})),
                     int(RegistryHive::WriteResult::Ok));
        }
        Copy copy(home.Env());
        QVERIFY(copy.WaitForStart());
        QVERIFY(copy.Close());
        QVERIFY(QFileInfo(named).exists() || QFileInfo(named).isSymLink());
        QCOMPARE(ReadFile(kind == "text" ? named : outside), QByteArray("my notes\n"));
        if (kind == "link") QVERIFY(QFileInfo::exists(home.root + "/home/game.vq0"));
        QDir scores(QFileInfo(home.AppDir()).path());
        int lines = 0;
        for (const QString& f : scores.entryList({"*.sre"}, QDir::Files))
            lines += int(ReadFile(scores.filePath(f)).count(",\"Freecell\",4242,"));
        QCOMPARE(lines, 1);
    }

    // A pending game whose file is replaced by another while it is played goes back under a
    // new free name, and the file now under its old name is left as it is.
    void aReplacedPendingFileIsNotWrittenOver() {
        TempHome home;
        Copy copy(home.Env());
        QVERIFY(copy.WaitForStart());
        for (const char* number : {"2", "3"}) {
            QCOMPARE(copy.Ask(QString("deal ") + number), QString("ok"));
            QCOMPARE(copy.Ask("move"), QString("ok"));
            QCOMPARE(copy.Ask("pending"), QString("ok"));
        }
        const QString two = home.Pending() + "/Freecell-2.vq0";
        const QString three = home.Pending() + "/Freecell-3.vq0";
        const QByteArray other = ReadFile(three);
        QVERIFY(!other.isEmpty());
        QCOMPARE(copy.Ask("playpending " + two), QString("ok"));
        QCOMPARE(copy.Ask("move"), QString("ok"));
        // Another program writes another game under its name: a new file renamed over it.
        QVERIFY(QFile::copy(three, two + ".new"));
        QCOMPARE(::rename(QFile::encodeName(two + ".new"), QFile::encodeName(two)), 0);
        QCOMPARE(copy.Ask("new"), QString("ok"));
        QCOMPARE(ReadFile(two), other);
        const QByteArray back = ReadFile(home.Pending() + "/Freecell-2-1.vq0");
        QVERIFY(back.startsWith("Freecell") && back != other);
        QVERIFY2(copy.Boxes().join('\n').contains("Freecell-2-1"),
                 qPrintable(copy.Boxes().join('\n')));
        QVERIFY(copy.Close());
    }
    // A pending game that can't be written back (the Pending List on a full disk) stays on the
    // board when another game is asked for: nothing of it is lost, and once there is room it
    // goes back as any pending game does.
    void aPendingGameThatCantGoBackStaysOnTheBoard() {
        TempHome home;
        orvane::test::SmallDisk disk(home.Pending(), 512);
        if (!disk.Mounted()) QSKIP(qPrintable(disk.Why()));
        Copy copy(home.Env());
        QVERIFY(copy.WaitForStart());
        QCOMPARE(copy.Ask("deal 2"), QString("ok"));
        QCOMPARE(copy.Ask("move"), QString("ok"));
        QCOMPARE(copy.Ask("pending"), QString("ok"));
        const QString two = home.Pending() + "/Freecell-2.vq0";
        const QByteArray before = ReadFile(two);
        QVERIFY(!before.isEmpty());
        QCOMPARE(copy.Ask("playpending " + two), QString("ok"));
        QCOMPARE(copy.Ask("move"), QString("ok"));
        QVERIFY(disk.Fill());
        copy.ClearBoxes();
        QCOMPARE(copy.Ask("new"), QString("ok"));
        QVERIFY2(copy.Boxes().join('\n').contains("could not be saved to the Pending List"),
                 qPrintable(copy.Boxes().join('\n')));
        QCOMPARE(copy.Ask("status"), QString("status 1 Freecell 2 3"));
        QCOMPARE(ReadFile(two), before);
        QVERIFY(QFile::remove(home.Pending() + "/.fill"));
        QCOMPARE(copy.Ask("new"), QString("ok"));
        QVERIFY(copy.Ask("status").startsWith("status 1 Freecell "));
        QVERIFY(ReadFile(two) != before && ReadFile(two).startsWith("Freecell"));
        QVERIFY(copy.Close());
    }
    // A resumed game's move to the Pending List killed once the list's file was written, but
    // before the kept file went: the next start finishes the move, says where the game went,
    // and offers the selection as any start does.
    void aMoveToThePendingListCutShortIsFinishedAndTold() {
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        QVERIFY(QDir().mkpath(home.Pending()));
        QVERIFY(QFile::copy(home.Unfin(), home.Pending() + "/Freecell-757285.vq0"));
        Copy copy(home.Env());
        QVERIFY(copy.WaitForStart());
        QVERIFY2(copy.Boxes().join('\n').contains("had been put on the Pending List as "
                                                  "\"Freecell-757285\""),
                 qPrintable(copy.Boxes().join('\n')));
        QCOMPARE(copy.Said(), QStringList{"select"});
        QVERIFY(copy.Close());
        QCOMPARE(PlacesOf(home, kept), QStringList{"Pending List/Freecell-757285.vq0"});
        QCOMPARE(UnFin(home), 0);
    }
    // Another copy plays the kept game (resumed there): a start meanwhile says why it does not
    // resume it here, and offers the selection.
    void aKeptGameAnotherCopyPlaysIsNotResumedAndTold() {
        TempHome home;
        QVERIFY(!KeepGame(home, 757285).isEmpty());
        Copy a(home.Env());
        QVERIFY(a.WaitForStart());
        QCOMPARE(a.Ask("status"), QString("status 1 Freecell 757285 1"));
        Copy b(home.Env());
        QVERIFY(b.WaitForStart());
        QCOMPARE(b.Boxes(), QStringList{"The game the last close kept (Freecell - 757285) is not "
                                        "resumed: another copy of the program is playing it now."});
        QCOMPARE(b.Said(), QStringList{"select"});
        QVERIFY(b.Close());
        QVERIFY(a.Close());
    }

    // Two copies started at once on a home whose store was made afresh: one of them puts the
    // kept game on the Pending List and says so; the other says nothing of it.
    void twoCopiesStartedAtOnceRescueTheKeptGameOnce() {
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        QVERIFY(QFile::remove(home.Store()));
        Copy a(home.Env()), b(home.Env());
        QVERIFY(a.WaitForStart());
        QVERIFY(b.WaitForStart());
        const QStringList told = a.Boxes() + b.Boxes();
        QCOMPARE(told.filter("has been put on the Pending List").size(), 1);
        QVERIFY2(told.filter("could not").isEmpty(), qPrintable(told.join('\n')));
        QVERIFY(a.Close());
        QVERIFY(b.Close());
        QCOMPARE(PlacesOf(home, kept), QStringList{"Pending List/Freecell-757285.vq0"});
    }
    // On a file system that keeps no locks the kept game is not resumed, and the player is
    // told that its lock could not be taken, not that a file could not be made or written; the
    // game stays where it is.
    void aLockThatCannotBeTakenIsToldAsSuch() {
        TempHome home;
        const QByteArray kept = KeepGame(home, 757285);
        QVERIFY(!kept.isEmpty());
        Copy copy(orvane::test::KillPoint::NoLocks(home.Env(), "/Unfin.vq0.lock"));
        QVERIFY(copy.WaitForStart());
        QVERIFY(copy.Close());
        const QStringList told = copy.Boxes();
        QVERIFY2(!told.filter("could not be claimed (it cannot be locked: ").isEmpty(),
                 qPrintable(told.join('\n')));
        QVERIFY2(told.filter("cannot be made").isEmpty(), qPrintable(told.join('\n')));
        QVERIFY2(told.filter("could not be written").isEmpty(), qPrintable(told.join('\n')));
        QCOMPARE(PlacesOf(home, kept), QStringList{"Unfin.vq0"});
    }
    // A game file elsewhere that another program holds locked is refused as in use, not as a
    // game of the Pending List.
    void aLockedFileElsewhereIsNotCalledAPendingGame() {
        TempHome home;
        QVERIFY(!KeepGame(home, 757285).isEmpty());
        const QString file = home.root + "/home/Documents/Freecell-757285.vq0";
        QVERIFY(QFile::copy(home.Unfin(), file));
        QProcess holder;
        holder.start("flock", {"-x", file, "-c", "echo held; cat"});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead());
        Copy copy(home.Env());
        QVERIFY(copy.WaitForStart());
        copy.ClearBoxes();
        QCOMPARE(copy.Ask("open " + file), QString("failed"));
        QCOMPARE(copy.Boxes(),
                 QStringList{file + " is in use by another copy of the program or another "
                                    "program now, and is not opened."});
        QVERIFY(copy.Close());
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
    }
};

ORVANE_TEST_MAIN_WITH_KEPT_COPY(TestKeptGame)
#include "tst_keptgame.moc"
