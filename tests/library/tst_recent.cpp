/*
 * Checks how mRecent fills the three recent-file submenus of the File menu, both from stored
 * registry slots and through AddRecent. Board builds a real menu bar, attaches the icon menu
 * wrapper to it and hands the wrapper to mRecent. Its destructor hands back null, so a destroyed
 * wrapper is never kept. Entries flattens each added item to caption|key|tag|ID, so one comparison
 * covers all four properties. mFile(12) lists saved files with IDs 200, mFile(13) opened files
 * with 201, and mFile(14) played deals with 202. The registry sections MRU1, MRU2 and MRU0 feed
 * them in that order.
 */
#include "TestData.h"
#include "TestMain.h"
#include "TvxMenuIcon.h"
#include "cFunc.h"
#include "mMenu.h"
#include "mRecent.h"
#include "mRegistry.h"

#include <QFile>
#include <QMenuBar>

namespace {

struct Board {
    QMenuBar bar;
    TvxMenuIcon menu;
    Board() {
        mMenu::BuildMenuBar(&bar);
        menu.AttachForm(&bar);
        mRecent::SetMenu(&menu);
    }
    // Clears mRecent's pointer before the wrapper member is destroyed.
    ~Board() { mRecent::SetMenu(nullptr); }
    // Caption, key, tag and ID of each entry below a submenu.
    QStringList Entries(const char* submenu) const {
        QStringList out;
        // The ID goes through a separate arg() call because it is a number and the first three
        // values are strings.
        for (const QString& key : menu.AddedItems(submenu))
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(menu.ItemCaption(key), key, menu.ItemTag(key))
                       .arg(menu.ItemID(key));
        return out;
    }
};

// Writes one byte so that the file exists; returns the path so a call can be used inline.
QString Touch(const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("x");
    return path;
}

} // namespace

class TestRecent : public QObject {
    Q_OBJECT
private slots:
    // With nothing stored, each submenu shows a single None item with an empty tag and ID 0. Its
    // key is the submenu's ID prefix followed by None.
    void emptyListsShowNone() {
        orvane::test::DataHome h;
        Board b;
        mRecent::BuildRecentMenus();
        QCOMPARE(b.Entries("mFile(12)"), QStringList{"None|200None||0"});
        QCOMPARE(b.Entries("mFile(13)"), QStringList{"None|201None||0"});
        QCOMPARE(b.Entries("mFile(14)"), QStringList{"None|202None||0"});
        // The played list's None item is disabled.
        QVERIFY(!b.menu.ItemEnabled("202None"));
    }

    // Slots as stored, gaps and all: every entry is looked at, files only while they exist,
    // a duplicate slot shows once.
    void menusFromStoredSlots() {
        orvane::test::DataHome h;
        Board b;
        const QString here = Touch(h.home.Root() + "/Mine.vq0");
        const QString gone = h.home.Root() + "/Gone.vq0";
        // Keys are section and slot number. Slots 3 and 5 hold the same existing file, so it must
        // show only once.
        mRegistry::SaveString("MRU1", "1", gone);
        mRegistry::SaveString("MRU1", "3", here); // slot 2 empty
        mRegistry::SaveString("MRU1", "5", here);
        mRegistry::SaveString("MRU2", "2", gone);
        mRegistry::SaveString("MRU0", "1", "Freecell - 8342");
        mRegistry::SaveString("MRU0", "4", "Baker's Game - 7");
        mRecent::BuildRecentMenus();
        // The caption and tag are the path, and the key is the ID prefix followed by the path.
        QCOMPARE(b.Entries("mFile(12)"),
                 QStringList{"%1|200%1|%1|200"}.replaceInStrings("%1", here));
        // Every entry's file is gone: an empty submenu, without "None".
        QCOMPARE(b.Entries("mFile(13)"), QStringList{});
        QCOMPARE(b.Entries("mFile(14)"),
                 (QStringList{"Freecell - 8342|202Freecell - 8342|Freecell - 8342|202",
                              "Baker's Game - 7|202Baker's Game - 7|Baker's Game - 7|202"}));
        // Every played entry carries the submenu ID 202, whatever its caption.
        QCOMPARE(b.menu.ItemID("202Freecell - 8342"), 202);
    }

    // Each AddRecent rebuilds the menus itself; BuildRecentMenus is called only once, before any
    // entry exists. The newest played deal is listed first.
    void addingRebuildsTheMenus() {
        orvane::test::DataHome h;
        Board b;
        mRecent::BuildRecentMenus();
        const QString file = Touch(h.home.Root() + "/A.vq0");
        mRecent::AddRecent(mRecent::MRUOpened, file);
        mRecent::AddRecent(mRecent::MRUSaved, file);
        mRecent::AddRecent(mRecent::MRUPlayed, "Freecell - 1");
        mRecent::AddRecent(mRecent::MRUPlayed, "Freecell - 2");
        mRecent::AddRecent(mRecent::MRUPlayed, "Freecell - 1"); // listed already: stays second
        QCOMPARE(b.menu.AddedItems("mFile(13)"), QStringList{"201" + file});
        QCOMPARE(b.menu.AddedItems("mFile(12)"), QStringList{"200" + file});
        QCOMPARE(b.menu.AddedItems("mFile(14)"),
                 (QStringList{"202Freecell - 2", "202Freecell - 1"}));
        // Re-adding a listed deal does not grow the count.
        QCOMPARE(mRecent::GetRecentCount(mRecent::MRUPlayed), qint16(2));

        mRecent::ClearRecent(mRecent::MRUPlayed);
        // After the list is cleared, the refresh brings back the None item. The stored list then
        // reports 0 in its count element.
        mRecent::RefreshRecentMenus();
        QCOMPARE(b.menu.AddedItems("mFile(14)"), QStringList{"202None"});
        QCOMPARE(mRecent::GetRecent(mRecent::MRUPlayed)[0], QString("0"));
    }
};

// Test entry point for TestRecent, followed by its moc include.
ORVANE_TEST_MAIN(TestRecent)
#include "tst_recent.moc"
