/*
 * Deals games through mStart::DealGame on a fresh cEngine and checks the resulting board. The
 * checks cover every card dealt once with the matrix and card state agreeing, each area holding
 * its defined count, the same deal from the same name and number, the shuffle following
 * BasicRandom, foundation bases, tableau heights and faces, the stock, the order of reports, and
 * whole golden layouts. Each test defines the game through Deal and then reads the board with
 * GetTop, GetPicID and Card. A RecordingBoardView is set on the engine before dealing wherever
 * placeholder or sound reports are checked.
 */
#include "BasicRandom.h"
#include "BoardText.h"
#include "RecordingBoardView.h"
#include "TestMain.h"
#include "cEngine.h"
#include "cGames.h"
#include "mStart.h"

#include <cmath>
#include <set>

// The deal of every game: each card dealt once, the matrix agreeing with the cards, every area
// holding what the definition gives it, and the same deal from the same name and number.
class TestDeal : public QObject {
    Q_OBJECT

    static GameNo Number(qint64 n) { return *GameNo::FromNumber(n); }

    // The game has to be defined in the engine's games table before the deal; a name that
    // DefineGame rejects fails the test, with the name as the message.
    static void Deal(cEngine& e, const QString& game, const GameNo& no) {
        QVERIFY2(mFreecell::DefineGame(game, e.Games()), qPrintable(game));
        mStart::DealGame(e, no);
    }

    // Sums over all PileCount piles of the cell, not only the game's own piles, so a card outside
    // them still counts; an empty pile has top -1 and adds 0.
    static int CardsIn(const cEngine& e, int cell) {
        int n = 0;
        for (int p = 0; p < cEngine::PileCount; ++p) n += e.GetTop(cell, p) + 1;
        return n;
    }

    // Unlike CardsIn, this covers only the game's own piles of the cell, giving one height per
    // pile; e.g. Freecell's eight tableau piles give eight entries.
    static QList<int> Heights(const cEngine& e, int cell) {
        QList<int> h;
        for (int p = 0; p < e.Games().Piles(cell); ++p) h << e.GetTop(cell, p) + 1;
        return h;
    }

    // Reads a tableau pile from the bottom up as d for face down and u for face up; e.g. "ddduuu"
    // is three hidden cards under three shown.
    static QString Faces(const cEngine& e, int pile) {
        QString f;
        for (int pos = 0; pos <= e.GetTop(CellHome, pile); ++pos)
            f += e.Card(e.GetPicID(CellHome, pile, pos)).FaceMode == FaceDown ? u'd' : u'u';
        return f;
    }

private slots:
    // Every game definition is dealt with four numbers, including GameNo::MaxNumber, so each game
    // meets the top of the number range.
    void everyGameDealsEveryCardOnce_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<qint64>("number");
        for (const GameDef& d : mFreecell::GameDefs())
            for (const qint64 n : {qint64(1), qint64(617), qint64(31999), GameNo::MaxNumber})
                QTest::addRow("%s %lld", d.Name, n) << QString::fromLatin1(d.Name) << n;
    }
    void everyGameDealsEveryCardOnce() {
        QFETCH(QString, game);
        QFETCH(qint64, number);
        cEngine e;
        Deal(e, game, Number(number));
        const cGames& g = e.Games();
        const int n = g.TotalCards();
        // MaxPos equals the card count, so PicIDs run from 0 to n-1 and the loops below can index
        // cards by ID.
        QCOMPARE(e.MaxPos(), n);

        std::set<int> values, seen;
        for (int id = 0; id < n; ++id) values.insert(e.Card(id).CardValue);
        QCOMPARE(int(values.size()), n); // a permutation of 0..n-1
        // Having n distinct values with the largest at n-1 rules out any value above the range.
        QCOMPARE(*values.rbegin(), n - 1);

        // Walks every slot of the matrix, not only the game's piles, so a stray card anywhere is
        // caught; each card found must point back to that same cell, pile and position.
        for (int cell = 0; cell < cEngine::CellCount; ++cell)
            for (int pile = 0; pile < cEngine::PileCount; ++pile) {
                const int top = e.GetTop(cell, pile);
                if (top >= 0) QVERIFY2(pile < g.Piles(cell), "a card outside the game's piles");
                for (int pos = 0; pos <= top; ++pos) {
                    const int id = e.GetPicID(cell, pile, pos);
                    QVERIFY2(id != NoCard, "a hole in a pile");
                    // insert returns false when it sees an ID a second time, so a card lying in
                    // two places fails here.
                    QVERIFY(seen.insert(id).second);
                    const CardState& c = e.Card(id);
                    QVERIFY(c.OnBoard);
                    QCOMPARE(c.Cell, cell);
                    QCOMPARE(c.Pile, pile);
                    QCOMPARE(c.Pos, pos);
                    // Face-down cards may lie only in the tableau or the stock.
                    if (c.FaceMode == FaceDown) QVERIFY(cell == CellHome || cell == CellStock);
                }
            }
        QCOMPARE(int(seen.size()), n);

        // What the definition gives each area.
        QCOMPARE(CardsIn(e, CellRes), g.Cards(CellRes));
        QCOMPARE(CardsIn(e, CellWaste), g.Cards(CellWaste));
        // For goal type 17 the expected foundation count is the number of foundation piles;
        // otherwise it is the definition's goal card count, with a negative value read as none.
        const int base = g.GoalType() == 17 ? g.Piles(CellGoal) : std::max(g.Cards(CellGoal), 0);
        QCOMPARE(CardsIn(e, CellGoal), base);
        const int home = CardsIn(e, CellHome);
        // Home types 0 and 6 must deal exactly the defined count, type 5 must leave stock pile 0
        // empty, and any other type only has to put at least one card in the tableau.
        switch (g.HomeType()) {
        case 0:
        case 6:
            QCOMPARE(home, g.Cards(CellHome));
            break;
        case 5: // the whole stock
            QCOMPARE(e.GetTop(CellStock, 0), -1);
            break;
        default:
            QVERIFY(home > 0);
            break;
        }
        // The stock must hold whatever no other area took; e.g. Freecell deals all 52 cards to the
        // tableau and nothing elsewhere, which leaves 0 in the stock.
        QCOMPARE(CardsIn(e, CellStock), n - home - base - g.Cards(CellRes) - g.Cards(CellWaste));
        // Every tableau pile shows its top card.
        for (int p = 0; p < g.Piles(CellHome); ++p)
            if (e.GetTop(CellHome, p) >= 0)
                QCOMPARE(e.Card(e.GetTopPicID(CellHome, p)).FaceMode, FaceUp);
    }

    void sameNameAndNumberSameDeal_data() {
        QTest::addColumn<QString>("game");
        QTest::newRow("Freecell") << QStringLiteral("Freecell");
        QTest::newRow("SeeSaw") << QStringLiteral("SeeSaw");   // draws after the shuffle
        QTest::newRow("Penguin") << QStringLiteral("Penguin"); // base from the first card
        QTest::newRow("Zodiac") << QStringLiteral("Zodiac");   // two decks
    }
    void sameNameAndNumberSameDeal() {
        QFETCH(QString, game);
        cEngine a, b, c, d;
        Deal(a, game, Number(4711));
        Deal(b, game, Number(4711));
        // The text form, even with spaces and a leading zero, must yield the same deal as
        // FromNumber, so all four boards match a.
        Deal(c, game, *GameNo::FromText(QStringLiteral("4711")));
        Deal(d, game, *GameNo::FromText(QStringLiteral(" 04711 ")));
        // Every card: value, face and place.
        for (cEngine* other : {&b, &c, &d}) {
            QCOMPARE(BoardText::Lines(*other), BoardText::Lines(a));
            for (int id = 0; id < a.MaxPos(); ++id) {
                QCOMPARE(other->Card(id).CardValue, a.Card(id).CardValue);
                QCOMPARE(other->Card(id).FaceMode, a.Card(id).FaceMode);
            }
        }
        // Dealing again over a played board gives the deal again.
        Deal(a, game, Number(4712));
        // Dealing 4712 first leaves a different board; redealing 4711 over it must match b
        // exactly, so nothing of the earlier board may survive.
        Deal(a, game, Number(4711));
        QCOMPARE(BoardText::Lines(a), BoardText::Lines(b));
    }

    void shuffleFollowsTheGenerator() {
        // The first card drawn: reset with -10, seeded with 1, one draw, scaled to 51.
        BasicRandom r;
        r.Rnd(-10.0f);
        r.Randomize(1.0);
        const float product = r.Rnd() * 51.0f; // a single times an integer is a single
        // nearbyint rounds in the current rounding mode, which is to nearest with ties to even by
        // default.
        const int first = int(std::nearbyint(product));
        const std::vector<int> deck = mStart::ShuffleDeck(52, Number(1));
        QCOMPARE(deck[0], first);
        // The text form of the number must shuffle identically, and the next number must shuffle
        // differently.
        QCOMPARE(mStart::ShuffleDeck(52, *GameNo::FromText("1")), deck);
        QVERIFY(mStart::ShuffleDeck(52, Number(2)) != deck);
    }

    // The foundations' bases and their placeholder pictures by goal type.
    void goalTypes_data() {
        // Row names begin with the goal type; goalBase is a rank index from 0 (Ace) to 12 (King),
        // as in the Twos and Kings rows, and an empty string marks an empty foundation.
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("goalBase");
        QTest::addColumn<QStringList>("foundations");
        QTest::addColumn<QList<int>>("pictures");
        // Spider Freecell bases on Aces but starts with only two of them placed, so its last two
        // foundations are empty.
        QTest::newRow("0 Aces, two placed")
            << QStringLiteral("Spider Freecell") << 0 << QStringList{"AS", "AH", "", ""}
            << QList<int>{0, 0, 0, 0};
        QTest::newRow("1 Twos") << QStringLiteral("Mission") << 1
                                << QStringList{"2S", "2H", "2C", "2D"} << QList<int>{1, 1, 1, 1};
        QTest::newRow("12 Kings") << QStringLiteral("Freecell Reversed") << 12
                                  << QStringList{"KS", "KH", "KC", "KD"}
                                  << QList<int>{12, 12, 12, 12};
        QTest::newRow("13 runs") << QStringLiteral("Galaxy") << 0 << QStringList{"", "", "", ""}
                                 << QList<int>{13, 13, 13, 13};
        QTest::newRow("14 Aces and Kings")
            << QStringLiteral("Freecell AK") << 0 << QStringList{"AS", "AH", "KC", "KD"}
            << QList<int>{0, 0, 12, 12};
    }
    void goalTypes() {
        QFETCH(QString, game);
        QFETCH(int, goalBase);
        QFETCH(QStringList, foundations);
        QFETCH(QList<int>, pictures);
        cEngine e;
        // Only placeholder reports are kept, so the loop below sees nothing else.
        RecordingBoardView view(RecordingBoardView::Holders);
        e.SetView(&view);
        Deal(e, game, Number(99));
        QCOMPARE(e.GoalBase(), goalBase);
        QStringList found, pics;
        for (int p = 0; p < foundations.size(); ++p) {
            const int id = e.GetTopPicID(CellGoal, p);
            // NoCard becomes an empty string, which matches the data's blanks for an empty
            // foundation.
            found << (id == NoCard ? QString() : BoardText::CardName(e.Card(id)));
        }
        QCOMPARE(found, foundations);
        for (const QString& ev : view.Events)
            if (ev.startsWith("holder foundation")) pics << ev.section(' ', 6, 6);
        QStringList expected;
        for (int p : pictures) expected << QString::number(p);
        QCOMPARE(pics, expected);
    }

    // Penguin: card 0 bases foundation 0, the next two of its rank the next two; the fourth
    // card of that rank is dealt; an empty pile takes the rank below.
    void goalType16BasesOnTheFirstCard() {
        cEngine e;
        Deal(e, QStringLiteral("Penguin"), Number(12345));
        // Card 0 is the first card in PicID order, and its rank sets the base.
        const int base = e.Card(0).Num;
        QCOMPARE(e.GoalBase(), base);
        QCOMPARE(e.GetTopPicID(CellGoal, 0), 0);
        QList<int> sameRank;
        for (int id = 1; id < 52; ++id)
            if (e.Card(id).Num == base) sameRank << id;
        // One deck holds four cards of each rank: card 0 and three more. The first two of these go
        // to foundations 1 and 2, and the third stays in the tableau.
        QCOMPARE(sameRank.size(), 3);
        QCOMPARE(e.GetTopPicID(CellGoal, 1), sameRank[0]);
        QCOMPARE(e.GetTopPicID(CellGoal, 2), sameRank[1]);
        QCOMPARE(e.Card(sameRank[2]).Cell, int(CellHome));
        QCOMPARE(e.GetTop(CellGoal, 3), -1);
        // The empty-pile rank is one below the base and wraps from Ace to King; e.g. base 5 gives
        // 4, and base 0 gives 12.
        QCOMPARE(e.Games().EmptyNum(), base == 0 ? 12 : base - 1);
    }

    // Petal: the first card of each suit in PicID order; its placeholder shows its rank.
    void goalType17BasesOnTheFirstOfEachSuit() {
        cEngine e;
        RecordingBoardView view(RecordingBoardView::Holders);
        e.SetView(&view);
        Deal(e, QStringLiteral("Petal"), Number(8));
        for (int p = 0; p < 4; ++p) {
            int first = -1;
            // Scans PicIDs upward and stops at the first card of suit p, so foundation p must hold
            // the first card of that suit.
            for (int id = 0; id < 52 && first < 0; ++id)
                if (e.Card(id).Suit == p) first = id;
            QCOMPARE(e.GetTopPicID(CellGoal, p), first);
            const QStringList holder =
                view.Events.filter(QStringLiteral("holder foundation %1 pile").arg(p));
            QCOMPARE(holder.size(), 1);
            QCOMPARE(holder[0].section(' ', 6, 6).toInt(), e.Card(first).Num);
        }
    }

    void dealPatterns_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<QStringList>("faces"); // per pile, bottom up; empty: not checked
        // Row names begin with the deal pattern number; heights list the game's tableau piles from
        // left to right.
        QTest::newRow("0 Freecell")
            << QStringLiteral("Freecell") << QList<int>{7, 7, 7, 7, 6, 6, 6, 6} << QStringList{};
        QTest::newRow("0 Color Fantasy, 24 open")
            << QStringLiteral("Color Fantasy") << QList<int>{7, 7, 7, 7, 6, 6, 6, 6}
            << QStringList{"dddduuu", "dddduuu", "dddduuu", "dddduuu",
                           "ddduuu",  "ddduuu",  "ddduuu",  "ddduuu"};
        QTest::newRow("1 Majesty")
            << QStringLiteral("Majesty") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
            << QStringList{"u", "du", "ddu", "dddu", "ddddu", "dddddu", "ddddddu", "dddddddu"};
        QTest::newRow("1 Klondike Freecell")
            << QStringLiteral("Klondike Freecell") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
            << QStringList{"u", "uu", "uuu", "uuuu", "uuuuu", "uuuuuu", "uuuuuuu", "uuuuuuuu"};
        // Four Colors deals 13 cards to each of the first four piles and leaves three empty; the
        // check below also requires each of those four piles to hold a single suit.
        QTest::newRow("2 Four Colors") << QStringLiteral("Four Colors")
                                       << QList<int>{13, 13, 13, 13, 0, 0, 0} << QStringList{};
        QTest::newRow("3 Cone Freecell") << QStringLiteral("Cone Freecell")
                                         << QList<int>{4, 5, 6, 7, 8, 7, 6, 5, 4} << QStringList{};
        QTest::newRow("6 Magic Freecell")
            << QStringLiteral("Magic Freecell") << QList<int>{7, 7, 7, 7, 7, 7, 7}
            << QStringList{"ddduuuu", "ddduuuu", "ddduuuu", "ddduuuu",
                           "uuuuuuu", "uuuuuuu", "uuuuuuu"};
        QTest::newRow("7 Simon Freecell")
            << QStringLiteral("Simon Freecell") << QList<int>{8, 8, 8, 7, 6, 5, 4, 3, 2, 1}
            << QStringList{};
    }
    void dealPatterns() {
        QFETCH(QString, game);
        QFETCH(QList<int>, heights);
        QFETCH(QStringList, faces);
        cEngine e;
        Deal(e, game, Number(2024));
        QCOMPARE(Heights(e, CellHome), heights);
        // An empty faces list skips the face check for that row.
        for (int p = 0; p < faces.size(); ++p) QCOMPARE(Faces(e, p), faces[p]);
        if (game == QLatin1String("Four Colors"))
            for (int p = 0; p < 4; ++p)
                for (int pos = 0; pos < 13; ++pos)
                    QCOMPARE(e.Card(e.GetPicID(CellHome, p, pos)).Suit, p);
    }

    // SeeSaw throws every card onto a drawn pile: the same number gives the same piles.
    void pattern5DrawsItsPiles() {
        cEngine a, b;
        Deal(a, QStringLiteral("SeeSaw"), Number(5));
        Deal(b, QStringLiteral("SeeSaw"), Number(6));
        // All 52 cards end in the tableau, while two numbers give different pile heights, so the
        // heights come from the draw.
        QCOMPARE(CardsIn(a, CellHome), 52);
        QVERIFY(Heights(a, CellHome) != Heights(b, CellHome));
    }

    void stockFaceAndPlaceholder_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("picture"); // -1: no stock placeholder
        QTest::newRow("closed, no redeal") << QStringLiteral("Cascade") << FaceDown << 15;
        QTest::newRow("open") << QStringLiteral("Oasis") << FaceUp << 15;
        QTest::newRow("none") << QStringLiteral("Zodiac") << FaceDown << -1;
        QTest::newRow("a row at a time") << QStringLiteral("Milligan Cell") << FaceDown << 15;
    }
    void stockFaceAndPlaceholder() {
        QFETCH(QString, game);
        QFETCH(int, face);
        QFETCH(int, picture);
        cEngine e;
        RecordingBoardView view(RecordingBoardView::Holders);
        e.SetView(&view);
        Deal(e, game, Number(3));
        const QStringList stock = view.Events.filter("holder stock");
        // A stock placeholder is reported once or not at all, and every card in stock pile 0 must
        // face the way the row gives.
        QCOMPARE(stock.size(), picture < 0 ? 0 : 1);
        if (picture >= 0) QCOMPARE(stock[0].section(' ', 6, 6).toInt(), picture);
        for (int pos = 0; pos <= e.GetTop(CellStock, 0); ++pos)
            QCOMPARE(e.Card(e.GetPicID(CellStock, 0, pos)).FaceMode, face);
    }

    void milliganCellKeepsNinetySixInTheStock() {
        cEngine e;
        Deal(e, QStringLiteral("Milligan Cell"), Number(77));
        // One card on each of eight piles leaves 104 - 8 = 96 cards, so the single stock pile tops
        // out at position 95.
        QCOMPARE(Heights(e, CellHome), QList<int>(8, 1));
        QCOMPARE(e.GetTop(CellStock, 0), 95);
    }

    // The order of what a player sees: the board cleared, the values, the stock, the start
    // sound, then the tableau card by card at speed 4.
    void dealReportsInOrder() {
        cEngine e;
        RecordingBoardView view(RecordingBoardView::Cleared | RecordingBoardView::Sounds |
                                RecordingBoardView::Placed);
        e.SetView(&view);
        Deal(e, QStringLiteral("Freecell"), Number(1));
        QCOMPARE(view.Events.first(), QStringLiteral("cleared"));
        const int start = int(view.Events.indexOf("sound start"));
        // After the clear, all 52 cards are placed in cell 1, pile 0, before the start sound at
        // index 53; 52 more placements then deal the tableau, for 106 reports in all.
        QCOMPARE(start, 1 + 52);
        QCOMPARE(view.Events.size(), 1 + 52 + 1 + 52);
        for (int i = 1; i <= 52; ++i) QVERIFY(view.Events[i].contains("-> 1,0,"));
        for (int i = start + 1; i < view.Events.size(); ++i)
            QVERIFY(view.Events[i].contains("speed 4 up"));
    }

    // Golden layouts: the whole board of one number of two games, card by card.
    void goldenLayouts_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Freecell 1") << QStringLiteral("Freecell") << qint64(1)
                                    << QStringList{
#include "golden_freecell_1.inc"
                                       };
        // The one number below 10000 where the draw scaled in single precision, as the
        // generator's language multiplies a single by an integer, picks another card than a
        // product in double precision would.
        QTest::newRow("Freecell 8914") << QStringLiteral("Freecell") << qint64(8914)
                                       << QStringList{
#include "golden_freecell_8914.inc"
                                          };
        QTest::newRow("SeeSaw 1") << QStringLiteral("SeeSaw") << qint64(1)
                                  << QStringList{
#include "golden_seesaw_1.inc"
                                     };
    }
    // Compares the whole board text line by line with the included lists, so any change in the
    // shuffle or the layout shows up here.
    void goldenLayouts() {
        QFETCH(QString, game);
        QFETCH(qint64, number);
        QFETCH(QStringList, lines);
        cEngine e;
        Deal(e, game, Number(number));
        QCOMPARE(BoardText::Lines(e), lines);
    }
};

ORVANE_TEST_MAIN(TestDeal)
#include "tst_deal.moc"
