/*
 * Checks the menu bar and toolbar against their static tables and against the enabling rules.
 * mMenu::Rows and mToolbar::Buttons are checked for agreement with each other and with the picture
 * lookup. A Board then builds real widgets from them, so captions, shortcuts, icons, tooltips and
 * separator visibility can be checked. mMenu::ComputeMenus is tested as a function from MenuInputs
 * to a MenuUpdate of optional enable and check values, and ApplyMenus carries such an update onto
 * a Board's actions and buttons. Each widget test builds its own Board, so a state set on one
 * action never reaches another test.
 */
#include "MenuImages.h"
#include "TestMain.h"
#include "TvxMenuIcon.h"
#include "mMenu.h"
#include "mToolbar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {
// Converts a table key to a QString using its explicit length, so a string_view need not end in a
// null to be read correctly.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The items and buttons whose enabling follows the game; everything else stays enabled.
const QStringList kGameItems = {"mFile(3)",   "mFile(8)",   "mGame(9)", "mFile(10)",  "mGame(1)",
                                "mGame(2)",   "mGame(6)",   "mGame(7)", "mReplay(1)", "mReplay(2)",
                                "mReplay(4)", "mReplay(8)", "mFav(1)",  "mPend(1)",   "mTools(5)"};
} // namespace

// Each slot that needs widgets makes a fresh Board; the rest call the table and ComputeMenus
// functions directly.
class TestMenus : public QObject {
    Q_OBJECT

    struct Board {
        // The menu bar the menus are built into; the board's TvxMenuIcon is attached to it before
        // InitMenus runs.
        QMenuBar bar;
        QToolBar toolbar;
        TvxMenuIcon menu;
        // Keys handed to the toolbar callback, in the order the buttons fired, so a test can check
        // which key each button sends.
        QStringList clicks;
        Board() {
            mMenu::BuildMenuBar(&bar);
            mToolbar::BuildToolbar(&toolbar, [this](const QString& k) { clicks << k; });
            menu.SetMenuImages(MenuImages::All());
            menu.AttachForm(&bar);
            // Runs last, once the bar has its menus, the images are set and the form is attached,
            // so it works on a fully built board.
            mMenu::InitMenus(menu, &toolbar);
        }
    };

private slots:
    void tablesHoldTogether() {
        int keyed = 0;
        for (const auto& r : mMenu::Rows) {
            // Rows without a key are not counted and their icon flag is not checked.
            if (r.key.empty()) continue;
            ++keyed;
            // A row flagged with an icon must map to a picture index above 0, because 0 is what
            // the lookup returns for a name with no picture.
            if (r.icon) QVERIFY2(mMenu::GetMenuImage(Q(r.key)) > 0, r.key.data());
        }
        // The number of keyed rows is pinned, so adding or dropping a row fails here until the
        // count is updated.
        QCOMPARE(keyed, 44);
        // Every button is the key of a menu row and has a picture.
        for (const auto& b : mToolbar::Buttons) {
            bool found = false;
            // A button only matches a row that has its key and also carries the button flag; once
            // found, the || keeps the result true.
            for (const auto& r : mMenu::Rows) found = found || (r.key == b.key && r.button);
            QVERIFY2(found, b.key.data());
            QVERIFY(mMenu::GetMenuImage(Q(b.key)) > 0);
        }
        QCOMPARE(mMenu::GetMenuImage("FOLDER"), 1);
        QCOMPARE(mMenu::GetMenuImage("Q1"), 3);
        QCOMPARE(mMenu::GetMenuImage("Toolbar"), 35);
        // Unknown names give 0, and the lowercase "new" counts as unknown, so the lookup does not
        // fold case.
        QCOMPARE(mMenu::GetMenuImage("new"), 0);
    }

    // Each row names an item by its menu and index and gives its caption, shortcut and tag; an
    // empty shortcut means the item has no key bound.
    void menuBarCaptionsShortcutsAndStartState_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("tag");
        QTest::newRow("new") << "mFile(1)"
                             << "&New Game"
                             << "F2"
                             << "New";
        QTest::newRow("exit") << "mFile(16)"
                              << "E&xit"
                              << ""
                              << "Exit";
        QTest::newRow("redo") << "mGame(2)"
                              << "&Redo"
                              << "Ctrl+X"
                              << "Redo";
        QTest::newRow("undo all") << "mGame(6)"
                                  << "U&ndo All"
                                  << "Ctrl+C"
                                  << "UndoAll";
        QTest::newRow("forward") << "mReplay(1)"
                                 << "&Forward"
                                 << "Shift+F1"
                                 << "Forward";
        QTest::newRow("recent") << "mFile(13)"
                                << "Recently Opened"
                                << ""
                                << "Recent";
        // The caption's trailing blank is part of the expected text, so trimming it would fail
        // this row.
        QTest::newRow("hot keeps its blank") << "mTools(4)"
                                             << "Hot Games "
                                             << ""
                                             << "Hot";
        QTest::newRow("rules") << "mHelp(1)"
                               << "Rules"
                               << "F1"
                               << "Rules";
        QTest::newRow("about") << "mHelp(4)"
                               << "About..."
                               << ""
                               << "About";
    }
    void menuBarCaptionsShortcutsAndStartState() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(QString, tag);
        Board b;
        QAction* a = b.menu.Action(item);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
        // The tag is read by item name through the menu, separately from the action's text.
        QCOMPARE(b.menu.ItemTag(item), tag);
    }

    void menusAndStaticState() {
        Board b;
        QStringList titles;
        // Top-level menus appear as the bar's actions; their texts give the titles, including any
        // & mnemonic.
        for (QAction* a : b.bar.actions()) titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Game", "&Replay", "Favorites", "Pending List",
                                      "Statistics", "Customize", "&Tools", "&Help"}));
        QVERIFY(!b.menu.ItemEnabled("mReplay(6)"));      // Stop, until a replay ticks
        QVERIFY(!b.menu.Action("mFav(3)")->isVisible()); // until there are favourites
        QVERIFY(b.menu.Action("mFile(4)")->isSeparator());
        QVERIFY(b.menu.Menu("mFile(12)")); // the recent lists go below these
        // The status read-outs are looked up by object name among the bar's children, so renaming
        // one of them fails here.
        for (const char* s : {"mScore", "mTime", "mMoves", "mCardsLeft"})
            QVERIFY(b.bar.findChild<QWidget*>(QString::fromLatin1(s)));
    }

    void iconsOnTheItemsAndButtonsTheTableNames() {
        Board b;
        QVERIFY(!b.menu.Action("mGame(4)")->icon().isNull());  // Autoplay: I yes
        QVERIFY(b.menu.Action("mFile(5)")->icon().isNull());   // Select a Number: I no
        QVERIFY(!b.menu.Action("mFile(12)")->icon().isNull()); // Recent
        QVERIFY(!b.menu.Action("mCust(1)")->icon().isNull());  // Toolbar's own picture
        // Toolbar buttons carry a picture and a tooltip but no text, so only the picture shows on
        // the bar.
        for (const auto& def : mToolbar::Buttons) {
            QAction* a = mToolbar::Button(&b.toolbar, Q(def.key));
            QVERIFY(a);
            QVERIFY2(!a->icon().isNull(), def.key.data());
            QCOMPARE(a->text(), QString()); // images only
            QVERIFY(!a->toolTip().isEmpty());
        }
        QCOMPARE(mToolbar::Button(&b.toolbar, "Open")->toolTip(),
                 QStringLiteral("Open a Saved Game"));
        QCOMPARE(mToolbar::Button(&b.toolbar, "Background")->toolTip(),
                 QStringLiteral("Customize Background"));
        // Every picture draws at the two sizes the program uses.
        for (int i = 0; i < int(MenuImages::Keys.size()); ++i)
            for (int side : {16, 24}) QCOMPARE(MenuImages::Icon(i).pixmap(side).width(), side);
    }

    void buttonClickCarriesItsKey() {
        Board b;
        // Triggering the actions directly runs the callback given to BuildToolbar, with no mouse
        // press needed.
        mToolbar::Button(&b.toolbar, "Undo")->trigger();
        mToolbar::Button(&b.toolbar, "Pause")->trigger();
        QCOMPARE(b.clicks, QStringList({"Undo", "Pause"}));
    }

    void toolbarRowsAndDefaults() {
        // GetToolButton counts rows from 1: row 11 is Pause, while row 0 comes back with an empty
        // key and row 31 with nothing shown by default.
        QCOMPARE(mToolbar::GetToolButton(11).Key, QStringLiteral("Pause"));
        QCOMPARE(mToolbar::GetToolButton(11).Caption, QStringLiteral("PauseGame"));
        QCOMPARE(mToolbar::GetToolButton(30).Caption, QStringLiteral("Help Contents"));
        QCOMPARE(mToolbar::GetToolButton(0).Key, QString());
        QCOMPARE(mToolbar::GetToolButton(31).DefaultShown, 0);
        QStringList shown;
        // Walks rows 1 to ButtonCount and keeps those shown by default, so the expected list is
        // both the set and the order of the default toolbar.
        for (int row = 1; row <= mToolbar::ButtonCount; ++row)
            if (mToolbar::GetToolButton(row).DefaultShown)
                shown << mToolbar::GetToolButton(row).Key;
        QCOMPARE(shown,
                 QStringList({"New", "Select", "Restart", "Open", "Save", "Undo", "Redo",
                              "AutoPlay", "Pause", "Back", "Stop", "Forward", "MovesMan", "AddFav",
                              "AddPend", "GameStat", "Background", "Options", "Rules"}));
    }

    void separatorsFollowTheirGroups_data() {
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QList<int>>("hiddenSeps");
        // Each separator goes only when every button of its group is hidden, so hiding Sounds
        // alone leaves them all; hiding both Sounds and Background hides separator 11.
        QTest::newRow("defaults show all twelve") << QStringList() << QList<int>();
        QTest::newRow("sounds and background hidden")
            << QStringList{"Sounds", "Background"} << QList<int>{11};
        QTest::newRow("one of a group still shows it") << QStringList{"Sounds"} << QList<int>();
        QTest::newRow("pause and autoplay") << QStringList{"Pause", "AutoPlay"} << QList<int>{4, 5};
        // Rules and Contents form the last group, with no separator after it, so hiding both hides
        // no separator.
        QTest::newRow("last group has none") << QStringList{"Rules", "Contents"} << QList<int>();
    }
    void separatorsFollowTheirGroups() {
        QFETCH(QStringList, hidden);
        QFETCH(QList<int>, hiddenSeps);
        Board b;
        // Buttons is indexed from 0 here, unlike GetToolButton's 1-based rows; a button is shown
        // if it is on by default and not in the hidden list.
        std::array<bool, mToolbar::ButtonCount> shown{};
        for (int i = 0; i < mToolbar::ButtonCount; ++i)
            shown[i] = mToolbar::Buttons[i].defaultShown != 0 &&
                       !hidden.contains(Q(mToolbar::Buttons[i].key));
        mToolbar::ApplyToolbar(&b.toolbar, shown);
        int visibleButtons = 0;
        for (int i = 0; i < mToolbar::ButtonCount; ++i)
            visibleButtons +=
                mToolbar::Button(&b.toolbar, Q(mToolbar::Buttons[i].key))->isVisible();
        // ApplyToolbar must show exactly the buttons asked for, no more and no fewer.
        QCOMPARE(visibleButtons, int(std::count(shown.begin(), shown.end(), true)));
        for (int s = 1; s <= mToolbar::SeparatorCount; ++s)
            QCOMPARE(mToolbar::Button(&b.toolbar, QStringLiteral("Sep%1").arg(s))->isVisible(),
                     !hiddenSeps.contains(s));
    }

    // State -> the game items that are enabled (all others of kGameItems disabled).
    void enablingByState_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("replay");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("redo");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QStringList>("enabled");
        // With status 0, nothing in kGameItems is enabled even though undo, redo and started are
        // all true, because the game status outweighs them.
        QTest::newRow("no game") << 0 << false << true << true << true << QStringList();
        // A fresh deal with no move yet enables only the file, favourite and pending items;
        // nothing that undoes, redoes or replays is enabled.
        QTest::newRow("new deal") << 1 << false << false << false << false
                                  << QStringList{"mFile(3)",  "mFile(8)", "mGame(9)",
                                                 "mFile(10)", "mFav(1)",  "mPend(1)"};
        QTest::newRow("playing, moved, undone one")
            << 1 << false << true << true << true
            << QStringList{"mFile(3)",   "mFile(8)",   "mGame(9)", "mFile(10)",  "mGame(1)",
                           "mGame(2)",   "mGame(6)",   "mGame(7)", "mReplay(1)", "mReplay(2)",
                           "mReplay(4)", "mReplay(8)", "mFav(1)",  "mPend(1)",   "mTools(5)"};
        QTest::newRow("finished game at the end of its replay")
            << 2 << false << true << false << true
            << QStringList{"mFile(10)",  "mGame(1)",   "mGame(6)", "mReplay(2)",
                           "mReplay(4)", "mReplay(8)", "mFav(1)",  "mTools(5)"};
        // While a forward replay runs, only mFile(10) and mFav(1) stay enabled of the game items.
        QTest::newRow("forward replay running")
            << 2 << true << true << true << true << QStringList{"mFile(10)", "mFav(1)"};
    }
    void enablingByState() {
        QFETCH(int, status);
        QFETCH(bool, replay);
        QFETCH(bool, undo);
        QFETCH(bool, redo);
        QFETCH(bool, started);
        QFETCH(QStringList, enabled);
        mMenu::MenuInputs in;
        in.gameStatus = status;
        in.replayRunning = replay;
        in.undoPossible = undo;
        in.redoPossible = redo;
        in.moveStarted = started;
        const mMenu::MenuUpdate u = mMenu::ComputeMenus(in);
        for (const QString& item : kGameItems)
            QCOMPARE(u.Item(item), std::optional<bool>(enabled.contains(item)));
        for (const char* always : {"mFile(1)", "mFile(2)", "mFile(7)", "mStat(1)", "mHelp(4)"})
            QCOMPARE(u.Item(QString::fromLatin1(always)), std::optional<bool>(true));
        // Stop is left out of the update (nullopt), both as an item and as a button, so its state
        // stays with the replay.
        QVERIFY(!u.Item("mReplay(6)")); // Stop belongs to the replay
        QVERIFY(!u.Button("Stop"));
        // Buttons copy their items.
        QCOMPARE(u.Button("Undo"), u.Item("mGame(1)"));
        QCOMPARE(u.Button("Forward"), u.Item("mReplay(1)"));
        QCOMPARE(u.Button("History"), u.Item("mTools(5)"));
        QCOMPARE(u.Button("New"), std::optional<bool>(true));
    }

    void autoplayAndToolbarChecks_data() {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("pressed"); // -1 left as it is
        // pressed is -1 where the toolbar button's pressed state is left as it is; the check below
        // is then skipped.
        QTest::newRow("on") << false << 1 << true << true << 1;
        QTest::newRow("off") << false << 0 << true << false << 0;
        // When the game disables autoplay, the item and the button are disabled but the check
        // keeps the stored option.
        QTest::newRow("game disables it, option kept") << true << 1 << false << true << 1;
        // A stored value of 2 still checks the item as nonzero, but the button gets no pressed
        // value, so its state is left unchanged.
        QTest::newRow("odd stored value") << false << 2 << true << true << -1;
    }
    void autoplayAndToolbarChecks() {
        QFETCH(bool, disabled);
        QFETCH(int, option);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QFETCH(int, pressed);
        mMenu::MenuInputs in;
        in.gameStatus = 1;
        in.autoPlayDisabled = disabled;
        in.autoPlayOption = option;
        // With the toolbar option 0, the View Toolbar check comes out off.
        in.showToolbarOption = 0;
        const auto u = mMenu::ComputeMenus(in);
        QCOMPARE(u.Item("mGame(4)"), std::optional<bool>(enabled));
        QCOMPARE(u.Button("AutoPlay"), std::optional<bool>(enabled));
        QCOMPARE(u.autoPlayChecked, checked);
        QCOMPARE(u.autoPlayPressed, pressed < 0 ? std::nullopt : std::optional<bool>(pressed == 1));
        QVERIFY(!u.viewToolbarChecked);

        Board b;
        // The same update is then applied to real widgets, so the computed values must show up on
        // the actions and the button.
        mMenu::ApplyMenus(u, b.menu, &b.toolbar);
        QCOMPARE(b.menu.Action("mGame(4)")->isChecked(), checked);
        QCOMPARE(b.menu.ItemEnabled("mGame(4)"), enabled);
        QCOMPARE(mToolbar::Button(&b.toolbar, "AutoPlay")->isEnabled(), enabled);
        if (pressed >= 0)
            QCOMPARE(mToolbar::Button(&b.toolbar, "AutoPlay")->isChecked(), pressed == 1);
    }

    void commandsWithoutTheirWorkStayDisabled() {
        mMenu::MenuInputs in;
        in.gameStatus = 1;
        in.undoPossible = true;
        // The available predicate marks Options and Undo as having no work behind them, and their
        // items stay disabled whatever the state.
        in.available = [](const QString& key) { return key != "Options" && key != "Undo"; };
        const auto u = mMenu::ComputeMenus(in);
        QCOMPARE(u.Item("mTools(7)"), std::optional<bool>(false));
        QCOMPARE(u.Button("Options"), std::optional<bool>(false));
        // Undo stays disabled even with undoPossible true, because availability is checked on top
        // of the state.
        QCOMPARE(u.Item("mGame(1)"), std::optional<bool>(false));
        // UndoAll has its own key, which is still available, so it stays enabled.
        QCOMPARE(u.Item("mGame(6)"), std::optional<bool>(true));
        // mFile(12) opens a submenu, so the available predicate is not applied to it.
        QCOMPARE(u.Item("mFile(12)"), std::optional<bool>(true)); // a submenu, not a command
    }
};

ORVANE_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
