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
#include "frmPending.h"
#include "frmPlayers.h"
#include "mAction.h"
#include "mCustomize.h"
#include "m_Main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTreeWidget>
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
    void StartOnSmallDisk(Folder folder = &orvane::test::TestHome::DataHome, int kilobytes = 1024) {
        p_ = std::make_unique<RunningProgram>([this, folder, kilobytes](RunningProgram& p) {
            disk_ = std::make_unique<orvane::test::SmallDisk>((*p.home.*folder)(), kilobytes);
            // Mounted over the home, the disk hides the folders made in it.
            QDir().mkpath(p.home->ConfigHome());
            QDir().mkpath(p.home->DataHome());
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

    // A new game closed with the settings and the data on one full disk: nothing can keep it,
    // and the player is told so in one box, after its ending has been tried, saying only what
    // has happened to it. What that box says was kept is what a start with room finds.
    void aNewGameClosedOnAFullDiskIsToldWhatBecameOfIt() {
        StartOnSmallDisk(&orvane::test::TestHome::Home, 3072);
        QVERIFY(p_->Deal(700));
        p_->MoveOne();
        const QString scores = cScore::ScoreFile(mCustomize::GetCurPlayer());
        const QString autoSaves = gData->AutoSaveFolder();
        Fill();
        orvane::test::ScriptedPrompter prompter;
        p_->Stop();
        const QStringList told = prompter.Texts();
        QVERIFY2(told.size() == 1, qPrintable(told.join("\n--\n")));
        const QString box = told[0];
        QVERIFY2(box.startsWith("The game could not be kept for the next start: "),
                 qPrintable(box));
        const bool recorded = QFileInfo::exists(scores) && Lines(scores) > 0;
        const bool saved = !RunningProgram::Files(autoSaves).isEmpty();
        QCOMPARE(box.contains("It is recorded"), recorded);
        QCOMPARE(box.contains("saved among the auto-saved games instead"), saved);
        const bool nothingKept = box.contains("nothing of it is kept.");
        disk_->Free();
        prompter.Clear();
        p_->Start();
        QVERIFY(gGamePlay->Game_Status() != 1); // no game kept to resume
        const bool recordedLater = QFileInfo::exists(scores) && Lines(scores) > 0;
        const bool savedLater = !RunningProgram::Files(autoSaves).isEmpty();
        QCOMPARE(nothingKept, !recordedLater && !savedLater);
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

    // Play Now in the Pending List manager while the pending game on the board can't go back
    // to its file: the game stays on the board, and the manager stays open over it, its game
    // still listed, for the player to choose again once there is room.
    void playNowThatCantPutTheGameBackKeepsTheManagerOpen() {
        StartOnSmallDisk();
        for (qint64 no : {500, 501}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            mAction::DoAction("AddPend");
        }
        const QString played = gData->PendingFolder() + "/Freecell-500.vq0";
        const QString other = gData->PendingFolder() + "/Freecell-501.vq0";
        QVERIFY(gGamePlay->PlayPendFile(played));
        p_->form->FinishAnimation();
        p_->MoveOne();
        Fill();
        // Room again whatever the test finds: the close would otherwise meet the full disk with
        // no one to answer its box.
        const auto room = qScopeGuard([this] { disk_->Free(); });
        orvane::test::ScriptedPrompter prompter;
        frmPending d;
        d.show();
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < d.lvPend->topLevelItemCount(); ++i)
            if (d.lvPend->topLevelItem(i)->data(0, Qt::UserRole).toString() == other)
                row = d.lvPend->topLevelItem(i);
        QVERIFY(row);
        QTest::mouseClick(d.lvPend->viewport(), Qt::LeftButton, {},
                          d.lvPend->visualItemRect(row).center());
        QTest::mouseClick(d.cmdPlay, Qt::LeftButton);
        p_->form->FinishAnimation();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("The game could not be saved to the Pending List"));
        QVERIFY(d.isVisible());
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadPending));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("500"));
        disk_->Free();
        QTest::mouseClick(d.cmdPlay, Qt::LeftButton);
        p_->form->FinishAnimation();
        QVERIFY(!d.isVisible());
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("501"));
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
