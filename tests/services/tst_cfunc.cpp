/*
 * Checks the recent lists and the item list kept by gFunc against what reaches the settings store,
 * read back slot by slot through mRegistry. init gives each test a fresh DataHome and cleanup
 * drops it, so every list starts unwritten. Tests set up a state by writing slots directly with
 * StoreSlots and check what was written with StoredSlots, where kUnset marks a slot never touched.
 * Recent list n is read from section MRUn and the item list from LIST0. GetMRU and GetLIST results
 * are compared with Counted: a count followed by ten places.
 */
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "SideConnection.h"
#include "TestData.h"
#include "TestMain.h"
#include "cFunc.h"
#include "mRegistry.h"

using orvane::test::DataHome;

namespace {

// Indexes passed to AddtoMRU and GetMRU; list n is read back from section MRUn, so kSaved lands in
// MRU1.
constexpr int kPlayed = 0, kSaved = 1; // recent lists
// Index of the item list, which the tests read back from section LIST0.
constexpr int kPictures = 0;           // item list

// Default handed to GetString, so a slot never written reads back as this text and can be told
// apart from a slot written as an empty string.
const QString kUnset = QStringLiteral("<unset>");
// Key path of the sections when read through a separate RegistryHive, joined with a suffix such as
// \MRU1.
const QString kBase = QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0");

// The ten slots of a section as stored, kUnset for a slot never written.
QStringList StoredSlots(const QString& section) {
    QStringList texts;
    // Slot names run from 1 to 10, not from 0 to 9.
    for (int i = 1; i <= 10; ++i)
        texts << mRegistry::GetString(section, QString::number(i), kUnset);
    return texts;
}

// Writes one slot per text from slot 1 upward; slots past the end stay unwritten, so three texts
// leave slots 4 to 10 reading kUnset.
void StoreSlots(const QString& section, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i)
        mRegistry::SaveString(section, QString::number(i + 1), texts[i]);
}

// The shape of a list handed out: the count first, then ten places.
QStringList Counted(const QStringList& entries, int count) {
    // Counted({"a"}, 1) gives "1", "a" and nine empty strings, eleven in all; the count is passed
    // on its own because a list with gaps reports fewer entries than places.
    QStringList list{QString::number(count)};
    list << entries;
    while (list.size() < 11) list << QString();
    return list;
}

// Numbered("f", 3) gives f1, f2, f3.
QStringList Numbered(const QString& stem, int n) {
    QStringList texts;
    for (int i = 1; i <= n; ++i) texts << stem + QString::number(i);
    return texts;
}

} // namespace

class TestFunc : public QObject {
    Q_OBJECT
private slots:
    // A fresh data home for each test, so slots written in one test never reach the next.
    void init() { home_ = std::make_unique<DataHome>(); }
    void cleanup() { home_.reset(); }

    // The first add puts the entry in slot 1 and writes the other nine as empty strings, so none
    // of them reads kUnset afterwards.
    void firstRecentEntryWritesAllTenSlots() {
        gFunc->AddtoMRU(kPlayed, "Freecell - 8342");
        QStringList expected{"Freecell - 8342"};
        for (int i = 2; i <= 10; ++i) expected << "";
        QCOMPARE(StoredSlots("MRU0"), expected);
        QCOMPARE(StoredSlots("MRU1"), QStringList(10, kUnset)); // the other lists untouched
    }

    // Ten adds fill the list newest first; an eleventh goes into slot 1, moves every entry down
    // one and drops Game - 1 off the tail, while the count stays 10.
    void recentEntriesGoOnTopAndTheTenthDropsOff() {
        for (const QString& e : Numbered("Game - ", 10)) gFunc->AddtoMRU(kSaved, e);
        QStringList newestFirst = Numbered("Game - ", 10);
        std::reverse(newestFirst.begin(), newestFirst.end());
        QCOMPARE(gFunc->GetMRU(kSaved), Counted(newestFirst, 10));

        gFunc->AddtoMRU(kSaved, "Game - 11");
        newestFirst.prepend("Game - 11");
        newestFirst.removeLast(); // "Game - 1", the oldest
        QCOMPARE(gFunc->GetMRU(kSaved), Counted(newestFirst, 10));
        QCOMPARE(gFunc->GetMRUCount(kSaved), qint16(10));
    }

    // A write refused half way through the shift: the list stays as it was, in memory and in
    // the database, and the player is told once.
    void aRecentEntryFailingHalfWayLeavesTheList() {
        const QStringList before = Numbered("Game - ", 7);
        StoreSlots("MRU1", before);
        // The trigger aborts updates of slot 5 in MRU1 only. Adding Game - 8 moves each entry
        // down, so slot 5 would receive Game - 4 from slot 4; that write fails, and the test
        // expects no part of the shift to remain.
        QVERIFY(orvane::test::RunSql(RegistryHive::DefaultFile(),
                                     {"CREATE TRIGGER refuse5 BEFORE UPDATE ON hive_values"
                                      " WHEN NEW.key_fold LIKE '%\\mru1' AND NEW.name_fold = '5'"
                                      " BEGIN SELECT RAISE(ABORT, 'no'); END"}));
        orvane::test::ScriptedPrompter prompter;
        gFunc->AddtoMRU(kSaved, "Game - 8");
        QCoreApplication::processEvents();
        // A single message, even though the shift is made of several writes; processEvents lets
        // the queued message show first.
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY(prompter.Texts().at(0).contains("Key: '5' to value: 'Game - 4'"));
        // Slots 8 to 10 stay unwritten too, so not even an empty text was written past the old
        // end.
        QCOMPARE(StoredSlots("MRU1"), before + QStringList(3, kUnset));
        // A second RegistryHive on the same file shows what reached the database, not just what
        // mRegistry returns.
        RegistryHive other(RegistryHive::DefaultFile());
        for (int i = 1; i <= 7; ++i)
            QCOMPARE(other.Read(kBase + "\\MRU1", QString::number(i))->text, before.at(i - 1));
        QVERIFY(!other.Read(kBase + "\\MRU1", "8"));
    }

    // The list already holds d: the same text is not added again, while D counts as new because
    // the match is exact.
    void aListedRecentEntryKeepsItsPlace_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("added");
        QTest::newRow("same text") << "d" << false;
        QTest::newRow("other letter case") << "D" << true;
        QTest::newRow("new") << "e" << true;
    }
    void aListedRecentEntryKeepsItsPlace() {
        QFETCH(QString, entry);
        QFETCH(bool, added);
        const QStringList before{"a", "b", "c", "d", "", "", "", "", "", ""};
        StoreSlots("MRU2", before);
        // List index 2 is read back from section MRU2.
        gFunc->AddtoMRU(2, entry);
        QStringList expected = before;
        // An added entry goes on top, and the tenth place falls off.
        if (added) {
            expected.prepend(entry);
            expected.removeLast();
        }
        QCOMPARE(StoredSlots("MRU2"), expected);
    }

    // An empty text changes nothing, whether the list has a free slot or is full.
    void anEmptyTextIsNoRecentEntry_data() {
        QTest::addColumn<QStringList>("before");
        QTest::newRow("list with a free slot")
            << QStringList{"a", "", "c", "", "", "", "", "", "", ""};
        QTest::newRow("full list") << Numbered("x", 10);
    }
    void anEmptyTextIsNoRecentEntry() {
        QFETCH(QStringList, before);
        StoreSlots("MRU0", before);
        gFunc->AddtoMRU(kPlayed, "");
        QCOMPARE(StoredSlots("MRU0"), before);
    }

    // Recent lists keep their gaps in place; the count is the number of non-empty slots, here a, c
    // and j, so 3, even with j in slot 10.
    void recentListKeepsItsGaps() {
        StoreSlots("MRU0", {"a", "", "c", "", "", "", "", "", "", "j"});
        QCOMPARE(gFunc->GetMRU(kPlayed),
                 (QStringList{"3", "a", "", "c", "", "", "", "", "", "", "j"}));
        QCOMPARE(gFunc->GetMRUCount(kPlayed), qint16(3));
        // A list never written still gives eleven strings, with count 0.
        QCOMPARE(gFunc->GetMRU(kSaved), Counted({}, 0)); // a list never written
    }

    // After a clear, each slot holds an empty string rather than being unwritten, so StoredSlots
    // sees ten empty texts and no kUnset.
    void clearEmptiesEverySlot() {
        for (const QString& e : Numbered("f", 4)) gFunc->AddtoMRU(kSaved, e);
        gFunc->ClearMRU(kSaved);
        QCOMPARE(gFunc->GetMRUCount(kSaved), qint16(0));
        QCOMPARE(StoredSlots("MRU1"), QStringList(10, QString()));
    }

    // Items go into the lowest free slot rather than on top: p4 fills the gap in slot 2, and p5
    // then takes slot 4.
    void itemsFillTheLowestFreeSlot() {
        StoreSlots("LIST0", {"p1", "", "p3"});
        QVERIFY(gFunc->AddtoLIST(kPictures, "p4"));
        QCOMPARE(StoredSlots("LIST0").mid(0, 4), (QStringList{"p1", "p4", "p3", kUnset}));
        QVERIFY(gFunc->AddtoLIST(kPictures, "p5"));
        QCOMPARE(StoredSlots("LIST0").at(3), QString("p5"));
    }

    // Adding compares exactly, so a case variant is added as new. A full list of ten and an empty
    // text are both refused, with false returned.
    void addingAnItem_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("added");
        const QStringList three{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"};
        QTest::newRow("listed") << three << "/p/b.jpg" << false;
        QTest::newRow("listed in other case") << three << "/P/B.JPG" << true;
        QTest::newRow("new") << three << "/p/d.jpg" << true;
        QTest::newRow("ten listed") << Numbered("/p/", 10) << "/p/new" << false;
        QTest::newRow("empty text") << three << "" << false;
    }
    void addingAnItem() {
        QFETCH(QStringList, before);
        QFETCH(QString, entry);
        QFETCH(bool, added);
        StoreSlots("LIST0", before);
        QCOMPARE(gFunc->AddtoLIST(kPictures, entry), added);
        const QStringList after = gFunc->GetLIST(kPictures);
        // The count after the call is the old size plus one only when the entry was added; the
        // entry must be among the counted places if it was added or already listed.
        const int count = int(before.size()) + (added ? 1 : 0);
        QCOMPARE(after.first().toInt(), count);
        QCOMPARE(after.mid(1, count).contains(entry), added || before.contains(entry));
    }

    // Adding compares exactly, so both spellings go in; IsExists ignores case, so any spelling
    // finds them, while another extension does not.
    void itemsCompareWithoutCaseWhenLookedUp() {
        QVERIFY(gFunc->AddtoLIST(kPictures, "/home/ann/Beach.jpg"));
        QVERIFY(gFunc->AddtoLIST(kPictures, "/home/ann/BEACH.jpg"));
        QVERIFY(gFunc->IsExists(kPictures, "/HOME/ANN/beach.JPG"));
        QVERIFY(!gFunc->IsExists(kPictures, "/home/ann/Beach.png"));
        // Only the first slot that matches is freed.
        gFunc->RemoveListItem(kPictures, "/home/ann/beach.jpg");
        // Removal ignores case but frees only Beach.jpg in slot 1; GetLIST closes the gap, so
        // BEACH.jpg comes out first.
        QCOMPARE(gFunc->GetLIST(kPictures), Counted({"/home/ann/BEACH.jpg"}, 1));
        QVERIFY(gFunc->IsExists(kPictures, "/home/ann/Beach.jpg"));
    }

    // GetLIST closes the gap only when reading; the stored slot stays free, so four goes back into
    // slot 2.
    void removingAnItemClosesTheListsGap() {
        StoreSlots("LIST0", {"one", "two", "three"});
        gFunc->RemoveListItem(kPictures, "two");
        QCOMPARE(gFunc->GetLIST(kPictures), Counted({"one", "three"}, 2));
        QVERIFY(gFunc->AddtoLIST(kPictures, "four"));
        QCOMPARE(StoredSlots("LIST0").mid(0, 3), (QStringList{"one", "four", "three"}));
    }

    // Removing a text that is not listed writes no slot, so the unwritten ones still read kUnset.
    void removingAnUnlistedItemWritesNothing() {
        StoreSlots("LIST0", {"one"});
        gFunc->RemoveListItem(kPictures, "two");
        QCOMPARE(StoredSlots("LIST0"), QStringList{"one"} + QStringList(9, kUnset));
    }

    // Unlike recent lists, the item list drops its gaps across all ten slots, including slot 10,
    // and is still padded to eleven strings.
    void itemListClosesGapsAcrossAllTenSlots() {
        StoreSlots("LIST0", {"", "b", "", "", "", "", "", "", "", "j"});
        QCOMPARE(gFunc->GetLIST(kPictures), Counted({"b", "j"}, 2));
        QCOMPARE(gFunc->GetLIST(kPictures).size(), 11);
    }

    // A path that starts with a variable keeps it and reads back expanded; any other "%" in an
    // entry is the player's own text and comes back as it was.
    void entriesWithPercentSigns_data() {
        // The test sets ORVANE_GAMES to /games, so %ORVANE_GAMES%/a.vq0 reads back as
        // /games/a.vq0; only a variable at the very start is expanded.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("leading variable") << "%ORVANE_GAMES%/a.vq0"
                                          << "/games/a.vq0";
        QTest::newRow("percent signs inside") << "/home/%ann%/a.vq0"
                                              << "/home/%ann%/a.vq0";
        QTest::newRow("game with a percent") << "100% - 7"
                                             << "100% - 7";
    }
    void entriesWithPercentSigns() {
        QFETCH(QString, entry);
        QFETCH(QString, readBack);
        // Set before the adds and unset at the end, so the variable does not reach the other rows.
        qputenv("ORVANE_GAMES", "/games");
        gFunc->AddtoMRU(kSaved, entry);
        QCOMPARE(gFunc->GetMRU(kSaved).at(1), readBack);
        QVERIFY(gFunc->AddtoLIST(kPictures, entry));
        QCOMPARE(gFunc->GetLIST(kPictures).at(1), readBack);
        qunsetenv("ORVANE_GAMES");
    }

    void bothKindsHoldTen() {
        // Both kinds report ten places, matching the ten slots the other tests read.
        QCOMPARE(gFunc->GetMRU_Max(), 10);
        QCOMPARE(gFunc->GetLIST_Max(), 10);
    }

private:
    std::unique_ptr<DataHome> home_;
};

ORVANE_TEST_MAIN(TestFunc)
#include "tst_cfunc.moc"
