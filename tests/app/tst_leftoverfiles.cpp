#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "cScore.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>

// A write killed half way leaves its temporary file beside the file it was to replace. The
// next start removes those, but never one that another running copy is still writing.
class TestLeftoverFiles : public QObject {
    Q_OBJECT

private slots:
    void theStartRemovesWhatKilledWritesLeft() {
        orvane::test::ScriptedPrompter prompter;
        RunningProgram p;
        p.Stop();
        const QString data = p.home->DataHome() + "/Tarvex Technologies/Orvane 5.0";
        const QString maker = QFileInfo(data).path();
        const QString pending = data + "/Pending List";
        const QString favourites = data + "/Favorites/Some folder";
        const QString autoSave = p.home->Documents() + "/My Games/Orvane 5.0/AutoSave Files";
        QVERIFY(QDir().mkpath(favourites));
        QVERIFY(QDir().mkpath(autoSave));
        const QByteArray half = "Freecell\r\n 7 \r\n";
        // What kills left: this program's temporary files, and those of older versions named
        // after the file they were to become.
        const QStringList left = {data + "/.orvane-a1B2c3",
                                  data + "/Unfin.vq0.Xy12Z9",
                                  pending + "/.orvane-QQ99zz",
                                  pending + "/Freecell-5.vq0.k3J9aa",
                                  favourites + "/.orvane-000000",
                                  autoSave + "/.orvane-zzzzzz",
                                  maker + "/Orvane 5.0Player1.sre.AbCdEf"};
        for (const QString& f : left) QVERIFY(QFile::exists(orvane::test::WriteFile(f, half)));
        // What must stay: the player's own files, and a temporary file another copy is
        // writing (it holds the file's lock).
        const QStringList kept = {data + "/Unfin.vq0",
                                  pending + "/Freecell-5.vq0",
                                  autoSave + "/Freecell-5.vq0.backup",
                                  data + "/.orvane-toolong7",
                                  data + "/notes.txt.Ab12Cd",
                                  maker + "/.orvane-held01"};
        for (const QString& f : kept) QVERIFY(QFile::exists(orvane::test::WriteFile(f, half)));
        QProcess other;
        other.start("flock", {"-x", maker + "/.orvane-held01", "-c", "echo held; cat"});
        QVERIFY(other.waitForStarted());
        QVERIFY(other.waitForReadyRead());
        QCOMPARE(other.readLine().trimmed(), QByteArray("held"));

        // The unfinished game's file, which holds no whole game, the start puts aside under a
        // name of its own.
        const auto stays = [&](const QString& f) {
            return QFileInfo::exists(f) ||
                   (f == data + "/Unfin.vq0" && QFileInfo::exists(data + "/Unfin (damaged).vq0"));
        };
        p.Start();
        for (const QString& f : left) QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
        for (const QString& f : kept) QVERIFY2(stays(f), qPrintable(f));

        // Once the other copy has let go, the next start takes it too.
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished());
        p.Stop();
        p.Start();
        QVERIFY(!QFileInfo::exists(maker + "/.orvane-held01"));
        QVERIFY(stays(data + "/Unfin.vq0"));
    }

    // A rename is stored with a mark first, and the score file follows; killed in between,
    // the next start moves the file (or joins it to the new name's) before anything reads a
    // result. A kill at each step of the join itself: tst_renamekills.
    void aRenameCutShortIsFinishedAtTheStart_data() {
        QTest::addColumn<bool>("joined");
        QTest::newRow("killed before the file was renamed") << false;
        QTest::newRow("killed before the files were joined") << true;
    }
    void aRenameCutShortIsFinishedAtTheStart() {
        QFETCH(bool, joined);
        orvane::test::ScriptedPrompter prompter;
        RunningProgram p;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(p.Deal(40 + i));
            p.MoveOne();
            mAction::DoAction("Close");
        }
        const QString player1 = cScore::ScoreFile("Player1"), bob = cScore::ScoreFile("Bob");
        const QByteArray results = orvane::test::ReadFile(player1);
        QCOMPARE(results.count("\r\n"), 3);
        const QByteArray bobs = "\"2024-01-02 10:00:00\",\"Penguin\",5,30,20,100,0\r\n";
        if (joined) orvane::test::WriteFile(bob, bobs);
        // The rename's first step, as it stands in the store.
        QVERIFY(mRegistry::Batch([] {
            return mCustomize::SetPlayer(1, "Bob", false) && mCustomize::SetCurPlayer("Bob") &&
                   mRegistry::SaveString("Players", "RenameFrom", "Player1") &&
                   mRegistry::SaveString("Players", "RenameTo", "Bob");
        }));
        p.Stop();
        p.Start();
        QVERIFY2(prompter.Log().isEmpty(), qPrintable(prompter.Texts().join('\n')));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Bob"));
        QVERIFY(!QFile::exists(player1));
        QCOMPARE(orvane::test::ReadFile(bob), joined ? bobs + results : results);
        QCOMPARE(mRegistry::GetString("Players", "RenameFrom", "?"), QString());
    }
};

ORVANE_TEST_MAIN(TestLeftoverFiles)
#include "tst_leftoverfiles.moc"
