#include "TestMain.h"
#include "cGames.h"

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

} // namespace

class TestGames : public QObject {
    Q_OBJECT
private slots:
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

    void unknownNameChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "freecell";
        QTest::newRow("trailing blank") << "Freecell ";
        QTest::newRow("empty") << "";
        QTest::newRow("foreign") << "Klondike";
    }
    void unknownNameChangesNothing() {
        QFETCH(QString, name);
        cGames g;
        QVERIFY(mFreecell::DefineGame("Cascade", g));
        gGoalBase = 7;
        QVERIFY(!mFreecell::DefineGame(name, g));
        QCOMPARE(gGoalBase, 7);
        QCOMPARE(g.Name(), QString("Cascade"));
        QCOMPARE(g.Piles(CellWaste), 1);
        QCOMPARE(g.Piles(CellRes), 2);
        QCOMPARE(g.Cards(CellHome), 35);
        QCOMPARE(g.BaseX(), 9320);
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
