// The settings store shared by two running copies of the program on one home: the other copy
// is this test program started again (OtherCopy.h), and this copy is the whole program with
// its board and its event loop.
#include "CommonDialog.h"
#include "OtherCopy.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "SideConnection.h"
#include "TestFiles.h"
#include "cData.h"
#include "cFunc.h"
#include "cSound.h"
#include "frmBackGround.h"
#include "frmChoose.h"
#include "frmFinish.h"
#include "frmHotGames.h"
#include "frmOptions.h"
#include "frmPlayers.h"
#include "frmSelect.h"
#include "frmSounds.h"
#include "frmToolbar.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mCustomizeBackground.h"
#include "mGen1.h"
#include "mOptions.h"
#include "mToolbar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <array>

namespace {

using orvane::test::OtherCopy;

// How long this copy waits for the other's write lock before a write counts as refused.
constexpr int kBusyMs = 200;

const std::array<const char*, 4> kStatus = {"ShowScore", "ShowTime", "ShowMoves", "ShowCardsLeft"};
const std::array<const char*, 4> kStatusItems = {"mScore", "mTime", "mMoves", "mCardsLeft"};

// Which of the four status texts the board shows.
QList<bool> StatusShown(const RunningProgram& p) {
    QList<bool> shown;
    for (const char* item : kStatusItems) {
        QLabel* l = p.form->StatusItem(item);
        shown << (l && !l->text().isEmpty());
    }
    return shown;
}

cEngine& E() {
    return EngineLink::Table().Engine();
}

// A Freecell deal in which autoplay sends nothing home at once, and an Ace lies second from the
// top of pile `pile`: once the card on it has gone to a free cell, autoplay takes the Ace.
struct AceUnder {
    qint64 no = 0;
    int pile = -1;
};
AceUnder FindAceUnder() {
    for (qint64 no = 1; no < 2000; ++no) {
        cTable t;
        t.SetAutoPlayOption(true);
        t.Deal("Freecell", *GameNo::FromNumber(no));
        if (t.CardsHome() > 0) continue;
        cEngine& e = t.Engine();
        for (int pile = 0; pile < 8; ++pile) {
            const int top = e.GetTop(CellHome, pile);
            if (top >= 1 && e.Card(e.GetPicID(CellHome, pile, top - 1)).CardValue % 13 == 0)
                return {no, pile};
        }
    }
    return {};
}

// The top card of `pile` into free cell `cell`, as a drag and drop of the player's.
bool ToFreeCell(RunningProgram& p, int pile, int cell) {
    cTable& t = EngineLink::Table();
    const int top = E().GetTopPicID(CellHome, pile);
    const bool moved = t.Lift(top) == cTable::LiftResult::Lifted &&
                       t.Drop(E().CordX(CellRes, cell, 0), E().CordY(CellRes, cell, 0));
    p.form->FinishAnimation();
    return moved && E().Card(top).Cell == CellRes;
}

QAction* Item(RunningProgram& p, const char* name) {
    return p.form->Menu1.Action(QString::fromLatin1(name));
}

// Deals `no` and wins it as a player would: every card but the King of diamonds on its
// foundation, then the King dropped on the last one.
void Win(RunningProgram& p, qint64 no) {
    QVERIFY(p.Deal(no));
    cTable& t = EngineLink::Table();
    E().ClearMX();
    const int kingOfDiamonds = 3 * 13 + 12;
    for (int id = 0; id < E().CardCount(); ++id) {
        const int value = E().Card(id).CardValue;
        if (value == kingOfDiamonds)
            E().PlaceCard(id, CellHome, 0, 0, false, 0, 0);
        else
            E().PlaceCard(id, CellGoal, value / 13, value % 13, false, 0, 0);
    }
    p.form->FinishAnimation();
    const int king = E().GetTopPicID(CellHome, 0);
    QCOMPARE(t.Lift(king), cTable::LiftResult::Lifted);
    QVERIFY(t.Drop(E().CordX(CellGoal, 3, 0), E().CordY(CellGoal, 3, 0)));
    p.form->FinishAnimation();
}

template <typename List, typename Row> void ClickRow(List* lv, Row* row) {
    QVERIFY(row);
    lv->scrollToItem(row);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(row).center());
}

// The recent list of saved games.
constexpr int kRecentSaved = 1;

// The program's own loop, run as the program runs it, for `ms`.
void RunLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the timeouts of the program's timers (QTimer) while it lives: the loop's own end is
// not one of them.
class TimerEvents : public QObject {
public:
    TimerEvents() { qApp->installEventFilter(this); }
    ~TimerEvents() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Timer && qobject_cast<QTimer*>(watched)) ++count;
        return false;
    }
};

// The program, its store waiting only a moment for another copy's write lock.
std::unique_ptr<RunningProgram> StartRefusable() {
    return std::make_unique<RunningProgram>(
        [](RunningProgram&) { RegistryHive::UseFile(QString(), kBusyMs); });
}

} // namespace

class TestStoreCopies : public QObject {
    Q_OBJECT

private slots:
    // The other copy's writes come in bursts, one commit right after another; the last one of
    // every burst is what this copy's board must end up showing.
    // This copy writes as well, before a burst or right after it, while the other copy's
    // changes may still be on their way here: a change taken for this copy's own must never
    // hide one of the other's.
    void everyCommitOfABurstIsSeen() {
        RunningProgram p;
        QVERIFY(p.Deal(7));
        QCoreApplication::processEvents();
        QCOMPARE(StatusShown(p), QList<bool>({true, true, true, true}));
        OtherCopy other;
        qint64 slowest = 0;
        for (int round = 0; round < 24; ++round) {
            const int on = round % 2;
            const bool ownFirst = round % 4 < 2;
            if (ownFirst) QVERIFY(mRegistry::SaveNumber("Test", "Round", qint16(round)));
            // The setting written last changes from round to round.
            QString burst = "set";
            for (int i = 0; i < 4; ++i)
                burst += QString(" Options %1 %2").arg(kStatus[(round + i) % 4]).arg(on);
            QCOMPARE(other.Run(burst), QString("ok"));
            if (!ownFirst) QVERIFY(mRegistry::SaveNumber("Test", "Round", qint16(round)));
            QElapsedTimer seen;
            seen.start();
            const QList<bool> wanted(4, on == 1);
            QTRY_COMPARE_WITH_TIMEOUT(StatusShown(p), wanted, 1000);
            slowest = std::max(slowest, seen.elapsed());
        }
        qInfo("slowest burst seen %lld ms after the other copy's last commit", slowest);
    }

    // The other copy commits now and then (once a second, say). Each commit is asked about
    // until it is seen, and no longer: between commits an idle board asks the store nothing.
    void anotherCopysCommitIsAskedAboutOnlyUntilSeen() {
        RunningProgram p;
        OtherCopy other;
        RunLoop(50); // what the start left posted is done
        const int rounds = 4;
        TimerEvents timers;
        for (int round = 0; round < rounds; ++round) {
            QCOMPARE(other.Run(QString("set Options AutoPlay %1").arg(round % 2)), QString("ok"));
            RunLoop(400);
            QCOMPARE(Item(p, "mGame(4)")->isChecked(), round % 2 == 1);
        }
        qInfo("%d questions of the store's watch after %d commits", timers.count, rounds);
        // One question after each commit, or a second where the commit was still being made.
        QVERIFY2(timers.count <= 2 * rounds, qPrintable(QString::number(timers.count)));
    }

    // What the other copy changes changes what this copy does, not only its marks.
    void theToolbarFollowsTheOtherCopy() {
        RunningProgram p;
        OtherCopy other;
        QToolBar* toolbar = p.form->Toolbar1;
        QVERIFY(!toolbar->isHidden());
        const int below = p.form->PicMain->y();
        QVERIFY(below > 0);
        QCOMPARE(other.Run("set Options ShowToolbar 0"), QString("ok"));
        QTRY_VERIFY(toolbar->isHidden());
        QCOMPARE(p.form->PicMain->y(), 0);
        QVERIFY(!Item(p, "mGame(11)")->isChecked());
        QCOMPARE(other.Run("set Options ShowToolbar 1"), QString("ok"));
        QTRY_VERIFY(!toolbar->isHidden());
        QCOMPARE(p.form->PicMain->y(), below);
        QVERIFY(Item(p, "mGame(11)")->isChecked());
    }

    void autoplayFollowsTheOtherCopyInTheGameBeingPlayed() {
        const AceUnder found = FindAceUnder();
        QVERIFY(found.pile >= 0);
        RunningProgram p;
        OtherCopy other;
        QVERIFY(p.Deal(found.no));
        QCOMPARE(E().TotalGoalCards(), 0);
        QTRY_VERIFY(Item(p, "mGame(4)")->isChecked());

        QCOMPARE(other.Run("set Options AutoPlay 0"), QString("ok"));
        QTRY_VERIFY(!Item(p, "mGame(4)")->isChecked());
        // The Ace is uncovered and stays where it is.
        QVERIFY(ToFreeCell(p, found.pile, 0));
        QCOMPARE(E().TotalGoalCards(), 0);

        QCOMPARE(other.Run("set Options AutoPlay 1"), QString("ok"));
        QTRY_VERIFY(Item(p, "mGame(4)")->isChecked());
        // The next move lets autoplay take it home.
        QVERIFY(ToFreeCell(p, (found.pile + 1) % 8, 1));
        QVERIFY(E().TotalGoalCards() > 0);
    }

    // A write the store refuses while the other copy holds its write lock changes nothing the
    // player sees or the program does, and the player is told once.
    void aRefusedOptionChangesNothing_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("how");
        QTest::newRow("autoplay, F7") << "AutoPlay"
                                      << "key";
        QTest::newRow("autoplay, menu") << "AutoPlay"
                                        << "menu";
        QTest::newRow("autoplay, toolbar button") << "AutoPlay"
                                                  << "button";
        QTest::newRow("view toolbar, menu") << "ViewTool"
                                            << "menu";
    }
    void aRefusedOptionChangesNothing() {
        QFETCH(QString, option);
        QFETCH(QString, how);
        const AceUnder found = FindAceUnder();
        QVERIFY(found.pile >= 0);
        orvane::test::ScriptedPrompter prompter;
        RunningProgram p([](RunningProgram&) { RegistryHive::UseFile(QString(), kBusyMs); });
        QVERIFY(p.Deal(found.no));
        p.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.form.get()));
        QAction* item = Item(p, option == "AutoPlay" ? "mGame(4)" : "mGame(11)");
        QAction* button = mToolbar::Button(p.form->Toolbar1, "AutoPlay");
        QVERIFY(item && button && item->isChecked() && button->isChecked());

        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        if (how == "key")
            QTest::keyClick(p.form.get(), Qt::Key_F7);
        else if (how == "menu")
            item->trigger();
        else
            QTest::mouseClick(p.form->Toolbar1->widgetForAction(button), Qt::LeftButton);
        QCoreApplication::processEvents();

        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("Failed to set registry value"));
        QVERIFY(item->isChecked());
        QVERIFY(button->isChecked());
        QCOMPARE(mOptions::GetAutoPlay(), qint16(1));
        QCOMPARE(mOptions::GetShowToolbar(), qint16(1));
        QVERIFY(!p.form->Toolbar1->isHidden());
        // Autoplay still plays: the uncovered Ace goes home.
        QVERIFY(ToFreeCell(p, found.pile, 0));
        QVERIFY(E().TotalGoalCards() > 0);
        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // The finish dialog's boxes show what is stored, which is what closing it does.
    void aRefusedFinishBoxIsSetBack_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save this Game") << true;
        QTest::newRow("Add this Game to Favorites") << false;
    }
    void aRefusedFinishBoxIsSetBack() {
        QFETCH(bool, save);
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        Win(*p, 50);
        frmFinish* d = frmFinish::Current();
        QVERIFY(d);
        QCheckBox* box = save ? d->chkSave : d->chkFav;
        QVERIFY(!box->isChecked());
        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(!box->isChecked());
        QVERIFY(!d->txtSave->isEnabled());
        QVERIFY(!d->cmdBrowse->isEnabled());
        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        d->close();
        QVERIFY(!QFile::exists(QDir(gData->SavedFolder()).filePath("Freecell-50.vq1")));
        QVERIFY(QDir(gData->FavFolder()).entryList(QDir::Files).isEmpty());
        QCOMPARE(prompter.Texts().size(), 1);
    }

    void aRefusedHotMarkMovesNoGame() {
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        frmHotGames d;
        d.show();
        const int others = d.lvLeft->topLevelItemCount();
        QVERIFY(others > 0);
        QCOMPARE(d.lvRight->topLevelItemCount(), 0);
        ClickRow(d.lvLeft, d.lvLeft->topLevelItem(0));
        const QString name = d.lvLeft->currentItem()->text(0);
        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QCOMPARE(mGen1::IsHotGame(name), qint16(0));
        QCOMPARE(d.lvLeft->topLevelItemCount(), others);
        QCOMPARE(d.lvRight->topLevelItemCount(), 0);
        QCOMPARE(d.lvLeft->currentItem()->text(0), name);
        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        // Once the store takes it, the same press moves it.
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        QCOMPARE(mGen1::IsHotGame(name), qint16(1));
        QCOMPARE(d.lvRight->topLevelItemCount(), 1);
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // The player chosen where a game is started, refused by the store while the other copy
    // holds its write lock, starts nothing: the game on the board stays, the dialog stays and
    // shows the player stored, and the player is told once. Once the store takes it, the
    // same choice plays under the chosen player.
    void aRefusedPlayerChoiceStartsNothing_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Select a Game") << "frmSelect";
        QTest::newRow("Select Game Number") << "frmChoose";
        QTest::newRow("Players") << "frmPlayers";
    }
    void aRefusedPlayerChoiceStartsNothing() {
        QFETCH(QString, dialog);
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        QVERIFY(mCustomize::SetPlayer(2, "Anna", false));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Player1"));
        QVERIFY(p->Deal(5));
        const QString caption = p->form->windowTitle();

        std::unique_ptr<QDialog> d;
        QComboBox* players = nullptr; // the list the player is chosen from, where there is one
        QPushButton* press = nullptr;
        if (dialog == "frmSelect") {
            auto* f = new frmSelect(p->form.get());
            d.reset(f);
            f->show();
            const auto all = f->lvMain->findItems("All Games", Qt::MatchExactly);
            QVERIFY(!all.isEmpty());
            QTest::mouseClick(f->lvMain->viewport(), Qt::LeftButton, {},
                              f->lvMain->visualItemRect(all.first()).center());
            QTreeWidgetItem* penguin = nullptr;
            for (QTreeWidgetItemIterator it(f->tvRight); *it; ++it)
                if ((*it)->text(0) == "Penguin") penguin = *it;
            ClickRow(f->tvRight, penguin);
            players = f->imcPlayer;
            press = f->lbPlay;
        } else if (dialog == "frmChoose") {
            auto* f = new frmChoose(p->form.get());
            d.reset(f);
            f->show();
            f->imcGames->setCurrentIndex(f->imcGames->findText("Penguin"));
            f->Text1->setText("77");
            players = f->imcPlayer;
            press = f->cmdSelect;
        } else {
            auto* f = new frmPlayers(p->form.get());
            d.reset(f);
            f->show();
            ClickRow(f->lvPlayer, f->lvPlayer->findItems("Anna", Qt::MatchExactly).value(0));
            press = f->cmdSelect;
        }
        // The player chosen by keyboard, as from a list: the one after "Player1".
        const auto chooseAnna = [&] {
            if (!players) return;
            QCOMPARE(players->currentText(), QString("Player1"));
            players->setFocus();
            QTest::keyClick(players, Qt::Key_Down);
            QCOMPARE(players->currentText(), QString("Anna"));
        };
        chooseAnna();

        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        QTest::mouseClick(press, Qt::LeftButton);
        p->form->FinishAnimation();
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("Failed to set registry value"));
        QVERIFY(d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        if (players) QCOMPARE(players->currentText(), QString("Player1"));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Player1"));
        QCOMPARE(gGamePlay->GameName(), QString("Freecell"));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("5"));
        QCOMPARE(p->form->windowTitle(), caption);

        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        chooseAnna();
        QTest::mouseClick(press, Qt::LeftButton);
        p->form->FinishAnimation();
        QCoreApplication::processEvents();
        QVERIFY(!d->isVisible());
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Anna"));
        if (players) QCOMPARE(gGamePlay->GameName(), QString("Penguin"));
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // "Clear Now" of a recent list that the store refuses leaves the list, its button and the
    // recent menus as they were, and says only that the write failed.
    void aRefusedClearOfARecentListSaysNotCleared() {
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        gFunc->AddtoMRU(kRecentSaved, p->home->Root() + "/one.vq0");
        QCOMPARE(gFunc->GetMRUCount(kRecentSaved), qint16(1));
        frmOptions d(p->form.get());
        d.show();
        QVERIFY(d.cmdrSave->isEnabled());
        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        prompter.QueueYesNo(true);
        QTest::mouseClick(d.cmdrSave, Qt::LeftButton);
        QCoreApplication::processEvents();
        QStringList told;
        for (const auto& shown : prompter.Log())
            if (shown.kind == orvane::test::ScriptedPrompter::Shown::Message) told << shown.text;
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith("Failed to set registry value"), qPrintable(told[0]));
        QCOMPARE(gFunc->GetMRUCount(kRecentSaved), qint16(1));
        QVERIFY(d.cmdrSave->isEnabled());
        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        prompter.Clear();
        prompter.QueueYesNo(true);
        QTest::mouseClick(d.cmdrSave, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().value(1), QString("Successfully Cleared"));
        QCOMPARE(gFunc->GetMRUCount(kRecentSaved), qint16(0));
        QVERIFY(!d.cmdrSave->isEnabled());
    }

    // A picture added to or removed from the background dialog's own pictures while the
    // store refuses the write leaves the list and the chosen picture as they were, and the
    // player is told once. Once the store takes it, the same press does it.
    void aRefusedPictureListChangesNothing_data() {
        QTest::addColumn<bool>("add");
        QTest::newRow("Add") << true;
        QTest::newRow("Remove") << false;
    }
    void aRefusedPictureListChangesNothing() {
        QFETCH(bool, add);
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        const QString beach = p->home->Root() + "/beach.bmp";
        const QString own = p->home->Root() + "/pics/own.bmp";
        QVERIFY(QDir().mkpath(p->home->Root() + "/pics"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(beach, "BMP") && picture.save(own, "BMP"));
        QVERIFY(gFunc->AddtoLIST(0, beach));
        QVERIFY(mCustomize::SetCustImageFile(beach));
        const QString initDir = mCustomize::GetCustImageInitDir();
        CommonDialog::SetScript([own](const CommonDialog&, bool) { return own; });
        frmBackGround d;
        d.show();
        for (int i = 0; i < d.SSTab1->count(); ++i)
            if (d.SSTab1->widget(i)->isAncestorOf(d.lvCustImg)) d.SSTab1->setCurrentIndex(i);
        QVERIFY(d.lvCustImg->isVisible());
        const auto listed = [&d] {
            QStringList out;
            for (int i = 0; i < d.lvCustImg->count(); ++i) out << d.lvCustImg->item(i)->toolTip();
            return out;
        };
        const auto chosen = [&d] {
            const QListWidgetItem* row = d.lvCustImg->currentItem();
            return row ? row->toolTip() : QString();
        };
        QCOMPARE(chosen(), beach);
        const QStringList before = listed();
        QPushButton* press = add ? d.cmdAddPic : d.cmdRemovePic;
        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        QTest::mouseClick(press, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("Failed to set registry value"));
        QCOMPARE(listed(), before);
        QCOMPARE(chosen(), beach);
        QCOMPARE(d.CustImageFile, beach);
        QVERIFY(gFunc->IsExists(0, beach));
        QVERIFY(!gFunc->IsExists(0, own));
        QCOMPARE(mCustomize::GetCustImageFile(), beach);
        QCOMPARE(mCustomize::GetCustImageInitDir(), initDir);

        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        QTest::mouseClick(press, Qt::LeftButton);
        CommonDialog::SetScript(nullptr);
        QCOMPARE(gFunc->IsExists(0, beach), add);
        QCOMPARE(gFunc->IsExists(0, own), add);
        QCOMPARE(d.lvCustImg->count(), before.size() + (add ? 1 : -1));
        if (add) QCOMPARE(chosen(), own);
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // A toolbar button's box in "Customize Toolbar" that the store refuses shows again what
    // the board's toolbar shows, which is what is stored; the player is told once.
    void aRefusedToolbarBoxIsSetBack() {
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        frmToolbar d(p->form->Toolbar1, p->form.get());
        d.show();
        QListWidgetItem* item = d.lvTool->item(0);
        QVERIFY(item && item->checkState() == Qt::Checked);
        QAction* button = mToolbar::Button(p->form->Toolbar1, item->data(Qt::UserRole).toString());
        QVERIFY(button && button->isVisible());
        d.lvTool->setFocus();
        d.lvTool->setCurrentItem(item);
        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        QTest::keyClick(d.lvTool, Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("Failed to set registry value"));
        QCOMPARE(item->checkState(), Qt::Checked);
        QVERIFY(button->isVisible());
        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        QTest::keyClick(d.lvTool, Qt::Key_Space);
        QCOMPARE(item->checkState(), Qt::Unchecked);
        QVERIFY(!button->isVisible());
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // A sound the store refuses to apply or to remove is as it was, and the dialog still
    // offers the change; the player is told once.
    void aRefusedSoundChangesNothing_data() {
        QTest::addColumn<bool>("apply");
        QTest::newRow("Apply") << true;
        QTest::newRow("Remove") << false;
    }
    void aRefusedSoundChangesNothing() {
        QFETCH(bool, apply);
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        const QString wave = p->home->Root() + "/mine.wav";
        orvane::test::WriteFile(wave, QByteArray("RIFF"));
        const QString stored = gSound->GetSound("Undo");
        frmSounds d(p->form.get());
        d.show();
        QTreeWidgetItem* node =
            d.tvSound->findItems("Undo", Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(node);
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
        ClickRow(d.tvSound, node);
        QCOMPARE(d.Text1->text(), stored);
        if (apply) {
            CommonDialog::SetScript([wave](const CommonDialog&, bool) { return wave; });
            QTest::mouseClick(d.cmdBrowse, Qt::LeftButton);
            CommonDialog::SetScript(nullptr);
            QCOMPARE(d.Text1->text(), wave);
        }
        const QString shown = d.Text1->text();
        QPushButton* press = apply ? d.cmdApply : d.cmdRemove;
        QVERIFY(press->isEnabled());
        OtherCopy other;
        QCOMPARE(other.Run("lock"), QString("locked"));
        QTest::mouseClick(press, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("Failed to set registry value"));
        QCOMPARE(gSound->GetSound("Undo"), stored);
        QCOMPARE(d.Text1->text(), shown);
        QVERIFY(press->isEnabled());
        QCOMPARE(other.Run("unlock"), QString("unlocked"));
        QTest::mouseClick(press, Qt::LeftButton);
        QCOMPARE(gSound->GetSound("Undo"), apply ? wave : QString());
        QVERIFY(!press->isEnabled());
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // Apply of the background dialog counts whole or not at all: a scheme file that can't be
    // written, or settings the store refuses, leave the board, the store and Apply as they
    // were, and the player is told once.
    void aRefusedBackgroundChangesNothing_data() {
        QTest::addColumn<QString>("refused");
        QTest::newRow("scheme folder can't be written") << "scheme";
        QTest::newRow("store locked by the other copy") << "store";
    }
    void aRefusedBackgroundChangesNothing() {
        QFETCH(QString, refused);
        orvane::test::ScriptedPrompter prompter;
        auto p = StartRefusable();
        QVERIFY(mCustomize::SetBackIndex(3));
        mCustomize::ApplyBackground();
        const QByteArray scheme = orvane::test::ReadFile(gData->DefaultSchemeFile());
        QVERIFY(!scheme.isEmpty());
        frmBackGround d;
        d.show();
        d.Slider[0]->setValue(200);
        // A setting changed too: only what the player changed is written.
        d.imcTimer->setCurrentIndex(3);
        emit d.imcTimer->activated(3);
        QVERIFY(d.cmdApply->isEnabled());
        std::unique_ptr<orvane::test::UnwritableFolder> locked;
        std::unique_ptr<OtherCopy> other;
        if (refused == "scheme") {
            locked = std::make_unique<orvane::test::UnwritableFolder>(gData->SchemeFolder());
        } else {
            other = std::make_unique<OtherCopy>();
            QCOMPARE(other->Run("lock"), QString("locked"));
        }
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        if (refused == "scheme")
            QCOMPARE(prompter.Texts()[0],
                     QString("The color scheme could not be written to %1.")
                         .arg(QDir::toNativeSeparators(gData->DefaultSchemeFile())));
        QVERIFY(d.isVisible());
        QVERIFY(d.cmdApply->isEnabled());
        QCOMPARE(mCustomize::SchemeColors().TopR, qint16(0)); // the board's colours
        locked.reset();
        if (other) QCOMPARE(other->Run("unlock"), QString("unlocked"));
        QCOMPARE(mCustomize::GetBackIndex(), qint16(3));
        QCOMPARE(mCustomize::GetWPTimerValue(), qint16(4)); // "Game", as it was
        // Once it can be kept, Apply keeps it.
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QVERIFY(!d.cmdApply->isEnabled());
        QCOMPARE(mCustomize::SchemeColors().TopR, qint16(200));
        QCOMPARE(mCustomize::GetWPTimerValue(), qint16(3));
        QCOMPARE(prompter.Texts().size(), 1);
    }

    // A store that refuses every value (a trigger of another program's) fails each write of a
    // new game: the player hears of it once.
    void refusedWritesOfOneNewGameAreToldOnce() {
        orvane::test::ScriptedPrompter prompter;
        RunningProgram p;
        QVERIFY(p.Deal(3));
        QCoreApplication::processEvents();
        prompter.Clear();
        QVERIFY(orvane::test::RunSql(RegistryHive::DefaultFile(), orvane::test::RefuseValues()));
        mAction::DoAction("New");
        p.form->FinishAnimation();
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts()[0].startsWith("Failed to set registry value"));
    }

    // Two copies drawing a random game in the same instant deal different games.
    void twoCopiesDrawingTogetherDealDifferentGames() {
        OtherCopy first, second;
        QVERIFY(first.Pid() != second.Pid());
        for (const double at : {0.0, 3600.25, 43200.5, 86399.984375}) {
            const QString a = first.Run(QString("draw %1").arg(at, 0, 'f', 6));
            const QString b = second.Run(QString("draw %1").arg(at, 0, 'f', 6));
            QVERIFY(a.toLongLong() > 0 && b.toLongLong() > 0);
            QVERIFY2(a != b, qPrintable(a));
        }
    }
};

ORVANE_TEST_MAIN_WITH_OTHER_COPY(TestStoreCopies)
#include "tst_storecopies.moc"
