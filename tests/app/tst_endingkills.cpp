// Ended games across kills, other copies and stores that can't keep what a start would change,
// with copies of the program started as the player starts it (see EndingCopy.h): a result and
// an auto-save are written once by what they are, wherever other copies' results have gone
// since; a mark is finished only where its clearing is kept; a mark that can't be used, or
// can't be given a lock file, is neither lost nor written twice; and the player is told what
// really happened, once.
#include "EndingCopy.h"
#include "KillPoint.h"
#include "StoreFolder.h"
#include "TestData.h"
#include "TestHome.h"

#include "mScoreFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <algorithm>
#include <memory>
#include <sys/mount.h>
#include <vector>

namespace {

using namespace orvane::test::ending;
namespace KillPoint = orvane::test::KillPoint;

// A mark as a copy of this version leaves it when killed in its ending: a lost Freecell deal of
// Player1 with nothing written yet.
QString MarkOf(const QString& number, const QByteArray& save, const QString& time = "30") {
    return QStringLiteral("{\"player\":\"Player1\",\"date\":\"2026-01-02 03:04:05\","
                          "\"game\":\"Freecell\",\"number\":\"%1\",\"numberIsText\":false,"
                          "\"time\":%3,\"moves\":3,\"score\":100,\"won\":0,\"save\":\"%2\","
                          "\"pending\":\"\",\"unfin\":false,\"recorded\":false,\"saved\":false}")
        .arg(number, QString::fromLatin1(save.toBase64()), time);
}

// What the start's boxes said, one text.
QString Told(const Copy& c) {
    return c.Boxes().join('\n');
}

// A home of its own inside the test's home, for copies that run beside those of other homes:
// the same folders as the test's, and the paths the checks read in it.
class Lane {
public:
    Lane(const orvane::test::TestHome& home, int number)
        : number(number), root_(QDir(home.Root()).filePath(QStringLiteral("lane%1").arg(number))),
          testHome_(home.Home()) {
        QDir dir(root_);
        made_ = dir.mkpath("home/.config") && dir.mkpath("home/.local/share") &&
                dir.mkpath("home/.cache") && dir.mkpath("home/Documents") && dir.mkpath("run") &&
                dir.mkpath("logs");
        QFile::setPermissions(dir.filePath("run"), QFileDevice::ReadOwner |
                                                       QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner);
        orvane::test::WriteFile(dir.filePath("home/.config/user-dirs.dirs"),
                                "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    }
    bool Made() const { return made_; }

    // The environment of a copy in this home; with `at`, one killed before call `at` of the
    // changes it makes from its sign on (the start before it makes a different number of
    // calls each time: what earlier starts left, the other copy).
    QProcessEnvironment Env(long at = -1) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", Home());
        env.insert("XDG_CONFIG_HOME", Home() + "/.config");
        env.insert("XDG_DATA_HOME", Home() + "/.local/share");
        env.insert("XDG_CACHE_HOME", Home() + "/.cache");
        env.insert("XDG_RUNTIME_DIR", root_ + "/run");
        if (at < 0) return env;
        const QString under =
            QStringList{Home() + "/.config", Home() + "/.local/share", Home() + "/Documents"}.join(
                ':');
        return KillPoint::Env(env, under, Log(at), at, Sign());
    }
    QString Sign() const { return Home() + "/.local/share/ending.sign"; }
    QString Log(long at) const { return QStringLiteral("%1/logs/at%2.log").arg(root_).arg(at); }

    int Lines(const QString& number) const {
        return int(orvane::test::ReadFile(Here(mScoreFile::PathIn(gData->AppDir(), "Player1")))
                       .count(QStringLiteral(",\"Freecell\",%1,").arg(number).toLatin1()));
    }
    QStringList AutoSaves(const QString& number) const {
        return QDir(Here(gData->AutoSaveFolder()))
            .entryList({QStringLiteral("Freecell-%1.*").arg(number),
                        QStringLiteral("Freecell-%1-*").arg(number)},
                       QDir::Files | QDir::System, QDir::Name);
    }
    QStringList Marks() const {
        RegistryHive hive(Here(RegistryHive::DefaultFile()));
        QStringList marks;
        for (int slot = 1; slot <= kSlots; ++slot)
            if (const auto v = hive.Read(kBase + "Endings", QString::number(slot));
                v && !v->text.isEmpty())
                marks << v->text;
        return marks;
    }

    const int number;
    std::unique_ptr<Copy> a, b;
    long at = 0;
    QString deal, other, killed;
    bool marked = false, done = false;

private:
    QString Home() const { return root_ + "/home"; }
    // A path of the test's home, in this one.
    QString Here(const QString& path) const {
        return Home() + u'/' + QDir(testHome_).relativeFilePath(path);
    }

    QString root_, testHome_;
    bool made_ = false;
};

} // namespace

class TestEndingKills : public QObject {
    Q_OBJECT

    Home home_;

    // A start that says nothing and leaves no mark.
    void QuietStart() {
        Copy c;
        QVERIFY(c.WaitForBoard());
        QVERIFY2(c.Boxes().isEmpty(), qPrintable(Told(c)));
        QVERIFY(c.Close());
        QVERIFY(MarksLeft().isEmpty());
    }
    QString ScoreFile() const { return mScoreFile::PathIn(gData->AppDir(), "Player1"); }

private slots:
    void init() { home_.Make(); }
    void cleanup() { home_.Drop(); }

    // Copy A is killed once its score line is written and synced, before its mark notes it;
    // copy B, running all along, ends a game with F2, so its line comes after A's. The next
    // start finishes A's ending: the line is there already (not at the file's end), and is
    // not written again; the auto-save is written once.
    void aResultWrittenBeforeAKillIsFoundBehindAnotherCopysLine() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        Copy b;
        QVERIFY(b.WaitForBoard());
        {
            Copy a;
            QVERIFY(a.WaitForBoard());
            QCOMPARE(a.Ask("deal 3"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            a.Send("end-written");
            QVERIFY(a.Finished());
            QVERIFY(a.Crashed());
        }
        QCOMPARE(LinesFor("Player1", "3"), 1);
        QCOMPARE(MarksLeft().size(), 1);
        QCOMPARE(b.Ask("deal 77"), QString("ok"));
        QCOMPARE(b.Ask("move"), QString("ok"));
        QCOMPARE(b.Ask("new"), QString("ok"));
        QCOMPARE(b.Ask("end"), QString("ok"));
        QVERIFY(b.Close());
        QCOMPARE(LinesFor("Player1", "77"), 1);
        for (int start = 0; start < 2; ++start) {
            QuietStart();
            if (QTest::currentTestFailed()) return;
            QCOMPARE(LinesFor("Player1", "3"), 1);
            QCOMPARE(AutoSaves("3"), QStringList{"Freecell-3.vq0"});
            QCOMPARE(LinesFor("Player1", "77"), 1);
        }
    }

    // Before each file-system call of a win's ending, from the win to its mark cleared, copy A
    // is killed; copy B, running all along, then ends a game with F2 and its line is appended;
    // the next start finishes what A left. Every time, A's result and its auto-save are there
    // once each, or (killed before its mark was kept) neither is, with no mark left; B's line
    // is there once. The kill points are shared out among homes of their own whose copies run
    // side by side.
    void aKillAtEveryStepOfAWinsEndingWritesItOnce() {
        constexpr int kLanes = 4;
        std::vector<std::unique_ptr<Lane>> lanes;
        for (int i = 0; i < kLanes; ++i) {
            lanes.push_back(std::make_unique<Lane>(*home_, i + 1));
            QVERIFY(lanes.back()->Made());
        }
        // First starts, then the other copy of each home, which runs throughout.
        {
            std::vector<std::unique_ptr<Copy>> first;
            for (auto& l : lanes) first.push_back(std::make_unique<Copy>(l->Env()));
            for (auto& c : first) QVERIFY(c->WaitForBoard() && c->Close());
        }
        for (auto& l : lanes) l->b = std::make_unique<Copy>(l->Env());
        for (auto& l : lanes) QVERIFY(l->b->WaitForBoard());

        int points = 0, unended = 0;
        long whole = 0;
        QStringList wrong;
        // What the start after a kill has made of it: A's result and auto-save once each, or
        // neither and no mark (killed before the ending was kept); B's line once.
        const auto check = [&](Lane& l) {
            if (l.deal.isEmpty()) return;
            ++points;
            const int lines = l.Lines(l.deal);
            const QStringList saves = l.AutoSaves(l.deal);
            const bool once = lines == 1 && saves == QStringList{"Freecell-" + l.deal + ".vq1"};
            const bool never = lines == 0 && saves.isEmpty() && !l.marked;
            if (never) ++unended;
            if (!(once || never) || !l.Marks().isEmpty() || l.Lines(l.other) != 1)
                wrong << QStringLiteral("killed before %1 (%2): %3 lines, auto-saves %4, marks %5")
                             .arg(l.killed)
                             .arg(l.at)
                             .arg(lines)
                             .arg(saves.join(' '))
                             .arg(l.Marks().size());
        };
        for (int round = 0; round < 100; ++round) {
            std::vector<Lane*> busy;
            for (auto& l : lanes)
                if (!l->done) busy.push_back(l.get());
            if (busy.empty()) break;
            // Each copy A counts the calls of its ending only (from its sign on), so its start
            // is the next start after the last kill in its home: it finishes what that left.
            for (Lane* l : busy)
                l->a = std::make_unique<Copy>(l->Env(long(round) * kLanes + l->number));
            for (Lane* l : busy) {
                QVERIFY(l->a->WaitForBoard());
                QVERIFY2(l->a->Boxes().isEmpty(), qPrintable(Told(*l->a)));
                check(*l);
                // Killed before call `at` of its ending: one call further on in each home,
                // and at each round.
                l->at = long(round) * kLanes + l->number;
                l->deal = QString::number(2000 + l->at);
                QCOMPARE(l->a->Ask("deal " + l->deal), QString("ok"));
                QCOMPARE(l->a->Ask("move"), QString("ok"));
                QCOMPARE(l->a->Ask("touch " + l->Sign()), QString("ok"));
                l->a->Send("win");
            }
            for (Lane* l : busy) {
                if (l->a->Next() == "ok") {
                    // Ran to its end: every call of the ending has been a kill point.
                    QCOMPARE(l->Lines(l->deal), 1);
                    QCOMPARE(l->AutoSaves(l->deal), QStringList{"Freecell-" + l->deal + ".vq1"});
                    // Its close would be killed too, before the call it is told.
                    l->a->Kill();
                    l->done = true;
                    whole = std::max(whole, l->at);
                    continue;
                }
                QVERIFY(l->a->Finished());
                QVERIFY2(l->a->Crashed(),
                         qPrintable(QStringLiteral("not killed at %1").arg(l->at)));
                const QList<KillPoint::Call> seen = KillPoint::Calls(l->Log(l->at));
                QVERIFY(!seen.isEmpty() && seen.last().Killed && seen.last().Number == l->at);
                l->killed = seen.last().Name + u' ' + QFileInfo(seen.last().Path).fileName();
                l->marked = !l->Marks().isEmpty();
                l->other = QString::number(9000 + l->at);
                QCOMPARE(l->b->Ask("deal " + l->other), QString("ok"));
                QCOMPARE(l->b->Ask("move"), QString("ok"));
                QCOMPARE(l->b->Ask("new"), QString("ok"));
            }
        }
        for (auto& l : lanes) QVERIFY(l->b->Close());
        qInfo("%d kill points (the ending makes some %ld calls), %d wrong, %d killed before the "
              "ending was kept",
              points, whole, int(wrong.size()), unended);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QVERIFY(points > 5);
    }

    // A store that can't be changed (its folder mounted read-only) is read, and the mark left
    // in it is seen; but its clearing could not be kept, and the next start would write its
    // game again: it waits, and the player is told. Meanwhile another game is recorded as
    // usual. With the folder writable again, the next start writes the mark's game, once.
    void aMarkOnAStoreThatCannotBeChangedWaitsForOneThatCan() {
        const QByteArray save = "The bytes the auto-save of the ended game keeps.\r\n";
        const orvane::test::StoreFolder folder("read-only",
                                               {{"Players", "1", "Player1"},
                                                {"Players", "CurPlayer", "Player1"},
                                                {"Endings", "1", MarkOf("616", save)}});
        if (folder.Why().contains("mount")) QSKIP(qPrintable(folder.Why()));
        QCOMPARE(folder.Why(), QString());
        const QByteArray store = QFile::encodeName(QFileInfo(RegistryHive::DefaultFile()).path());
        {
            Copy a;
            QVERIFY(a.WaitForBoard());
            const QString told = Told(a);
            QVERIFY2(told.contains("The result of a game of an earlier session is not recorded "
                                   "now: the settings can't be changed"),
                     qPrintable(told));
            QCOMPARE(LinesFor("Player1", "616"), 0);
            QCOMPARE(AutoSaves("616"), QStringList());
            QCOMPARE(a.Ask("deal 88"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            QCOMPARE(a.Ask("new"), QString("ok"));
            QCOMPARE(a.Ask("end"), QString("ok"));
            QVERIFY(a.Close());
        }
        QCOMPARE(LinesFor("Player1", "88"), 1);
        QCOMPARE(MarksLeft().size(), 1);
        QCOMPARE(::mount(nullptr, store.constData(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV,
                         nullptr),
                 0);
        for (int start = 0; start < 2; ++start) {
            QuietStart();
            if (QTest::currentTestFailed()) return;
            QCOMPARE(LinesFor("Player1", "616"), 1);
            QCOMPARE(AutoSaves("616"), QStringList{"Freecell-616.vq0"});
            QCOMPARE(LinesFor("Player1", "88"), 1);
        }
    }

    // A mark that can't be used is kept aside in a file of the data folder, and the player is
    // told what could be read of it; it is told once.
    void aDamagedMarkIsKeptAsideAndTold_data() {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("why");
        const QString whole = MarkOf("4321", "saved bytes");
        QTest::newRow("cut short")
            << whole.left(whole.indexOf("\"time\"") + 5) << "it is cut short or is no record";
        QTest::newRow("negative time")
            << MarkOf("4321", "saved bytes", "-5") << "its time is missing or no whole number";
        QTest::newRow("time of 30.5")
            << MarkOf("4321", "saved bytes", "30.5") << "its time is missing or no whole number";
    }
    void aDamagedMarkIsKeptAsideAndTold() {
        QFETCH(QString, mark);
        QFETCH(QString, why);
        FirstStart();
        if (QTest::currentTestFailed()) return;
        Store("Endings", "3", mark);
        if (QTest::currentTestFailed()) return;
        const QString aside = QDir(gData->AppDir()).filePath("Ending3.damaged");
        {
            Copy c;
            QVERIFY(c.WaitForBoard());
            const QString told = Told(c);
            QVERIFY2(told.contains("A mark of a game ended in an earlier session could not be "
                                   "used: " +
                                   why),
                     qPrintable(told));
            QVERIFY2(told.contains("game \"Freecell\", number \"4321\""), qPrintable(told));
            QVERIFY2(told.contains("It is kept in " + QDir::toNativeSeparators(aside)),
                     qPrintable(told));
            QVERIFY(c.Close());
        }
        QCOMPARE(QString::fromUtf8(orvane::test::ReadFile(aside)), mark);
        QCOMPARE(LinesFor("Player1", "4321"), 0);
        QuietStart();
    }

    // No lock file can be made for any mark (a folder stands in each one's place): the mark
    // names its copy instead. Copy A is killed once its line is written; the next start takes
    // the mark over (A has gone) and writes the auto-save, and the line stays once.
    void aMarkWithoutALockFileIsFinishedOnceItsCopyHasGone() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        for (int slot = 1; slot <= kSlots; ++slot)
            QVERIFY(QDir().mkpath(
                QDir(gData->AppDir()).filePath(QStringLiteral("Ending%1.lock").arg(slot))));
        {
            Copy a;
            QVERIFY(a.WaitForBoard());
            QCOMPARE(a.Ask("deal 5151"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            a.Send("end-written");
            QVERIFY(a.Finished());
        }
        QCOMPARE(LinesFor("Player1", "5151"), 1);
        QCOMPARE(AutoSaves("5151"), QStringList());
        QCOMPARE(MarksLeft().size(), 1);
        for (int start = 0; start < 2; ++start) {
            QuietStart();
            if (QTest::currentTestFailed()) return;
            QCOMPARE(LinesFor("Player1", "5151"), 1);
            QCOMPARE(AutoSaves("5151"), QStringList{"Freecell-5151.vq0"});
        }
    }

    // The same, with copy A still running, its box about the score file open: another start
    // leaves A's mark alone; once A has closed, a start writes the line, once.
    void aMarkWithoutALockFileIsLeftWhileItsCopyRuns() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        for (int slot = 1; slot <= kSlots; ++slot)
            QVERIFY(QDir().mkpath(
                QDir(gData->AppDir()).filePath(QStringLiteral("Ending%1.lock").arg(slot))));
        QVERIFY(QDir().mkpath(ScoreFile()));
        Copy a;
        QVERIFY(a.WaitForBoard());
        QCOMPARE(a.Ask("deal 5252"), QString("ok"));
        QCOMPARE(a.Ask("move"), QString("ok"));
        a.Send("end");
        const QString told = a.WaitForBox();
        QVERIFY2(told.endsWith("It is kept, and a later start records it."), qPrintable(told));
        QVERIFY(QDir().rmdir(ScoreFile()));
        {
            Copy b;
            QVERIFY(b.WaitForBoard());
            QVERIFY2(b.Boxes().isEmpty(), qPrintable(Told(b)));
            QVERIFY(b.Close());
        }
        QCOMPARE(LinesFor("Player1", "5252"), 0);
        QCOMPARE(MarksLeft().size(), 1);
        QCOMPARE(a.Ask("ok"), QString("clicked"));
        QCOMPARE(a.Next(), QString("ok"));
        QVERIFY(a.Close());
        QCOMPARE(AutoSaves("5252"), QStringList{"Freecell-5252.vq0"});
        for (int start = 0; start < 2; ++start) {
            QuietStart();
            if (QTest::currentTestFailed()) return;
            QCOMPARE(LinesFor("Player1", "5252"), 1);
            QCOMPARE(AutoSaves("5252"), QStringList{"Freecell-5252.vq0"});
        }
    }

    // A copy's own ending that can't be written: the player is told that its mark keeps the
    // result and the auto-save, and what stands in the way; a later start writes both.
    void anOwnEndingNotWrittenIsToldAsKept() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QString autoSaves = gData->AutoSaveFolder();
        QVERIFY(QDir(autoSaves).removeRecursively());
        orvane::test::WriteFile(autoSaves, "not a folder");
        QVERIFY(QDir().mkpath(ScoreFile()));
        {
            Copy a;
            QVERIFY(a.WaitForBoard());
            QCOMPARE(a.Ask("deal 6262"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            a.Send("end");
            const QString line = a.WaitForBox();
            QVERIFY2(line.startsWith("The result of this game could not be recorded in"),
                     qPrintable(line));
            QVERIFY2(line.contains("A folder stands where the score file goes"), qPrintable(line));
            QVERIFY2(line.endsWith("It is kept, and a later start records it."), qPrintable(line));
            QCOMPARE(a.Ask("ok"), QString("clicked"));
            const QString save = a.WaitForBox();
            QVERIFY2(save.startsWith("The game could not be saved automatically to"),
                     qPrintable(save));
            QVERIFY2(save.endsWith("It is kept, and a later start saves it."), qPrintable(save));
            QCOMPARE(a.Ask("ok"), QString("clicked"));
            QCOMPARE(a.Next(), QString("ok"));
            QVERIFY(a.Close());
        }
        QVERIFY(QDir().rmdir(ScoreFile()));
        QVERIFY(QFile::remove(autoSaves));
        QVERIFY(QDir().mkpath(autoSaves));
        QuietStart();
        QCOMPARE(LinesFor("Player1", "6262"), 1);
        QCOMPARE(AutoSaves("6262"), QStringList{"Freecell-6262.vq0"});
    }

    // A result that a start can't write, the same way each time (its score file a folder), is
    // told once, with what the player can do; later starts try again without a word.
    void aResultThatWaitsIsToldOnce() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        Store("Endings", "1", MarkOf("7373", "saved bytes"));
        if (QTest::currentTestFailed()) return;
        QVERIFY(QDir().mkpath(ScoreFile()));
        {
            Copy c;
            QVERIFY(c.WaitForBoard());
            const QString told = Told(c);
            QVERIFY2(told.contains("The result of the game Freecell 7373 of an earlier session "
                                   "could not be recorded in"),
                     qPrintable(told));
            QVERIFY2(told.contains("A folder stands where the score file goes"), qPrintable(told));
            QVERIFY(c.Close());
        }
        {
            Copy c;
            QVERIFY(c.WaitForBoard());
            QVERIFY2(c.Boxes().isEmpty(), qPrintable(Told(c)));
            QVERIFY(c.Close());
        }
        QCOMPARE(MarksLeft().size(), 1);
        QVERIFY(QDir().rmdir(ScoreFile()));
        QuietStart();
        QCOMPARE(LinesFor("Player1", "7373"), 1);
    }

    // A current player whose score file's name is too long for the file system: no score file
    // can ever take the result. It is kept, as a score file line, in a file of the data folder,
    // and the player is told once, with what to do; nothing waits for a later start.
    void aResultNoScoreFileCanTakeIsKeptWhereThePlayerFindsIt() {
        const QString name(300, u'x');
        Store("Players", "1", name);
        Store("Players", "CurPlayer", name);
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QString aside = QDir(gData->AppDir()).filePath("Results not recorded.sre");
        {
            Copy a;
            QVERIFY(a.WaitForBoard());
            QCOMPARE(a.Ask("deal 8484"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            a.Send("end");
            const QString told = a.WaitForBox();
            QVERIFY2(told.startsWith("The result of this game can't be recorded: the name of the "
                                     "score file of the player"),
                     qPrintable(told));
            // Where the file is and what it holds, in words, and the name cut to what a box
            // can show.
            // (The copy says a box on one line: its line ends come as blanks.)
            QVERIFY2(told.contains("It is kept, with the player's name, in the file \"Results "
                                   "not recorded.sre\" in the folder " +
                                   QDir::toNativeSeparators(gData->AppDir()) +
                                   " That text file holds the results that could not be recorded "
                                   "in their player's score file"),
                     qPrintable(told));
            QVERIFY2(told.contains("(300 characters)") && !told.contains(name), qPrintable(told));
            QCOMPARE(a.Ask("ok"), QString("clicked"));
            QCOMPARE(a.Next(), QString("ok"));
            QVERIFY(a.Close());
        }
        QCOMPARE(orvane::test::ReadFile(aside).count(",\"Freecell\",8484,"), 1);
        // Each line keeps its player, which no file name says here.
        const auto kept = mScoreFile::ParseLine(
            QString::fromUtf8(orvane::test::ReadFile(aside).trimmed().split('\n').last())
                .trimmed());
        QVERIFY(kept);
        QCOMPARE(kept->Player, name);
        QCOMPARE(AutoSaves("8484"), QStringList{"Freecell-8484.vq0"});
        QuietStart();
    }
};

ORVANE_ENDING_TEST_MAIN(TestEndingKills)
#include "tst_endingkills.moc"
