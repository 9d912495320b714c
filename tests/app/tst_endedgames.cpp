#include "CommonDialog.h"
#include "EngineLink.h"
#include "LibraryHooks.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "StatsHooks.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "cFunc.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "cTable.h"
#include "frmMain.h"
#include "mAction.h"
#include "mFreecell.h"
#include "m_Main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

// Where ended games go, through the running program: the session, the dispatcher and the menus
// wired to the score store, the auto-save, the pending list and the recent lists.
class TestEndedGames : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> p_;
    frmMain* form_ = nullptr;

    void Start() {
        p_->Start();
        form_ = p_->form.get();
    }
    void Stop() {
        p_->Stop();
        form_ = nullptr;
    }
    void Deal(qint64 no) { QVERIFY(p_->Deal(no)); }
    void MoveOne() { p_->MoveOne(); }

    QStringList ScoreLines() {
        QFile f(cScore::ScoreFile("Player1"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }
    QStringList Files(const QString& folder) { return RunningProgram::Files(folder); }

private slots:
    void init() {
        p_ = std::make_unique<RunningProgram>();
        form_ = p_->form.get();
    }
    void cleanup() {
        p_.reset();
        CommonDialog::SetScript(nullptr);
    }

    void aWonGameIsRecordedAndSavedFinished() {
        Deal(8342);
        MoveOne();
        const int moves = gGamePlay->Moves();
        QVERIFY(moves >= 1);
        gGamePlay->EndGame(1); // what the finish dialog does once it closes
        const QStringList lines = ScoreLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral(",\"Freecell\",8342,")), qPrintable(lines[0]));
        QVERIFY(lines[0].endsWith(QStringLiteral(",%1,%2,1").arg(moves).arg(gGamePlay->Score())) ||
                lines[0].endsWith(",1"));
        QCOMPARE(Files(gData->AutoSaveFolder()), QStringList{"Freecell-8342.vq1"});
        QCOMPARE(gFunc->GetMRU(0)[1], QString("Freecell - 8342"));
        QCOMPARE(form_->Menu1.ItemCaption("202Freecell - 8342"), QString("Freecell - 8342"));
        QCOMPARE(gScore->SesTop(), qint16(1));
        QCOMPARE(gScore->GetSesGame(1).Won, qint16(1));
    }

    void anAbandonedGameIsALossSavedIncomplete() {
        Deal(77);
        MoveOne();
        Deal(78); // a new start ends the game on the board
        const QStringList lines = ScoreLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(",\"Freecell\",77,"));
        QVERIFY(lines[0].endsWith(",0"));
        QCOMPARE(Files(gData->AutoSaveFolder()), QStringList{"Freecell-77.vq0"});
        // The same deal lost again takes the next name.
        Deal(77);
        Deal(78);
        QCOMPARE(Files(gData->AutoSaveFolder()),
                 (QStringList{"Freecell-77-(1).vq0", "Freecell-77.vq0", "Freecell-78.vq0"}));
    }

    // A score file that is no file: a pipe would hold the program at the game's end until
    // something read it, and a device would swallow the result while the game counts as
    // recorded. Either is refused without waiting, the player is told, and the game still
    // goes where an ended game goes.
    void aScoreFileThatIsNoFileIsRefusedAtTheGameEnd_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("link to /dev/null") << "null";
    }
    void aScoreFileThatIsNoFileIsRefusedAtTheGameEnd() {
        QFETCH(QString, kind);
        orvane::test::ScriptedPrompter prompter;
        const QString score = cScore::ScoreFile("Player1");
        if (kind == "null")
            QVERIFY(QFile::link("/dev/null", score));
        else
            QVERIFY(orvane::test::PutOddThing(kind, score));
        Deal(88);
        MoveOne();
        mAction::DoAction("Close");
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts()[0].contains(QDir::toNativeSeparators(score)),
                 qPrintable(prompter.Texts()[0]));
        QVERIFY2(prompter.Texts()[0].contains("not an ordinary file"),
                 qPrintable(prompter.Texts()[0]));
        QCOMPARE(Files(gData->AutoSaveFolder()), QStringList{"Freecell-88.vq0"});
        QVERIFY(!QFileInfo(score).isFile() || QFileInfo(score).isSymLink());
        // The next game's end meets it again, and is told again: nothing waits either time.
        prompter.Clear();
        Deal(89);
        MoveOne();
        mAction::DoAction("Close");
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // A game resumed at the start and then moved to the pending list lives on in the list only:
    // the next start does not resume it a second time.
    void aResumedGameMovedToPendingIsNotResumedAgain() {
        Deal(600);
        MoveOne();
        Stop(); // the close keeps it for the next start
        Start();
        QCOMPARE(m_Main::GetUnFin(), 1);
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("600"));
        mAction::DoAction("AddPend");
        QCOMPARE(gGamePlay->Game_Status(), 0);
        const QString path = gData->PendingFolder() + "/Freecell-600.vq0";
        QVERIFY(QFile::exists(path));

        Stop();
        Start();
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QCOMPARE(m_Main::GetUnFin(), 0);
        QVERIFY(!QFile::exists(gData->UnFinFile()));
        QCOMPARE(form_->Menu1.AddedItems("mPendMain"), QStringList{path});
        QVERIFY(ScoreLines().isEmpty()); // nor was it recorded on the way
    }

    void aPendingGameComesBackAfterARestart() {
        orvane::test::ScriptedPrompter prompter;
        Deal(500);
        MoveOne();
        mAction::DoAction("AddPend");
        const QString path = gData->PendingFolder() + "/Freecell-500.vq0";
        QVERIFY(QFile::exists(path));
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QVERIFY(ScoreLines().isEmpty());                   // neither recorded
        QVERIFY(Files(gData->AutoSaveFolder()).isEmpty()); // nor auto-saved
        QVERIFY(form_->Menu1.ItemCaption(path).startsWith("Freecell-500 ("));
        QVERIFY(form_->Menu1.ItemCaption(path).endsWith("% Completed)"));
        QVERIFY(form_->Menu1.Action("mPend(3)")->isVisible());

        // Reopened from the menu (its file stays until the game goes back or is won, so a crash
        // loses nothing).
        form_->Menu1.Action(path)->trigger();
        form_->FinishAnimation();
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadPending));
        QVERIFY(form_->Menu1.ItemCaption(path).endsWith(" - (Now Playing)"));
        QVERIFY(!form_->Menu1.ItemEnabled(path));
        const int moves = gGamePlay->Moves();
        QVERIFY(moves >= 1);

        // It can't be moved there twice; the game goes on.
        mAction::DoAction("AddPend");
        QCOMPARE(prompter.Texts().last(),
                 QString("This game is already in Pending List. Once added, the game will remain "
                         "in Pending List till you finish it or delete it."));
        QCOMPARE(gGamePlay->Game_Status(), 1);

        // Exit and start again: it is written back and listed.
        Stop();
        QVERIFY(QFile::exists(path));
        Start();
        QCOMPARE(form_->Menu1.AddedItems("mPendMain"), QStringList{path});
        QVERIFY(!form_->Menu1.ItemCaption(path).contains("Now Playing"));
        QVERIFY(ScoreLines().isEmpty());
        QVERIFY(Files(gData->AutoSaveFolder()).isEmpty());

        // Played and won: off the list, recorded as won, auto-saved finished.
        form_->Menu1.Action(path)->trigger();
        form_->FinishAnimation();
        QCOMPARE(gGamePlay->Moves(), moves);
        gGamePlay->EndGame(1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(form_->Menu1.AddedItems("mPendMain").isEmpty());
        QVERIFY(!form_->Menu1.Action("mPend(3)")->isVisible());
        QCOMPARE(ScoreLines().size(), 1);
        QCOMPARE(Files(gData->AutoSaveFolder()), QStringList{"Freecell-500.vq1"});
    }

    void saveAndOpenThroughTheFileDialog() {
        orvane::test::ScriptedPrompter prompter;
        Deal(8342);
        MoveOne();
        const QString target = p_->home->Documents() + "/Mine.vq0";
        QStringList offered;
        CommonDialog::SetScript([&](const CommonDialog& d, bool save) {
            offered << QStringLiteral("%1|%2|%3").arg(save).arg(d.FileName(), d.Filter());
            return save ? target : QString();
        });
        mAction::DoAction("Save");
        QCOMPARE(offered.last(), QString("1|Freecell-8342.vq0|Orvane 5.0 InComplete Game "
                                         "(*.vq0)|*.vq0"));
        QVERIFY(QFile::exists(target));
        QCOMPARE(gFunc->GetMRU(1)[1], target);
        QCOMPARE(form_->Menu1.AddedItems("mFile(12)"), QStringList{"200" + target});

        // Open cancelled: nothing happens, even though the last use left a name behind.
        mAction::DoAction("Open");
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("8342"));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QVERIFY(ScoreLines().isEmpty());

        CommonDialog::SetScript([&](const CommonDialog&, bool) { return target; });
        mAction::DoAction("Open");
        form_->FinishAnimation();
        QCOMPARE(ScoreLines().size(), 1); // the game on the board ended first
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadIncomplete));
        QCOMPARE(gFunc->GetMRU(2)[1], target);
        QCOMPARE(gFunc->GetMRUCount(2), qint16(1)); // added once, though playing adds it too
        QVERIFY(prompter.Log().isEmpty());
    }

    // What the Open dialog can be given besides a game file: each is refused with a word that
    // names it and says what it is, without waiting on it, and the game on the board goes on.
    void openOfWhatIsNoFileSaysSo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("named pipe") << "fifo"
                                    << "is not an ordinary file";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "is not an ordinary file";
        QTest::newRow("link to /dev/tty") << "tty"
                                          << "";
        QTest::newRow("folder typed as a path") << "folder"
                                                << "is a folder, not a file";
    }
    void openOfWhatIsNoFileSaysSo() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        orvane::test::ScriptedPrompter prompter;
        Deal(8342);
        MoveOne();
        const QString target = p_->home->Documents() + "/Odd.vq0";
        if (kind == "tty")
            QVERIFY(QFile::link("/dev/tty", target));
        else
            QVERIFY(orvane::test::PutOddThing(kind, target));
        CommonDialog::SetScript([&](const CommonDialog&, bool) { return target; });
        mAction::DoAction("Open");
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts()[0].contains(QDir::toNativeSeparators(target)),
                 qPrintable(prompter.Texts()[0]));
        // A terminal the test runs without can't even be opened; with one it is a device.
        if (said.isEmpty())
            QVERIFY2(prompter.Texts()[0].contains("is not an ordinary file") ||
                         prompter.Texts()[0].contains("cannot be opened"),
                     qPrintable(prompter.Texts()[0]));
        else
            QVERIFY2(prompter.Texts()[0].contains(said), qPrintable(prompter.Texts()[0]));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("8342"));
        QVERIFY(ScoreLines().isEmpty());
        QCOMPARE(gFunc->GetMRUCount(2), qint16(0));
    }

    void aFailedSaveSaysSoAndKeepsTheGame() {
        orvane::test::ScriptedPrompter prompter;
        Deal(9);
        // A file stands where the pending-list folder should be, so the write fails.
        const QString folder = gData->PendingFolder();
        QVERIFY(QDir(folder).removeRecursively());
        QFile block(folder);
        QVERIFY(block.open(QIODevice::WriteOnly));
        block.close();
        mAction::DoAction("AddPend");
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(prompter.Log().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("The game could not be saved to the Pending List"));
    }
};

ORVANE_TEST_MAIN(TestEndedGames)
#include "tst_endedgames.moc"
