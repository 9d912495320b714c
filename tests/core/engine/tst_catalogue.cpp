/*
 * Checks the game catalogue that mFreecell::InitCatalogue loads into the global gData. It covers
 * the product strings, the count of 62 games, a unique name and a deck for every ID from 1 to 62,
 * which games count as standard, how the deck sizes split, the naming order, and the answers given
 * for unknown names. Most tests walk the IDs 1 to 62 and look each name up in both directions.
 */
#include "Prompter.h"
#include "TestData.h"
#include "TestMain.h"
#include "cData.h"
#include "mFreecell.h"

#include <QSet>

using orvane::test::TestData;

class TestCatalogue : public QObject {
    Q_OBJECT
    TestData data_;

private slots:
    // Runs once before the first test slot; every other slot reads gData and relies on this load
    // having happened.
    void initTestCase() { mFreecell::InitCatalogue(); }

    void productAndSize() {
        QCOMPARE(gData->ProdName(), QString("Orvane 5.0"));
        QCOMPARE(gData->Version(), QString("5.0"));
        QCOMPARE(gData->TotalGames(), 62);
        QCOMPARE(gData->HelpFile(), QString("tavrel.chm"));
        QCOMPARE(gData->IncExt(), QString(".vq0"));
        QCOMPARE(gData->FinExt(), QString(".vq1"));
        QCOMPARE(Prompter::ApplicationTitle(), QString("Orvane 5.0"));
    }

    // Every entry is filled, each name once, and a name finds its own number back.
    void everyEntryFilledAndFoundByName() {
        QSet<QString> names;
        for (int gid = 1; gid <= 62; ++gid) {
            const QString name = gData->GetGName(gid);
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(gid)));
            QVERIFY(!gData->GetDeck(name).isEmpty());
            // GetGameID must invert GetGName, so a name maps back to the ID it was read from;
            // together with the set size check below, this proves that no two IDs share a name.
            QCOMPARE(gData->GetGameID(name), gid);
            names.insert(name);
        }
        QCOMPARE(names.size(), 62);
    }

    void standardGamesAreTheFourteen() {
        QStringList standard;
        // Names are collected in ID order whenever IsOriginal is false, so the expected list has
        // to follow that same order.
        for (int gid = 1; gid <= 62; ++gid)
            if (!gData->IsOriginal(gData->GetGName(gid))) standard << gData->GetGName(gid);
        QCOMPARE(standard,
                 (QStringList{"Baker's Game", "Bastion", "Eight Off", "Forecell", "Four Colors",
                              "Freecell", "Milligan Cell", "Penguin", "SeaTowers", "Seven By Four",
                              "Spidercells", "Stalactites", "Tuxedo", "Two Cells"}));
    }

    void deckSizes() {
        QStringList two, half;
        int one = 0;
        for (int gid = 1; gid <= 62; ++gid) {
            const QString name = gData->GetGName(gid);
            const QString deck = gData->GetDeck(name);
            if (deck == "Two (104 Cards)")
                two << name;
            else if (deck == "Half (26 Cards)")
                half << name;
            else if (deck == "One (52 Cards)")
                ++one;
            else
                QFAIL(qPrintable(name + ": " + deck));
        }
        // Fourteen two-deck games, one half deck and 47 single decks add up to all 62 entries; any
        // other deck string fails at once above.
        QCOMPARE(two.size(), 14);
        for (const QString& name : two)
            QVERIFY2(name.startsWith("Double ") || name == "Simple Zodiac" || name == "Zodiac",
                     qPrintable(name));
        QCOMPARE(half, QStringList{"Stripped Freecell"});
        QCOMPARE(one, 47);
    }

    // Alphabetical (letter case ignored), but for the one pair kept in its own order.
    void orderAndSpelling() {
        QCOMPARE(gData->GetGameID("Spidercells"), 55);
        QCOMPARE(gData->GetGameID("Spider Freecell"), 56);
        for (int gid = 2; gid <= 62; ++gid) {
            // Entry 56 is skipped because, ignoring case, "Spider Freecell" sorts before
            // "Spidercells" yet follows it; every other pair of neighbours must rise strictly.
            if (gid == 56) continue;
            QVERIFY2(gData->GetGName(gid - 1).compare(gData->GetGName(gid), Qt::CaseInsensitive) <
                         0,
                     qPrintable(gData->GetGName(gid)));
        }
        QCOMPARE(gData->GetGName(1), QString("Avenue"));
        QCOMPARE(gData->GetGName(28), QString("Freecell"));
        QCOMPARE(gData->GetGName(49), QString("SeaTowers"));
        QCOMPARE(gData->GetGName(50), QString("SeeSaw"));
        QCOMPARE(gData->GetGName(62), QString("Zodiac"));
    }

    void unknownNames_data() {
        QTest::addColumn<QString>("name");
        // Lookup is exact and case sensitive: a lower-case spelling, an added space, a name not in
        // the list and an empty string all miss.
        QTest::newRow("other case") << "freecell";
        QTest::newRow("blank") << "Sea Towers";
        QTest::newRow("foreign") << "Klondike";
        QTest::newRow("empty") << "";
    }
    void unknownNames() {
        QFETCH(QString, name);
        // Zero lies outside the valid IDs 1 to 62, so it marks a name that was not found; the deck
        // then comes back empty.
        QCOMPARE(gData->GetGameID(name), 0);
        QVERIFY(!gData->IsOriginal(name));
        QCOMPARE(gData->GetDeck(name), QString());
    }
};

ORVANE_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
