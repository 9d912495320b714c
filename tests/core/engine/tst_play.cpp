#include "BoardFixture.h"
#include "TestMain.h"
#include "mPlay.h"

// The move rules: what lifts, where a drop goes, autoplay, complete runs, the stock, the win.
class TestPlay : public QObject {
    Q_OBJECT

    static QStringList Suit(const char* suit, int from = 12, int to = 0) {
        static const char ranks[] = "A23456789TJQK";
        QStringList cards;
        for (int n = from; from >= to ? n >= to : n <= to; from >= to ? --n : ++n)
            cards << QString(QLatin1Char(ranks[n])) + QLatin1String(suit);
        return cards;
    }

    // Drops the lifted card right onto a place.
    static bool DropOn(BoardFixture& b, int cell, int pile, int pos) {
        return b.table.Drop(b.engine.CordX(cell, pile, pos), b.engine.CordY(cell, pile, pos));
    }

private slots:
    void lift_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("result"); // -1 nothing, else the riders
        // One reserve cell and tableau pile 2 are empty: Freecell's runs take 1 + 1 * 2 riders.
        QTest::newRow("top card") << "Freecell"
                                  << "6D" << 0;
        QTest::newRow("run within the capacity") << "Freecell"
                                                 << "9C" << 3;
        QTest::newRow("run beyond the capacity") << "Freecell"
                                                 << "TD" << -1;
        QTest::newRow("run out of order") << "Freecell"
                                          << "TC" << -1;
        QTest::newRow("face-down card") << "Freecell"
                                        << "JH" << -1;
        QTest::newRow("no limit without the tag") << "Magic Freecell"
                                                  << "TD" << 4;
        QTest::newRow("reserve card") << "Freecell"
                                      << "2S" << 0;
        QTest::newRow("foundation top") << "Freecell"
                                        << "2D" << 0;
        QTest::newRow("foundation card under another") << "Freecell"
                                                       << "AD" << -1;
    }
    void lift() {
        QFETCH(QString, game);
        QFETCH(QString, card);
        QFETCH(int, result);
        BoardFixture b(game);
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"TD", "9C", "8H", "7S", "6D"});
        b.Put(CellHome, 1, {"(QS)", "(JH)", "TC", "4H"});
        for (int p = 3; p < 8; ++p) b.Put(CellHome, p, {Suit("S", 12 - p, 12 - p)});
        b.Put(CellRes, 0, {"2S"});
        b.Put(CellRes, 1, {"3S"});
        b.Put(CellRes, 2, {"4S"});
        b.Put(CellGoal, 0, {"AD", "2D"});
        const cTable::LiftResult r = b.table.Lift(b.Id(card));
        QCOMPARE(r == cTable::LiftResult::Lifted, result >= 0);
        if (result >= 0) QCOMPARE(b.table.DragCount(), result);
    }

    // With E empty cells and C empty piles a run of E + C * (E + 1) riders lifts, one more not.
    void runCapacity_data() {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("piles");
        QTest::newRow("E 0, C 0") << 0 << 0;
        QTest::newRow("E 2, C 0") << 2 << 0;
        QTest::newRow("E 0, C 2") << 0 << 2;
        QTest::newRow("E 1, C 3") << 1 << 3;
    }
    void runCapacity() {
        QFETCH(int, cells);
        QFETCH(int, piles);
        const int riders = cells + piles * (cells + 1);
        // K S, Q H, J S, ... down from a King in alternate colours: the whole pile is one run.
        QStringList run;
        for (int i = 0; i < riders + 2; ++i) run << Suit(i % 2 ? "H" : "S", 12 - i, 12 - i);
        BoardFixture c(QStringLiteral("Freecell"));
        c.engine.SetAutoPlayOption(false);
        c.Put(CellHome, 0, run);
        for (int p = 1; p < 8 - piles; ++p) c.Put(CellHome, p, {Suit("D", p, p)});
        for (int r = 0; r < 4 - cells; ++r) c.Put(CellRes, r, {Suit("C", r + 1, r + 1)});
        QCOMPARE(c.table.Lift(c.engine.GetPicID(CellHome, 0, 1)), cTable::LiftResult::Lifted);
        QCOMPARE(c.table.DragCount(), riders);
        QCOMPARE(c.table.Lift(c.engine.GetPicID(CellHome, 0, 0)), cTable::LiftResult::Nothing);
    }

    // The centre pass comes before the overlap pass, whatever the pile order.
    void centreBeforeOverlap() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"KS", "6S"});
        b.Put(CellHome, 1, {"KC", "6C"});
        b.Put(CellHome, 2, {"5H"});
        const int five = b.Id("5H");
        QCOMPARE(b.table.Lift(five), cTable::LiftResult::Lifted);
        // The centre inside pile 1's top card, the left edge over pile 0's top card.
        const int x = b.engine.CordX(CellHome, 1, 1) - 400, y = b.engine.CordY(CellHome, 1, 1);
        QVERIFY(b.table.Drop(x, y));
        QCOMPARE(b.Pile(CellHome, 1), QStringLiteral("KC 6C 5H"));
        // Only the overlap: the first pile in order that takes it.
        QCOMPARE(b.table.Lift(five), cTable::LiftResult::Lifted);
        QVERIFY(b.table.Drop(b.engine.CordX(CellHome, 0, 1) + 700, y + 800));
        QCOMPARE(b.Pile(CellHome, 0), QStringLiteral("KS 6S 5H"));
    }

    void dropOnAnEmptyPileLandsAtTheBottom() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"KS", "QH", "JS"});
        QCOMPARE(b.table.Lift(b.Id("QH")), cTable::LiftResult::Lifted);
        QVERIFY(DropOn(b, CellHome, 3, 0));
        QCOMPARE(b.Pile(CellHome, 3), QStringLiteral("QH JS"));
        QCOMPARE(b.engine.Record(1).DPos, 0);
        QCOMPARE(b.engine.Record(1).mCards, 1);
    }

    // What a drop refuses: the cards go back to their places, nothing is recorded, the move
    // sound plays all the same.
    void refusedDrops_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pile");
        QTest::newRow("a click on a tableau card") << "Freecell"
                                                   << "6S" << int(CellHome) << 0;
        QTest::newRow("a run onto a reserve cell") << "Freecell"
                                                   << "7H" << int(CellRes) << 1;
        QTest::newRow("a run onto a foundation") << "Freecell"
                                                 << "7H" << int(CellGoal) << 1;
        QTest::newRow("an occupied cell") << "Freecell"
                                          << "6S" << int(CellRes) << 0;
        QTest::newRow("out of order") << "Freecell"
                                      << "6S" << int(CellHome) << 2;
        QTest::newRow("a Spider foundation") << "Galaxy"
                                             << "AH" << int(CellGoal) << 1;
    }
    void refusedDrops() {
        QFETCH(QString, game);
        QFETCH(QString, card);
        QFETCH(int, cell);
        QFETCH(int, pile);
        BoardFixture b(game);
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"8S", "7H", "6S"});
        b.Put(CellHome, 1, {"AH"});
        b.Put(CellHome, 2, {"5C"});
        b.Put(CellRes, 0, {"KD"});
        const int id = b.Id(card);
        QCOMPARE(b.table.Lift(id), cTable::LiftResult::Lifted);
        const CardState before = b.engine.Card(id);
        QVERIFY(!DropOn(b, cell, pile, std::max(b.engine.GetTop(cell, pile), 0)));
        QCOMPARE(b.engine.GetTransTop(), 0);
        QCOMPARE(b.engine.Card(id).Pos, before.Pos);
        QCOMPARE(b.view.Events.last(), QStringLiteral("sound move"));
        QVERIFY(b.view.Events.first().startsWith(QStringLiteral("place %1 -> %2,%3,%4 ")
                                                     .arg(id)
                                                     .arg(before.Cell)
                                                     .arg(before.Pile)
                                                     .arg(before.Pos)));
        QVERIFY(!b.table.Dragging());
    }

    void foundationsTakeTheirOwnOrder_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("pile");
        QTest::addColumn<QString>("onIt");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("taken");
        QTest::newRow("up in suit") << "Freecell" << 0 << "AS"
                                    << "2S" << true;
        QTest::newRow("not down") << "Freecell" << 0 << "3S"
                                  << "2S" << false;
        QTest::newRow("AK second half down") << "Freecell AK" << 2 << "KC"
                                             << "QC" << true;
        QTest::newRow("AK first half up") << "Freecell AK" << 0 << "AS"
                                          << "2S" << true;
        QTest::newRow("empty takes the base") << "Freecell" << 1 << ""
                                              << "AH" << true;
        QTest::newRow("empty refuses others") << "Freecell" << 1 << ""
                                              << "2H" << false;
    }
    void foundationsTakeTheirOwnOrder() {
        QFETCH(QString, game);
        QFETCH(int, pile);
        QFETCH(QString, onIt);
        QFETCH(QString, card);
        QFETCH(bool, taken);
        BoardFixture b(game);
        b.engine.SetAutoPlayOption(false);
        if (!onIt.isEmpty()) b.Put(CellGoal, pile, {onIt});
        b.Put(CellHome, 4, {"9D", card});
        QCOMPARE(b.table.Lift(b.Id(card)), cTable::LiftResult::Lifted);
        QCOMPARE(DropOn(b, CellGoal, pile, 0), taken);
    }

    // Right after a deal, autoplay sends home what it can; the moves are in the log, and
    // undoing them all gives back exactly the deal as it was dealt.
    void autoplayAfterTheDealIsUndoable() {
        int found = 0;
        for (qint64 n = 1; n < 200 && !found; ++n) {
            cTable played, plain;
            plain.SetAutoPlayOption(false);
            const GameNo no = *GameNo::FromNumber(n);
            played.Deal(QStringLiteral("Freecell"), no);
            if (played.CardsHome() == 0) continue;
            found = int(n);
            plain.Deal(QStringLiteral("Freecell"), no);
            QCOMPARE(plain.CardsHome(), 0);
            QVERIFY(played.Engine().UndoPossible());
            QCOMPARE(played.Engine().GetTransTop(), played.CardsHome());
            played.UndoAll(2);
            QCOMPARE(BoardText::Lines(played.Engine()), BoardText::Lines(plain.Engine()));
            for (int id = 0; id < 52; ++id) {
                const CardState &a = played.Engine().Card(id), &p = plain.Engine().Card(id);
                QCOMPARE(a.FaceMode, p.FaceMode);
                QCOMPARE(played.Engine().Left(id), plain.Engine().Left(id));
            }
        }
        QVERIFY2(found, "no deal with a card to send home");
    }

    void autoplaySweep_data() {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("home");
        QTest::newRow("on") << true << 3;
        QTest::newRow("off") << false << 0;
    }
    void autoplaySweep() {
        QFETCH(bool, option);
        QFETCH(int, home);
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(option);
        b.Put(CellHome, 0, {"KD", "2H"});
        b.Put(CellHome, 1, {"QD", "AH"});
        b.Put(CellRes, 0, {"AS"});
        b.Put(CellHome, 2, {"9C"});
        QCOMPARE(b.table.Lift(b.Id("9C")), cTable::LiftResult::Lifted);
        QVERIFY(DropOn(b, CellRes, 1, 0));
        // AH (pile 1) goes first, then 2H onto it from inside AH's own move, then AS.
        QCOMPARE(b.engine.TotalGoalCards(), home);
        if (home) {
            QCOMPARE(b.Pile(CellGoal, 0), QStringLiteral("AH 2H"));
            QCOMPARE(b.Pile(CellGoal, 1), QStringLiteral("AS"));
            QCOMPARE(b.view.Events.filter("sound autoplay").size(), 3);
            QCOMPARE(b.engine.GetTransTop(), 4); // each its own undo step
            QVERIFY(b.engine.Undo(0));
            QCOMPARE(b.engine.TotalGoalCards(), 2);
        }
    }

    // A complete run in a "Spider" game goes home card by card as one step, even with the
    // option off; a run that is broken or does not end on the base rank stays.
    void spiderRuns_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QStringList>("pile");
        QTest::addColumn<int>("home");
        QTest::addColumn<int>("target");
        QTest::newRow("complete") << "Galaxy" << Suit("S") << 13 << 0;
        QTest::newRow("under other cards")
            << "Galaxy" << (QStringList{"5S", "9S"} + Suit("S")) << 13 << 0;
        QTest::newRow("broken") << "Galaxy"
                                << (Suit("S", 12, 7) + QStringList{"5S"} + Suit("S", 5, 0)) << 0
                                << 0;
        QTest::newRow("second deck, GoalDiv 4")
            << "Double Galaxy" << QStringList(Suit("S")).replaceInStrings("S", "S2") << 13 << 0;
    }
    void spiderRuns() {
        QFETCH(QString, game);
        QFETCH(QStringList, pile);
        QFETCH(int, home);
        QFETCH(int, target);
        BoardFixture b(game);
        b.engine.SetAutoPlayOption(false);
        // All but the run's last card, which a drop then completes.
        b.Put(CellHome, 0, pile.mid(0, pile.size() - 1));
        b.Put(CellHome, 1, {pile.last()});
        b.Put(CellHome, 2, {"9H"});
        QCOMPARE(b.table.Lift(b.engine.GetTopPicID(CellHome, 1)), cTable::LiftResult::Lifted);
        QVERIFY(DropOn(b, CellHome, 0, b.engine.GetTop(CellHome, 0)));
        QCOMPARE(b.engine.GetTop(CellGoal, target) + 1, home);
        if (!home) return;
        QCOMPARE(b.engine.GetTransTop(), 14);
        QVERIFY(b.engine.Undo(5)); // the run, as one step
        QCOMPARE(b.engine.GetTransID(), 1);
        QCOMPARE(b.engine.GetTop(CellGoal, target), -1);
        QCOMPARE(b.engine.GetTop(CellHome, 0) + 1, pile.size());
    }

    // Two runs of suit piles s and s + 4 share one foundation, which then holds 26 cards.
    void goalDivSharesAFoundation() {
        BoardFixture b(QStringLiteral("Double Galaxy"));
        b.Put(CellGoal, 1, Suit("S", 0, 12).replaceInStrings("S", "H"));
        QStringList second = Suit("H");
        second.replaceInStrings("H", "H2");
        b.Put(CellHome, 0, second.mid(0, 12));
        b.Put(CellHome, 1, {second.last()});
        QCOMPARE(b.table.Lift(b.engine.GetTopPicID(CellHome, 1)), cTable::LiftResult::Lifted);
        QVERIFY(DropOn(b, CellHome, 0, 11));
        QCOMPARE(b.engine.GetTop(CellGoal, 1), 25);
    }

    void twoFoundationsTakingACardTheLowerGetsIt() {
        BoardFixture b(QStringLiteral("Double Freecell"));
        b.Put(CellGoal, 3, {"AS"});
        b.Put(CellGoal, 5, {"AS2"});
        b.Put(CellHome, 0, {"9H", "2S"});
        b.Put(CellHome, 1, {"3C"});
        QCOMPARE(b.table.Lift(b.Id("3C")), cTable::LiftResult::Lifted);
        QVERIFY(DropOn(b, CellRes, 0, 0));
        QCOMPARE(b.Pile(CellGoal, 3), QStringLiteral("AS 2S"));
    }

    // A press on the stock of Milligan Cell deals one card onto every pile: one step to undo.
    void rowFromTheStock_data() {
        QTest::addColumn<int>("stock");
        QTest::addColumn<int>("dealt");
        QTest::newRow("full row") << 20 << 8;
        QTest::newRow("short stock") << 5 << 5;
    }
    void rowFromTheStock() {
        QFETCH(int, stock);
        QFETCH(int, dealt);
        BoardFixture b(QStringLiteral("Milligan Cell"));
        for (int p = 0; p < 8; ++p) b.Put(CellHome, p, {"KS"});
        QStringList cards;
        for (int i = 0; i < stock; ++i)
            cards << "(" + Suit(i % 2 ? "D" : "C", 11 - i % 10, 11 - i % 10)[0] + ")";
        b.Put(CellStock, 0, cards);
        const int pressed = b.engine.GetPicID(CellStock, 0, 0); // not the top
        QCOMPARE(b.table.Lift(pressed), cTable::LiftResult::Dealt);
        QCOMPARE(b.engine.GetTop(CellStock, 0), stock - dealt - 1);
        for (int p = 0; p < 8; ++p) QCOMPARE(b.engine.GetTop(CellHome, p), p < dealt ? 1 : 0);
        QCOMPARE(b.engine.GetTransTop(), dealt);
        QCOMPARE(b.engine.Record(1).tMod, int(tModFaceUp));
        QVERIFY(b.engine.Undo(5));
        QCOMPARE(b.engine.GetTransID(), 0);
        QCOMPARE(b.engine.GetTop(CellStock, 0), stock - 1);
        for (int pos = 0; pos < stock; ++pos)
            QCOMPARE(b.engine.Card(b.engine.GetPicID(CellStock, 0, pos)).FaceMode, FaceDown);
    }

    void stockPressDealsTheTopCard() {
        BoardFixture b(QStringLiteral("Cascade"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellStock, 0, {"(5H)", "(9S)", "(7D)"});
        QCOMPARE(b.table.Lift(b.Id("5H")), cTable::LiftResult::Dealt);
        QCOMPARE(b.Pile(CellWaste, 0), QStringLiteral("7D"));
        QCOMPARE(b.Pile(CellStock, 0), QStringLiteral("(5H) (9S)"));
        QVERIFY(!b.table.Dragging());
        QVERIFY(!b.table.Drop(0, 0)); // the release after a deal does nothing
        QCOMPARE(b.engine.GetTransTop(), 1);
    }

    void redealTurnsTheWasteBack() {
        BoardFixture b(QStringLiteral("Cascade"));
        b.engine.SetAutoPlayOption(false);
        b.engine.Games().SetStockNum(2);
        b.Put(CellWaste, 0, {"5H", "9S", "7D"});
        QVERIFY(b.table.ClickStockHolder());
        QCOMPARE(b.Pile(CellStock, 0), QStringLiteral("(7D) (9S) (5H)"));
        QCOMPARE(b.engine.RedealsComp(), 1);
        QVERIFY(b.engine.Undo(5));
        QCOMPARE(b.Pile(CellWaste, 0), QStringLiteral("5H 9S 7D"));
        QVERIFY(b.table.ClickStockHolder()); // again, and an empty waste still counts
        QVERIFY(b.table.ClickStockHolder());
        QCOMPARE(b.engine.RedealsComp(), 3);
    }

    // The moves that come in groups (a row from the stock, the waste turned back, a complete
    // run going home) are made whole or not at all when the move log nears its limit: a group
    // cut short could never be finished. The cards autoplay would send home during a row wait
    // for the row's own cards. A group refused, or autoplay refused, is reported so that the
    // player is told.
    void groupsAtTheLogsLimitAreMadeWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("room");      // records free before the group
        QTest::addColumn<QString>("after"); // what the group changed: piles, then cards home
        QTest::addColumn<int>("recorded");
        QTest::addColumn<bool>("refused");
        const QString undealt =
            QStringLiteral("- - - - - - - - | (2H) (TH) (9H) (8H) (7H) (6H) (5H) (4H) (3H) | 0");
        QTest::newRow("row, room for it")
            << "row" << 8 << "3H 4H 5H 6H 7H 8H 9H TH | (2H) | 0" << 8 << false;
        QTest::newRow("row, a record short") << "row" << 7 << undealt << 0 << true;
        QTest::newRow("row, autoplay waits for the row")
            << "row with an ace" << 8 << "AH 4H 5H 6H 7H 8H 9H TH | (2H) | 0" << 8 << true;
        QTest::newRow("row, room for the ace as well")
            << "row with an ace" << 9 << "- 4H 5H 6H 7H 8H 9H TH | (2H) | 1" << 9 << false;
        QTest::newRow("redeal, room for it")
            << "redeal" << 3 << "- | (7D) (9S) (5H) | 1" << 3 << false;
        QTest::newRow("redeal, a record short") << "redeal" << 2 << "5H 9S 7D | - | 0" << 0 << true;
        QTest::newRow("run, room for it") << "run" << 13 << "- | 13" << 13 << false;
        QTest::newRow("run, a record short") << "run" << 12 << "AS | 0" << 0 << true;
    }
    void groupsAtTheLogsLimitAreMadeWholeOrNotAtAll() {
        QFETCH(QString, group);
        QFETCH(int, room);
        QFETCH(QString, after);
        QFETCH(int, recorded);
        QFETCH(bool, refused);
        const QString game = group.startsWith("row") ? QStringLiteral("Milligan Cell")
                             : group == "redeal"     ? QStringLiteral("Cascade")
                                                     : QStringLiteral("Baker's Spider");
        BoardFixture b(game);
        b.engine.SetAutoPlayOption(false);
        // The log filled as a long game fills it: a King carried to and fro between two cells.
        b.table.SetView(nullptr);
        b.Put(CellRes, 0, {"KC"});
        const int king = b.Id("KC");
        for (int i = 0; b.engine.GetTransID() < cEngine::MaxRecords - room; ++i) {
            int tMod = tModMove;
            QVERIFY(b.engine.MoveCard(king, CellRes, (i + 1) % 2, 0, tMod, 0, 0, FaceUp));
        }
        b.table.SetView(&b.view);
        b.engine.SetAutoPlayOption(true);
        const int before = b.engine.GetTransID();
        const auto tops = [&b](int cell, int count) {
            QStringList out;
            for (int p = 0; p < count; ++p) {
                const QString pile = b.Pile(cell, p);
                out << (pile.isEmpty() ? QStringLiteral("-") : pile.section(u' ', -1));
            }
            return out.join(u' ');
        };
        const auto whole = [&b](int cell) {
            const QString pile = b.Pile(cell, 0);
            return pile.isEmpty() ? QStringLiteral("-") : pile;
        };
        QString shown;
        if (group.startsWith("row")) {
            b.Put(CellStock, 0,
                  {"(2H)", "(TH)", "(9H)", "(8H)", "(7H)", "(6H)", "(5H)", "(4H)",
                   group.endsWith("ace") ? "(AH)" : "(3H)"});
            QCOMPARE(b.table.Lift(b.Id("2H")), cTable::LiftResult::Dealt);
            shown = tops(CellHome, 8) + " | " + whole(CellStock);
        } else if (group == "redeal") {
            b.engine.Games().SetStockNum(2);
            b.Put(CellWaste, 0, {"5H", "9S", "7D"});
            QCOMPARE(b.table.ClickStockHolder(), !refused);
            shown = whole(CellWaste) + " | " + whole(CellStock) + " | " +
                    QString::number(b.engine.RedealsComp());
        } else {
            b.Put(CellHome, 0, Suit("S"));
            b.table.RunAutoPlay();
            shown = tops(CellHome, 1);
        }
        if (group != "redeal") shown += " | " + QString::number(b.engine.TotalGoalCards());
        QCOMPARE(shown, after);
        QCOMPARE(b.engine.GetTransID() - before, recorded);
        QCOMPARE(b.table.RefusedFull(), refused);
    }

    // The win: reported once, as the very last thing, after the drop and the autoplay it set
    // off have finished.
    void winReportedOnceAfterTheOutermostCall() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.Put(CellGoal, 0, Suit("S", 0, 12));
        b.Put(CellGoal, 1, Suit("H", 0, 12));
        b.Put(CellGoal, 2, Suit("C", 0, 11));
        b.Put(CellGoal, 3, Suit("D", 0, 10));
        b.Put(CellHome, 0, {"KC", "KD"});
        b.Put(CellHome, 1, {"QD"});
        QCOMPARE(b.table.Lift(b.Id("KD")), cTable::LiftResult::Lifted);
        QVERIFY(DropOn(b, CellRes, 0, 0)); // KC goes home, then QD, then KD
        QCOMPARE(b.engine.TotalGoalCards(), 52);
        QCOMPARE(b.view.WinCount, 1);
        QCOMPARE(b.view.Events.last(), QStringLiteral("won"));
        QVERIFY(b.table.Won());
        QCOMPARE(b.table.Status(), StatusNone);
        // Nothing more is played on a won game, and no second win is reported.
        QCOMPARE(b.table.Lift(b.Id("KD")), cTable::LiftResult::Nothing);
        b.table.Undo(0);
        b.table.Redo(0);
        QCOMPARE(b.view.WinCount, 1);
    }
};

ORVANE_TEST_MAIN(TestPlay)
#include "tst_play.moc"
