#include "BoardView.h"
#include "DialogParts.h"
#include "FileSystem.h"
#include "HelpWindow.h"
#include "HtmlHelp.h"
#include "MenuImages.h"
#include "ModalDialog.h"
#include "OtherCopy.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "frmAddtoFav.h"
#include "frmAnimation.h"
#include "frmChoose.h"
#include "frmOptions.h"
#include "frmQuickMove.h"
#include "frmSelect.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mFavorites.h"
#include "mOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using orvane::test::ModalDialog;

namespace {

cEngine& Engine() {
    return EngineLink::Table().Engine();
}

// What the engine reports to the board, passed on to it, with the speed of every card move.
struct SpeedTap : BoardView {
    BoardView* board;
    QList<std::pair<int, int>> moves; // (destination area, steps)
    explicit SpeedTap(BoardView* b) : board(b) {}
    void BoardCleared() override { board->BoardCleared(); }
    void CardValueSet(int picId, int suit, int num, int suitpile, int face) override {
        board->CardValueSet(picId, suit, num, suitpile, face);
    }
    void CardPlaced(int picId, int cell, int pile, int pos, int x, int y, int speed,
                    int faceMode) override {
        moves << std::pair{cell, speed};
        board->CardPlaced(picId, cell, pile, pos, x, y, speed, faceMode);
    }
    void FaceTurned(int picId, int faceMode) override { board->FaceTurned(picId, faceMode); }
    void PlaceholderShown(PlaceholderKind kind, int index, int pile, int picture, int x,
                          int y) override {
        board->PlaceholderShown(kind, index, pile, picture, x, y);
    }
    void SoundPlayed(TableSound event) override { board->SoundPlayed(event); }
    void GameWon() override { board->GameWon(); }
    QList<int> SpeedsInto(int cell) const {
        QList<int> out;
        for (const auto& [c, speed] : moves)
            if (c == cell) out << speed;
        return out;
    }
};

QStringList Texts(const QListWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->count(); ++i) out << lv->item(i)->text();
    return out;
}

QTreeWidgetItem* Entry(QTreeWidget* tv, const QString& text) {
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

void ClickEntry(QTreeWidget* tv, const QString& text) {
    QTreeWidgetItem* node = Entry(tv, text);
    QVERIFY2(node, qPrintable(text));
    tv->scrollToItem(node);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(node).center());
}

void ClickList(QListWidget* lv, const QString& title) {
    const auto found = lv->findItems(title, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(title));
    lv->scrollToItem(found.first());
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {},
                      lv->visualItemRect(found.first()).center());
}

QImage Image(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(16, 16), 1.0, mode).toImage();
}

QImage Picture(std::string_view key) {
    return Image(MenuImages::Icon(MenuImages::IndexOf(key) - 1));
}

} // namespace

// The library's dialogs and the options that steer play, used as a player uses them in the
// running program: opened by their commands, typed into, clicked.
class TestPlayerDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;

    // Freecell `no` without autoplay, then the top cards of the first `moves` tableau piles into
    // the free cells.
    void DealAndMove(qint64 no, int moves) {
        mOptions::SetAutoPlay(0);
        QVERIFY(p_->Deal(no));
        cTable& t = EngineLink::Table();
        for (int pile = 0; pile < moves; ++pile) {
            QCOMPARE(t.Lift(Engine().GetTopPicID(CellHome, pile)), cTable::LiftResult::Lifted);
            QVERIFY(t.Drop(Engine().CordX(CellRes, pile, 0), Engine().CordY(CellRes, pile, 0)));
        }
        p_->form->FinishAnimation();
    }

private slots:
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() {
        HelpViewer::Install(nullptr);
        p_.reset();
    }

    // A current player that no slot holds (a store changed by hand, an older version) would
    // get results that no dialog shows: the start makes the first listed player current, and
    // says so when a name was there.
    void aCurrentPlayerOffTheListIsReplacedAtTheStart_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("unlisted name")
            << "Robert"
            << QStringList{"The current player \"Robert\" is not on the list of players. The "
                           "results of this session are recorded under the player \"Alice\"."};
        QTest::newRow("no name") << "" << QStringList{};
    }
    void aCurrentPlayerOffTheListIsReplacedAtTheStart() {
        QFETCH(QString, stored);
        QFETCH(QStringList, told);
        p_.reset();
        orvane::test::ScriptedPrompter prompter;
        p_ = std::make_unique<RunningProgram>([&](RunningProgram&) {
            orvane::test::TestData data; // the product the settings are kept under
            mCustomize::SetPlayer(1, "Alice", false);
            mCustomize::SetPlayer(2, "Bob", false);
            mCustomize::SetCurPlayer(stored);
        });
        Prompter::ShowWaiting();
        QCOMPARE(prompter.Texts(), told);
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Alice"));
        QVERIFY(p_->Deal(8342));
        QVERIFY(p_->form->windowTitle().contains("[Alice]"));
    }

    // Another copy makes Bob current while this one plays a game dealt for Alice: the caption
    // follows the store, so it names the player whose file the result goes to.
    void theCaptionFollowsAnotherCopysPlayer() {
        mCustomize::SetPlayer(1, "Alice", true);
        mCustomize::SetPlayer(2, "Bob", false);
        QVERIFY(p_->Deal(8342));
        QVERIFY2(p_->form->windowTitle().contains("[Alice]"), qPrintable(p_->form->windowTitle()));
        orvane::test::OtherCopy other;
        QCOMPARE(other.Run("text Players CurPlayer Bob"), QString("ok"));
        QTRY_VERIFY2(p_->form->windowTitle().contains("[Bob]"),
                     qPrintable(p_->form->windowTitle()));
        QCOMPARE(gGamePlay->Caption(), p_->form->windowTitle());
    }

    // Robert is chosen in the game-number dialog's player list when another copy deletes him:
    // Select says so, starts nothing, and the list no longer offers him.
    void aGameDialogRefusesAPlayerAnotherCopyDeleted() {
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetPlayer(1, "Alice", true);
        mCustomize::SetPlayer(2, "Robert", false);
        QVERIFY(p_->Deal(5));
        frmChoose d(p_->form.get());
        d.show();
        d.imcPlayer->setCurrentIndex(d.imcPlayer->findText("Robert"));
        d.Text1->setText("4711");
        orvane::test::OtherCopy other;
        QCOMPARE(other.Run("text Players 2"), QString("ok"));
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{mCustomize::NotListedText("Robert")});
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Alice"));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("5"));
        QCOMPARE(d.imcPlayer->findText("Robert"), -1);
        QCOMPARE(d.imcPlayer->currentText(), QString("Alice"));
    }

    void dialogsOpenOverTheBoard_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Add to Favorites") << "AddFav"
                                          << "frmAddtoFav";
        QTest::newRow("Pending List Manager") << "OrgPend"
                                              << "frmPending";
        QTest::newRow("Select a Game") << "Select"
                                       << "frmSelect";
        QTest::newRow("selection at start-up") << ""
                                               << "frmSelect";
    }
    // Each is owned by the board window, so it opens over it and the board waits for it.
    void dialogsOpenOverTheBoard() {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QVERIFY(p_->Deal(8342));
        LibraryHooks::Install(); // the start-up's own selection, which the fixture leaves out
        QString name;
        QWidget* owner = nullptr;
        const bool shown = ModalDialog::Run(
            [&] {
                if (command.isEmpty())
                    m_Main::hooks().SelectGame();
                else
                    mAction::DoAction(command);
            },
            [&](QDialog* d) {
                name = d->objectName();
                owner = d->parentWidget();
            });
        QVERIFY(shown);
        QCOMPARE(name, dialog);
        QCOMPARE(owner, static_cast<QWidget*>(p_->form.get()));
    }

    void enterInTheNameBoxPressesOkOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("the proposed name, taken") << "Freecell - 8342"
                                                  << "Game already exists";
        QTest::newRow("forbidden characters")
            << "a:b"
            << "Name should not contain these characters : /\\:*?\"<>|";
    }
    // A refusal is told once and the dialog stays for another name.
    void enterInTheNameBoxPressesOkOnce() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(p_->Deal(8342));
        QVERIFY(mFavorites::SaveFavorite());
        orvane::test::ScriptedPrompter prompter;
        frmAddtoFav d(p_->form.get());
        d.show();
        d.txFav->setText(name);
        QTest::keyClick(d.txFav, Qt::Key_Return);
        QCOMPARE(prompter.Texts(), QStringList{message});
        QVERIFY(d.isVisible());
        // A good name then goes through with Enter, and is saved once.
        d.txFav->setText("Mine");
        QTest::keyClick(d.txFav, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(prompter.Texts(), QStringList{message});
        QVERIFY(QFile::exists(gData->FavFolder() + "/Mine"));
    }

    // The number box has the focus with the random number selected: typing replaces it, and
    // Enter starts that deal.
    void typingGoesIntoTheNumberBox() {
        QVERIFY(p_->Deal(5));
        QString typed;
        QVERIFY(ModalDialog::Run([] { mAction::DoAction("SelNum"); },
                                 [&](QDialog* d) {
                                     auto* form = qobject_cast<frmChoose*>(d);
                                     QVERIFY(form);
                                     QVERIFY(QTest::qWaitForWindowActive(d));
                                     QCOMPARE(QApplication::focusWidget(),
                                              static_cast<QWidget*>(form->Text1));
                                     QTest::keyClicks(QApplication::focusWidget(), "4711");
                                     typed = form->Text1->text();
                                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                 }));
        QCOMPARE(typed, QString("4711"));
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("4711"));
    }

    // The board's replay started from the moves manager slides its cards: following it does not
    // cut the board's animation short. A jump still lands at once.
    void replayFromTheMovesManagerKeepsItsAnimation() {
        DealAndMove(11, 3);
        Engine().MoveTo(0);
        p_->form->FinishAnimation();
        frmQuickMove d(p_->form.get());
        d.show();
        QTest::mouseClick(d.cmdReplayForward, Qt::LeftButton);
        p_->form->ForwardTick();
        QVERIFY(p_->form->Animating());
        d.tmrReplay_Timer();
        QCOMPARE(d.Slider1->value(), 1);
        QVERIFY(p_->form->Animating());

        QTest::mouseClick(d.cmdReplayStop, Qt::LeftButton);
        p_->form->FinishAnimation();
        d.tmrReplay_Timer();
        QTest::mouseClick(d.cmdForward, Qt::LeftButton);
        QCOMPARE(Engine().GetTransID(), 2);
        QVERIFY(!p_->form->Animating());
    }

    void cardMovingSpeedPacesPlay_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("steps");
        QTest::newRow("as stored by default") << 0 << 5;
        QTest::newRow("fully right: a jump") << int(Qt::Key_End) << 0;
        QTest::newRow("fully left: slowest") << int(Qt::Key_Home) << 50;
    }
    // The animation dialog's "Card Moving Speed" is what a dropped card and autoplay move at;
    // the riders of a run still follow at once.
    void cardMovingSpeedPacesPlay() {
        QFETCH(int, key);
        QFETCH(int, steps);
        {
            frmAnimation d;
            d.show();
            if (key != 0) QTest::keyClick(d.Slider[1], Qt::Key(key));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        }
        SpeedTap tap(p_->form.get());
        EngineLink::AttachView(&tap);
        // The first deal whose cards go home at once.
        for (qint64 no = 1; no < 200 && tap.SpeedsInto(CellGoal).isEmpty(); ++no) {
            tap.moves.clear();
            QVERIFY(p_->Deal(no));
        }
        QVERIFY(!tap.SpeedsInto(CellGoal).isEmpty());
        for (int speed : tap.SpeedsInto(CellGoal)) QCOMPARE(speed, steps);
        tap.moves.clear();
        p_->MoveOne();
        EngineLink::AttachView(p_->form.get());
        QVERIFY(!tap.SpeedsInto(CellRes).isEmpty());
        QCOMPARE(tap.SpeedsInto(CellRes).first(), steps);
    }

    // Undo, Undo All and the replay are paced as play is: a stored speed the animation dialog
    // never offers (another version's, or typed into the store) counts as the nearest it does.
    void undoAndReplaySpeedsStayWithinTheDialogsRange_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("steps");
        QTest::newRow("undo, far past the slowest") << "Undo" << 32767 << 50;
        QTest::newRow("undo, below a jump") << "Undo" << -7 << 0;
        QTest::newRow("redo") << "Redo" << 32767 << 50;
        QTest::newRow("undo all") << "UndoAll" << 32767 << 50;
        QTest::newRow("redo all") << "RedoAll" << -32768 << 0;
        QTest::newRow("replay back") << "Back" << 32767 << 50;
        QTest::newRow("replay forward") << "Forward" << 32767 << 50;
    }
    void undoAndReplaySpeedsStayWithinTheDialogsRange() {
        QFETCH(QString, command);
        QFETCH(int, stored);
        QFETCH(int, steps);
        QVERIFY(mCustomize::SetUndoSpeed(qint16(stored)));
        QVERIFY(mCustomize::SetUndoallSpeed(qint16(stored)));
        QVERIFY(mCustomize::SetReplaySpeed(qint16(stored)));
        DealAndMove(5, 2);
        const bool forward = command.startsWith("Redo") || command == "Forward";
        if (forward) {
            mAction::DoAction("UndoAll");
            p_->form->FinishAnimation();
        }
        SpeedTap tap(p_->form.get());
        EngineLink::AttachView(&tap);
        if (command == "Back" || command == "Forward") {
            // What the replay's timer runs at each tick.
            mAction::DoAction(command);
            if (command == "Back")
                p_->form->BackwardTick();
            else
                p_->form->ForwardTick();
        } else {
            mAction::DoAction(command);
        }
        EngineLink::AttachView(p_->form.get());
        p_->form->StopReplay();
        p_->form->FinishAnimation();
        QVERIFY(!tap.moves.isEmpty());
        for (const auto& [cell, speed] : tap.moves)
            QVERIFY2(speed >= 0 && speed <= steps, qPrintable(QString::number(speed)));
        QVERIFY(std::any_of(tap.moves.begin(), tap.moves.end(),
                            [&](const auto& m) { return m.second == steps; }));
    }

    void autoSaveOptionsSwitchTheirKindOff_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("won");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("incomplete off, lost") << "chkInc" << false << QStringList();
        QTest::newRow("incomplete off, won") << "chkInc" << true << QStringList{"Freecell-77.vq1"};
        QTest::newRow("finished off, won") << "chkFin" << true << QStringList();
        QTest::newRow("finished off, lost") << "chkFin" << false << QStringList{"Freecell-77.vq0"};
    }
    // Clearing a box in the options keeps that kind of ended game out of the auto-save folder;
    // the other kind is still kept.
    void autoSaveOptionsSwitchTheirKindOff() {
        QFETCH(QString, box);
        QFETCH(bool, won);
        QFETCH(QStringList, files);
        {
            frmOptions d;
            d.show();
            auto* check = d.findChild<QCheckBox*>(box);
            QVERIFY(check && check->isChecked());
            d.SSTab1->setCurrentWidget(check->parentWidget());
            QTest::mouseClick(check, Qt::LeftButton);
            QVERIFY(!check->isChecked());
        }
        QVERIFY(p_->Deal(77));
        p_->MoveOne();
        if (won)
            gGamePlay->EndGame(1);
        else
            QVERIFY(p_->Deal(78)); // a new start abandons the game
        const QStringList kept = RunningProgram::Files(gData->AutoSaveFolder()).filter("-77");
        QCOMPARE(kept, files);
    }

    // "Rules" opens the help beside the selection, and the player can use it while the
    // selection stays open: here its Back button, which leads to the rules shown first.
    void rulesStayUsableBesideTheSelection() {
        QTemporaryDir root;
        const QString folder = root.path() + "/help";
        QDir().mkpath(folder);
        for (const char* game : {"Freecell", "Penguin"})
            orvane::test::WriteFile(
                folder + "/" + HelpViewer::TopicFileName(gData->GetGameID(game)),
                QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>")
                    .arg(game)
                    .toUtf8());
        HtmlHelp help(folder);
        HelpViewer::Install(&help);
        QString afterBack;
        QVERIFY(ModalDialog::Run([] { mAction::DoAction("Select"); },
                                 [&](QDialog* d) {
                                     auto* form = qobject_cast<frmSelect*>(d);
                                     QVERIFY(form);
                                     ClickList(form->lvMain, "All Games");
                                     ClickEntry(form->tvRight, "Freecell");
                                     QTest::mouseClick(form->lbRules, Qt::LeftButton);
                                     ClickEntry(form->tvRight, "Penguin");
                                     QTest::mouseClick(form->lbRules, Qt::LeftButton);
                                     HelpWindow* w = help.Window();
                                     QVERIFY(w && w->isVisible());
                                     QCOMPARE(w->Title(), QString("Penguin"));
                                     auto* back = w->findChild<QToolButton*>("cmdBack");
                                     QVERIFY(back && back->isEnabled());
                                     // Through the window system, where a blocked window
                                     // gets nothing.
                                     QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                                                       back->mapTo(w, back->rect().center()));
                                     afterBack = w->Title();
                                     QVERIFY(d->isVisible());
                                 }));
        QCOMPARE(afterBack, QString("Freecell"));
    }

    // The rules open where they leave the chosen game in view: its name, its preview and its
    // details, even where the screen has no room beside the dialog.
    void rulesLeaveTheChosenGameInView() {
        QTemporaryDir root;
        const QString folder = root.path() + "/help";
        QDir().mkpath(folder);
        orvane::test::WriteFile(
            folder + "/" + HelpViewer::TopicFileName(gData->GetGameID("Freecell")),
            QByteArray("<html><head><title>Freecell</title></head><body>Rules</body></html>"));
        HtmlHelp help(folder);
        HelpViewer::Install(&help);
        const auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); };
        QVERIFY(ModalDialog::Run([] { mAction::DoAction("Select"); },
                                 [&](QDialog* d) {
                                     auto* form = qobject_cast<frmSelect*>(d);
                                     QVERIFY(form);
                                     QVERIFY(QTest::qWaitForWindowActive(form));
                                     ClickList(form->lvMain, "All Games");
                                     ClickEntry(form->tvRight, "Freecell");
                                     const QRect screen = form->screen()->availableGeometry();
                                     const QRect dialog = form->frameGeometry();
                                     // No room on either side of the dialog for the rules here.
                                     QVERIFY(dialog.left() - screen.left() < 460 &&
                                             screen.right() - dialog.right() < 460);
                                     QTest::mouseClick(form->lbRules, Qt::LeftButton);
                                     HelpWindow* w = help.Window();
                                     QVERIFY(w && w->isVisible());
                                     QVERIFY(form->isVisible());
                                     for (QWidget* part : std::initializer_list<QWidget*>{
                                              form->lbGame, form->Pic, form->lvSub})
                                         QVERIFY2(!w->frameGeometry().intersects(global(part)),
                                                  qPrintable(part->objectName()));
                                 }));
        HelpViewer::Install(nullptr);
    }

    // Tab goes through the buttons in the order they stand, and a key on the one reached
    // does what it says.
    void tabGoesThroughTheButtonsAsShown_data() {
        QTest::addColumn<bool>("game");
        QTest::newRow("a game chosen") << true;
        QTest::newRow("no game chosen") << false;
    }
    void tabGoesThroughTheButtonsAsShown() {
        QFETCH(bool, game);
        QVERIFY(ModalDialog::Run(
            [] { mAction::DoAction("Select"); },
            [&](QDialog* d) {
                auto* form = qobject_cast<frmSelect*>(d);
                QVERIFY(form);
                QVERIFY(QTest::qWaitForWindowActive(form));
                ClickList(form->lvMain, game ? "All Games" : "Pending List");
                if (game) ClickEntry(form->tvRight, "Freecell");
                QList<QPushButton*> shown;
                for (QPushButton* b : {form->lbPlay, form->lbCancel, form->lbRules})
                    if (b->isVisible()) shown << b;
                std::sort(shown.begin(), shown.end(),
                          [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
                QCOMPARE(shown.size(), game ? 3 : 1);
                QList<QPushButton*> tabbed;
                for (int i = 0; i < 12; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
                    if (b && !tabbed.contains(b)) tabbed << b;
                }
                QCOMPARE(tabbed, shown);
                while (QApplication::focusWidget() != form->lbCancel)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(form->lbCancel, Qt::Key_Space);
                QVERIFY(!form->isVisible());
                QCOMPARE(form->result(), int(QDialog::Rejected));
            }));
        QCOMPARE(gGamePlay->Game_Status(), 0);
    }

    // The selected entry shows the picture of a chosen game, the others the picture of a game.
    void theSelectedEntryShowsItsOwnPicture() {
        frmSelect d(p_->form.get());
        d.show();
        ClickList(d.lvMain, "All Games");
        ClickEntry(d.tvRight, "Freecell");
        const QIcon icon = d.tvRight->currentItem()->icon(0);
        QCOMPARE(Image(icon, QIcon::Selected), Picture("Q1"));
        QCOMPARE(Image(icon), Picture("FILE"));
    }

    void detailLinesAreReadWhole_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
    }
    // The seven lines of an auto-saved game of the longest name and a long number fit the
    // details list: no scrollbar, no line wider than the list. Its tree entry is not shortened.
    void detailLinesAreReadWhole() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        QString longest;
        for (int gid = 1; gid <= gData->TotalGames(); ++gid)
            if (gData->GetGName(gid).size() > longest.size()) longest = gData->GetGName(gid);
        QVERIFY(gGamePlay->Play(longest, *GameNo::FromNumber(888888888888888)));
        p_->form->FinishAnimation();
        gGamePlay->EndGame(0);
        frmSelect d(p_->form.get());
        d.show();
        ClickList(d.lvMain, "Incomplete AutoSave");
        const QString entry = longest + "-888888888888888";
        ClickEntry(d.tvRight, entry);
        // The entry itself is whole in the tree, if need be scrolled to.
        const QRect row = d.tvRight->visualItemRect(Entry(d.tvRight, entry));
        QVERIFY(row.width() >=
                d.tvRight->fontMetrics().horizontalAdvance(entry) + d.tvRight->iconSize().width());
        QListWidget* lv = d.lvSub;
        QCOMPARE(lv->count(), 7);
        QCOMPARE(lv->item(0)->text(), "Game Name :" + longest);
        // The date is in the program's locale, so each row measures a form of its own.
        const QDateTime created =
            gFileSystem->DateCreated(gData->AutoSaveFolder() + "/" + entry + ".vq0");
        QVERIFY(created.isValid());
        QVERIFY2(Texts(lv).contains("Date Played :" +
                                    QLocale(locale).toString(created, QLocale::ShortFormat)),
                 qPrintable(Texts(lv).join(" | ")));
        lv->doItemsLayout();
        QVERIFY(!lv->verticalScrollBar()->isVisible());
        // On a screen without room for the dialog as wide as its details wish (this test's
        // screen is 800 pixels wide), the dialog keeps within it: the lines scroll across, and
        // each is read whole where the pointer rests on it.
        const bool narrowed = d.width() >= DialogParts::ScreenRoom(&d).width();
        if (!narrowed) QVERIFY(!lv->horizontalScrollBar()->isVisible());
        for (int i = 0; i < lv->count(); ++i) {
            if (narrowed)
                QCOMPARE(lv->item(i)->toolTip(), lv->item(i)->text());
            else
                QVERIFY2(lv->viewport()->rect().contains(lv->visualItemRect(lv->item(i))),
                         qPrintable(lv->item(i)->text()));
        }
        QLocale::setDefault(QLocale::c());
    }
};

ORVANE_TEST_MAIN_WITH_OTHER_COPY(TestPlayerDialogs)
#include "tst_playerdialogs.moc"
