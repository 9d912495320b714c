#include "CommonDialog.h"
#include "ModalDialog.h"
#include "MoveTexts.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "frmHistory.h"
#include "frmHotGames.h"
#include "frmQuickMove.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mGen1.h"
#include "mOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

using orvane::test::ModalDialog;
using orvane::test::ReadFile;

namespace {

cEngine& Engine() {
    return EngineLink::Table().Engine();
}

void Click(QTreeWidget* lv, int row) {
    QTreeWidgetItem* item = lv->topLevelItem(row);
    QVERIFY(item);
    lv->scrollToItem(item);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
}

// A click in one cell of a row: the row's middle may lie in another column.
void ClickCell(QTreeWidget* lv, int row, int column) {
    QTreeWidgetItem* item = lv->topLevelItem(row);
    QVERIFY(item);
    lv->scrollToItem(item);
    const QPoint at(lv->header()->sectionViewportPosition(column) + 4,
                    lv->visualItemRect(item).center().y());
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, at);
}

QStringList Column(QTreeWidget* lv, int column) {
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(column);
    return out;
}

bool Bold(QTreeWidget* lv, int row) {
    return lv->topLevelItem(row)->font(0).bold();
}

} // namespace

// The moves manager, the game history with its export and the hot-games dialog, over a real
// game in the running program.
class TestMovesDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;
    std::unique_ptr<orvane::test::ScriptedPrompter> prompter_;

    // Freecell `no` dealt without autoplay, then the top cards of the first `moves` tableau
    // piles one by one into the free cells.
    void DealAndMove(const GameNo& no, int moves) {
        mOptions::SetAutoPlay(0);
        QVERIFY(gGamePlay->Play("Freecell", no));
        p_->form->FinishAnimation();
        QCOMPARE(Engine().GetTransTop(), 0);
        cTable& t = EngineLink::Table();
        for (int pile = 0; pile < moves; ++pile) {
            const int top = Engine().GetTopPicID(CellHome, pile);
            QCOMPARE(t.Lift(top), cTable::LiftResult::Lifted);
            QVERIFY(t.Drop(Engine().CordX(CellRes, pile, 0), Engine().CordY(CellRes, pile, 0)));
        }
        p_->form->FinishAnimation();
        QCOMPARE(Engine().GetTransTop(), moves);
    }

    // Where each card of the game lies now.
    static QList<CardLoc> Places() {
        QList<CardLoc> out;
        for (int id = 0; id < EngineLink::TotalCards(); ++id) out << Engine().Loc(id);
        return out;
    }

private slots:
    void init() {
        p_ = std::make_unique<RunningProgram>();
        prompter_ = std::make_unique<orvane::test::ScriptedPrompter>();
    }
    void cleanup() {
        CommonDialog::SetScript(nullptr);
        prompter_.reset();
        p_.reset();
    }

    void commandsAreWired() {
        for (const char* key : {"MovesMan", "History", "Hot"})
            QVERIFY2(mAction::IsAvailable(QLatin1String(key)), key);
        // Before a move the two move lists are disabled, the hot games are not.
        DealAndMove(*GameNo::FromNumber(11), 0);
        p_->form->MenuTick();
        QVERIFY(!p_->form->Menu1.ItemEnabled("mReplay(8)"));
        QVERIFY(!p_->form->Menu1.ItemEnabled("mTools(5)"));
        QVERIFY(p_->form->Menu1.ItemEnabled("mTools(4)"));
        // With an empty log the moves manager does not open (exec would not return here).
        mAction::DoAction("MovesMan");
        DealAndMove(*GameNo::FromNumber(11), 1);
        p_->form->MenuTick();
        QVERIFY(p_->form->Menu1.ItemEnabled("mReplay(8)"));
        QVERIFY(p_->form->Menu1.ItemEnabled("mTools(5)"));
    }

    void movesManagerOpensAtTheCurrentPosition() {
        DealAndMove(*GameNo::FromNumber(11), 3);
        Engine().Undo(0);
        p_->form->FinishAnimation();

        frmQuickMove d;
        d.show();
        QCOMPARE(d.Slider1->minimum(), 0);
        QCOMPARE(d.Slider1->maximum(), 3);
        QCOMPARE(d.Slider1->value(), 2);
        QCOMPARE(d.lvQuick->topLevelItemCount(), 4);
        QCOMPARE(d.lvQuick->topLevelItem(0)->text(0), QString("Start"));
        QCOMPARE(d.lvQuick->topLevelItem(0)->text(1), QString("Name :Freecell"));
        QCOMPARE(d.lvQuick->topLevelItem(0)->text(2), QString("Game No.:11"));
        // The last recorded move is highlighted and shown, though the game stands before it.
        QVERIFY(Bold(d.lvQuick, 3));
        QCOMPARE(d.lvQuick->currentItem(), d.lvQuick->topLevelItem(3));
        QCOMPARE(d.lbText2->text(), QString("Move : 3"));
        QCOMPARE(d.lbText3->text(), QString("Cards Moved : 1"));
        // Piles and cards counted from 0, as stored: the third tableau pile's seventh card.
        const QString source = QStringLiteral("Tableau (Pile 2, Card %1)").arg(Engine().SPos(3));
        QCOMPARE(d.lvQuick->topLevelItem(3)->text(1), source);
        QCOMPARE(d.lvQuick->topLevelItem(3)->text(2), QString("Reserve (Pile 2, Card 0)"));
        QCOMPARE(d.lbText1->text(), source + " -> Reserve (Pile 2, Card 0)");
        QCOMPARE(d.windowTitle(), "Move: 3 - " + d.lbText1->text());
        QVERIFY(!d.Expanded());
        QVERIFY(!d.lvQuick->isVisible());
        QVERIFY(!d.cmdReplayStop->isEnabled());

        QTest::mouseClick(d.cmdMore, Qt::LeftButton);
        QVERIFY(d.Expanded());
        QVERIFY(d.lvQuick->isVisible());
        QCOMPARE(d.cmdMore->text(), QString("<< Less"));
        QTest::mouseClick(d.cmdMore, Qt::LeftButton);
        QVERIFY(!d.lvQuick->isVisible());
        QCOMPARE(d.cmdMore->text(), QString("More >>"));
    }

    void steppingLandsTheBoardThere() {
        DealAndMove(*GameNo::FromNumber(11), 3);
        const QList<CardLoc> atEnd = Places();
        Engine().MoveTo(1);
        const QList<CardLoc> atOne = Places();
        Engine().MoveTo(0);
        const QList<CardLoc> atDeal = Places();
        Engine().MoveTo(3);
        p_->form->FinishAnimation();

        frmQuickMove d;
        d.show();
        QTest::mouseClick(d.cmdMore, Qt::LeftButton);

        // ">" at the end stays at the end.
        d.cmdForward_Click();
        QCOMPARE(Engine().GetTransID(), 3);

        QTest::mouseClick(d.cmdBack, Qt::LeftButton);
        QTest::mouseClick(d.cmdBack, Qt::LeftButton);
        QCOMPARE(Engine().GetTransID(), 1);
        QCOMPARE(Places(), atOne);
        QCOMPARE(d.Slider1->value(), 1);
        // The slider's move took the highlight off the last row.
        QVERIFY(Bold(d.lvQuick, 1));
        QVERIFY(!Bold(d.lvQuick, 2));
        QVERIFY(!Bold(d.lvQuick, 3));
        QCOMPARE(d.windowTitle().left(9), QString("Move: 1 -"));

        // A click on "Start" goes to the deal, which shows the game and no cards moved.
        Click(d.lvQuick, 0);
        QCOMPARE(Engine().GetTransID(), 0);
        QCOMPARE(Places(), atDeal);
        QCOMPARE(d.Slider1->value(), 0);
        QCOMPARE(d.lbText1->text(), QString("Game Name : Freecell - Game No.: 11"));
        QCOMPARE(d.lbText3->text(), QString("Cards Moved : 0"));
        d.tmrMove_Timer();
        QVERIFY(!d.cmdBack->isEnabled());
        QVERIFY(!d.cmdReplayBack->isEnabled());
        QVERIFY(d.cmdForward->isEnabled());
        // "<" at the deal stays there.
        d.cmdBack_Click();
        QCOMPARE(Engine().GetTransID(), 0);

        // The slider dragged to the end.
        d.Slider1->setValue(3);
        QCOMPARE(Engine().GetTransID(), 3);
        QCOMPARE(Places(), atEnd);
        d.tmrMove_Timer();
        QVERIFY(!d.cmdForward->isEnabled());
        QVERIFY(!d.cmdReplayForward->isEnabled());

        // Closing leaves the game where it was taken; the later moves stay redoable.
        Click(d.lvQuick, 1);
        d.close();
        QCOMPARE(Engine().GetTransID(), 1);
        QCOMPARE(Engine().GetTransTop(), 3);
        QVERIFY(EngineLink::RedoPossible());
    }

    void aClickedRowLeavesTheLastRowMarked() {
        DealAndMove(*GameNo::FromNumber(11), 3);
        Engine().MoveTo(1);
        frmQuickMove d;
        d.show();
        QTest::mouseClick(d.cmdMore, Qt::LeftButton);
        // The click takes the highlight off the row of the slider's position (1), not off the
        // selected last row.
        Click(d.lvQuick, 2);
        QCOMPARE(Engine().GetTransID(), 2);
        QVERIFY(Bold(d.lvQuick, 2));
        QVERIFY(Bold(d.lvQuick, 3));
        QVERIFY(!Bold(d.lvQuick, 1));
    }

    // At opening the last row is current while the game stands before it: a click on that
    // row goes there as a click on any other does.
    void aClickOnTheCurrentRowGoesThere() {
        DealAndMove(*GameNo::FromNumber(11), 4);
        const QList<CardLoc> atEnd = Places();
        Engine().MoveTo(2);
        p_->form->FinishAnimation();
        const bool shown =
            ModalDialog::Run([] { mAction::DoAction("MovesMan"); },
                             [&](QDialog* dialog) {
                                 auto* d = qobject_cast<frmQuickMove*>(dialog);
                                 QVERIFY(d);
                                 QTest::mouseClick(d->cmdMore, Qt::LeftButton);
                                 QCOMPARE(d->lvQuick->currentItem(), d->lvQuick->topLevelItem(4));
                                 QCOMPARE(d->Slider1->value(), 2);
                                 ClickCell(d->lvQuick, 4, 0); // on its number, as a player aims
                                 QVERIFY(d->isVisible());
                                 QCOMPARE(Engine().GetTransID(), 4);
                                 QCOMPARE(Places(), atEnd);
                                 QCOMPARE(d->Slider1->value(), 4);
                                 QCOMPARE(d->lbText2->text(), QString("Move : 4"));
                                 QCOMPARE(d->windowTitle().left(9), QString("Move: 4 -"));
                                 QVERIFY(Bold(d->lvQuick, 4));
                                 QVERIFY(!Bold(d->lvQuick, 2));
                             });
        QVERIFY(shown);
    }

    // The arrow keys take the game to the row they reach, as a click on it does.
    void arrowKeysGoToThePosition_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("position");
        QTest::newRow("up") << QList<int>{Qt::Key_Up} << 2;
        QTest::newRow("up twice") << QList<int>{Qt::Key_Up, Qt::Key_Up} << 1;
        QTest::newRow("home") << QList<int>{Qt::Key_Home} << 0;
        QTest::newRow("home, then down") << QList<int>{Qt::Key_Home, Qt::Key_Down} << 1;
    }
    void arrowKeysGoToThePosition() {
        QFETCH(QList<int>, keys);
        QFETCH(int, position);
        DealAndMove(*GameNo::FromNumber(11), 3);
        frmQuickMove d;
        d.show();
        QTest::mouseClick(d.cmdMore, Qt::LeftButton);
        d.lvQuick->setFocus();
        for (int key : keys) QTest::keyClick(d.lvQuick, Qt::Key(key));
        QCOMPARE(Engine().GetTransID(), position);
        QCOMPARE(d.Slider1->value(), position);
        QCOMPARE(d.lbText2->text(), "Move : " + QString::number(position));
        QVERIFY(Bold(d.lvQuick, position));
        QCOMPARE(Engine().GetTransTop(), 3);
    }

    void replayLocksAndFreesTheControls() {
        DealAndMove(*GameNo::FromNumber(11), 3);
        Engine().MoveTo(0);
        p_->form->FinishAnimation();
        frmQuickMove d;
        d.show();
        QTest::mouseClick(d.cmdMore, Qt::LeftButton);

        QTest::mouseClick(d.cmdReplayForward, Qt::LeftButton);
        QVERIFY(p_->form->tmrForward.isActive());
        QVERIFY(d.tmrReplay.isActive());
        QVERIFY(!d.tmrMove.isActive());
        QVERIFY(!d.Slider1->isEnabled());
        QVERIFY(!d.cmdBack->isEnabled());
        QVERIFY(!d.cmdReplayForward->isEnabled());
        QVERIFY(d.cmdReplayStop->isEnabled());

        // The shown position follows the board's replay; the list is locked meanwhile.
        p_->form->ForwardTick();
        p_->form->FinishAnimation();
        d.tmrReplay_Timer();
        QCOMPARE(d.Slider1->value(), 1);
        QCOMPARE(d.lbText2->text(), QString("Move : 1"));
        Click(d.lvQuick, 3);
        QCOMPARE(Engine().GetTransID(), 1);

        // The replay runs to the end by itself and lets the controls go.
        for (int i = 0; i < 3; ++i) {
            p_->form->ForwardTick();
            p_->form->FinishAnimation();
        }
        QVERIFY(!p_->form->ReplayRunning());
        d.tmrReplay_Timer();
        QVERIFY(!d.tmrReplay.isActive());
        QVERIFY(d.tmrMove.isActive());
        QCOMPARE(d.Slider1->value(), 3);
        QVERIFY(d.Slider1->isEnabled());
        QVERIFY(d.cmdBack->isEnabled());
        QVERIFY(!d.cmdReplayStop->isEnabled());

        // Backward, stopped by the player.
        QTest::mouseClick(d.cmdReplayBack, Qt::LeftButton);
        QVERIFY(p_->form->tmrBackward.isActive());
        p_->form->BackwardTick();
        p_->form->FinishAnimation();
        QTest::mouseClick(d.cmdReplayStop, Qt::LeftButton);
        QVERIFY(!p_->form->ReplayRunning());
        d.tmrReplay_Timer();
        QCOMPARE(d.Slider1->value(), 2);
        QCOMPARE(Engine().GetTransID(), 2);
        QVERIFY(d.Slider1->isEnabled());
    }

    void historyListsUndoneMoves() {
        DealAndMove(*GameNo::FromNumber(11), 3);
        Engine().MoveTo(1);
        frmHistory d;
        d.show();
        QCOMPARE(d.windowTitle(), QString("Game History"));
        QCOMPARE(Column(d.lvHistory, 0), (QStringList{"1", "2", "3"}));
        // One-based here: the first tableau pile is pile 1.
        QCOMPARE(d.lvHistory->topLevelItem(0)->text(1),
                 QStringLiteral("Tableau (Pile 1, Card %1)").arg(Engine().SPos(1) + 1));
        QCOMPARE(d.lvHistory->topLevelItem(0)->text(2), QString("Reserve (Pile 1, Card 1)"));
        QCOMPARE(d.lvHistory->topLevelItem(0)->text(3), QString("1"));
        QTreeWidgetItem* current = d.lvHistory->topLevelItem(0);
        QCOMPARE(current->foreground(2).color(), MoveTexts::kMarkRed);
        QVERIFY(current->font(3).bold());
        for (int row : {1, 2}) {
            QCOMPARE(d.lvHistory->topLevelItem(row)->foreground(1).color(),
                     MoveTexts::kUndoneOlive);
            QVERIFY(!d.lvHistory->topLevelItem(row)->font(0).bold());
        }
    }

    void historyExport_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QByteArray>("line2");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("drawn number")
            << "11" << false << QByteArray("Game Number:  11 ") << "Freecell-11.txt";
        QTest::newRow("typed number")
            << "0011" << true << QByteArray("Game Number: 0011") << "Freecell-0011.txt";
    }
    void historyExport() {
        QFETCH(QString, number);
        QFETCH(bool, asText);
        QFETCH(QByteArray, line2);
        QFETCH(QString, fileName);
        mCustomize::SetCurPlayer("Ann");
        const GameNo no = asText ? *GameNo::FromText(number) : *GameNo::FromNumber(11);
        DealAndMove(no, 3);
        Engine().MoveTo(2);
        const QString initDir = mGen1::GetSaveInitDir();
        const QString target = QDir(p_->home->Home()).filePath("history.txt");
        QString askedName, askedFilter, askedExt, askedDir;
        int askedFlags = 0;
        CommonDialog::SetScript([&](const CommonDialog& c, bool save) {
            if (!save) return QString();
            askedName = c.FileName();
            askedFilter = c.Filter();
            askedExt = c.DefaultExt();
            askedDir = c.InitDir();
            askedFlags = c.Flags();
            return target;
        });

        frmHistory d;
        d.show();
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        QCOMPARE(askedName, fileName);
        QCOMPARE(askedFilter, gData->ProdName() + " Game History (*.txt)|*.txt");
        QCOMPARE(askedExt, QString(".txt"));
        QCOMPARE(askedDir, initDir);
        QCOMPARE(askedFlags, CommonDialog::OverwritePrompt);
        QCOMPARE(mGen1::GetSaveInitDir(), initDir);
        QCOMPARE(prompter_->Texts(), QStringList{"Successfully Exported"});
        QCOMPARE(prompter_->Log().first().icon, Prompter::Icon::Information);

        QList<QByteArray> lines = ReadFile(target).split('\n');
        QVERIFY(lines.size() > 8);
        QCOMPARE(lines[1], line2 + "\r");
        // The date is the clock's; the rest is compared byte for byte.
        QVERIFY(lines[6].startsWith("Date :"));
        QVERIFY(lines[6].size() > 8);
        if (asText) return;
        QList<QByteArray> golden =
            ReadFile(ORVANE_SOURCE_DIR "/tests/app/data/history-freecell-11.txt").split('\n');
        QVERIFY(golden.size() > 8);
        lines[6] = golden[6];
        QCOMPARE(lines.join('\n'), golden.join('\n'));
    }

    void historyTextOfARunAndANegativeScore() {
        DealAndMove(*GameNo::FromNumber(11), 1);
        // The run's count ends the line with " Cards" and "Moved" joined.
        TransRec run = Engine().Record(1);
        run.mCards = 2;
        Engine().SetLog({run, run});
        gGamePlay->SetTime(3600);
        const QByteArray text = frmHistory::HistoryText(Engine(), "today");
        const QList<QByteArray> lines = text.split('\n');
        QVERIFY(lines[5].startsWith("Score: -"));
        QVERIFY(lines[5].endsWith(" \r"));
        QCOMPARE(lines[4], QByteArray("Time: 1:00:00\r"));
        QCOMPARE(lines[6], QByteArray("Date :today\r"));
        QVERIFY(lines[8].startsWith(" 1   Tableau (Pile 1, Card "));
        QVERIFY(lines[8].endsWith(")  ->Reserve (Pile 1, Card 1)  3 CardsMoved\r"));
        QVERIFY(lines[9].startsWith(" 2   "));
        QVERIFY(text.endsWith("\r\n"));
    }

    void cancelledExportWritesNothing() {
        DealAndMove(*GameNo::FromNumber(11), 2);
        // An earlier use left a name in the shared dialog; Cancel is still no choice.
        p_->form->cd1.SetFileName(QDir(p_->home->Home()).filePath("earlier.txt"));
        const QStringList before = QDir(p_->home->Home()).entryList(QDir::Files);
        CommonDialog::SetScript([](const CommonDialog&, bool) { return QString(); });
        frmHistory d;
        d.show();
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        QCOMPARE(QDir(p_->home->Home()).entryList(QDir::Files), before);
        QVERIFY(prompter_->Texts().isEmpty());
    }

    void failedExportIsReportedAsSuch() {
        DealAndMove(*GameNo::FromNumber(11), 2);
        // A folder by the chosen name: nothing can be written there.
        const QString target = QDir(p_->home->Home()).filePath("taken.txt");
        QVERIFY(QDir().mkpath(target));
        CommonDialog::SetScript([&](const CommonDialog&, bool) { return target; });
        frmHistory d;
        d.show();
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        QCOMPARE(prompter_->Log().size(), 1);
        QCOMPARE(prompter_->Log().first().icon, Prompter::Icon::Warning);
        QVERIFY(!prompter_->Texts().contains("Successfully Exported"));
        QVERIFY(QFileInfo(target).isDir());
    }

    void hotGamesMarkedAndCleared() {
        const QString first = gData->GetGName(1), second = gData->GetGName(2),
                      third = gData->GetGName(3);
        mGen1::SetHotGame(second, 7); // neither hot nor not hot: in no list
        mGen1::SetHotGame(first, 1);
        {
            frmHotGames d;
            d.show();
            QCOMPARE(d.windowTitle(), QString("Hot Games"));
            QCOMPARE(Column(d.lvRight, 0), QStringList{first});
            QCOMPARE(d.lvLeft->topLevelItemCount(), gData->TotalGames() - 2);
            QVERIFY(!Column(d.lvLeft, 0).contains(second));
            QCOMPARE(d.lvLeft->topLevelItem(0)->text(0), third);

            // Marked: to the end of the hot list, whatever its catalogue place.
            d.lvRight->clearSelection();
            Click(d.lvLeft, 0);
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
            QCOMPARE(mGen1::IsHotGame(third), qint16(1));
            QCOMPARE(Column(d.lvRight, 0), (QStringList{first, third}));
            QVERIFY(!Column(d.lvLeft, 0).contains(third));

            Click(d.lvRight, 0);
            QTest::mouseClick(d.cmdRemove, Qt::LeftButton);
            QCOMPARE(mGen1::IsHotGame(first), qint16(0));
            QCOMPARE(Column(d.lvRight, 0), QStringList{third});
            QCOMPARE(Column(d.lvLeft, 0).last(), first);
        }
        // The next opening shows both lists in catalogue order again.
        frmHotGames d;
        d.show();
        QCOMPARE(Column(d.lvLeft, 0).first(), first);
        QCOMPARE(Column(d.lvRight, 0), QStringList{third});
    }

    // A game found by typing its name is chosen; the button beside its list is the next stop
    // of Tab (Shift+Tab from the hot list, whose button lies before it), and Space on it moves
    // the game, as a click would.
    void hotGamesTypedNameMovedByTheButton_data() {
        QTest::addColumn<bool>("right");
        QTest::newRow("games list, Tab") << false;
        QTest::newRow("hot games list, Shift+Tab") << true;
    }
    void hotGamesTypedNameMovedByTheButton() {
        QFETCH(bool, right);
        for (int gid : {1, 4, 7}) mGen1::SetHotGame(gData->GetGName(gid), 1);
        const bool shown = ModalDialog::Run(
            [] { mAction::DoAction("Hot"); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<frmHotGames*>(dialog);
                QVERIFY(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                QTreeWidget* from = right ? d->lvRight : d->lvLeft;
                QTreeWidget* to = right ? d->lvLeft : d->lvRight;
                // A game past the first rows, whose name begins no game listed before it.
                const QStringList before = Column(from, 0);
                const QString name = before.value(2);
                for (int i = 0; i < 2; ++i)
                    QVERIFY(!before[i].startsWith(name, Qt::CaseInsensitive));
                from->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(from, name);
                QCOMPARE(from->currentItem()->text(0), name);
                QTest::keyClick(from, right ? Qt::Key_Backtab : Qt::Key_Tab,
                                right ? Qt::ShiftModifier : Qt::NoModifier);
                QCOMPARE(QApplication::focusWidget(), right ? d->cmdRemove : d->cmdAdd);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                QVERIFY(d->isVisible());
                QCOMPARE(mGen1::IsHotGame(name), qint16(right ? 0 : 1));
                QVERIFY(!Column(from, 0).contains(name));
                QCOMPARE(Column(to, 0).last(), name);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
        QVERIFY(shown);
    }

    // At opening no game is chosen: Enter is Close's, whichever list has the focus, and marks
    // nothing. A game the player picks, by a click or by the arrow keys, is moved by Enter as
    // by a double-click, and the dialog stays open.
    void hotGamesEnterOnAList_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<int>("row"); // the row chosen; -1 for none
        QTest::newRow("at opening, games list") << false << "" << -1;
        QTest::newRow("at opening, hot games list") << true << "" << -1;
        QTest::newRow("a clicked game") << false << "click" << 2;
        QTest::newRow("a game reached by the arrow keys") << false << "down" << 1;
        QTest::newRow("a clicked hot game") << true << "click" << 1;
    }
    void hotGamesEnterOnAList() {
        QFETCH(bool, right);
        QFETCH(QString, choose);
        QFETCH(int, row);
        const QStringList hot{gData->GetGName(1), gData->GetGName(3)};
        for (const QString& name : hot) mGen1::SetHotGame(name, 1);
        QStringList before;
        const bool shown = ModalDialog::Run(
            [] { mAction::DoAction("Hot"); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<frmHotGames*>(dialog);
                QVERIFY(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                QTreeWidget* from = right ? d->lvRight : d->lvLeft;
                QTreeWidget* to = right ? d->lvLeft : d->lvRight;
                before = Column(from, 0);
                const QStringList beforeTo = Column(to, 0);
                QCOMPARE(QApplication::focusWidget(), d->lvLeft); // where the focus starts
                for (int i = 0; i < 8 && QApplication::focusWidget() != from; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), from);
                if (choose == "click") Click(from, row);
                if (choose == "down") QTest::keyClick(from, Qt::Key_Down);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                if (row < 0) {
                    QVERIFY(!d->isVisible());
                    QCOMPARE(d->result(), int(QDialog::Rejected));
                    QCOMPARE(Column(from, 0), before);
                    QCOMPARE(Column(to, 0), beforeTo);
                    return;
                }
                QVERIFY(d->isVisible());
                const QString name = before.value(row);
                QCOMPARE(mGen1::IsHotGame(name), qint16(right ? 0 : 1));
                QCOMPARE(Column(from, 0).size(), before.size() - 1);
                QVERIFY(!Column(from, 0).contains(name));
                QCOMPARE(Column(to, 0), beforeTo + QStringList{name});
            });
        QVERIFY(shown);
        if (row >= 0) return;
        // Nothing was marked or unmarked.
        for (int gid = 1; gid <= gData->TotalGames(); ++gid) {
            const QString name = gData->GetGName(gid);
            QCOMPARE(mGen1::IsHotGame(name), qint16(hot.contains(name) ? 1 : 0));
        }
    }

    // After a move the next game stands where the arrow keys go on from, but it is not chosen:
    // Down, Return, Return moves the one game the player reached, and the second Return is
    // Close's. The first rows of the list, and the game the list goes on from, stay as they were.
    void hotGamesASecondEnterMovesNoOtherGame_data() {
        QTest::addColumn<bool>("right");
        QTest::newRow("games list") << false;
        QTest::newRow("hot games list") << true;
    }
    void hotGamesASecondEnterMovesNoOtherGame() {
        QFETCH(bool, right);
        const QStringList hot{gData->GetGName(2), gData->GetGName(4), gData->GetGName(6)};
        for (const QString& name : hot) mGen1::SetHotGame(name, 1);
        QStringList before;
        const bool shown = ModalDialog::Run(
            [] { mAction::DoAction("Hot"); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<frmHotGames*>(dialog);
                QVERIFY(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                QTreeWidget* from = right ? d->lvRight : d->lvLeft;
                before = Column(from, 0);
                QVERIFY(before.size() >= 3);
                for (int i = 0; i < 8 && QApplication::focusWidget() != from; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), from);
                QTest::keyClick(from, Qt::Key_Down);
                QTest::keyClick(from, Qt::Key_Return);
                QVERIFY(d->isVisible());
                QCOMPARE(Column(from, 0), QStringList(before.mid(0, 1) + before.mid(2)));
                QCOMPARE(from->currentItem()->text(0), before[2]);
                QVERIFY(from->selectedItems().isEmpty());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QVERIFY(!d->isVisible());
                QCOMPARE(d->result(), int(QDialog::Rejected));
            });
        QVERIFY(shown);
        // Only the game reached by Down changed lists.
        for (int gid = 1; gid <= gData->TotalGames(); ++gid) {
            const QString name = gData->GetGName(gid);
            const bool wasHot = hot.contains(name);
            const bool moved = name == before.value(1);
            QCOMPARE(mGen1::IsHotGame(name), qint16(wasHot != moved ? 1 : 0));
        }
    }

    void hotGamesButtonsFollowTheLists() {
        frmHotGames d;
        d.show();
        QVERIFY(d.cmdAdd->isEnabled());
        QVERIFY(!d.cmdRemove->isEnabled());
        for (int i = 0; i < gData->TotalGames(); ++i) {
            Click(d.lvLeft, 0);
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        }
        QCOMPARE(d.lvLeft->topLevelItemCount(), 0);
        QVERIFY(!d.cmdAdd->isEnabled());
        QVERIFY(d.cmdRemove->isEnabled());
        for (int gid = 1; gid <= gData->TotalGames(); ++gid)
            QCOMPARE(mGen1::IsHotGame(gData->GetGName(gid)), qint16(1));
        // Without a selected game ">>" and "<<" do nothing.
        d.lvRight->clearSelection();
        d.cmdRemove_Click();
        QCOMPARE(d.lvRight->topLevelItemCount(), gData->TotalGames());
    }
};

ORVANE_TEST_MAIN(TestMovesDialogs)
#include "tst_movesdialogs.moc"
