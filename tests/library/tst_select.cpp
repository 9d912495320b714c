/*
 * Drives the game selection dialog and the game-number dialog with real mouse clicks, against
 * program globals created for each test. Program clears the hooks, creates the globals, loads the
 * catalogue, installs the library hooks, wires the game session and registers two players. Its
 * destructor releases the globals, so no state carries into the next test. Dialog wraps a shown
 * frmSelect. lvMain picks a list, and tvRight holds one root whose children are that list's
 * entries. lvSub shows the details of the chosen entry, and lbPlay and lbCancel close the dialog.
 * The dialog stores what the player chose through mSelect: a main key naming the list played from
 * and a last item for each list. Later openings read these back, and the tests check them
 * directly.
 */
#include "LibraryHooks.h"
#include "LongGame.h"
#include "RealGame.h"
#include "ScriptedPrompter.h"
#include "TestMain.h"
#include "cData.h"
#include "cGamePlay.h"
#include "frmChoose.h"
#include "frmSelect.h"
#include "mAction.h"
#include "mAutoSave.h"
#include "mCustomize.h"
#include "mFavorites.h"
#include "mFile.h"
#include "mFreecell.h"
#include "mGen1.h"
#include "mOptions.h"
#include "mRecent.h"
#include "mSelect.h"
#include "m_Main.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace {

// The program's objects without the board window: games start through the session over the
// real engine, in a fresh home.
struct Program {
    orvane::test::TestHome home;
    orvane::test::ScriptedPrompter prompter;
    Program() {
        // Clearing the hooks first stops wiring from an earlier test from leaking in. The wiring
        // loop dereferences gGamePlay, so it has to come after CreateGlobals.
        m_Main::hooks() = {};
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        LibraryHooks::Install();
        for (const auto& wire : m_Main::hooks().WireGamePlay) wire(*gGamePlay);
        // Two players are registered. The tests expect Player1 to be current and the second one to
        // be choosable.
        mCustomize::SetPlayer(1, QStringLiteral("Player1"), true);
        mCustomize::SetPlayer(2, QStringLiteral("Ann"), false);
    }
    ~Program() { m_Main::ReleaseGlobals(); }
};

// The dialog as the player sees it, shown but never run modally.
struct Dialog {
    // The form is shown but never exec'd, so a click on Play or Cancel closes it and the test can
    // then read result() and visibility.
    std::unique_ptr<frmSelect> form = std::make_unique<frmSelect>();
    Dialog() { form->show(); }

    // Exact match on the row text; returns null when the list has no such row.
    QListWidgetItem* List(const QString& title) const {
        const auto found = form->lvMain->findItems(title, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void ClickList(const QString& title) const {
        QListWidgetItem* item = List(title);
        QVERIFY(item);
        // Scrolling first keeps the item's rectangle inside the viewport, so the click at its
        // centre lands on it.
        form->lvMain->scrollToItem(item);
        QTest::mouseClick(form->lvMain->viewport(), Qt::LeftButton, {},
                          form->lvMain->visualItemRect(item).center());
    }
    // Every list shows its entries under a single top-level item; null when the tree is empty.
    QTreeWidgetItem* Root() const { return form->tvRight->topLevelItem(0); }
    QStringList Entries() const {
        QStringList out;
        // Only direct children of the root are read, so favourites inside a folder are not listed
        // here.
        if (QTreeWidgetItem* root = Root())
            for (int i = 0; i < root->childCount(); ++i) out << root->child(i)->text(0);
        return out;
    }
    void ClickEntry(const QString& text) const {
        QTreeWidgetItem* root = Root();
        QVERIFY(root);
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == text) node = root->child(i);
        QVERIFY2(node, qPrintable(text));
        form->tvRight->scrollToItem(node);
        QTest::mouseClick(form->tvRight->viewport(), Qt::LeftButton, {},
                          form->tvRight->visualItemRect(node).center());
    }
    QString Selected() const {
        QTreeWidgetItem* node = form->tvRight->currentItem();
        return node ? node->text(0) : QString();
    }
    QStringList Details() const {
        QStringList out;
        for (int i = 0; i < form->lvSub->count(); ++i) out << form->lvSub->item(i)->text();
        return out;
    }
    // A game counts as offered only when Play, the rules button and the details list are visible
    // and a game name is shown. isVisibleTo measures against the form itself.
    bool GameOffered() const {
        return form->lbPlay->isVisibleTo(form.get()) && form->lbRules->isVisibleTo(form.get()) &&
               form->lvSub->isVisibleTo(form.get()) && !form->lbGame->text().isEmpty();
    }
    void Choose(const QString& player) const {
        // findText gives -1 for an unknown name, and setting that index leaves the combo with no
        // selection.
        form->imcPlayer->setCurrentIndex(form->imcPlayer->findText(player));
    }
    void Click(QPushButton* b) const { QTest::mouseClick(b, Qt::LeftButton); }
};

// An empty string marks a failed write, which callers check with isEmpty.
QString Write(const QString& path, const QString& name, qint64 number, int moves) {
    return WriteRealGame(path, name, number, moves) ? path : QString();
}

} // namespace

class TestSelect : public QObject {
    Q_OBJECT
private slots:
    // A fresh opening shows the twelve lists, with All Games selected and drawn in red while the
    // other lists are black. The bold root holds all 62 catalogue games in game-ID order. Only the
    // root is selected, so no game is offered yet.
    void firstOpeningShowsTheCatalogueWithNothingSelected() {
        Program p;
        Dialog d;
        QCOMPARE(d.form->windowTitle(), QStringLiteral("Select a Game"));
        QCOMPARE(d.form->lvMain->count(), 12);
        QCOMPARE(d.form->lvMain->currentItem()->text(), QStringLiteral("All Games"));
        QCOMPARE(d.List("All Games")->foreground().color(), QColor(200, 0, 0));
        QCOMPARE(d.List("Hot Games")->foreground().color(), QColor(0, 0, 0));
        QCOMPARE(d.Root()->text(0), QStringLiteral("All Games"));
        QVERIFY(d.Root()->font(0).bold());
        QCOMPARE(d.Entries().size(), 62);
        QCOMPARE(d.Entries().first(), gData->GetGName(1));
        QCOMPARE(d.Selected(), QStringLiteral("All Games"));
        QVERIFY(!d.GameOffered());
        QVERIFY(d.form->lbCancel->isVisibleTo(d.form.get()));
        QCOMPARE(d.form->imcPlayer->currentText(), QStringLiteral("Player1"));
        QCOMPARE(d.form->imcPlayer->count(), 2);
    }

    void playOnACatalogueGameStartsItWithTheChosenPlayer() {
        Program p;
        Dialog d;
        d.ClickEntry("Baker's Game");
        QVERIFY(d.GameOffered());
        QCOMPARE(d.form->lbGame->text(), QStringLiteral("Baker's Game"));
        // A catalogue game has no fixed number yet, so its number shows as Random. The deck count
        // comes from the catalogue.
        QCOMPARE(
            d.Details(),
            QStringList({"Game Name : Baker's Game", "Game Number : Random", "Game Type :Standard",
                         "No of Decks :" + gData->GetDeck("Baker's Game"), "Hot Game :No"}));
        d.Choose("Ann");
        QCOMPARE(mCustomize::GetCurPlayer(), QStringLiteral("Player1")); // only Play changes it
        // Play accepts and hides the dialog and starts the deal (status 1) with a drawn number of
        // at least 1. It then makes the chosen player current and records All as the list played
        // from. No prompt appears.
        d.Click(d.form->lbPlay);
        QCOMPARE(d.form->result(), int(QDialog::Accepted));
        QVERIFY(!d.form->isVisible());
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameName(), QStringLiteral("Baker's Game"));
        QVERIFY(gGamePlay->GameNo_().Number() >= 1);
        QCOMPARE(mCustomize::GetCurPlayer(), QStringLiteral("Ann"));
        QCOMPARE(mSelect::GetMainKey(), QStringLiteral("All"));
        QVERIFY(p.prompter.Log().isEmpty());
    }

    // Cancel rejects the dialog. It starts nothing and leaves the player and the main key as they
    // were.
    void cancelStartsNothingAndKeepsTheChoices() {
        Program p;
        Dialog d;
        d.ClickList("Standard Games");
        d.ClickEntry("Freecell");
        d.Choose("Ann");
        d.Click(d.form->lbCancel);
        QCOMPARE(d.form->result(), int(QDialog::Rejected));
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QCOMPARE(mCustomize::GetCurPlayer(), QStringLiteral("Player1"));
        QCOMPARE(mSelect::GetMainKey(), QStringLiteral("All"));
        // The entry clicked is remembered for its list all the same.
        QCOMPARE(mSelect::GetLastItem("Std"), QStringLiteral("Freecell"));
    }

    // The next opening shows the list last played from, with the entry last clicked in it; the
    // other lists keep their own entries, and a remembered entry that is gone selects the root.
    void remembersTheListAndEntries() {
        // Three openings share one Program, so the choices stored by one are read by the next.
        Program p;
        {
            Dialog d;
            d.ClickList("Original Games");
            // The third original game is used, whichever it is, so the test does not depend on the
            // catalogue's names.
            const QString original = d.Entries().value(2);
            QVERIFY(gData->IsOriginal(original));
            d.ClickEntry(original);
            d.ClickList("Standard Games");
            d.ClickEntry("Penguin");
            d.Click(d.form->lbPlay);
            QCOMPARE(gGamePlay->GameName(), QStringLiteral("Penguin"));
        }
        QCOMPARE(mSelect::GetMainKey(), QStringLiteral("Std"));
        {
            Dialog d;
            QCOMPARE(d.form->lvMain->currentItem()->text(), QStringLiteral("Standard Games"));
            QCOMPARE(d.Selected(), QStringLiteral("Penguin"));
            QVERIFY(d.GameOffered());
            // The root is expanded on reopening, so the remembered entry is visible.
            QVERIFY(d.Root()->isExpanded());
            d.ClickList("Original Games");
            // Switching lists selects that list's own remembered entry, not the one from the list
            // shown first.
            QCOMPARE(d.Selected(), mSelect::GetLastItem("Org"));
            QVERIFY(d.GameOffered());
            // Another list and Cancel: the next opening still shows the list played from.
            d.Click(d.form->lbCancel);
        }
        // This entry names nothing in the list, so the dialog must fall back to the root and offer
        // no game.
        mSelect::SetLastItem("Std", "No Such Game");
        Dialog d;
        QCOMPARE(d.form->lvMain->currentItem()->text(), QStringLiteral("Standard Games"));
        QCOMPARE(d.Selected(), QStringLiteral("Standard Games"));
        QVERIFY(!d.GameOffered());
    }

    // Leaving a selected game for an empty list clears the global name and node key, so Play has
    // nothing it could start.
    void listWithoutEntriesDropsTheSelection() {
        Program p;
        Dialog d;
        d.ClickEntry("Freecell");
        QVERIFY(d.GameOffered());
        d.ClickList("Pending List");
        QCOMPARE(d.Root()->text(0), QStringLiteral("Pending List"));
        QVERIFY(d.Entries().isEmpty());
        QVERIFY(!d.GameOffered());
        QVERIFY(mSelect::gSelGameName.isEmpty());
        QVERIFY(mSelect::gSelNodeKey.isEmpty());
        d.Click(d.form->lbPlay); // hidden; a stray press starts nothing
        QCOMPARE(gGamePlay->Game_Status(), 0);
    }

    void catalogueListsSplitTheGames_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("standard") << "Standard Games";
        QTest::newRow("original") << "Original Games";
        QTest::newRow("hot") << "Hot Games";
    }
    // Penguin and Freecell are given hot value 1 and Eight Off is given 2. The expected entries
    // are rebuilt from the catalogue in game-ID order, using the same membership rule the dialog
    // must follow.
    void catalogueListsSplitTheGames() {
        QFETCH(QString, list);
        Program p;
        mGen1::SetHotGame("Penguin", 1);
        mGen1::SetHotGame("Freecell", 1);
        mGen1::SetHotGame("Eight Off", 2); // neither hot nor not: left out
        QStringList expected;
        for (int gid = 1; gid <= gData->TotalGames(); ++gid) {
            const QString name = gData->GetGName(gid);
            const bool in = list == "Hot Games"        ? mGen1::IsHotGame(name) == 1
                            : list == "Original Games" ? gData->IsOriginal(name)
                                                       : !gData->IsOriginal(name);
            if (in) expected << name;
        }
        Dialog d;
        d.ClickList(list);
        QCOMPARE(d.Root()->text(0), list);
        QCOMPARE(d.Entries(), expected);
        if (list == "Hot Games") {
            // Of the three games touched, only the two with hot value 1 appear, Freecell before
            // Penguin in catalogue order.
            QCOMPARE(expected, QStringList({"Freecell", "Penguin"}));
            d.ClickEntry("Penguin");
            // The last detail line reflects the hot mark.
            QCOMPARE(d.Details().last(), QStringLiteral("Hot Game :Yes"));
        }
    }

    // Played entries are listed newest first. An entry splits at the dash into game name and
    // number. Play deals that exact number and records rPlay as the list played from.
    void recentlyPlayedStartsTheEntry() {
        Program p;
        mRecent::AddRecent(mRecent::MRUPlayed, "Freecell - 12");
        mRecent::AddRecent(mRecent::MRUPlayed, "Baker's Game - 4711");
        Dialog d;
        d.ClickList("Recently Played");
        QCOMPARE(d.Entries(), QStringList({"Baker's Game - 4711", "Freecell - 12"}));
        d.ClickEntry("Baker's Game - 4711");
        QCOMPARE(d.form->lbGame->text(), QStringLiteral("Baker's Game"));
        QCOMPARE(d.Details().value(1), QStringLiteral("Game Number : 4711"));
        d.Click(d.form->lbPlay);
        QCOMPARE(gGamePlay->GameName(), QStringLiteral("Baker's Game"));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QStringLiteral("4711"));
        QCOMPARE(mSelect::GetMainKey(), QStringLiteral("rPlay"));
    }

    // A recently played entry that can't be dealt (a number no deal takes, a game the catalogue
    // does not know) is not offered: Play would only refuse it.
    void recentlyPlayedOffersOnlyWhatCanBeDealt() {
        // The twenty-digit number is beyond any deal, 12a is not a number, and the game name is
        // unknown, so only one of the four entries is listed. The remembered entry is one of those
        // left out, so no game is offered, and still no prompt appears.
        Program p;
        mRecent::AddRecent(mRecent::MRUPlayed, "Freecell - 12");
        mRecent::AddRecent(mRecent::MRUPlayed, "Freecell - 99999999999999999999");
        mRecent::AddRecent(mRecent::MRUPlayed, "Freecell - 12a");
        mRecent::AddRecent(mRecent::MRUPlayed, "No Such Game - 7");
        mSelect::SetLastItem("rPlay", "Freecell - 99999999999999999999");
        Dialog d;
        d.ClickList("Recently Played");
        QCOMPARE(d.Entries(), QStringList({"Freecell - 12"}));
        QVERIFY(!d.GameOffered());
        QCOMPARE(mRecent::GetRecentCount(mRecent::MRUPlayed), 4); // the list itself keeps them
        QVERIFY(p.prompter.Log().isEmpty());
    }

    // The details of a long game give every move it holds, up to the most a game holds.
    void detailsGiveEveryMoveOfALongGame_data() {
        // 40000 needs more than 16 bits. The other row uses the engine's record limit.
        QTest::addColumn<int>("moves");
        QTest::newRow("past 16 bits") << 40000;
        QTest::newRow("the most") << cEngine::MaxRecords;
    }
    void detailsGiveEveryMoveOfALongGame() {
        QFETCH(int, moves);
        Program p;
        // Writes deal 321 with the given move count into the saved folder. The fourth detail line
        // must show that count without truncation.
        QVERIFY(WriteLongGame(gData->SavedFolder() + "/Long.vq0", 321, moves));
        Dialog d;
        d.ClickList("Saved Games");
        d.ClickEntry("Freecell - 321");
        QCOMPARE(d.Details().value(3), QStringLiteral("Total Moves :%1").arg(moves));
    }

    // Saved and recently saved games: name and number from each header; a file that is gone,
    // or is no game file, is left out, while the recent list itself keeps it.
    void savedGameFilesFromTheirHeaders() {
        // Kept and Gone are real saves and Junk has no readable header. Gone goes into the recent
        // saved list and is then deleted.
        Program p;
        const QString saved = gData->SavedFolder();
        const QString kept = Write(saved + "/Kept.vq0", "Freecell", 321, 2);
        const QString gone = Write(saved + "/Gone.vq0", "Penguin", 7, 1);
        QVERIFY(!kept.isEmpty() && !gone.isEmpty());
        QFile junk(saved + "/Junk.vq0");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a game\r\n");
        junk.close();
        mRecent::AddRecent(mRecent::MRUSaved, kept);
        mRecent::AddRecent(mRecent::MRUSaved, gone);
        QVERIFY(QFile::remove(gone));

        Dialog d;
        d.ClickList("Recently Saved");
        QCOMPARE(d.Entries(), QStringList({"Freecell - 321"}));
        QCOMPARE(mRecent::GetRecentCount(mRecent::MRUSaved), 2);
        d.ClickList("Saved Games");
        // Unlike All Games, the Saved Games root is not bold.
        QVERIFY(!d.Root()->font(0).bold());
        QCOMPARE(d.Entries(), QStringList({"Freecell - 321"}));
        d.ClickEntry("Freecell - 321");
        const QStringList lines = d.Details();
        // Seven lines for an unfinished saved game. The time line shows WriteRealGame's default of
        // 125 seconds, which is 2 minutes and 5 seconds, as 0:02:05.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("Game Name :Freecell"));
        QCOMPARE(lines[1], QStringLiteral("Game Number :321"));
        QCOMPARE(lines[3], QStringLiteral("Total Moves :2"));
        QCOMPARE(lines[5], QStringLiteral("Time Taken : 0:02:05"));
        QVERIFY(lines[6].startsWith("Percentage Completed :") && lines[6].endsWith("%"));
        d.Click(d.form->lbPlay);
        QCOMPARE(gGamePlay->GameName(), QStringLiteral("Freecell"));
        // Play loads the file itself, so the session holds the two moves saved in it, and Save is
        // recorded as the list played from.
        QCOMPARE(gGamePlay->Moves(), 2);
        QCOMPARE(mSelect::GetMainKey(), QStringLiteral("Save"));
    }

    void autoSavedGamesByKind() {
        Program p;
        const QString folder = gData->AutoSaveFolder();
        // A .vq0 file belongs to Incomplete AutoSave and a .vq1 file to Finished AutoSave. The
        // entries show the file name without its extension.
        QVERIFY(!Write(folder + "/Freecell-5.vq0", "Freecell", 5, 1).isEmpty());
        QVERIFY(!Write(folder + "/Penguin-9.vq1", "Penguin", 9, 1).isEmpty());
        Dialog d;
        d.ClickList("Incomplete AutoSave");
        QCOMPARE(d.Entries(), QStringList({"Freecell-5"}));
        d.ClickEntry("Freecell-5");
        // An incomplete auto-save ends its details with the percentage line.
        QVERIFY(d.Details().last().startsWith("Percentage Completed :"));
        d.ClickList("Finished AutoSave");
        QCOMPARE(d.Entries(), QStringList({"Penguin-9"}));
        d.ClickEntry("Penguin-9");
        QCOMPARE(d.Details().size(), 6); // a finished game shows no percentage
        QCOMPARE(d.form->lbGame->text(), QStringLiteral("Penguin"));
    }

    // The entry shows how far the game got, read from the file's own header. That is why the
    // expected text is built from ReadGameInfo and not from a fixed percentage.
    void pendingGamesShowHowFarTheyGot() {
        Program p;
        const QString path = Write(gData->PendingFolder() + "/Freecell-44.vq0", "Freecell", 44, 3);
        QVERIFY(!path.isEmpty());
        const auto info = mFile::ReadGameInfo(path);
        QVERIFY(info);
        Dialog d;
        d.ClickList("Pending List");
        QCOMPARE(d.Entries(),
                 QStringList{QStringLiteral("Freecell-44 (%1%)").arg(info->Percentage)});
        d.ClickEntry(d.Entries().first());
        d.Click(d.form->lbPlay);
        // Playing a pending entry marks the session pending with that file's path.
        QVERIFY(gGamePlay->IsPending());
        QCOMPARE(gGamePlay->PendingPath(), path);
    }

    // Folders first, each with its favourites, then the favourites lying in the favourites
    // folder itself; a favourite's game is the one its file holds, whatever its name says.
    void favouritesByFolder() {
        // Favourites are written with the program's own FavPath and FavLine. The junk file holds
        // no favourite line and must be skipped.
        Program p;
        const QString root = gData->FavFolder();
        const QDateTime added(QDate(2024, 3, 9), QTime(14, 30, 5));
        const auto write = [&](const QString& folder, const QString& name, const QString& game,
                               qint64 no) {
            QFile f(mFavorites::FavPath(folder, name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(mFavorites::FavLine(game, *GameNo::FromNumber(no), "Ann", added));
        };
        QVERIFY(QDir(root).mkdir("Hard ones"));
        write(root + "/Hard ones", "Penguin - 77", "Penguin", 77);
        write(root, "Freecell - 5", "Freecell", 5);
        // This file name says nothing of its game, so the game shown must come from the line
        // inside it.
        write(root, "my best", "Baker's Game", 4711);
        QFile junk(root + "/junk");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("nothing here\r\n");
        junk.close();

        Dialog d;
        d.ClickList("Favorites");
        QCOMPARE(d.Root()->text(0), QStringLiteral("Favorites"));
        QCOMPARE(d.Entries(), QStringList({"Hard ones", "Freecell - 5", "my best"}));
        // A favourite inside a folder is a child of the folder item, not of the root.
        QTreeWidgetItem* folder = d.Root()->child(0);
        QCOMPARE(folder->childCount(), 1);
        QCOMPARE(folder->child(0)->text(0), QStringLiteral("Penguin - 77"));
        d.ClickEntry("Hard ones");
        QVERIFY(!d.GameOffered()); // a folder is no entry
        d.ClickEntry("my best");
        QCOMPARE(d.form->lbGame->text(), QStringLiteral("Baker's Game"));
        // The date line uses the locale's short format, so the expectation is built with the same
        // QLocale call.
        QCOMPARE(d.Details(),
                 QStringList({"Game Name :Baker's Game", "Game Number :4711",
                              "Date Added :" + QLocale().toString(added, QLocale::ShortFormat),
                              "Added By :Ann"}));
        d.Click(d.form->lbPlay);
        QCOMPARE(gGamePlay->GameName(), QStringLiteral("Baker's Game"));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QStringLiteral("4711"));
        QCOMPARE(mSelect::GetMainKey(), QStringLiteral("Fav"));

        // A favourite inside a folder is found again at the next opening.
        mSelect::SetLastItem("Fav", folder->child(0)->data(0, Qt::UserRole).toString());
        Dialog again;
        QCOMPARE(again.Selected(), QStringLiteral("Penguin - 77"));
        QVERIFY(again.form->tvRight->currentItem()->parent()->isExpanded());
    }

    // Needs no Program. Clearing the hooks removes SelectGame, and Install sets it and makes the
    // Select and SelNum actions available. The hooks are cleared again at the end.
    void commandsAreWired() {
        m_Main::hooks() = {};
        QVERIFY(!m_Main::hooks().SelectGame);
        LibraryHooks::Install();
        QVERIFY(m_Main::hooks().SelectGame);
        QVERIFY(mAction::IsAvailable("Select"));
        QVERIFY(mAction::IsAvailable("SelNum"));
        m_Main::hooks() = {};
    }

    void entrySplits_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        // Name and number come from either side of the dash, with the blanks around it dropped.
        QTest::newRow("plain") << "Freecell - 123"
                               << "Freecell"
                               << "123";
        QTest::newRow("apostrophe") << "Baker's Game - 4711"
                                    << "Baker's Game"
                                    << "4711";
        // Without a dash, both parts are empty.
        QTest::newRow("no dash") << "Freecell"
                                 << ""
                                 << "";
        // The number starts two characters after the dash, so in -12 the 1 is skipped and 2 is
        // left; the name before the dash is empty.
        QTest::newRow("dash first") << "-12"
                                    << ""
                                    << "2";
    }
    void entrySplits() {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QCOMPARE(mSelect::NameFromEntry(entry), name);
        QCOMPARE(mSelect::NoFromEntry(entry), number);
    }

    // The game-number dialog.

    void numberDialogOpensOnTheGameAndPlayer() {
        // A deal is started first, so the number dialog opens on that game and on the current
        // player.
        Program p;
        mCustomize::SetCurPlayer("Ann");
        QVERIFY(gGamePlay->Play("Penguin", *GameNo::FromNumber(3)));
        frmChoose d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Select a Game Number"));
        QCOMPARE(d.imcGames->count(), 62);
        QCOMPARE(d.imcGames->currentText(), QStringLiteral("Penguin"));
        QCOMPARE(d.imcPlayer->currentText(), QStringLiteral("Ann"));
        // With the default range the limit is 999999, shown in the locale's number format after 0.
        QCOMPARE(d.lblRange->text(), QStringLiteral("0 and ") + QLocale().toString(999999));
        const auto shown = GameNo::FromText(d.Text1->text());
        // The field opens with a number already filled in, between 1 and the limit.
        QVERIFY(shown && shown->Number() >= 1 && shown->Number() <= 999999);
        // The whole number is preselected, so typing replaces it.
        QCOMPARE(d.Text1->selectedText(), d.Text1->text());
    }

    void numberDialogChecksTheNumber_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Range index n sets the limit to n nines. A number is accepted when it is at least 1 and
        // below the limit: with index 6, 999998 passes and 999999 fails. Only digits count, with
        // blanks around them allowed.
        QTest::newRow("inside") << 6 << "4711" << true;
        QTest::newRow("just below the limit") << 6 << "999998" << true;
        QTest::newRow("the limit") << 6 << "999999" << false;
        QTest::newRow("leading zeros") << 6 << "007" << true;
        QTest::newRow("blanks around") << 6 << " 12 " << true;
        QTest::newRow("zero") << 6 << "0" << false;
        QTest::newRow("negative") << 6 << "-5" << false;
        QTest::newRow("decimal part") << 6 << "12.5" << false;
        QTest::newRow("exponent") << 6 << "1e3" << false;
        QTest::newRow("text") << 6 << "abc" << false;
        QTest::newRow("empty") << 6 << "" << false;
        QTest::newRow("thousands separator") << 6 << "12,345" << false;
        // Exact comparison: no rounding lets a number reach the limit, nor one past it in.
        QTest::newRow("ten digits below") << 10 << "9999999998" << true;
        QTest::newRow("ten digits limit") << 10 << "9999999999" << false;
        // With index 15 the limit is fifteen nines, so 999999999999998 is just below it and the
        // sixteen-digit number is past it.
        QTest::newRow("fifteen digits") << 15 << "999999999999998" << true;
        QTest::newRow("sixteen digits") << 15 << "1000000000000000" << false;
    }
    void numberDialogChecksTheNumber() {
        QFETCH(int, range);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Program p;
        // The index is stored before the dialog is built, so the dialog opens with this limit.
        mOptions::SetRangeIndex(qint16(range));
        frmChoose d;
        d.show();
        d.imcGames->setCurrentIndex(d.imcGames->findText("Baker's Game"));
        d.imcPlayer->setCurrentIndex(d.imcPlayer->findText("Ann"));
        d.Text1->setText(typed);
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
        if (accepted) {
            QVERIFY(p.prompter.Log().isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(gGamePlay->GameName(), QStringLiteral("Baker's Game"));
            // The session's number must equal the typed text read as a number, so leading zeros
            // and blanks do not matter.
            QCOMPARE(gGamePlay->GameNo_(), *GameNo::FromText(typed));
            QCOMPARE(mCustomize::GetCurPlayer(), QStringLiteral("Ann"));
        } else {
            // A refusal shows one information prompt that names the limit, resets the field to 0
            // and keeps the dialog open. Nothing is started and the player does not change.
            QCOMPARE(p.prompter.Texts(),
                     QStringList{"Please enter a number between 0 and " + frmChoose::MaxText()});
            QCOMPARE(p.prompter.Log().first().icon, Prompter::Icon::Information);
            QCOMPARE(d.Text1->text(), QStringLiteral("0"));
            QVERIFY(d.isVisible());
            QCOMPARE(gGamePlay->Game_Status(), 0);
            QCOMPARE(mCustomize::GetCurPlayer(), QStringLiteral("Player1"));
        }
    }

    // Cancel rejects the dialog even after a different player was chosen, and the current player
    // stays unchanged.
    void numberDialogCancelChangesNothing() {
        Program p;
        frmChoose d;
        d.show();
        d.imcPlayer->setCurrentIndex(d.imcPlayer->findText("Ann"));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QCOMPARE(mCustomize::GetCurPlayer(), QStringLiteral("Player1"));
    }
};

// Test entry point for TestSelect, followed by its moc include.
ORVANE_TEST_MAIN(TestSelect)
#include "tst_select.moc"
