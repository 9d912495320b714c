#include "TestData.h"
#include "TestMain.h"
#include "cGames.h"
#include "mFreecell.h"

#include <QSet>

namespace {

// Cards the tableau deal of a pattern lays down, from the rules of the deal, so that a slip in
// Piles, Cards or CardsOpen shows up against the pattern the row names.
int PatternCards(const cGames& g, int available) {
    const int p = g.Piles(CellHome);
    switch (g.HomeType()) {
    case 1:
        return p * (p + 1) / 2; // a triangle, pile r from row r
    case 7:
        return std::min(p * (p + 1) / 2, available); // a triangle, ends with the stock
    case 2:
        return 52; // each card onto its suit's pile
    case 3: {      // nine piles of c+1, c+2, .. c+5, .. c+1 cards
        const int c = g.StockMove() != 0 ? 1 : 3;
        int n = 0;
        for (int step : {0, 1, 2, 3, 4, 3, 2, 1, 0}) n += c + step + 1;
        return n;
    }
    case 5:
        return available; // until the stock is empty
    default:
        return g.Cards(CellHome); // row-wise
    }
}

int Row(const QString& name) {
    const auto defs = mFreecell::GameDefs();
    for (int i = 0; i < int(defs.size()); ++i)
        if (name == QLatin1String(defs[i].Name)) return i;
    return -1;
}

} // namespace

class TestGames : public QObject {
    Q_OBJECT
    orvane::test::TestData data_;

private slots:
    void initTestCase() { mFreecell::InitCatalogue(); }

    void definitionsAreConsistent_data() {
        QTest::addColumn<QString>("name");
        for (const GameDef& d : mFreecell::GameDefs()) QTest::newRow(d.Name) << QString(d.Name);
    }
    void definitionsAreConsistent() {
        QFETCH(QString, name);
        cGames g;
        QVERIFY(mFreecell::DefineGame(name, g));
        QCOMPARE(g.Name(), name);

        const int total = g.TotalCards();
        QVERIFY(total == 26 || total == 52 || total == 104);

        // The row is the game's catalogue entry, and plays with the catalogue's deck. The one
        // game whose row says otherwise is "Milligan Cell": listed with one deck, played with
        // two (one card on each of 8 piles, 96 in the stock).
        QCOMPARE(gData->GetGameID(name), Row(name) + 1);
        const QString deck = gData->GetDeck(name);
        const int deckCards = deck == "Half (26 Cards)"   ? 26
                              : deck == "One (52 Cards)"  ? 52
                              : deck == "Two (104 Cards)" ? 104
                                                          : 0;
        QCOMPARE(deckCards, name == "Milligan Cell" ? 52 : total);

        // Every card is in exactly one place after the deal: tableau, reserve, waste,
        // foundation base or the stock that is left over.
        const int laid = g.Cards(CellGoal) + g.Cards(CellWaste) + g.Cards(CellRes);
        const int tableau = PatternCards(g, total - laid);
        QCOMPARE(tableau, g.Cards(CellHome));
        const int stock = total - laid - tableau;
        QVERIFY2(stock >= 0, "more cards dealt than the deck holds");
        // Cards left in the stock must be reachable: the stock shows its placeholder, and a
        // closed stock that does not deal rows sends them one by one to a waste.
        if (stock > 0) QVERIFY(g.StockNum() > 0);
        const bool needsWaste = stock > 0 && g.StockType() == 0 && g.StockMove() != 2;
        QCOMPARE(g.Piles(CellWaste) > 0, needsWaste);

        // The bounds of the card matrix and the board's placeholders.
        QVERIFY(g.Piles(CellHome) >= 1 && g.Piles(CellHome) <= 18);
        QVERIFY(g.Piles(CellGoal) >= 1 && g.Piles(CellGoal) <= 8);
        QVERIFY(g.Piles(CellRes) >= 0 && g.Piles(CellRes) <= 10);
        for (int c = 0; c < CellCount; ++c) QVERIFY(g.Piles(c) <= 21);
        QVERIFY(g.Cards(CellGoal) <= g.Piles(CellGoal));
        QVERIFY(g.Cards(CellRes) <= g.Piles(CellRes) * 13);
        QCOMPARE(g.Piles(CellStock), 1);

        // Foundations can take the whole deck: 13 a pile, or whole runs in "Spider" games.
        if (g.Tag() != QLatin1String("Spider")) QCOMPARE(g.Piles(CellGoal) * 13, total);

        // Layout values that the place computation divides by or takes roots of.
        for (int c : {int(CellHome), int(CellGoal), int(CellRes)}) {
            QVERIFY(g.Record(c).Div >= 1);
            QVERIFY(g.Record(c).PileOrder >= 0 && g.Record(c).PileOrder <= 3);
        }
        // Every place fits a 16-bit coordinate, and the first place of every pile lies on the
        // 15480-twip board.
        for (int c = 0; c < CellCount; ++c)
            for (int p = 0; p < g.Piles(c); ++p) {
                const int x0 = g.GetCordX(c, p, 0, 0);
                QVERIFY(x0 >= 0 && x0 + 1065 <= 15480);
                QVERIFY(g.GetCordY(c, p, 0, 0) >= 0);
                for (int pos = 0; pos < total; ++pos) {
                    QVERIFY(qAbs(g.GetCordX(c, p, pos, 0)) <= 32767);
                    QVERIFY(qAbs(g.GetCordY(c, p, pos, 0)) <= 32767);
                }
            }
        QCOMPARE(g.MultiMove(), true);
        QCOMPARE(g.Redeals(), -1);
        QCOMPARE(g.ResNum(), -1);
    }

    void namesAreDistinctAndInCatalogueOrder() {
        QSet<QString> seen;
        for (const GameDef& d : mFreecell::GameDefs()) seen.insert(QString(d.Name));
        QCOMPARE(seen.size(), 62);
        // Alphabetical but for one pair.
        QCOMPARE(QString(mFreecell::GameDefs()[54].Name), QString("Spidercells"));
        QCOMPARE(QString(mFreecell::GameDefs()[55].Name), QString("Spider Freecell"));
    }

    // A name without a row still gets the defaults every start writes (no reserve, no waste,
    // the Ace as base, the name itself), and keeps all else from the previous game.
    void unknownNameGetsDefaultsOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "freecell";
        QTest::newRow("trailing blank") << "Freecell ";
        QTest::newRow("empty") << "";
        QTest::newRow("foreign") << "Klondike";
    }
    void unknownNameGetsDefaultsOnly() {
        QFETCH(QString, name);
        cGames g;
        QVERIFY(mFreecell::DefineGame("Cascade", g));
        gGoalBase = 7;
        QVERIFY(!mFreecell::DefineGame(name, g));
        QCOMPARE(gGoalBase, 0);
        QCOMPARE(g.Name(), name);
        QCOMPARE(g.Piles(CellWaste), 0);
        QCOMPARE(g.Record(CellWaste).PosWidth, 30);
        QCOMPARE(g.Piles(CellRes), 0);
        QCOMPARE(g.Record(CellRes).Div, 20);
        QCOMPARE(g.ResNum(), -1);
        // "Cascade"'s tableau, foundations, stock and game-wide values stay.
        QCOMPARE(g.Cards(CellHome), 35);
        QCOMPARE(g.Order(CellGoal, 0), 5);
        QCOMPARE(g.StockMove(), 1);
        QCOMPARE(g.BaseX(), 9320);
    }

    // Spot rows read back through the getters, for the values that neither the deal counts nor
    // the layout checks above pin down: the build orders, the wrap, the tableau deal, the
    // foundation base, the stock and the game-wide rules.
    void spotRows_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QList<int>>("values");
        // Order(0), Order(3, 0), MultiOrder, AK(0), AK(3), EmptyNum, HomeType, SuitType,
        // CardsOpen, GoalType, StockMove, StockNum, StockType, DisAutoPlay, GoalDiv
        QTest::newRow("Double Galaxy")
            << "Double Galaxy"
            << "Spider" << QList<int>{1, 2, 1, 0, 0, -1, 0, 0, 0, 13, 0, 0, 0, -1, 4};
        QTest::newRow("Oasis") << "Oasis"
                               << "Freecell"
                               << QList<int>{4, 2, 4, 0, 0, -1, 0, 2, 0, 0, 3, 1, 1, 0, 0};
        QTest::newRow("Penguin") << "Penguin"
                                 << "Penguin"
                                 << QList<int>{1, 2, 1, -1, 1, 12, 0, 2, 0, 16, 0, 0, 0, 0, 0};
        QTest::newRow("Scorpion Freecell")
            << "Scorpion Freecell"
            << "" << QList<int>{4, 2, 9, 0, 0, 12, 6, 2, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("Simple Zodiac")
            << "Simple Zodiac"
            << "Freecell" << QList<int>{4, 2, 4, 0, 0, -1, 0, 2, 32, 0, 0, 0, 0, 0, 0};
        QTest::newRow("Stalactites")
            << "Stalactites"
            << "Stala" << QList<int>{0, 8, 0, 0, 1, -10, 0, 2, 0, 17, 0, 0, 0, -1, 0};
        QTest::newRow("Stripped Freecell")
            << "Stripped Freecell"
            << "Freecell" << QList<int>{4, 2, 4, 0, 0, -1, 0, 2, 0, 0, 0, 0, 2, 0, 0};
        QTest::newRow("Mission") << "Mission"
                                 << "Freecell"
                                 << QList<int>{4, 2, 4, 1, 1, -1, 0, 2, 0, 1, 0, 0, 0, 0, 0};
    }
    void spotRows() {
        QFETCH(QString, game);
        QFETCH(QString, tag);
        QFETCH(QList<int>, values);
        cGames g;
        QVERIFY(mFreecell::DefineGame(game, g));
        QCOMPARE(g.Tag(), tag);
        const QList<int> got{g.Order(CellHome, 0), g.Order(CellGoal, 0), g.MultiOrder(),
                             g.AK(CellHome),       g.AK(CellGoal),       g.EmptyNum(),
                             g.HomeType(),         g.SuitType(),         g.CardsOpen(),
                             g.GoalType(),         g.StockMove(),        g.StockNum(),
                             g.StockType(),        g.DisAutoPlay(),      g.GoalDiv()};
        QCOMPARE(got, values);
    }

    void noWasteCarriesOver() {
        cGames g;
        QVERIFY(mFreecell::DefineGame("Cascade", g));
        QCOMPARE(g.Piles(CellWaste), 1);
        gGoalBase = 5;
        QVERIFY(mFreecell::DefineGame("Freecell", g));
        QCOMPARE(gGoalBase, 0);
        QCOMPARE(g.Piles(CellWaste), 0);
        QCOMPARE(g.Record(CellWaste).PosWidth, 30);
        QCOMPARE(g.Piles(CellRes), 4);
        QCOMPARE(g.StockNum(), 0);
    }

    // One game of each layout type, worked out from its row. The board centres a layout BaseX
    // wide with an offset of (15480 - BaseX) / 2; a half twip goes to the even neighbour.
    void layoutTypes_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pile");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("closed");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Type 0 with groups: "Carnival", offset 2830, Div 6, DivWidth 4000 (the next row).
        // Pile 7: x = 2830 + 1465 + 1 * 1165, y = 200 + 0 + 4000 + 250.
        QTest::newRow("0 Carnival 7/1") << "Carnival" << 0 << 7 << 1 << 0 << 5460 << 4450;
        // Type 1: "SeaTowers" foundations, offset 1965, Div 2, DivWidth 9320 to the right.
        QTest::newRow("1 SeaTowers 0") << "SeaTowers" << 3 << 0 << 0 << 0 << 1965 << 200;
        QTest::newRow("1 SeaTowers 2") << "SeaTowers" << 3 << 2 << 0 << 0 << 11285 << 200;
        QTest::newRow("1 SeaTowers 3") << "SeaTowers" << 3 << 3 << 0 << 0 << 12450 << 200;
        // Type 2: "Fancell", offset 2092.5, cards to the right by 180, Div 3, rows 1490 apart.
        // Pile 0: 2092.5 rounds to 2092; pile 4 pos 2: 2092.5 + 3765 + 360 rounds to 6218.
        QTest::newRow("2 Fancell 0/0") << "Fancell" << 0 << 0 << 0 << 0 << 2092 << 1590;
        QTest::newRow("2 Fancell 4/2") << "Fancell" << 0 << 4 << 2 << 0 << 6218 << 3080;
        // Face-down cards 60 apart in type 2 as well: "Dream Fan" pile 4 with 2 face down,
        // pos 3: 2092.5 + 3765 + 2 * 60 + 180.
        QTest::newRow("2 Dream Fan closed") << "Dream Fan" << 0 << 4 << 3 << 2 << 6158 << 3080;
        // Type 3: "Avenue", offset 2530, piles one under the other 1540 apart, Div 4, groups
        // 5210 to the right. Pile 5 pos 2: x = 2530 + 1265 + 360 + 5210, y = 200 + 500 + 1540.
        QTest::newRow("3 Avenue 0/0") << "Avenue" << 0 << 0 << 0 << 0 << 3795 << 700;
        QTest::newRow("3 Avenue 5/2") << "Avenue" << 0 << 5 << 2 << 0 << 9365 << 2240;
        // Type 3 has no face-down compaction.
        QTest::newRow("3 Old Avenue closed") << "Old Avenue" << 0 << 5 << 2 << 2 << 9365 << 2240;
        // Odd BaseX both ways in one game: "Klondike Freecell", offset 2497.5.
        QTest::newRow("half down") << "Klondike Freecell" << 0 << 0 << 0 << 0 << 3762 << 1840;
        QTest::newRow("half up") << "Klondike Freecell" << 0 << 1 << 0 << 0 << 4928 << 1840;
        // Face-down compaction in type 0, pile 3: each face-down card placed over only
        // face-down cards, 60 apart; the face-up cards follow at PosWidth 250.
        QTest::newRow("closed 0") << "Klondike Freecell" << 0 << 3 << 0 << 0 << 7258 << 1840;
        QTest::newRow("closed 1") << "Klondike Freecell" << 0 << 3 << 1 << 1 << 7258 << 1900;
        QTest::newRow("closed 2") << "Klondike Freecell" << 0 << 3 << 2 << 2 << 7258 << 1960;
        QTest::newRow("open over 3") << "Klondike Freecell" << 0 << 3 << 3 << 3 << 7258 << 2020;
        QTest::newRow("next open") << "Klondike Freecell" << 0 << 3 << 4 << 3 << 7258 << 2270;
        // Stock and waste drift up and left by k = round(sqrt(pos)) div 2 steps of PosWidth.
        // "Cascade" (offset 3080, step 30): the top of 17 stock cards lies 60 up and left.
        QTest::newRow("Cascade stock 0") << "Cascade" << 1 << 0 << 0 << 0 << 3080 << 1840;
        QTest::newRow("Cascade stock 16") << "Cascade" << 1 << 0 << 16 << 0 << 3020 << 1780;
        QTest::newRow("Cascade waste 3") << "Cascade" << 2 << 0 << 3 << 0 << 3050 << 3450;
        // "Milligan Cell" (offset 2347.5): the top of 96 stock cards lies 150 up and left.
        QTest::newRow("Milligan stock 0") << "Milligan Cell" << 1 << 0 << 0 << 0 << 2348 << 200;
        QTest::newRow("Milligan stock 95") << "Milligan Cell" << 1 << 0 << 95 << 0 << 2198 << 50;
        // Raised foundations: "Petal" by its name, "Stalactites" by its tag "Stala".
        QTest::newRow("Petal base") << "Petal" << 3 << 1 << 0 << 0 << 9205 << 200;
        QTest::newRow("Petal on base") << "Petal" << 3 << 1 << 1 << 0 << 9205 << 450;
        QTest::newRow("Petal higher") << "Petal" << 3 << 1 << 6 << 0 << 9205 << 450;
        QTest::newRow("Stalactites base") << "Stalactites" << 3 << 0 << 0 << 0 << 7790 << 200;
        QTest::newRow("Stalactites on") << "Stalactites" << 3 << 0 << 1 << 0 << 7790 << 450;
        QTest::newRow("Freecell not raised") << "Freecell" << 3 << 0 << 1 << 0 << 8090 << 200;
    }
    void layoutTypes() {
        QFETCH(QString, game);
        QFETCH(int, cell);
        QFETCH(int, pile);
        QFETCH(int, pos);
        QFETCH(int, closed);
        QFETCH(int, x);
        QFETCH(int, y);
        cGames g;
        QVERIFY(mFreecell::DefineGame(game, g));
        QCOMPARE(g.GetCordX(cell, pile, pos, closed), x);
        QCOMPARE(g.GetCordY(cell, pile, pos, closed), y);
    }

    // The drift steps of a stack: k is 0 for positions 0-2, 1 for 3-12, 2 for 13-30, 3 for
    // 31-56, 4 for 57-90, 5 for 91-104.
    void stackDrift_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("k");
        for (auto [pos, k] : {std::pair{0, 0},
                              {2, 0},
                              {3, 1},
                              {12, 1},
                              {13, 2},
                              {30, 2},
                              {31, 3},
                              {56, 3},
                              {57, 4},
                              {90, 4},
                              {91, 5},
                              {104, 5}})
            QTest::newRow(qPrintable(QString::number(pos))) << pos << k;
    }
    void stackDrift() {
        QFETCH(int, pos);
        QFETCH(int, k);
        cGames g;
        g.Ext(15480, 0, 104, -1, "", 0, 0); // no centring offset
        g.Stock(1, 0, 1000, 2000, 7, 0, 0);
        g.Waste(1, 3000, 4000, 0, 0, 3);
        QCOMPARE(g.GetCordX(CellStock, 0, pos, 0), 1000 - 7 * k);
        QCOMPARE(g.GetCordY(CellStock, 5, pos, 0), 2000 - 7 * k); // the pile is ignored
        QCOMPARE(g.GetCordX(CellWaste, 0, pos, 0), 3000 - 3 * k);
        QCOMPARE(g.GetCordY(CellWaste, 0, pos, 0), 4000 - 3 * k);
    }

    // The raise of "Petal" goes by the exact name of the game being played.
    void raisedByExactNameOnly() {
        cGames g;
        g.Ext(15480, 0, 52, -1, "Freecell", 0, 0);
        g.Goal(4, 2, 4, 17, 1, 0, 0, 1000, 0, 20, 0, 0);
        g.SetName("Petal");
        QCOMPARE(g.GetCordY(CellGoal, 0, 1, 0), 250);
        g.SetName("petal");
        QCOMPARE(g.GetCordY(CellGoal, 0, 1, 0), 0);
    }

    // The second half of the foundations builds down in suit in the "FreecellAK" games.
    void foundationOrderPerPile_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QList<int>>("orders");
        QTest::newRow("Freecell AK") << "Freecell AK" << QList<int>{2, 2, 1, 1};
        QTest::newRow("Double Freecell AK")
            << "Double Freecell AK" << QList<int>{2, 2, 2, 2, 1, 1, 1, 1};
        QTest::newRow("Freecell") << "Freecell" << QList<int>{2, 2, 2, 2};
        QTest::newRow("Freecell Reversed") << "Freecell Reversed" << QList<int>{1, 1, 1, 1};
    }
    void foundationOrderPerPile() {
        QFETCH(QString, game);
        QFETCH(QList<int>, orders);
        cGames g;
        QVERIFY(mFreecell::DefineGame(game, g));
        QCOMPARE(g.Piles(CellGoal), orders.size());
        for (int p = 0; p < orders.size(); ++p) QCOMPARE(g.Order(CellGoal, p), orders[p]);
        // The tableau is never split.
        QCOMPARE(g.Order(CellHome, orders.size() - 1), g.Record(CellHome).Order);
    }

    void klondikeAKSplitsToo() {
        cGames g;
        g.Goal(4, 2, 4, 14, 0, 0, 0, 1000, 0, 20, 0, 0);
        g.Ext(9220, 200, 52, -1, "KlondikeAK", 0, 0);
        QCOMPARE(g.Order(CellGoal, 1), 2);
        QCOMPARE(g.Order(CellGoal, 2), 1);
        g.Ext(9220, 200, 52, -1, "KlondikeAK ", 0, 0); // tags compare exactly
        QCOMPARE(g.Order(CellGoal, 2), 2);
    }

    void multiOrderFallsBackToTableau_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("order");
        QTest::newRow("none of its own") << "Freecell" << 4;
        QTest::newRow("in suit") << "Baker's Spider" << 1;
        QTest::newRow("any run") << "Magic Freecell" << 9;
        QTest::newRow("colour runs") << "Spider Freecell" << 4;
    }
    void multiOrderFallsBackToTableau() {
        QFETCH(QString, game);
        QFETCH(int, order);
        cGames g;
        QVERIFY(mFreecell::DefineGame(game, g));
        QCOMPARE(g.MultiOrder(), order);
    }

    // What the setters leave alone keeps its value; the stock record serves only its places.
    void settersWriteTheirFieldsOnly() {
        cGames g;
        g.Res(3, 1, 10, 20, 30, 40, 5, 60, 1, -1);
        QCOMPARE(g.Record(CellRes).Order, 0);
        g.Stock(1, 2, 100, 200, 30, 1, 0);
        QCOMPARE(g.Record(CellStock).Cards, 0);
        QCOMPARE(g.Record(CellStock).Div, 0);
        g.SetStockNum(0);
        g.SetEmptyNum(4);
        QCOMPARE(g.StockNum(), 0);
        QCOMPARE(g.EmptyNum(), 4);
        QCOMPARE(g.StockMove(), 2);
        QCOMPARE(g.Record(7).Piles, 0); // outside 0..4: an empty record
        QCOMPARE(g.Compare(), 0);
        // A fresh record lays out without dividing by its Div of 0.
        QCOMPARE(g.GetCordY(CellHome, 3, 0, 0), 0);
    }

    // Spot places of "Freecell" (BaseX 9220, BaseY 200), worked out from its row:
    // centre offset (15480 - 9220) / 2 = 3130.
    void freecellPlaces_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pile");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // x = 3130 + pile * 1165, y = 200 + 1640 + pos * 250
        QTest::newRow("tableau 0/0") << 0 << 0 << 0 << 3130 << 1840;
        QTest::newRow("tableau 7/5") << 0 << 7 << 5 << 11285 << 3090;
        // one PosWidth above the first card: the drop target of an empty pile
        QTest::newRow("tableau 2/-1") << 0 << 2 << -1 << 5460 << 1590;
        // x = 3130 - 150 + 3 * 1115
        QTest::newRow("reserve 3") << 4 << 3 << 0 << 6325 << 200;
        // x = 3130 + 4960 + pile * 1115; foundation PosWidth 0 stacks every card on one spot
        QTest::newRow("foundation 0") << 3 << 0 << 0 << 8090 << 200;
        QTest::newRow("foundation 3/12") << 3 << 3 << 12 << 11435 << 200;
    }
    void freecellPlaces() {
        QFETCH(int, cell);
        QFETCH(int, pile);
        QFETCH(int, pos);
        QFETCH(int, x);
        QFETCH(int, y);
        cGames g;
        QVERIFY(mFreecell::DefineGame("Freecell", g));
        QCOMPARE(g.GetCordX(cell, pile, pos, 0), x);
        QCOMPARE(g.GetCordY(cell, pile, pos, 0), y);
    }
};

ORVANE_TEST_MAIN(TestGames)
#include "tst_games.moc"
