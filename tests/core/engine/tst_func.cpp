#include "BasicRandom.h"
#include "FakeCards.h"
#include "TestMain.h"
#include "cGames.h"
#include "mFunc.h"

using mFunc::RankSuit;

namespace {

// Pairs (Lower, Upper) that tell the build orders apart. Suits 0 and 2 share a colour.
struct Probe {
    RankSuit lower, upper;
};
constexpr Probe kProbes[] = {
    {{5, 0}, {4, 0}},  // a: down, same suit
    {{5, 0}, {4, 1}},  // b: down, other colour
    {{5, 0}, {4, 2}},  // c: down, same colour, other suit
    {{5, 0}, {6, 0}},  // d: up, same suit
    {{5, 0}, {6, 1}},  // e: up, other colour
    {{5, 0}, {6, 2}},  // f: up, same colour, other suit
    {{5, 0}, {5, 3}},  // g: equal rank
    {{5, 0}, {8, 0}},  // h: no step
    {{0, 0}, {12, 0}}, // i: King on Ace, same suit (the wrap building down)
    {{12, 0}, {0, 0}}, // j: Ace on King, same suit (the wrap building up)
    {{0, 0}, {12, 1}}, // k: King on Ace, other colour
};

} // namespace

class TestFunc : public QObject {
    Q_OBJECT
private slots:
    // One row per OrderCode: the expected answer for each probe a..k, with the wrap on (flag
    // -1) and off. Only -1 turns the wrap on, so flag 1 must answer as flag 0.
    void isInOrder_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("wrapped");
        QTest::addColumn<QString>("plain");
        //                                 abcdefghijk     abcdefghijk
        QTest::newRow("0 never") << 0 << "00000000000"
                                 << "00000000000";
        QTest::newRow("1 down suit") << 1 << "10000000100"
                                     << "10000000000";
        QTest::newRow("2 up suit") << 2 << "00010000010"
                                   << "00010000000";
        QTest::newRow("3 either suit") << 3 << "10010000110"
                                       << "10010000000";
        QTest::newRow("4 down colour") << 4 << "01000000001"
                                       << "01000000000";
        QTest::newRow("5 up colour") << 5 << "00001000000"
                                     << "00001000000";
        QTest::newRow("6 either colour") << 6 << "01001000001"
                                         << "01001000000";
        QTest::newRow("7 down any") << 7 << "11100000101"
                                    << "11100000000";
        QTest::newRow("8 up any") << 8 << "00011100010"
                                  << "00011100000";
        QTest::newRow("9 always") << 9 << "11111111111"
                                  << "11111111111";
        QTest::newRow("10 same rank") << 10 << "00000010000"
                                      << "00000010000";
        QTest::newRow("11 never") << 11 << "00000000000"
                                  << "00000000000";
        QTest::newRow("12 either any") << 12 << "11111100111"
                                       << "11111100000";
        QTest::newRow("13 never") << 13 << "00000000000"
                                  << "00000000000";
        QTest::newRow("14 never") << 14 << "00000000000"
                                  << "00000000000";
        QTest::newRow("15 down other suit") << 15 << "01100000001"
                                            << "01100000000";
        QTest::newRow("16 down same colour") << 16 << "10100000100"
                                             << "10100000000";
        QTest::newRow("17 up same colour") << 17 << "00010100010"
                                           << "00010100000";
        QTest::newRow("18 either same colour") << 18 << "10110100110"
                                               << "10110100000";
        QTest::newRow("19 up other suit") << 19 << "00001100000"
                                          << "00001100000";
        QTest::newRow("20 outside") << 20 << "00000000000"
                                    << "00000000000";
        QTest::newRow("-1 outside") << -1 << "00000000000"
                                    << "00000000000";
    }
    void isInOrder() {
        QFETCH(int, code);
        QFETCH(QString, wrapped);
        QFETCH(QString, plain);
        for (int i = 0; i < int(std::size(kProbes)); ++i) {
            const Probe& p = kProbes[i];
            const QByteArray where = QByteArray(1, char('a' + i));
            QVERIFY2(mFunc::IsInOrder(p.lower, p.upper, code, -1) == (wrapped[i] == '1'), where);
            QVERIFY2(mFunc::IsInOrder(p.lower, p.upper, code, 0) == (plain[i] == '1'), where);
            QVERIFY2(mFunc::IsInOrder(p.lower, p.upper, code, 1) == (plain[i] == '1'), where);
        }
    }

    void wrapEdgeCases() {
        // Either way with the wrap: a Queen on an Ace is still no step.
        QVERIFY(!mFunc::IsInOrder({0, 1}, {11, 1}, 3, -1));
        // A direction outside -1..1 never holds.
        QVERIFY(!mFunc::CompareCards({5, 0}, {4, 0}, 2, 3, 0));
        // A suit rule outside 1..5 is any suit.
        QVERIFY(mFunc::CompareCards({5, 0}, {4, 3}, -1, 9, 0));
    }

    void isInOrderReadsTheCards() {
        FakeCards cards;
        const int five = cards.Add(4, 0, CellHome, 0);
        const int four = cards.Add(3, 1, CellHome, 0);
        QVERIFY(mFunc::IsInOrder(cards, five, four, 4, 0));
        QVERIFY(!mFunc::IsInOrder(cards, four, five, 4, 0));
        // Code 9 holds even for a card tested against itself.
        QVERIFY(mFunc::IsInOrder(cards, five, five, 9, 0));
    }

    void maxMoveCards_data() {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("piles");
        QTest::addColumn<int>("riders");
        QTest::newRow("nothing free") << 0 << 0 << 0;
        QTest::newRow("4 cells") << 4 << 0 << 4;
        QTest::newRow("4 cells, 1 pile") << 4 << 1 << 9;
        QTest::newRow("2 piles") << 0 << 2 << 2;
        QTest::newRow("2 cells, 2 piles") << 2 << 2 << 8;
        QTest::newRow("1 cell, 3 piles") << 1 << 3 << 7;
    }
    void maxMoveCards() {
        QFETCH(int, cells);
        QFETCH(int, piles);
        QFETCH(int, riders);
        QCOMPARE(mFunc::MaxMoveCards(cells, piles), riders);
    }

    // The counts come from the board: Freecell with two reserve cells taken and one tableau
    // pile empty has E 2, C 1, so 2 + 1 * 3 riders.
    void maxMoveCardsCountsTheBoard() {
        cGames g;
        QVERIFY(mFreecell::DefineGame("Freecell", g));
        FakeCards cards;
        for (int p = 0; p < 7; ++p) cards.Add(p, 0, CellHome, p);
        cards.Add(9, 1, CellRes, 0);
        cards.Add(9, 2, CellRes, 3);
        QCOMPARE(mFunc::CountEmptyPiles(cards, g, CellHome), 1);
        QCOMPARE(mFunc::CountEmptyPiles(cards, g, CellRes), 2);
        QCOMPARE(mFunc::CountEmptyPiles(cards, g, CellWaste), 0); // no waste piles at all
        QCOMPARE(mFunc::MaxMoveCards(cards, g), 5);
    }

    void isRunInOrder() {
        cGames g;
        QVERIFY(mFreecell::DefineGame("Freecell", g)); // runs down in alternate colours
        FakeCards cards;
        const int nine = cards.Add(8, 0, CellHome, 2);
        cards.Add(7, 1, CellHome, 2);
        cards.Add(6, 0, CellHome, 2);
        const int six = cards.Add(5, 2, CellHome, 2); // same colour as the seven: breaks
        cards.Add(4, 3, CellHome, 2);
        QVERIFY(mFunc::IsRunInOrder(cards, g, nine, 0));
        QVERIFY(mFunc::IsRunInOrder(cards, g, nine, 2));
        QVERIFY(!mFunc::IsRunInOrder(cards, g, nine, 3));
        QVERIFY(!mFunc::IsRunInOrder(cards, g, nine, 4)); // the pair above the break holds
        QVERIFY(mFunc::IsRunInOrder(cards, g, six, 1));
        QVERIFY(!mFunc::IsRunInOrder(cards, g, six, 2)); // past the top of the pile
    }

    void isRunInOrderUsesMultiOrderAndWrap() {
        FakeCards cards;
        const int ace = cards.Add(0, 0, CellHome, 0);
        cards.Add(12, 1, CellHome, 0); // a King of the other colour on the Ace
        const int eight = cards.Add(7, 0, CellHome, 1);
        cards.Add(6, 2, CellHome, 1); // down, same colour

        cGames g;
        QVERIFY(mFreecell::DefineGame("Mission", g)); // tableau AK 1
        QVERIFY(mFunc::IsRunInOrder(cards, g, ace, 1));
        QVERIFY(mFreecell::DefineGame("Freecell", g));
        QVERIFY(!mFunc::IsRunInOrder(cards, g, ace, 1));
        // "Baker's Spider" lays any suit down on the tableau but lifts only runs in suit.
        QVERIFY(mFreecell::DefineGame("Baker's Spider", g));
        QVERIFY(mFunc::IsInOrder(cards, eight, eight + 1, g.Order(CellHome, 1), 0));
        QVERIFY(!mFunc::IsRunInOrder(cards, g, eight, 1));
        QVERIFY(mFreecell::DefineGame("Magic Freecell", g)); // runs of any cards
        QVERIFY(mFunc::IsRunInOrder(cards, g, eight, 1));
    }

    // The centre test is strict and rounds the half-twip centre of an odd or even left edge to
    // the even neighbour; the overlap test does not count a shared edge.
    void isOverPlace_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("overlap");
        QTest::addColumn<bool>("over");
        // Target at (1000, 2000), 1065 x 1440.
        QTest::newRow("centre on spot") << 1000 << 2000 << false << true;
        QTest::newRow("centre on left edge, even x") << 468 << 2000 << false << false;
        QTest::newRow("centre on left edge, odd x") << 467 << 2000 << false << false;
        QTest::newRow("centre inside left, odd x") << 469 << 2000 << false << true;
        QTest::newRow("centre inside right, half down") << 1532 << 2000 << false << true;
        QTest::newRow("centre on right edge, half up") << 1533 << 2000 << false << false;
        QTest::newRow("centre on top edge") << 1000 << 1280 << false << false;
        QTest::newRow("centre inside top") << 1000 << 1281 << false << true;
        QTest::newRow("centre inside bottom") << 1000 << 2719 << false << true;
        QTest::newRow("centre on bottom edge") << 1000 << 2720 << false << false;
        QTest::newRow("touching left") << -65 << 2000 << true << false;
        QTest::newRow("overlap left") << -64 << 2000 << true << true;
        QTest::newRow("touching right") << 2065 << 2000 << true << false;
        QTest::newRow("overlap right") << 2064 << 2000 << true << true;
        QTest::newRow("touching above") << 1000 << 560 << true << false;
        QTest::newRow("overlap above") << 1000 << 561 << true << true;
        QTest::newRow("touching below") << 1000 << 3440 << true << false;
        QTest::newRow("overlap below") << 1000 << 3439 << true << true;
        QTest::newRow("overlap corner") << 2064 << 3439 << true << true;
        QTest::newRow("corner fails centre") << 2064 << 3439 << false << false;
    }
    void isOverPlace() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, overlap);
        QFETCH(bool, over);
        QCOMPARE(mFunc::IsOverPlace(x, y, 1000, 2000, overlap), over);
    }

    // The dragged card's corner is rounded, halves to even, and the target place comes from
    // the layout with the pile's face-down cards: in "Klondike Freecell" pile 3 with three
    // face-down cards has its fourth card 180 twips below the first, not 750.
    void isOverTargetReadsCardAndLayout() {
        cGames g;
        QVERIFY(mFreecell::DefineGame("Klondike Freecell", g));
        FakeCards cards;
        for (int i = 0; i < 3; ++i) cards.Add(i, 0, CellHome, 3, 1);
        const int dragged = cards.Add(9, 1, CellRes, 0);
        const int tx = g.GetCordX(CellHome, 3, 3, 3);
        const int ty = g.GetCordY(CellHome, 3, 3, 3);
        QCOMPARE(ty, g.GetCordY(CellHome, 3, 0, 0) + 180);
        // The centre lands 1 twip inside the place's top edge only with the compaction.
        cards.MoveTo(dragged, tx, ty - 719);
        QVERIFY(mFunc::IsOverTarget(cards, g, dragged, CellHome, 3, 3, false));
        cards.MoveTo(dragged, tx, ty - 720);
        QVERIFY(!mFunc::IsOverTarget(cards, g, dragged, CellHome, 3, 3, false));
        // Left 2.5 rounds to 2, 3.5 to 4.
        cards.MoveTo(dragged, 2.5, 3.5);
        QCOMPARE(mFunc::CardLeft(cards, dragged), 2);
        QCOMPARE(mFunc::CardTop(cards, dragged), 4);
    }

    void cardReaders() {
        FakeCards cards;
        cards.Add(1, 0, CellGoal, 2);
        const int id = cards.Add(11, 3, CellGoal, 2, 1);
        QCOMPARE(mFunc::GetCardLoc(cards, id), (CardLoc{CellGoal, 2, 1}));
        QCOMPARE(mFunc::CardCell(cards, id), int(CellGoal));
        QCOMPARE(mFunc::CardPile(cards, id), 2);
        QCOMPARE(mFunc::CardPos(cards, id), 1);
        QCOMPARE(mFunc::CardNum(cards, id), 11);
        QCOMPARE(mFunc::CardSuit(cards, id), 3);
        QCOMPARE(mFunc::CardSuitpile(cards, id), 3);
        QCOMPARE(mFunc::CardFaceMode(cards, id), 1);
        QCOMPARE(mFunc::CardColor(cards, id), 2);
        QCOMPARE(mFunc::CardColor(cards, 0), 1);
        QCOMPARE(mFunc::ClosedCards(cards, 2), 0); // only tableau piles count
    }

    void gameNoBounds_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<float>("draw");
        QTest::addColumn<qint64>("number");
        const float top = float(0xFFFFFF) / 16777216.0f; // the largest draw
        QTest::newRow("1, lowest") << 1 << 0.0f << qint64(1);
        QTest::newRow("1, 0.1 also 1") << 1 << 0.1f << qint64(1);
        QTest::newRow("1, highest") << 1 << top << qint64(9);
        QTest::newRow("6, lowest") << 6 << 0.0f << qint64(1);
        QTest::newRow("6, half") << 6 << 0.5f << qint64(500000);
        QTest::newRow("6, highest") << 6 << top << qint64(999999);
        QTest::newRow("15, lowest") << 15 << 0.0f << qint64(1);
        QTest::newRow("15, half") << 15 << 0.5f << qint64(500000000000000);
        // 10^15 - 10^15 / 2^24, exactly, truncated.
        QTest::newRow("15, highest") << 15 << top << qint64(999999940395355);
        QTest::newRow("0 gives 1") << 0 << top << qint64(1);
        QTest::newRow("16 counts as 15") << 16 << top << qint64(999999940395355);
    }
    void gameNoBounds() {
        QFETCH(int, range);
        QFETCH(float, draw);
        QFETCH(qint64, number);
        QCOMPARE(mFunc::GameNoFromDraw(range, draw), number);
    }

    void randomGameNoStaysInRange() {
        BasicRandom rng;
        for (int range : {1, 6, 15}) {
            qint64 limit = 1;
            for (int i = 0; i < range; ++i) limit *= 10;
            for (int i = 0; i < 200; ++i) {
                const qint64 n = mFunc::RandomGameNo(range, rng);
                QVERIFY(n >= 1 && n < limit);
            }
        }
    }

    void formatSeconds_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0:00:00";
        QTest::newRow("59") << 59 << "0:00:59";
        QTest::newRow("65") << 65 << "0:01:05";
        QTest::newRow("3600") << 3600 << "1:00:00";
        QTest::newRow("3661") << 3661 << "1:01:01";
        QTest::newRow("86399") << 86399 << "23:59:59";
        QTest::newRow("a day") << 86400 << "24:00:00";
        QTest::newRow("90000, no wrap") << 90000 << "25:00:00";
        QTest::newRow("past 60 hours") << 360000 << "100:00:00";
        QTest::newRow("negative") << -65 << "-0:01:05";
    }
    void formatSeconds() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(mFunc::FormatSeconds(seconds), text);
    }
};

ORVANE_TEST_MAIN(TestFunc)
#include "tst_func.moc"
