#include "ModalDialog.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "frmAutoSave.h"
#include "frmPending.h"
#include "frmSelect.h"
#include "mAction.h"
#include "mAutoSave.h"
#include "mPending.h"
#include "mSelect.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using orvane::test::ModalDialog;

namespace {

void Click(QTreeWidget* lv, int row) {
    QTreeWidgetItem* item = lv->topLevelItem(row);
    QVERIFY(item);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
}

QStringList Column(QTreeWidget* lv, int column) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(column);
    return out;
}

} // namespace

// The auto-save dialog and the pending-list manager over real files, in the running program.
class TestLibraryDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;

    // Three ended games: two lost (one deal twice), one won.
    void EndThreeGames() {
        for (qint64 no : {11, 11}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            gGamePlay->EndGame(0);
        }
        QVERIFY(p_->Deal(12));
        gGamePlay->EndGame(1);
    }

private slots:
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() { p_.reset(); }

    void autoSaveListsByKind() {
        EndThreeGames();
        // A stray file with a game file's name is no game and is not offered.
        QFile stray(gData->AutoSaveFolder() + "/Broken.vq0");
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("not a game");
        stray.close();

        frmAutoSave d;
        d.show();
        QCOMPARE(d.windowTitle(), QString("Auto Save"));
        QCOMPARE(Column(d.lvInc, 0), (QStringList{"Freecell-11-(1)", "Freecell-11"}));
        QCOMPARE(Column(d.lvFin, 0), QStringList{"Freecell-12"});
        QVERIFY(Column(d.lvInc, 3)[0].endsWith('%'));
        QCOMPARE(Column(d.lvInc, 2)[0].count(':'), 2); // h:mm:ss
        QVERIFY(!d.lvInc->topLevelItem(0)->text(1).isEmpty());
        QVERIFY(d.cmdEmpInc->isEnabled());
        QVERIFY(d.cmdEmpFin->isEnabled());
        QVERIFY(!d.cmdPlay->isEnabled());
        QVERIFY(!d.cmdDelete->isEnabled());

        Click(d.lvInc, 0);
        QVERIFY(d.cmdPlay->isEnabled());
        QVERIFY(d.cmdDelete->isEnabled());
        d.SSTab1->setCurrentIndex(1);
        QVERIFY(!d.cmdPlay->isEnabled());
    }

    // Play on what can no longer be played (the file went since the list was filled) is told
    // over the selection dialog, which stays open with the entry gone and the other game there.
    void aRefusedPlayLeavesTheSelectionOpen() {
        orvane::test::ScriptedPrompter prompter;
        const QString kept = gData->SavedFolder() + "/Kept.vq0";
        const QString gone = gData->SavedFolder() + "/Gone.vq0";
        for (const auto& [path, no] : {std::pair{kept, 321}, std::pair{gone, 7}}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            QVERIFY(EngineLink::SaveGameFile(path, 0, 0, nullptr));
        }
        mAction::DoAction("Close");
        QCOMPARE(gGamePlay->Game_Status(), 0);
        mSelect::SetMainKey("Save");
        bool stayed = false;
        QStringList after;
        const bool shown =
            ModalDialog::Run([] { mAction::DoAction("Select"); },
                             [&](QDialog* dialog) {
                                 auto* form = qobject_cast<frmSelect*>(dialog);
                                 QVERIFY(form);
                                 QTreeWidgetItem* root = form->tvRight->topLevelItem(0);
                                 QVERIFY(root && root->childCount() == 2);
                                 QTreeWidgetItem* node = nullptr;
                                 for (int i = 0; i < root->childCount(); ++i)
                                     if (root->child(i)->text(0) == "Freecell - 7")
                                         node = root->child(i);
                                 QVERIFY(node);
                                 QTest::mouseClick(form->tvRight->viewport(), Qt::LeftButton, {},
                                                   form->tvRight->visualItemRect(node).center());
                                 QCOMPARE(form->lbGame->text(), QStringLiteral("Freecell"));
                                 QVERIFY(QFile::remove(gone));
                                 QTest::mouseClick(form->lbPlay, Qt::LeftButton);
                                 stayed = form->isVisible() && form->result() != QDialog::Accepted;
                                 root = form->tvRight->topLevelItem(0);
                                 for (int i = 0; root && i < root->childCount(); ++i)
                                     after << root->child(i)->text(0);
                             });
        QVERIFY(shown);
        QVERIFY(stayed);
        QCOMPARE(after, QStringList{"Freecell - 321"});
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts()[0].contains(QDir::toNativeSeparators(gone)),
                 qPrintable(prompter.Texts()[0]));
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QCOMPARE(mSelect::GetMainKey(), QStringLiteral("Save"));
    }

    void deleteAsksByTheGamesNameAndNumber() {
        EndThreeGames();
        orvane::test::ScriptedPrompter prompter;
        frmAutoSave d;
        d.show();
        Click(d.lvInc, 1);
        prompter.QueueYesNo(false);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{"Are you sure you want to delete Freecell - 11 ?"});
        QCOMPARE(d.lvInc->topLevelItemCount(), 2);
        QVERIFY(!d.cmdDelete->isEnabled()); // refreshed either way

        Click(d.lvInc, 1);
        prompter.QueueYesNo(true);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QCOMPARE(Column(d.lvInc, 0), QStringList{"Freecell-11-(1)"});
        QVERIFY(!QFile::exists(gData->AutoSaveFolder() + "/Freecell-11.vq0"));

        // Emptying the finished games leaves their button disabled.
        prompter.QueueYesNo(true);
        QTest::mouseClick(d.cmdEmpFin, Qt::LeftButton);
        QCOMPARE(d.lvFin->topLevelItemCount(), 0);
        QVERIFY(!d.cmdEmpFin->isEnabled());
        QVERIFY(d.cmdEmpInc->isEnabled());
    }

    void theTabShownLastComesBack() {
        EndThreeGames();
        {
            frmAutoSave d;
            d.show();
            QCOMPARE(d.SSTab1->currentIndex(), 0);
            d.SSTab1->setCurrentIndex(1);
            QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        }
        frmAutoSave again;
        QCOMPARE(again.SSTab1->currentIndex(), 1);
        QCOMPARE(mAutoSave::GetAutoSaveTab(), qint16(1));
    }

    void playOpensTheChosenGame() {
        EndThreeGames();
        frmAutoSave d;
        d.show();
        Click(d.lvInc, 1); // Freecell-11.vq0
        QTest::mouseClick(d.cmdPlay, Qt::LeftButton);
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadIncomplete));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("11"));
        QVERIFY(gGamePlay->Moves() >= 1);
        QVERIFY(!d.isVisible());
    }

    // A game reached with the arrow keys can be deleted and played as a clicked one, and
    // Enter on the list plays it as a double-click does, once.
    void autoSaveKeys() {
        EndThreeGames();
        frmAutoSave d;
        d.show();
        d.lvInc->setFocus();
        QTest::keyClick(d.lvInc, Qt::Key_Down);
        QTest::keyClick(d.lvInc, Qt::Key_Down);
        QCOMPARE(d.lvInc->currentItem()->text(0), QString("Freecell-11"));
        QVERIFY(d.cmdPlay->isEnabled());
        QVERIFY(d.cmdDelete->isEnabled());
        QTest::keyClick(d.lvInc, Qt::Key_Return);
        p_->form->FinishAnimation();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadIncomplete));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("11"));
    }

    // Reaching the list with the keyboard makes a row current without choosing it: nothing can
    // be deleted or played until a row is chosen.
    void aListReachedByFocusChoosesNothing() {
        EndThreeGames();
        frmAutoSave d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.lvInc->setFocus(Qt::TabFocusReason);
        QVERIFY(!d.cmdDelete->isEnabled());
        QVERIFY(!d.cmdPlay->isEnabled());
        QTest::keyClick(d.lvInc, Qt::Key_Return); // the default button's, as anywhere else
        QCOMPARE(gGamePlay->Game_Status(), 0);
    }

    // A game chosen with Space is as chosen as a clicked one: Play and Delete follow, and
    // Enter plays it. That holds as well in a tab shown again, where nothing is chosen.
    void spaceChoosesAnAutoSavedGame_data() {
        QTest::addColumn<bool>("tabBack");
        QTest::newRow("at opening") << false;
        QTest::newRow("in the tab shown again") << true;
    }
    void spaceChoosesAnAutoSavedGame() {
        QFETCH(bool, tabBack);
        EndThreeGames();
        const bool shown = ModalDialog::Run(
            [] { mAction::DoAction("AutoSave"); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<frmAutoSave*>(dialog);
                QVERIFY(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                const auto focusOn = [](QWidget* target) {
                    for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    QCOMPARE(QApplication::focusWidget(), target);
                };
                if (tabBack) {
                    Click(d->lvInc, 0);
                    QVERIFY(d->cmdPlay->isEnabled());
                    QTest::keyClick(d->lvInc, Qt::Key_Tab, Qt::ControlModifier);
                    QCOMPARE(d->SSTab1->currentIndex(), 1);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                                    Qt::ControlModifier | Qt::ShiftModifier);
                    QCOMPARE(d->SSTab1->currentIndex(), 0);
                }
                focusOn(d->lvInc);
                QVERIFY(!d->cmdPlay->isEnabled());
                QVERIFY(!d->cmdDelete->isEnabled());
                QTest::keyClick(d->lvInc, Qt::Key_Space);
                QVERIFY(d->isVisible());
                QCOMPARE(d->lvInc->currentItem()->text(0), QString("Freecell-11-(1)"));
                QVERIFY(d->cmdPlay->isEnabled());
                QVERIFY(d->cmdDelete->isEnabled());
                QTest::keyClick(d->lvInc, Qt::Key_Return);
                QVERIFY(!d->isVisible());
                QCOMPARE(d->result(), int(QDialog::Accepted));
            });
        QVERIFY(shown);
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadIncomplete));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("11"));
    }

    void enterPlaysThePendingGame() {
        for (qint64 no : {21, 22}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            mAction::DoAction("AddPend");
        }
        frmPending d;
        d.show();
        d.lvPend->setFocus();
        QTest::keyClick(d.lvPend, Qt::Key_Down);
        QTest::keyClick(d.lvPend, Qt::Key_Enter, Qt::KeypadModifier);
        p_->form->FinishAnimation();
        QVERIFY(!d.isVisible());
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadPending));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("22"));
    }

    // At opening the first row is only where the arrow keys start: Enter, Play Now and Delete
    // leave every game where it is, and so does Enter once a deletion has chosen nothing.
    // A row the player picks is acted on.
    void pendingActsOnlyOnAChosenRow() {
        for (qint64 no : {21, 22, 23}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            mAction::DoAction("AddPend");
        }
        const QString dir = gData->PendingFolder();
        const QStringList all{"Freecell-21.vq0", "Freecell-22.vq0", "Freecell-23.vq0"};
        QCOMPARE(RunningProgram::Files(dir), all);
        const bool shown = ModalDialog::Run(
            [] { mAction::DoAction("OrgPend"); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<frmPending*>(dialog);
                QVERIFY(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                QCOMPARE(QApplication::focusWidget(), d->lvPend);
                QTest::keyClick(d->lvPend, Qt::Key_Return);
                QVERIFY(d->isVisible());
                QTest::mouseClick(d->cmdPlay, Qt::LeftButton);
                QVERIFY(d->isVisible());
                QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
                QVERIFY(d->isVisible());
                QCOMPARE(d->lvPend->topLevelItemCount(), 3);
                QCOMPARE(RunningProgram::Files(dir), all);
                QCOMPARE(gGamePlay->Game_Status(), 0);

                Click(d->lvPend, 1);
                QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
                QCOMPARE(RunningProgram::Files(dir), (QStringList{all[0], all[2]}));
                QCOMPARE(QApplication::focusWidget(), d->lvPend);
                QTest::keyClick(d->lvPend, Qt::Key_Return);
                QVERIFY(d->isVisible());
                QCOMPARE(d->lvPend->topLevelItemCount(), 2);
                QCOMPARE(gGamePlay->Game_Status(), 0);

                QTest::keyClick(d->lvPend, Qt::Key_Home);
                QTest::keyClick(d->lvPend, Qt::Key_Return);
                QVERIFY(!d->isVisible());
            });
        QVERIFY(shown);
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadPending));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("21"));
        QCOMPARE(mPending::GetWaitingFiles(), (QStringList{"1", dir + "/" + all[2]}));
    }

    // A game whose file can't be deleted (its folder may not be changed) stays on the list, in
    // the manager and on the menu, and the player is told which file stays and why.
    void aPendingGameThatCannotBeDeletedStays() {
        for (qint64 no : {41, 42}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            mAction::DoAction("AddPend");
        }
        const QString dir = gData->PendingFolder();
        const QStringList all{"Freecell-41.vq0", "Freecell-42.vq0"};
        QCOMPARE(RunningProgram::Files(dir), all);
        orvane::test::ScriptedPrompter prompter;
        QStringList rows;
        const bool shown = ModalDialog::Run([] { mAction::DoAction("OrgPend"); },
                                            [&](QDialog* dialog) {
                                                auto* d = qobject_cast<frmPending*>(dialog);
                                                QVERIFY(d);
                                                orvane::test::UnwritableFolder locked(dir);
                                                Click(d->lvPend, 0);
                                                QTest::mouseClick(d->cmdDelete, Qt::LeftButton);
                                                QVERIFY(d->isVisible());
                                                rows = Column(d->lvPend, 0);
                                            });
        QVERIFY(shown);
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].startsWith("Freecell-41 ("));
        QCOMPARE(RunningProgram::Files(dir), all);
        QCOMPARE(p_->form->Menu1.AddedItems("mPendMain"),
                 (QStringList{dir + "/" + all[0], dir + "/" + all[1]}));
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts()[0].contains(QDir::toNativeSeparators(dir + "/" + all[0])),
                 qPrintable(prompter.Texts()[0]));
        QVERIFY2(prompter.Texts()[0].contains("could not be deleted"),
                 qPrintable(prompter.Texts()[0]));
    }

    // The pending list is read from its games' headers, without redoing their moves at every
    // start: a game damaged further on is listed (on the menu and in the manager), where the
    // player can see and delete it, and playing it says what is wrong; its file stays.
    void aPendingGameIsListedByItsHeader() {
        QVERIFY(p_->Deal(51));
        p_->MoveOne();
        mAction::DoAction("AddPend");
        const QString path = gData->PendingFolder() + "/Freecell-51.vq0";
        // Its one move twice: the second can't be made, the card has gone from where it was.
        QList<QByteArray> lines = orvane::test::ReadFile(path).split('\n');
        QVERIFY(lines.size() >= 8);
        QCOMPARE(lines[3], QByteArray(" 1 \r"));
        lines[3] = " 2 \r";
        lines.insert(7, lines[6]);
        orvane::test::WriteFile(path, lines.join('\n'));
        mPending::BuildPendMenu();
        QCOMPARE(p_->form->Menu1.AddedItems("mPendMain"), QStringList{path});

        orvane::test::ScriptedPrompter prompter;
        frmPending d;
        d.show();
        QCOMPARE(d.lvPend->topLevelItemCount(), 1);
        QCOMPARE(Column(d.lvPend, 2), QStringList{"2"});
        Click(d.lvPend, 0);
        QTest::mouseClick(d.cmdPlay, Qt::LeftButton);
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts()[0].contains("line 8"), qPrintable(prompter.Texts()[0]));
        QVERIFY(QFile::exists(path));
    }

    void pendingManager() {
        {
            frmPending empty;
            empty.show();
            QCOMPARE(empty.windowTitle(), QString("Pending List Manager"));
            QVERIFY(!empty.cmdPlay->isEnabled());
            QVERIFY(!empty.cmdDelete->isEnabled());
        }
        for (qint64 no : {21, 21, 22}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            mAction::DoAction("AddPend");
        }
        const QString dir = gData->PendingFolder();
        QCOMPARE(RunningProgram::Files(dir),
                 (QStringList{"Freecell-21-1.vq0", "Freecell-21.vq0", "Freecell-22.vq0"}));
        frmPending d;
        d.show();
        QCOMPARE(d.lvPend->topLevelItemCount(), 3);
        QVERIFY(Column(d.lvPend, 0)[0].startsWith("Freecell-21-1 ("));
        QVERIFY(Column(d.lvPend, 0)[0].endsWith("%)"));

        // Deleting asks nothing and takes the game off the menu at once.
        orvane::test::ScriptedPrompter prompter;
        Click(d.lvPend, 0);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QVERIFY(prompter.Log().isEmpty());
        QCOMPARE(d.lvPend->topLevelItemCount(), 2);
        QCOMPARE(p_->form->Menu1.AddedItems("mPendMain"),
                 (QStringList{dir + "/Freecell-21.vq0", dir + "/Freecell-22.vq0"}));

        Click(d.lvPend, 1);
        QTest::mouseClick(d.cmdPlay, Qt::LeftButton);
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadPending));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("22"));
        QVERIFY(p_->form->Menu1.ItemCaption(dir + "/Freecell-22.vq0").endsWith(" - (Now Playing)"));

        // The game being played is not offered: deleting it there would be undone when it goes
        // back to its file.
        frmPending again;
        again.show();
        QCOMPARE(Column(again.lvPend, 0).size(), 1);
        QVERIFY(Column(again.lvPend, 0)[0].startsWith("Freecell-21 ("));
        QCOMPARE(mPending::GetWaitingFiles(), (QStringList{"1", dir + "/Freecell-21.vq0"}));
        p_->MoveOne();
        gGamePlay->EndGame(0);
        QCOMPARE(mPending::GetWaitingFiles(),
                 (QStringList{"2", dir + "/Freecell-21.vq0", dir + "/Freecell-22.vq0"}));
    }

    // The game being played from the list keeps its mark through every rebuild of the menu,
    // and its entry can't start it again from its old header.
    void playedPendingGameStaysMarked() {
        for (qint64 no : {31, 32}) {
            QVERIFY(p_->Deal(no));
            p_->MoveOne();
            mAction::DoAction("AddPend");
        }
        const QString dir = gData->PendingFolder();
        const QString played = dir + "/Freecell-31.vq0";
        QAction* entry = p_->form->Menu1.Action(played);
        QVERIFY(entry);
        entry->trigger();
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadPending));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("31"));
        p_->MoveOne();
        for (int i = 0; i < 40; ++i) p_->form->ClockTick();
        const int time = gGamePlay->Time(), moves = gGamePlay->Moves();
        QVERIFY(time >= 40);

        // Deleting another game rebuilds the menu.
        frmPending d;
        d.show();
        QCOMPARE(Column(d.lvPend, 0).size(), 1);
        Click(d.lvPend, 0);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        d.close();
        QCOMPARE(p_->form->Menu1.AddedItems("mPendMain"), QStringList{played});
        QVERIFY2(p_->form->Menu1.ItemCaption(played).endsWith(" - (Now Playing)"),
                 qPrintable(p_->form->Menu1.ItemCaption(played)));
        QVERIFY(!p_->form->Menu1.ItemEnabled(played));

        // Chosen from the menu, or started by any other way, it goes on as it was.
        orvane::test::ScriptedPrompter prompter;
        p_->form->Menu1.Action(played)->trigger();
        p_->form->FinishAnimation();
        QVERIFY(!gGamePlay->PlayPendFile(played));
        p_->form->FinishAnimation();
        QCOMPARE(prompter.Log().size(), 1);
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->Time(), time);
        QCOMPARE(gGamePlay->Moves(), moves);

        // Back in its file, it is an ordinary entry again.
        gGamePlay->EndGame(0);
        QCOMPARE(p_->form->Menu1.ItemCaption(played).contains("Now Playing"), false);
        QVERIFY(p_->form->Menu1.ItemEnabled(played));
    }
};

ORVANE_TEST_MAIN(TestLibraryDialogs)
#include "tst_librarydialogs.moc"
