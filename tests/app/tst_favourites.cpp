/*
 * Exercises the program's favourites: the one-line file a favourite is written in and read back
 * from, the "Favorites" menu built from the favourites folder and its direct subfolders, the
 * checks on names and the file names they are stored under, and the Add and Organize dialogs. Each
 * test function, and each data row, gets a fresh RunningProgram from init, which cleanup drops
 * again, so one test's files and menus never reach the next. The helpers below write favourite
 * files and folders straight to disk and find and click nodes in a dialog's tree. The menu is read
 * through the form's menu object, keyed by the full path of each folder or favourite file, with
 * "mFavMain" as the top level.
 */
#include "CommonDialog.h"
#include "ModalDialog.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TvxMenuIcon.h"
#include "cData.h"
#include "frmAddtoFav.h"
#include "frmOrgFav.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mFavorites.h"
#include "mFile.h"
#include "mRecent.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTreeWidget>

using orvane::test::ModalDialog;
using orvane::test::ReadFile;
using orvane::test::WriteFile;

namespace {

// Writes a favourite of deal `no` of `game`, added by Ann at 2024-03-07 21:15, under `name` in
// `folder`, and gives back what WriteFile returns, which the tests use both as the file's path and
// as its menu key.
QString Fav(const QString& folder, const QString& name, const QString& game, qint64 no) {
    // The line comes from FavLine itself, so these files have the exact format the program writes;
    // writesTheLine checks that format byte for byte.
    return WriteFile(folder + "/" + name,
                     mFavorites::FavLine(game, *GameNo::FromNumber(no), "Ann",
                                         QDateTime(QDate(2024, 3, 7), QTime(21, 15))));
}

// Makes a folder under the favourites folder, with any missing parents (as in "Alpha/Deep"), and
// gives back its full path, which is also the folder's menu key.
QString Folder(const QString& name) {
    const QString path = gData->FavFolder() + "/" + name;
    QDir().mkpath(path);
    return path;
}

// The node of the tree whose path is `path`; null when it shows none.
QTreeWidgetItem* Node(QTreeWidget* tv, const QString& path) {
    // QTreeWidgetItemIterator walks every item in pre-order, including children of collapsed
    // folders, so a node is found whether or not its folder is open; the first node whose
    // Qt::UserRole data equals the path wins.
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == path) return *it;
    return nullptr;
}

// Selects the node for `path` with a real mouse click, so the dialog reacts as it would to a
// player rather than to a programmatic setCurrentItem.
void Click(QTreeWidget* tv, const QString& path) {
    QTreeWidgetItem* node = Node(tv, path);
    QVERIFY2(node, qPrintable(path));
    // As the player does: the folder is opened first.
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
    // A node inside a collapsed folder has no visible rect, so without the expanding above the
    // click would land elsewhere and select the wrong node.
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(node).center());
    // Confirms that the click really selected this node, so a test that goes on to press a button
    // acts on the intended favourite or folder.
    QCOMPARE(tv->currentItem(), node);
}

// The captions of every node in pre-order; for example {"Favorites", "Box", "In", "Top"} is the
// root, folder Box, Box's favourite In, then the top-level favourite Top.
QStringList Texts(QTreeWidget* tv) {
    QStringList out;
    for (QTreeWidgetItemIterator it(tv); *it; ++it) out << (*it)->text(0);
    return out;
}

} // namespace

// The favourites: their files, the menu "Favorites" built from the folders, and the names
// players give them.
class TestFavourites : public QObject {
    Q_OBJECT
    std::unique_ptr<RunningProgram> p_;
    // The form's menu object; it only exists while p_ holds a running program, so it must not be
    // used after cleanup or between Stop and Start.
    TvxMenuIcon& Menu() { return p_->form->Menu1; }

private slots:
    // A fresh program per call keeps each test's favourites folder, player and menu apart from the
    // others.
    void init() { p_ = std::make_unique<RunningProgram>(); }
    void cleanup() { p_.reset(); }

    // Each row gives the deal number, whether it counts as typed text, the player, the time added
    // on 2024-03-07 and the exact bytes expected.
    void writesTheLine_data() {
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QByteArray>("line");
        // A number made from a number is written bare; the date and time go between "#" signs and
        // the line ends in CRLF.
        QTest::newRow("random number, bare")
            << "8342" << false << "Ann" << QTime(21, 15, 7)
            << QByteArray("\"Freecell\",8342,\"Ann\",#2024-03-07 21:15:07#\r\n");
        // The same digits made from text are quoted, so the reader can tell the two number forms
        // apart.
        QTest::newRow("typed number, quoted")
            << "77" << true << "Ann" << QTime(9, 5)
            << QByteArray("\"Freecell\",\"77\",\"Ann\",#2024-03-07 09:05:00#\r\n");
        // At 00:00:00 only the date is written, while one second later (next row) the time is
        // kept.
        QTest::newRow("midnight leaves the time out")
            << "1" << false << "Ann" << QTime(0, 0)
            << QByteArray("\"Freecell\",1,\"Ann\",#2024-03-07#\r\n");
        // A quote inside a field is doubled, so Jo "Ace" is written as "Jo ""Ace""".
        QTest::newRow("quote in the player's name")
            << "1" << false << "Jo \"Ace\"" << QTime(0, 0, 1)
            << QByteArray("\"Freecell\",1,\"Jo \"\"Ace\"\"\",#2024-03-07 00:00:01#\r\n");
    }
    // The file's bytes, and the reader gives back the same deal, number form and player.
    void writesTheLine() {
        QFETCH(QString, no);
        QFETCH(bool, asText);
        QFETCH(QString, player);
        QFETCH(QTime, time);
        QFETCH(QByteArray, line);
        // FromText and FromNumber give different GameNo values for the same digits, which the
        // comparison of fav->No relies on.
        const GameNo number = asText ? *GameNo::FromText(no) : *GameNo::FromNumber(no.toLongLong());
        const QDateTime when(QDate(2024, 3, 7), time);
        // The writer is checked byte for byte first; then the same bytes go to disk so the reader
        // is tested on exactly that line.
        QCOMPARE(mFavorites::FavLine("Freecell", number, player, when), line);
        const QString path = WriteFile(gData->FavFolder() + "/f", line);
        // The file is read back with the program's own reader, so writer and reader must agree on
        // quoting and on the date format.
        const auto fav = mFile::ReadFavInfo(path);
        QVERIFY(fav.has_value());
        QCOMPARE(fav->No, number);
        QCOMPARE(fav->Player, player);
        QCOMPARE(fav->DateAdded, when);
    }

    // Without a path the favourite is "game name - game number" in the favourites folder,
    // written the second time over the first; with one it goes where it is told.
    void savesTheGameOnTheBoard() {
        QVERIFY(p_->Deal(8342));
        // SaveFavorite writes the current player, so this sets the "Ann" the pattern below
        // expects.
        mCustomize::SetCurPlayer("Ann");
        const QString path = gData->FavFolder() + "/Freecell - 8342";
        QVERIFY(mFavorites::SaveFavorite());
        // The second save must overwrite the first, not add "(1)" or another name, so the folder
        // holds exactly one file.
        QVERIFY(mFavorites::SaveFavorite());
        QCOMPARE(RunningProgram::Files(gData->FavFolder()), QStringList{"Freecell - 8342"});
        // The time is optional in the pattern because a save made exactly at midnight leaves it
        // out, as in the writesTheLine rows.
        const QRegularExpression line(
            "^\"Freecell\",8342,\"Ann\",#\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?#\r\n$");
        QVERIFY2(line.match(QString::fromUtf8(ReadFile(path))).hasMatch(),
                 ReadFile(path).constData());
        // Saving adds the entry to the menu at once, without a rebuild; its key is the file's full
        // path.
        QCOMPARE(Menu().AddedItems("mFavMain"), QStringList{path});

        const QString inFolder = Folder("Keep") + "/Mine";
        // With a path, the favourite goes into the subfolder, and the entry appears under that
        // folder's menu key.
        QVERIFY(mFavorites::SaveFavorite(inFolder));
        QVERIFY(QFile::exists(inFolder));
        QCOMPARE(Menu().AddedItems(gData->FavFolder() + "/Keep"), QStringList{inFolder});
    }

    // Folders first, each with its favourites, then the favourites of the favourites folder;
    // deeper levels and files that are no favourites are left out.
    void menuFollowsTheFolders() {
        // With no favourites yet the menu has no added items and mFav(3) stays hidden.
        QVERIFY(Menu().AddedItems("mFavMain").isEmpty());
        QVERIFY(!Menu().Action("mFav(3)")->isVisible());

        const QString alpha = Folder("Alpha"), beta = Folder("Beta"), root = gData->FavFolder();
        const QString a1 = Fav(alpha, "A1", "Freecell", 1), a2 = Fav(alpha, "A2", "Penguin", 2);
        // A favourite two levels down; the menu only goes one folder deep, so it must not appear.
        Fav(Folder("Alpha/Deep"), "Hidden", "Freecell", 3);
        // A "%" in a name must not disturb the menu or the sorting.
        const QString top = Fav(root, "Top 100%", "Freecell", 100);
        // A file that is no favourite line (image bytes) and one cut off mid-field (next line) are
        // both left out of the menu.
        WriteFile(root + "/Junk", "\x89PNG\r\n\x1a\n");
        WriteFile(alpha + "/Broken", "\"Freecell\",8342,\"An");
        mFavorites::BuildFavMenu();
        // Folders come before files; Beta is listed even though it holds nothing.
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{alpha, beta, top}));
        QCOMPARE(Menu().AddedItems(alpha), (QStringList{a1, a2}));
        QVERIFY(Menu().AddedItems(beta).isEmpty());
        QVERIFY(Menu().Action("mFav(3)")->isVisible());
        QCOMPARE(Menu().ItemCaption(alpha), QString("Alpha"));
        QCOMPARE(Menu().ItemCaption(a2), QString("A2"));
        // A favourite and a folder carry different item IDs; the values are only compared here,
        // not explained.
        QCOMPARE(Menu().ItemID(a2), 400);
        QCOMPARE(Menu().ItemID(alpha), 0);

        // A rebuild replaces what the last one added; one empty folder still shows the separator.
        QDir(alpha).removeRecursively();
        QFile::remove(top);
        mFavorites::BuildFavMenu();
        QCOMPARE(Menu().AddedItems("mFavMain"), QStringList{beta});
        // Only the empty Beta folder is left and mFav(3) is still visible; after Beta goes too, it
        // hides again.
        QVERIFY(Menu().Action("mFav(3)")->isVisible());
        QDir(beta).removeRecursively();
        mFavorites::BuildFavMenu();
        QVERIFY(Menu().AddedItems("mFavMain").isEmpty());
        QVERIFY(!Menu().Action("mFav(3)")->isVisible());
    }

    // Another copy of the program adds and deletes favourites after this one built its menu:
    // the menu shows the folder as it is each time it opens.
    void menuFollowsAnotherCopy() {
        const QString root = gData->FavFolder();
        const QString kept = Fav(root, "Kept", "Freecell", 1);
        const QString gone = Fav(root, "Gone", "Freecell", 2);
        // Built while Gone and Kept exist, in name order, so Gone comes first.
        mFavorites::BuildFavMenu();
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{gone, kept}));
        // Changed on disk after the build, as another copy of the program would: one favourite
        // removed and a folder with a new one added.
        QVERIFY(QFile::remove(gone));
        const QString added = Fav(Folder("Later"), "Added", "Penguin", 3);
        QMenu* menu = Menu().Menu("mFavMain");
        QVERIFY(menu);
        // Opening the menu is enough to make it list the folder as it is now, with no BuildFavMenu
        // call in between.
        menu->popup(QPoint(0, 0));
        // The new folder Later comes before the file Kept, and Gone is no longer listed.
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{root + "/Later", kept}));
        QCOMPARE(Menu().AddedItems(root + "/Later"), QStringList{added});
        menu->hide();
    }

    // A name from outside (a folder's, a file's) reaches a menu as it is written: each "&" shows
    // and none makes a mnemonic, so the letter after it opens nothing. Recent files, favourites
    // with their folders and the pending list alike.
    void namesShowTheirAmpersands_data() {
        // Each row names where the name comes from and a name with an "&" in it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        // A recently saved game, listed under mFile(12) and keyed by the ItemSaved number followed
        // by the file's path.
        QTest::newRow("recently saved") << "saved"
                                        << "R&B Games";
        QTest::newRow("favourites folder") << "folder"
                                           << "Tom & Jerry";
        QTest::newRow("favourite") << "favourite"
                                   << "Salt&Pepper";
        // A pending game, renamed on disk so its file name holds the "&".
        QTest::newRow("pending game") << "pending"
                                      << "Fish&Chips";
    }
    void namesShowTheirAmpersands() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QString key, parent;
        if (kind == "saved") {
            // The "&" is in the folder's name, so it reaches the recent list through the path of
            // the saved file.
            const QString folder = p_->home->Root() + "/" + name;
            QVERIFY(QDir().mkpath(folder));
            key = QString::number(mRecent::ItemSaved) + folder + "/Freecell-5.vq0";
            parent = "mFile(12)";
            QVERIFY(p_->Deal(5));
            // The save dialog is answered by a script returning the file inside that folder, then
            // the script is removed so later saves show the real dialog.
            CommonDialog::SetScript(
                [folder](const CommonDialog&, bool) { return folder + "/Freecell-5.vq0"; });
            mAction::DoAction("Save");
            CommonDialog::SetScript(nullptr);
        } else if (kind == "folder") {
            key = Folder(name);
            Fav(key, "Inside", "Freecell", 1);
            parent = "mFavMain";
        } else if (kind == "favourite") {
            key = Fav(gData->FavFolder(), name, "Freecell", 2);
            parent = "mFavMain";
        } else {
            QVERIFY(p_->Deal(21));
            // A move is made before AddPend, as the test deals, moves and then adds the game to
            // the pending list.
            p_->MoveOne();
            mAction::DoAction("AddPend");
            key = gData->PendingFolder() + "/" + name + ".vq0";
            // The pending file is renamed after the fact, so its name only reaches the menu
            // through the rebuild at start-up.
            QVERIFY(QFile::rename(gData->PendingFolder() + "/Freecell-21.vq0", key));
            parent = "mPendMain";
        }
        p_->Stop();
        // Stop and Start make every menu come from what is on disk, not from entries added while
        // the actions ran.
        p_->Start(); // every menu is built afresh at start-up
        QAction* entry = Menu().Action(key);
        QVERIFY2(entry, qPrintable(key));
        // The text the menu draws: "&&" is one "&", a lone "&" marks the next letter.
        QString shown;
        // Decodes the text as a menu draws it: an "&" is dropped and the next character kept, so
        // "&&" shows one "&"; for "R&B Games" escaped as "R&&B Games" this gives back "R&B Games",
        // while an unescaped "R&B Games" would give "RB Games" and fail.
        for (int i = 0; i < entry->text().size(); ++i) {
            // A lone "&" at the very end has no character to show, so decoding stops there.
            if (entry->text()[i] == '&' && ++i >= entry->text().size()) break;
            shown += entry->text()[i];
        }
        QVERIFY2(shown.contains(name), qPrintable(shown));
        QVERIFY(Menu().ItemCaption(key).contains(name));
        // No mnemonic at all means each "&" in the text was doubled.
        QCOMPARE(QKeySequence::mnemonic(entry->text()), QKeySequence());

        QMenu* menu = Menu().Menu(parent);
        QVERIFY(menu);
        QSignalSpy triggered(entry, &QAction::triggered);
        menu->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The character right after the first "&"; for "Tom & Jerry" it is a space, so no key is
        // pressed and only the mnemonic check above covers that row.
        const QChar after = name[name.indexOf('&') + 1];
        // With a real mnemonic, pressing that letter in the open menu would trigger the entry and
        // close the menu; both must not happen.
        if (after.isLetter()) QTest::keyClick(menu, after.toLatin1());
        QCOMPARE(triggered.count(), 0);
        QVERIFY(menu->isVisible());
        menu->close();
    }

    // Hidden entries of the favourites folder (a desktop's or a tool's, named with a leading
    // ".") are no favourites: not in the menu, not in the organiser, even when they hold a
    // favourite's line.
    void hiddenEntriesAreNoFavourites() {
        const QString root = gData->FavFolder(), box = Folder("Box");
        const QString shown = Fav(box, "Deal", "Freecell", 7), top = Fav(root, "Top", "Penguin", 8);
        // A top-level hidden favourite, one inside a shown folder and a hidden folder holding a
        // plain favourite; all three hold valid lines, so only the leading "." keeps them out.
        Fav(root, ".Deal", "Freecell", 9);
        Fav(box, ".kept", "Freecell", 10);
        Fav(Folder(".stash"), "Inside", "Freecell", 11);
        p_->Stop();
        p_->Start();
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{box, top}));
        QCOMPARE(Menu().AddedItems(box), QStringList{shown});
        // Box is the only folder named after the leading entry; .stash is not among them.
        QCOMPARE(mFavorites::GetFavFolders(), (QStringList{"1", box}));
        // The organiser is opened through its command and checked while it is showing; Run's
        // result tells whether the dialog appeared at all.
        const bool opened = ModalDialog::Run(
            [] { mAction::DoAction("OrgFav"); },
            [](QDialog* dialog) {
                auto* d = qobject_cast<frmOrgFav*>(dialog);
                QVERIFY(d);
                // The tree lists only what the menu lists: Box with its Deal, then Top, and no
                // hidden entries.
                QCOMPARE(Texts(d->tvFav), (QStringList{"Favorites", "Box", "Deal", "Top"}));
            });
        QVERIFY(opened);
    }

    // The menu is built at start-up, and choosing an entry deals that game; a folder does
    // nothing.
    void playsAFavouriteFromTheMenu() {
        const QString fav = Fav(Folder("Games"), "Cold one", "Penguin", 4711);
        p_->Stop();
        // The restart builds the menu from disk, which is the build this test checks, not one made
        // by a save.
        p_->Start();
        QCOMPARE(Menu().AddedItems(gData->FavFolder() + "/Games"), QStringList{fav});
        // Triggering a folder's entry must not deal anything, so the status stays as before any
        // deal.
        Menu().Action(gData->FavFolder() + "/Games")->trigger();
        QCOMPARE(gGamePlay->Game_Status(), 0);
        Menu().Action(fav)->trigger();
        // The deal animates; finishing it first makes the game's state final before it is read.
        p_->form->FinishAnimation();
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameName(), QString("Penguin"));
        // The number comes back as text "4711", the deal the favourite holds.
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("4711"));
    }

    void checksNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // The one message for any refused character; it lists them as the player sees it.
        const QString chars = "Name should not contain these characters : /\\:*?\"<>|";
        // An empty name is refused without any message.
        QTest::newRow("empty, silently") << "" << 1 << false << "";
        QTest::newRow("parent path") << "../x" << 1 << false << chars;
        QTest::newRow("slash") << "a/b" << 2 << false << chars;
        QTest::newRow("colon") << "a:b" << 1 << false << chars;
        QTest::newRow("quote") << "say \"hi\"" << 2 << false << chars;
        QTest::newRow("existing game") << "Old" << 1 << false << "Game already exists";
        QTest::newRow("existing folder") << "Box" << 2 << false << "Folder already exists";
        // Box is refused under either kind, and the message names what already holds the name, a
        // folder, not the kind asked for; Old likewise gives "Game already exists" for both kinds.
        QTest::newRow("game over a folder") << "Box" << 1 << false << "Folder already exists";
        QTest::newRow("folder over a game") << "Old" << 2 << false << "Game already exists";
        QTest::newRow("new name") << "Freecell - 1" << 1 << true << "";
        // ".." is accepted; FavPath stores it under an encoded file name (see
        // addDialogMakesFoldersAndRefusesBadNames), so it can't climb out of the folder.
        QTest::newRow("dots only") << ".." << 2 << true << "";
    }
    void checksNames() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        // The same favourite Old and folder Box exist for every row, so the "already exists" rows
        // have something to collide with.
        Fav(gData->FavFolder(), "Old", "Freecell", 1);
        Folder("Box");
        // Captures the messages the check would show instead of opening real boxes, so the test
        // can read their text, icon and caption.
        orvane::test::ScriptedPrompter prompter;
        QCOMPARE(mFavorites::ValidateFavName(name, kind, gData->FavFolder()), ok);
        QCOMPARE(prompter.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // Each refusal is shown as a critical box with the product's name as caption.
            QCOMPARE(prompter.Log()[0].icon, Prompter::Icon::Critical);
            QCOMPARE(prompter.Log()[0].caption, gData->ProdName());
        }
    }

    // A favourite or a folder whose name starts with "." is kept under a name no list hides,
    // and the menu shows it as it was typed.
    void aLeadingDotNameIsShown() {
        QVERIFY(p_->Deal(8342));
        orvane::test::ScriptedPrompter prompter;
        const QString root = gData->FavFolder();
        // A leading "." passes the name check even though such entries are hidden when found on
        // disk.
        QVERIFY(mFavorites::ValidateFavName(".Mine", mFavorites::FavGame, root));
        // FavPath gives the file name the favourite is stored under, which no longer starts with
        // ".", so the menu and the organiser do not hide it.
        const QString mine = mFavorites::FavPath(root, ".Mine");
        QVERIFY(mFavorites::SaveFavorite(mine));
        const QString kept = mFavorites::CreateFavFolder(".Kept");
        QVERIFY(!kept.isEmpty());
        const QString inKept = mFavorites::FavPath(kept, "In");
        QVERIFY(mFavorites::SaveFavorite(inKept));
        // Folders before files, each shown by the name the player typed; the keys are the stored
        // paths.
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{kept, mine}));
        QCOMPARE(Menu().ItemCaption(mine), QString(".Mine"));
        QCOMPARE(Menu().ItemCaption(kept), QString(".Kept"));
        QCOMPARE(Menu().AddedItems(kept), QStringList{inKept});
        // Made again, the name is refused about the folder the player sees.
        QVERIFY(!mFavorites::ValidateFavName(".Kept", mFavorites::FavFolderKind, root));
        QCOMPARE(prompter.Texts(), QStringList{"Folder already exists"});
    }

    // Favourites and their folders are listed in the order of the names the player sees, not
    // of the names their files are stored under (a leading dot, a per cent sign are encoded).
    void listedByTheNamesShown() {
        QVERIFY(p_->Deal(8342));
        const QString root = gData->FavFolder();
        // The order expected from sorting the shown names; the stored names of ".Mine" and the "%"
        // names are encoded, and sorting those would give another order.
        const QStringList shown{"%Off", "(Round)", "+Plus", ".Mine",
                                "100%", "alpha",   "Mine",  "Zed"};
        QStringList files;
        for (const QString& name : shown) {
            files << mFavorites::FavPath(root, name);
            QVERIFY(mFavorites::SaveFavorite(files.last()));
        }
        QStringList folders;
        for (const QString& name : {QString("-Kept"), QString(".Kept"), QString("Kept")})
            folders << mFavorites::CreateFavFolder(name);
        // CreateFavFolder gives an empty string when it fails, so none of the three may have
        // failed.
        QVERIFY(!folders.contains(QString()));
        mFavorites::BuildFavMenu();
        // All three folders come before all eight favourites, each group in the order of its shown
        // names.
        QCOMPARE(Menu().AddedItems("mFavMain"), folders + files);
        QStringList captions;
        for (const QString& key : Menu().AddedItems("mFavMain"))
            captions << Menu().ItemCaption(key);
        QCOMPARE(captions, QStringList({"-Kept", ".Kept", "Kept"}) + shown);
    }

    // Whatever the name, its file lies directly in the folder it was meant for.
    void namesStayInTheirFolder_data() {
        QTest::addColumn<QString>("name");
        // Names that would leave the folder or mean the folder itself; each must map to a file
        // directly inside it.
        QTest::newRow("parent") << "..";
        QTest::newRow("self") << ".";
        QTest::newRow("climb") << "../x";
        QTest::newRow("nested") << "a/b";
        QTest::newRow("backslash") << "..\\..\\x";
        QTest::newRow("percent") << "100%";
    }
    void namesStayInTheirFolder() {
        QFETCH(QString, name);
        const QString folder = Folder("Box");
        const QString path = mFavorites::FavPath(folder, name);
        // The file's parent is exactly the folder: no "..", "/" or "\\" in the name moves it up or
        // down.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(QFileInfo(path).fileName() != "." && QFileInfo(path).fileName() != "..");
        // FavTitle reverses FavPath, so the name comes back exactly as typed, "%" included.
        QCOMPARE(mFavorites::FavTitle(path), name);
    }

    // "Add to Favorites" needs a game on the board; "Organize Favorites" is always there.
    void commandsAreEnabledByTheBoard() {
        // The commands report as available even without a game; the enabling is done on the menu
        // items.
        QVERIFY(mAction::IsAvailable("AddFav"));
        QVERIFY(mAction::IsAvailable("OrgFav"));
        // MenuTick refreshes which menu items are enabled; without it the states would not follow
        // the deal made below.
        p_->form->MenuTick();
        // mFav(1) (Add to Favorites) stays disabled until a game is on the board, while mFav(2) is
        // always enabled.
        QVERIFY(!Menu().Action("mFav(1)")->isEnabled());
        QVERIFY(Menu().Action("mFav(2)")->isEnabled());
        QVERIFY(p_->Deal(5));
        p_->form->MenuTick();
        QVERIFY(Menu().Action("mFav(1)")->isEnabled());
    }

    // The proposed name in a folder of the player's choice; the same name again in the same
    // folder is refused and the dialog stays, in another folder it is taken.
    void addDialogNamesAndPlacesTheFavourite() {
        QVERIFY(p_->Deal(8342));
        const QString box = Folder("Box");
        orvane::test::ScriptedPrompter prompter;
        {
            frmAddtoFav d;
            d.show();
            QCOMPARE(d.windowTitle(), QString("Add to Favorites"));
            // The proposed name is "game name - game number", and the favourites folder itself is
            // the selected target.
            QCOMPARE(d.txFav->text(), QString("Freecell - 8342"));
            QCOMPARE(Texts(d.tvFav), (QStringList{"Favorites", "Box"}));
            QCOMPARE(d.SelectedFolder(), gData->FavFolder());
            // OK with the proposed name saves, accepts and hides the dialog.
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(!d.isVisible());
        }
        const QString first = gData->FavFolder() + "/Freecell - 8342";
        // The saved file holds the deal on the board, 8342.
        QCOMPARE(mFile::ReadFavInfo(first)->No.ToText(), QString("8342"));
        QVERIFY(Menu().AddedItems("mFavMain").contains(first));

        frmAddtoFav d;
        d.show();
        // The same name in the same folder is refused with a message, and the dialog stays open
        // for another choice.
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{"Game already exists"});
        QVERIFY(d.isVisible());
        // Choosing Box and pressing Return in the name field accepts just as OK does, and the name
        // is now free in that folder.
        Click(d.tvFav, box);
        QTest::keyClick(d.txFav, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(RunningProgram::Files(box), QStringList{"Freecell - 8342"});
        QCOMPARE(Menu().AddedItems(box), QStringList{box + "/Freecell - 8342"});
    }

    // A cancelled folder box makes nothing and says nothing; a new folder is selected and
    // already in the menu; a hostile name writes nothing outside the favourites.
    void addDialogMakesFoldersAndRefusesBadNames() {
        QVERIFY(p_->Deal(9));
        orvane::test::ScriptedPrompter prompter;
        frmAddtoFav d;
        d.show();
        // An empty answer stands for the player cancelling the folder-name prompt.
        prompter.QueueInput(std::nullopt);
        QTest::mouseClick(d.cmdCreate, Qt::LeftButton);
        // Only the prompt itself is logged: cancelling shows no error, makes no folder and adds no
        // node.
        QCOMPARE(prompter.Log().size(), 1);
        QCOMPARE(prompter.Log()[0].text, QString("Please Enter a Folder Name"));
        QCOMPARE(prompter.Log()[0].caption, gData->ProdName());
        QVERIFY(RunningProgram::Files(gData->FavFolder()).isEmpty());
        QCOMPARE(d.tvFav->topLevelItem(0)->childCount(), 0);

        // Zed is made on disk behind the dialog's back, so its tree must be rebuilt from the
        // folder when Mine is created.
        Folder("Zed");
        prompter.QueueInput(QString("Mine"));
        QTest::mouseClick(d.cmdCreate, Qt::LeftButton);
        const QString mine = gData->FavFolder() + "/Mine";
        QVERIFY(QFileInfo(mine).isDir());
        // The tree now shows both folders in name order, Mine first.
        QCOMPARE(Texts(d.tvFav), (QStringList{"Favorites", "Mine", "Zed"}));
        QCOMPARE(d.SelectedFolder(), mine);
        // The new folder is in the menu as soon as it is made, before any favourite is saved into
        // it.
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{mine, gData->FavFolder() + "/Zed"}));

        prompter.Clear();
        // Each of these names is refused with one message and the dialog stays, three messages in
        // all.
        for (const QString name : {"../x", "a/b", "..\\x"}) {
            d.txFav->setText(name);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            QVERIFY(d.isVisible());
        }
        QCOMPARE(prompter.Log().size(), 3);
        QVERIFY(RunningProgram::Files(mine).isEmpty());
        // Nothing landed in the application folder above the favourites either, the place "../x"
        // would reach.
        QVERIFY(RunningProgram::Files(gData->AppDir()).isEmpty());
        // ".." is accepted and stored as "%2E%2E" inside Mine, yet shown as ".." in the menu.
        d.txFav->setText("..");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(RunningProgram::Files(mine), QStringList{"%2E%2E"});
        QCOMPARE(Menu().ItemCaption(mine + "/%2E%2E"), QString(".."));
        QCOMPARE(RunningProgram::Files(gData->AppDir()), QStringList());
    }

    void orgDialogEnablesByTheSelection_data() {
        // The node to click (empty for the root), whether it is a favourite and whether it can be
        // renamed or deleted.
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("named");
        QTest::newRow("root") << "" << false << false;
        QTest::newRow("folder") << "Box" << false << true;
        QTest::newRow("favourite in a folder") << "Box/In" << true << true;
        QTest::newRow("favourite at the top") << "Top" << true << true;
    }
    void orgDialogEnablesByTheSelection() {
        QFETCH(QString, node);
        QFETCH(bool, file);
        QFETCH(bool, named);
        Fav(Folder("Box"), "In", "Penguin", 12);
        Fav(gData->FavFolder(), "Top", "Freecell", 3);
        frmOrgFav d;
        d.show();
        QCOMPARE(Texts(d.tvFav), (QStringList{"Favorites", "Box", "In", "Top"}));
        // The folder list for moving holds the root and Box, so it has two entries.
        QCOMPARE(d.icFav->count(), 2);
        // An empty node name stands for the favourites folder itself, which is the root node's
        // path.
        Click(d.tvFav, node.isEmpty() ? gData->FavFolder() : gData->FavFolder() + "/" + node);
        // Calls the dialog's timer slot at once, so the enabled states and the visible frame
        // follow the click without waiting for the timer.
        d.tmrFav_Timer();
        QCOMPARE(d.cmdMove->isEnabled(), file);
        QCOMPARE(d.icFav->isEnabled(), file);
        QCOMPARE(d.cmdPlay->isEnabled(), file);
        // Rename and Delete need a named node, so the root allows neither, while Create is always
        // enabled.
        QCOMPARE(d.cmdRename->isEnabled(), named);
        QCOMPARE(d.cmdDelete->isEnabled(), named);
        QVERIFY(d.cmdCreate->isEnabled());
        QCOMPARE(d.frameGame->isVisible(), file);
        QCOMPARE(d.frameFolder->isVisible(), !file);
        if (file) {
            QVERIFY(d.lbGameName->text().startsWith("Game Name : "));
            QVERIFY(d.lbPlayer->text() == "Added By : Ann");
        } else {
            // The root shows as "Favorites", any other folder by its own name.
            QCOMPARE(d.lbfName->text(),
                     "Folder Name : " + (node.isEmpty() ? QString("Favorites") : node));
        }
    }

    // The same folder (however written) and a taken name are refused; a move goes through and
    // the tree starts again at the root.
    void orgDialogMoves() {
        const QString box = Folder("Box"), other = Folder("Other");
        const QString fav = Fav(box, "Deal", "Freecell", 7);
        Fav(other, "Deal", "Penguin", 8);
        orvane::test::ScriptedPrompter prompter;
        frmOrgFav d;
        d.show();
        Click(d.tvFav, fav);
        // The folder list runs root, Box, Other; choosing Box, the favourite's own folder, is
        // refused.
        d.icFav->setCurrentIndex(1);
        QTest::mouseClick(d.cmdMove, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{"Same Source and Destination Folders !"});
        QCOMPARE(prompter.Log()[0].icon, Prompter::Icon::Critical);

        prompter.Clear();
        Click(d.tvFav, fav);
        d.icFav->setCurrentIndex(2);
        QTest::mouseClick(d.cmdMove, Qt::LeftButton);
        // Other already holds a Deal, so the move is refused and that favourite keeps its game,
        // Penguin.
        QCOMPARE(prompter.Texts(), QStringList{"Game Already Exists in the destination Folder."});
        QCOMPARE(mFile::ReadFavInfo(other + "/Deal")->GameName, QString("Penguin"));

        prompter.Clear();
        Click(d.tvFav, fav);
        d.icFav->setCurrentIndex(0);
        // Index 0 is the root, where no Deal exists yet, so the move goes through without a
        // message.
        QTest::mouseClick(d.cmdMove, Qt::LeftButton);
        QVERIFY(prompter.Texts().isEmpty());
        QVERIFY(!QFile::exists(fav));
        QCOMPARE(mFile::ReadFavInfo(gData->FavFolder() + "/Deal")->GameName, QString("Freecell"));
        // After a move the selection goes back to the root, showing the folder frame, and the
        // moved favourite has a node in its new place.
        QCOMPARE(d.GetSelType(), int(frmOrgFav::NodeRoot));
        QVERIFY(d.frameFolder->isVisible());
        QVERIFY(Node(d.tvFav, gData->FavFolder() + "/Deal"));
    }

    // A rename keeps the favourite's deal; a refused or cancelled name changes nothing; a
    // hostile name can't take the file out of its folder.
    void orgDialogRenames() {
        const QString box = Folder("Box");
        const QString fav = Fav(box, "Deal", "Penguin", 31);
        const QByteArray bytes = ReadFile(fav);
        orvane::test::ScriptedPrompter prompter;
        frmOrgFav d;
        d.show();
        Click(d.tvFav, fav);
        // Cancelling the rename prompt leaves the file where it is.
        prompter.QueueInput(std::nullopt);
        QTest::mouseClick(d.cmdRename, Qt::LeftButton);
        QCOMPARE(prompter.Log()[0].text, QString("Please enter a new name for the game:\nDeal"));
        QCOMPARE(prompter.Log()[0].caption, QString("Rename Game"));
        QVERIFY(QFile::exists(fav));

        // The unchanged name and the two names with path parts are each refused, so Box still
        // holds only Deal and nothing reaches the favourites folder above.
        for (const char* name : {"Deal", "../Deal", "x/y"}) {
            Click(d.tvFav, fav);
            prompter.QueueInput(QString(name));
            QTest::mouseClick(d.cmdRename, Qt::LeftButton);
        }
        QCOMPARE(RunningProgram::Files(box), QStringList{"Deal"});
        QVERIFY(RunningProgram::Files(gData->FavFolder()).isEmpty());

        Click(d.tvFav, fav);
        prompter.QueueInput(QString("Keep me"));
        QTest::mouseClick(d.cmdRename, Qt::LeftButton);
        // The renamed file holds the same bytes, so the deal, player and date are kept; only the
        // name changes.
        QCOMPARE(ReadFile(box + "/Keep me"), bytes);
        QVERIFY(!QFile::exists(fav));

        prompter.Clear();
        Click(d.tvFav, box);
        prompter.QueueInput(QString("Crate"));
        // Renaming a folder moves what it holds, and the tree shows the folder and its favourite
        // under their new names.
        QTest::mouseClick(d.cmdRename, Qt::LeftButton);
        QCOMPARE(prompter.Log()[0].text, QString("Please enter a new name for the folder:\nBox"));
        QCOMPARE(prompter.Log()[0].caption, QString("Rename Folder"));
        QCOMPARE(ReadFile(gData->FavFolder() + "/Crate/Keep me"), bytes);
        QCOMPARE(Texts(d.tvFav), (QStringList{"Favorites", "Crate", "Keep me"}));
    }

    // No keeps everything; yes deletes the favourite, or the folder with what it holds, and the
    // menu follows when the dialog closes.
    void orgDialogDeletes() {
        const QString box = Folder("Box");
        const QString in = Fav(box, "In", "Freecell", 1);
        const QString top = Fav(gData->FavFolder(), "Top", "Freecell", 2);
        // The menu is built before the deletes so the test can see when it follows them.
        mFavorites::BuildFavMenu();
        orvane::test::ScriptedPrompter prompter;
        frmOrgFav d;
        d.show();
        Click(d.tvFav, top);
        // Answering No keeps the favourite; the prompt names the game being deleted.
        prompter.QueueYesNo(false);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QCOMPARE(prompter.Log()[0].text, QString("Are you sure you want to delele the Game Top ?"));
        QCOMPARE(prompter.Log()[0].caption, QString("Delete Game"));
        QVERIFY(QFile::exists(top));
        Click(d.tvFav, top);
        prompter.QueueYesNo(true);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QVERIFY(!QFile::exists(top));

        prompter.Clear();
        Click(d.tvFav, box);
        prompter.QueueYesNo(false);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QCOMPARE(prompter.Log()[0].text,
                 QString("Are you sure you want to remove the Folder Box and all its contents ?"));
        QCOMPARE(prompter.Log()[0].caption, QString("Delete Folder"));
        QVERIFY(QFile::exists(in));
        Click(d.tvFav, box);
        // Yes on a folder removes it with everything in it, leaving only the root in the tree.
        prompter.QueueYesNo(true);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(box));
        QCOMPARE(Texts(d.tvFav), QStringList{"Favorites"});

        // Deleting in the dialog leaves the menu as it was; it is rebuilt only when the dialog
        // closes.
        QCOMPARE(Menu().AddedItems("mFavMain"), (QStringList{box, top})); // not yet
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        QVERIFY(Menu().AddedItems("mFavMain").isEmpty());
    }

    // A damaged file is listed so it can be deleted, and says it can't be read; the others
    // play from the dialog.
    void orgDialogPlaysAndShowsDamagedFiles() {
        // A truncated line, listed in the tree so it can still be deleted.
        const QString junk = WriteFile(gData->FavFolder() + "/Junk", "\"Freecell\",8342,\"An");
        const QString fav = Fav(gData->FavFolder(), "Good", "Penguin", 99);
        frmOrgFav d;
        d.show();
        Click(d.tvFav, junk);
        // Its labels say it can't be read instead of showing a game.
        QCOMPARE(d.lbGameName->text(), QString("Game Name : (cannot be read)"));
        Click(d.tvFav, fav);
        QCOMPARE(d.lbGameNo->text(), QString("Game No : 99"));
        // Play closes the dialog and deals the favourite's game; the animation is finished before
        // the state is read.
        QTest::mouseClick(d.cmdPlay, Qt::LeftButton);
        p_->form->FinishAnimation();
        QVERIFY(!d.isVisible());
        QCOMPARE(gGamePlay->GameName(), QString("Penguin"));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QString("99"));
        // Only the readable favourite is in the menu; the damaged file appears in the tree alone.
        QCOMPARE(Menu().AddedItems("mFavMain"), QStringList{fav});
    }
};

ORVANE_TEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
