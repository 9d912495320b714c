#include "EngineLink.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "dlGInput.h"
#include "frmBackGround.h"
#include "frmMain.h"
#include "frmPlayers.h"
#include "mAction.h"
#include "mCustomize.h"
#include "m_Main.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <memory>

// The program's writes on a real full disk: the data folder on a small tmpfs that the test
// fills, so that every write meets the error the kernel gives. A write that can't be done must
// leave the file it would replace as it was, and say so.
class TestFullDisk : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> p_;
    std::unique_ptr<orvane::test::SmallDisk> disk_;

    // The program on a home whose data folder (or another of its folders) is the small disk.
    using Folder = QString (orvane::test::TestHome::*)() const;
    void StartOnSmallDisk(Folder folder = &orvane::test::TestHome::DataHome) {
        p_ = std::make_unique<RunningProgram>([this, folder](RunningProgram& p) {
            disk_ = std::make_unique<orvane::test::SmallDisk>((*p.home.*folder)());
        });
        if (!disk_->Mounted()) {
            p_.reset();
            const QString why = disk_->Why();
            disk_.reset();
            QSKIP(qPrintable("A full file system can't be made here: " + why));
        }
    }
    void Fill() { QVERIFY(disk_->Fill()); }

    void EndWithClose() {
        mAction::DoAction("Close");
        p_->form->FinishAnimation();
    }
    // A game file that the program reads back as a game.
    static bool IsWholeGame(const QString& path) {
        QString why;
        return EngineLink::ReadGameFile(path, &why).has_value();
    }
    static int Lines(const QString& path) { return orvane::test::ReadFile(path).count("\r\n"); }

private slots:
    void cleanup() {
        if (p_) p_->Stop(); // the program goes before the disk it writes to,
        disk_.reset();      // and the disk before the home it is mounted in
        p_.reset();
    }

    // The game kept at the last close is resumed, played on, and the window closed on a full
    // disk: the older kept game must stay whole, and the player is told. Where the score file and
    // the auto-saves are (the same full disk) nothing could be recorded instead: the game stays
    // kept as it was resumed, and the next start, with room again, resumes it from there.
    void closingOnAFullDiskKeepsTheOlderGameWhole() {
        StartOnSmallDisk();
        QVERIFY(p_->Deal(600));
        p_->MoveOne();
        p_->Stop();
        p_->Start();
        QCOMPARE(gGamePlay->Game_Status(), 1); // resumed
        const QString path = gData->UnFinFile();
        const QByteArray kept = orvane::test::ReadFile(path);
        QVERIFY(!kept.isEmpty());
        const QString autoSaves = gData->AutoSaveFolder();
        const QString scores = cScore::ScoreFile(mCustomize::GetCurPlayer());
        p_->MoveOne();
        Fill();
        orvane::test::ScriptedPrompter prompter;
        p_->Stop();
        QCOMPARE(orvane::test::ReadFile(path), kept);
        QVERIFY(IsWholeGame(path));
        const QString told = prompter.Texts().join('\n');
        QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
        QVERIFY2(told.contains("It stays kept as it was when this start resumed it"),
                 qPrintable(told));
        QVERIFY(!told.contains("recorded"));
        // Not ended either: no result and no auto-save of it.
        QVERIFY(RunningProgram::Files(autoSaves).isEmpty());
        QVERIFY(!QFileInfo::exists(scores));
        disk_->Free();
        prompter.Clear();
        p_->Start();
        QVERIFY2(prompter.Log().isEmpty(), qPrintable(prompter.Texts().join('\n')));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("600"));
        QCOMPARE(m_Main::GetUnFin(), 1);
    }

    // A game of the pending list ended on a full disk goes back to its file only if the whole
    // game can be written: otherwise the file stays as it was, still listed, and the player is
    // told.
    void endingAPendingGameOnAFullDiskKeepsItsFile() {
        StartOnSmallDisk();
        QVERIFY(p_->Deal(500));
        p_->MoveOne();
        mAction::DoAction("AddPend");
        const QString path = gData->PendingFolder() + "/Freecell-500.vq0";
        const QByteArray before = orvane::test::ReadFile(path);
        QVERIFY(!before.isEmpty());
        p_->form->Menu1.Action(path)->trigger();
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadPending));
        p_->MoveOne();
        Fill();
        orvane::test::ScriptedPrompter prompter;
        EndWithClose();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("The game could not be saved to the Pending List"));
        QCOMPARE(orvane::test::ReadFile(path), before);
        QCOMPARE(p_->form->Menu1.AddedItems("mPendMain"), QStringList{path});
        disk_->Free();
        p_->Stop();
        p_->Start();
        QCOMPARE(p_->form->Menu1.AddedItems("mPendMain"), QStringList{path});
        QVERIFY(IsWholeGame(path));
    }

    // Renaming a player onto a name that has a score file joins the two files; on a full disk
    // the join can't be written, and then no result may be lost: the rename is refused, each
    // file keeps its results, and the player is told. With room again the same rename joins
    // them.
    void renamingOntoAScoreFileOnAFullDiskLosesNoResult() {
        StartOnSmallDisk();
        // Three games of Player1, and two of a player "Bob" who is no longer listed but whose
        // file stayed.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(p_->Deal(700 + i));
            p_->MoveOne();
            EndWithClose();
        }
        QVERIFY(mCustomize::SetCurPlayer("Bob"));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(p_->Deal(800 + i));
            p_->MoveOne();
            EndWithClose();
        }
        QVERIFY(mCustomize::SetCurPlayer("Player1"));
        const QString player1 = cScore::ScoreFile("Player1"), bob = cScore::ScoreFile("Bob");
        QCOMPARE(Lines(player1), 3);
        QCOMPARE(Lines(bob), 2);
        const QByteArray bobBefore = orvane::test::ReadFile(bob);
        const QByteArray player1Before = orvane::test::ReadFile(player1);

        Fill();
        orvane::test::ScriptedPrompter prompter;
        {
            frmPlayers d;
            d.show();
            QTest::mouseClick(d.cmdEdit, Qt::LeftButton); // the current player is selected
            QVERIFY(d.InputDialog());
            d.InputDialog()->Text1->setText("Bob");
            QTest::mouseClick(d.InputDialog()->OKButton, Qt::LeftButton);
            QCOMPARE(prompter.Texts().size(), 1);
            QVERIFY2(prompter.Texts()[0].contains(QDir::toNativeSeparators(bob)),
                     qPrintable(prompter.Texts()[0]));
            QCOMPARE(mCustomize::GetPlayer(1), QString("Player1"));
            QCOMPARE(mCustomize::GetCurPlayer(), QString("Player1"));
            QCOMPARE(orvane::test::ReadFile(player1), player1Before);
            QCOMPARE(orvane::test::ReadFile(bob), bobBefore);
            QVERIFY(d.InputDialog() && d.InputDialog()->isVisible()); // for another try
            QCOMPARE(d.InputDialog()->Text1->text(), QString("Bob"));

            disk_->Free();
            prompter.Clear();
            QTest::mouseClick(d.InputDialog()->OKButton, Qt::LeftButton);
            QVERIFY2(prompter.Log().isEmpty(), qPrintable(prompter.Texts().join('\n')));
        }
        QCOMPARE(mCustomize::GetPlayer(1), QString("Bob"));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Bob"));
        QVERIFY(!QFile::exists(player1));
        QCOMPARE(orvane::test::ReadFile(bob), bobBefore + player1Before);
        cScore s;
        s.OpenAllScore();
        QCOMPARE(s.ScoreTop(), 5);
    }

    // Apply of the background dialog whose settings can't be committed (the settings store's
    // disk is full) keeps nothing: the colour scheme file it wrote in the meantime is put back
    // as it was, or goes when there was none, so that the next start does not show the new
    // colours with the old settings. The player is told, and once there is room Apply keeps it.
    void aBackgroundApplyNotCommittedLeavesTheSchemeFile_data() {
        QTest::addColumn<bool>("schemeThere");
        QTest::newRow("the chosen scheme's file") << true;
        QTest::newRow("a scheme whose file went meanwhile") << false;
    }
    void aBackgroundApplyNotCommittedLeavesTheSchemeFile() {
        QFETCH(bool, schemeThere);
        StartOnSmallDisk(&orvane::test::TestHome::ConfigHome);
        QVERIFY(mCustomize::SetBackIndex(3));
        mCustomize::ApplyBackground();
        const QString scheme = gData->DefaultSchemeFile();
        const QByteArray before = orvane::test::ReadFile(scheme);
        QVERIFY(!before.isEmpty());
        frmBackGround d;
        d.show();
        d.Slider[0]->setValue(200);
        const qint16 timer = mCustomize::GetWPTimerValue();
        d.WPTimerValue = timer == 2 ? 1 : 2; // another setting, to be stored with the colours
        QVERIFY(d.cmdApply->isEnabled());
        if (!schemeThere) QVERIFY(QFile::remove(scheme));
        Fill();
        orvane::test::ScriptedPrompter prompter;
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts()[0].startsWith("Failed to set registry value"),
                 qPrintable(prompter.Texts()[0]));
        QVERIFY(d.cmdApply->isEnabled());
        QCOMPARE(mCustomize::GetWPTimerValue(), timer);
        QCOMPARE(mCustomize::SchemeColors().TopR, qint16(0)); // the board's colours
        if (schemeThere)
            QCOMPARE(orvane::test::ReadFile(scheme), before);
        else
            QVERIFY(!QFileInfo::exists(scheme));

        disk_->Free();
        prompter.Clear();
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(prompter.Texts().isEmpty(), qPrintable(prompter.Texts().join('\n')));
        QVERIFY(!d.cmdApply->isEnabled());
        QCOMPARE(mCustomize::GetWPTimerValue(), d.WPTimerValue);
        QCOMPARE(mCustomize::SchemeColors().TopR, qint16(200));
    }
};

ORVANE_TEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
