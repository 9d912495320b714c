/*
 * Checks a menu-bar helper that finds a bar's menus and actions by object name, gives each a
 * nonzero integer handle, and lets entries be added under those items while the program runs. Each
 * test builds its own Fixture: a bar with a File menu and a Favorites menu whose object names are
 * the keys, with the helper attached after its images are set. Static items come from the bar.
 * Added entries carry a key, caption, numeric ID and tag, and are listed per parent in the order
 * they were added. Triggering one raises ItemClick with its handle, and removing it takes its
 * whole subtree while static items stay.
 */
#include "TestMain.h"
#include "TvxMenuIcon.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

class TestTvxMenuIcon : public QObject {
    Q_OBJECT

    // A bar like the board's: a File menu with a recent-list parent, a Favorites menu.
    struct Fixture {
        QMenuBar bar;
        TvxMenuIcon menu;
        // Every menu and action is in place before AttachForm is called, and staticKeysAndHandles
        // expects each of these object names to have a handle afterwards.
        Fixture() {
            auto* file = bar.addMenu(QStringLiteral("&File"));
            file->setObjectName(QStringLiteral("mFileMain"));
            file->addAction(QStringLiteral("&New Game"))->setObjectName(QStringLiteral("mFile(1)"));
            file->addAction(QStringLiteral("Recently Played"))
                ->setObjectName(QStringLiteral("mFile(14)"));
            auto* fav = bar.addMenu(QStringLiteral("Favorites"));
            fav->setObjectName(QStringLiteral("mFavMain"));
            fav->addAction(QStringLiteral("&Add to Favorites"))
                ->setObjectName(QStringLiteral("mFav(1)"));
            menu.SetMenuImages({QIcon(), QIcon()});
            menu.AttachForm(&bar);
        }
    };

private slots:
    void staticKeysAndHandles() {
        Fixture f;
        for (const char* key : {"mFileMain", "mFile(1)", "mFile(14)", "mFavMain", "mFav(1)"}) {
            const int h = f.menu.ItemHandle(QString::fromLatin1(key));
            QVERIFY2(h != 0, key);
            QCOMPARE(f.menu.ItemKey(h), QString::fromLatin1(key));
        }
        QCOMPARE(f.menu.ItemHandle(QStringLiteral("mfile(1)")), 0); // keys compare exactly
        QCOMPARE(f.menu.ItemCaption(QStringLiteral("mFile(1)")), QStringLiteral("&New Game"));
    }

    void addedEntriesFollowInOrderAndCarryIdTagAndCaption() {
        Fixture f;
        const int parent = f.menu.ItemHandle(QStringLiteral("mFile(14)"));
        const int a = f.menu.AddMenuItem("Freecell - 1", "202Freecell - 1", "", 202, parent);
        const int b = f.menu.AddMenuItem("Penguin - 7", "202Penguin - 7", "", 202, parent, 1);
        QVERIFY(a && b && a != b);
        f.menu.SetItemTag(f.menu.ItemKey(b), QStringLiteral("Penguin - 7"));
        QCOMPARE(f.menu.AddedItems("mFile(14)"),
                 QStringList({"202Freecell - 1", "202Penguin - 7"}));
        QCOMPARE(f.menu.ItemID("202Penguin - 7"), 202);
        QCOMPARE(f.menu.ItemTag("202Penguin - 7"), QStringLiteral("Penguin - 7"));
        QVERIFY(f.menu.Menu("mFile(14)")); // the static item became a submenu
        QCOMPARE(f.menu.Menu("mFile(14)")->actions().size(), 2);
        // A taken key, an unknown parent: refused.
        QCOMPARE(f.menu.AddMenuItem("x", "202Freecell - 1", "", 202, parent), 0);
        // 9999 is a handle the fixture never gives out, so the parent is unknown and 0 comes back,
        // the same value that marks the taken key above.
        QCOMPARE(f.menu.AddMenuItem("x", "new", "", 202, 9999), 0);
    }

    void clickOnAnAddedEntryRaisesItsHandleOnce() {
        Fixture f;
        QSignalSpy spy(&f.menu, &TvxMenuIcon::ItemClick);
        const int h =
            f.menu.AddMenuItem("Game", "/p/Game.vq0", "", 300, f.menu.ItemHandle("mFavMain"));
        f.menu.Action("mFav(1)")->trigger(); // a static item raises nothing here
        QCOMPARE(spy.count(), 0);
        f.menu.Action("/p/Game.vq0")->trigger();
        QCOMPARE(spy.count(), 1);
        // The signal's first argument is the handle that AddMenuItem returned, not the entry's key
        // or its ID of 300.
        QCOMPARE(spy.at(0).at(0).toInt(), h);
    }

    void nowPlayingCaptionAndDisabled() {
        Fixture f;
        f.menu.AddMenuItem("Game", "/p/Game.vq0", "", 300, f.menu.ItemHandle("mFavMain"));
        f.menu.SetItemCaption("/p/Game.vq0",
                              f.menu.ItemCaption("/p/Game.vq0") + " - (Now Playing)");
        f.menu.SetItemEnabled("/p/Game.vq0", false);
        QCOMPARE(f.menu.ItemCaption("/p/Game.vq0"), QStringLiteral("Game - (Now Playing)"));
        QVERIFY(!f.menu.ItemEnabled("/p/Game.vq0"));
    }

    void removeTakesTheSubtreeAndClearKeepsStaticItems() {
        Fixture f;
        // The folder's handle becomes the parent of /f/a, so removing /f below must also remove
        // the nested entry.
        const int folder = f.menu.AddMenuItem("Folder", "/f", "", 0, f.menu.ItemHandle("mFavMain"));
        f.menu.AddMenuItem("Inner", "/f/a", "", 400, folder);
        f.menu.AddMenuItem("Other", "/g", "", 400, f.menu.ItemHandle("mFavMain"));
        f.menu.RemoveMenuItem("/f");
        QCOMPARE(f.menu.ItemHandle("/f"), 0);
        QCOMPARE(f.menu.ItemHandle("/f/a"), 0);
        QCOMPARE(f.menu.AddedItems("mFavMain"), QStringList({"/g"}));
        f.menu.RemoveMenuItem("mFav(1)"); // static items cannot be removed
        QVERIFY(f.menu.ItemHandle("mFav(1)"));
        f.menu.ClearMenuItems("mFavMain");
        QVERIFY(f.menu.AddedItems("mFavMain").isEmpty());
        QVERIFY(f.menu.ItemHandle("mFav(1)"));
        // Pending deferred deletions run first, so the count below is taken after any deleteLater
        // left by clearing has finished; the one action left is the static mFav(1).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.menu.Menu("mFavMain")->actions().size(), 1);
        // The keys are free again.
        QVERIFY(f.menu.AddMenuItem("Folder", "/f", "", 0, f.menu.ItemHandle("mFavMain")));
    }
};

ORVANE_TEST_MAIN(TestTvxMenuIcon)
#include "tst_tvxmenuicon.moc"
