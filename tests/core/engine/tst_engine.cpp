/*
 * Exercises cEngine's matrix, MoveCard and its move log on hand-built boards from BoardFixture,
 * where cards are put by name. Every move goes through the Move helper onto the next free slot of
 * a pile, and most tests first turn autoplay off so that only their own moves are recorded. The
 * checks cover exposing a face-down card and undoing it in order, one record for a run of cards,
 * dropping the redo tail, groups between StartMulti and EndMulti, jumps with MoveTo, log growth
 * and its limit, replayed moves, and counting.
 */
#include "BoardFixture.h"
#include "TestMain.h"

// The card matrix, MoveCard and the move log, on boards built from named cards.
class TestEngine : public QObject {
    Q_OBJECT

    static void Move(cEngine& e, int id, int cell, int pile, int mCards = 0, int tMod = tModMove,
                     int speed = 1) {
        // Always targets one past the pile's current top; mCards is the number of cards riding
        // above the moved one, e.g. 2 for a three-card run.
        e.MoveCard(id, cell, pile, e.GetTop(cell, pile) + 1, tMod, speed, mCards, FaceUp);
    }

private slots:
    void emptyMatrix() {
        BoardFixture b(QStringLiteral("Freecell"));
        for (int cell = 0; cell < cEngine::CellCount; ++cell)
            for (int pile = 0; pile < cEngine::PileCount; ++pile) {
                // An empty pile answers -1 for its top and NoCard for its top PicID.
                QCOMPARE(b.engine.GetTop(cell, pile), -1);
                QCOMPARE(b.engine.GetTopPicID(cell, pile), NoCard);
            }
        QCOMPARE(b.engine.TotalGoalCards(), 0);
        QVERIFY(!b.engine.UndoPossible());
        // Undo on an empty log returns false and reports nothing, not even a sound.
        QVERIFY(!b.engine.Undo(5));
        QVERIFY(b.view.Events.isEmpty()); // no sound, nothing moved
    }

    // The uncovered card turns up before the moved card leaves; undo turns it down before the
    // card comes back onto it.
    void exposureRecordedAndUndoneInOrder() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"(9C)", "5H"});
        const int five = b.Id("5H"), nine = b.Id("9C");
        Move(b.engine, five, CellRes, 0);
        // The single move is record 1; because it uncovered a face-down card, its kind is
        // tModExpose instead of the tModMove it was given.
        QCOMPARE(b.engine.Record(1).tMod, int(tModExpose));
        QCOMPARE(b.engine.Card(nine).FaceMode, FaceUp);
        QCOMPARE(b.view.Events.size(), 2);
        QCOMPARE(b.view.Events[0], QStringLiteral("turn %1 up").arg(nine));
        // Reserve pile 0 shows as cell 4 at position 0; on undo the five returns to tableau 0 at
        // position 1, on the nine.
        QVERIFY(b.view.Events[1].startsWith(QStringLiteral("place %1 -> 4,0,0 ").arg(five)));
        b.view.Clear();
        QVERIFY(b.engine.Undo(5));
        QCOMPARE(b.view.Events.mid(0, 2), QStringList({QStringLiteral("sound undo"),
                                                       QStringLiteral("turn %1 down").arg(nine)}));
        QVERIFY(b.view.Events[2].startsWith(QStringLiteral("place %1 -> 0,0,1 ").arg(five)));
        QCOMPARE(b.engine.Card(nine).FaceMode, FaceDown);
        QCOMPARE(b.Pile(CellHome, 0), QStringLiteral("(9C) 5H"));
        b.view.Clear();
        QVERIFY(b.engine.Redo(5));
        // Redo runs in the forward order: the five is placed before the nine turns up.
        QVERIFY(b.view.Events[1].startsWith(QStringLiteral("place %1 -> 4,0,0").arg(five)));
        QCOMPARE(b.view.Events[2], QStringLiteral("turn %1 up").arg(nine));
    }

    // Moves that leave nothing face down record the kind they were given.
    void noExposureKeepsTheKind_data() {
        QTest::addColumn<QStringList>("pile");
        QTest::addColumn<int>("given");
        QTest::newRow("bottom card") << QStringList{"5H"} << int(tModMove);
        QTest::newRow("on a face-up card") << QStringList{"6S", "5H"} << int(tModMove);
        QTest::newRow("face-up kind kept") << QStringList{"6S", "5H"} << int(tModFaceUp);
    }
    void noExposureKeepsTheKind() {
        QFETCH(QStringList, pile);
        QFETCH(int, given);
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, pile);
        Move(b.engine, b.Id("5H"), CellRes, 0, 0, given);
        // With nothing face down beneath it, the record keeps whatever kind the caller gave.
        QCOMPARE(b.engine.Record(1).tMod, given);
    }

    void fourteenthFoundationCard_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Freecell") << QStringLiteral("Freecell") << false;
        QTest::newRow("Spider tag") << QStringLiteral("Galaxy") << true;
    }
    void fourteenthFoundationCard() {
        QFETCH(QString, game);
        QFETCH(bool, taken);
        BoardFixture b(game);
        b.engine.SetAutoPlayOption(false);
        QStringList spades;
        for (const char r : QByteArray("A23456789TJQK")) spades << QString(QLatin1Char(r)) + "S";
        b.Put(CellGoal, 0, spades);
        b.Put(CellHome, 0, {"AH"});
        Move(b.engine, b.Id("AH"), CellGoal, 0);
        // A Freecell foundation refuses the card above the King, leaving top 12 with no record and
        // no report; Galaxy takes it at position 13.
        QCOMPARE(b.engine.GetTop(CellGoal, 0), taken ? 13 : 12);
        QCOMPARE(b.engine.GetTransTop(), taken ? 1 : 0);
        QCOMPARE(b.view.Events.isEmpty(), !taken);
        QCOMPARE(b.engine.Card(b.Id("AH")).Cell, taken ? int(CellGoal) : int(CellHome));
    }

    void threeCardRunIsOneRecord() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 1, {"KS", "QS", "JS", "TS", "9H", "8S", "7D"});
        b.Put(CellHome, 6, {"KD", "QD", "JD", "TD", "9D", "8D", "7C", "TH"});
        const int nine = b.Id("9H");
        // mCards 2 carries 8S and 7D along with the nine, so three cards make one record.
        Move(b.engine, nine, CellHome, 6, 2);
        QCOMPARE(b.Pile(CellHome, 1), QStringLiteral("KS QS JS TS"));
        QCOMPARE(b.Pile(CellHome, 6), QStringLiteral("KD QD JD TD 9D 8D 7C TH 9H 8S 7D"));
        // The source pile is cut back to four cards, and slot 4, where the nine was, is empty
        // again.
        QCOMPARE(b.engine.GetPicID(CellHome, 1, 4), NoCard);
        QCOMPARE(b.engine.GetTransTop(), 1);
        // The expected record carries the nine's old slot (CellHome, 1, 4), its new slot
        // (CellHome, 6, 8), the 2 riders and tModMove.
        const TransRec expected{nine, CellHome, 1, 4, CellHome, 6, 8, 2, tModMove, 0};
        QCOMPARE(b.engine.Record(1), expected);
        // The riders jump after the card and keep their order.
        QCOMPARE(b.view.Events.size(), 3);
        // 8S lands at position 9, just above the nine at 8, and moves at speed 0.
        QVERIFY(b.view.Events[1].startsWith(QStringLiteral("place %1 -> 0,6,9 ").arg(b.Id("8S"))));
        QVERIFY(b.view.Events[1].contains(QStringLiteral("speed 0")));
        // Each of the 15 cards put must sit in the matrix slot its own state names.
        for (int id = 0; id < 15; ++id) {
            const CardState& c = b.engine.Card(id);
            QCOMPARE(b.engine.GetPicID(c.Cell, c.Pile, c.Pos), id);
        }
    }

    void newMoveDropsTheRedoTail() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"5H", "6S", "7D"});
        Move(b.engine, b.Id("7D"), CellRes, 0);
        Move(b.engine, b.Id("6S"), CellRes, 1);
        Move(b.engine, b.Id("5H"), CellRes, 2);
        // Two undos step the log back to record 1 while the top stays at 3, which leaves two
        // records to redo.
        QVERIFY(b.engine.Undo(0));
        QVERIFY(b.engine.Undo(0));
        QCOMPARE(b.engine.GetTransID(), 1);
        QCOMPARE(b.engine.GetTransTop(), 3);
        // A new move after undo becomes record 2 and cuts the top to 2, so the old records 2 and 3
        // are gone and redo is refused.
        Move(b.engine, b.Id("6S"), CellRes, 3);
        QCOMPARE(b.engine.GetTransTop(), 2);
        QVERIFY(!b.engine.RedoPossible());
        QVERIFY(!b.engine.Redo(5));
        QCOMPARE(b.engine.Record(2).DPile, 3);
    }

    // The first record of a group moves at the caller's speed, the others at 4 with the sound.
    void groupUndoRedoSpeedsAndSounds_data() {
        // At speed 5 every record plays the sound; at speed 2 the first record goes silent, and
        // the rest move at 4 with the sound.
        QTest::addColumn<int>("speed");
        QTest::addColumn<QStringList>("undo");
        QTest::addColumn<QStringList>("redo");
        QTest::newRow("speed 5") << 5 << QStringList{"sound undo", "place 0 speed 5",
                                                     "sound undo", "place 1 speed 4",
                                                     "sound undo", "place 2 speed 4"}
                                 << QStringList{"sound redo", "place 2 speed 5",
                                                "sound redo", "place 1 speed 4",
                                                "sound redo", "place 0 speed 4"};
        QTest::newRow("speed 2") << 2
                                 << QStringList{"place 0 speed 2", "sound undo", "place 1 speed 4",
                                                "sound undo", "place 2 speed 4"}
                                 << QStringList{"place 2 speed 2", "sound redo", "place 1 speed 4",
                                                "sound redo", "place 0 speed 4"};
    }
    void groupUndoRedoSpeedsAndSounds() {
        QFETCH(int, speed);
        QFETCH(QStringList, undo);
        QFETCH(QStringList, redo);
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"5H", "6S", "7D"});
        b.engine.StartMulti();
        Move(b.engine, b.Id("7D"), CellRes, 0);
        Move(b.engine, b.Id("6S"), CellRes, 1);
        Move(b.engine, b.Id("5H"), CellRes, 2);
        b.engine.EndMulti();
        // Record 1 opens the group with Multi 1 and record 3 closes it with Multi 0, so one Undo
        // or Redo walks all three.
        QCOMPARE(b.engine.Record(1).Multi, 1);
        QCOMPARE(b.engine.Record(3).Multi, 0);
        // Keeps "place ID" and the second-to-last field, the speed, e.g. "place 0 speed 5".
        const auto brief = [](QStringList events) {
            for (QString& e : events)
                if (e.startsWith("place"))
                    e = e.section(' ', 0, 1) + " speed " + e.section(' ', -2, -2);
            return events;
        };
        b.view.Clear();
        QVERIFY(b.engine.Undo(speed));
        QCOMPARE(b.engine.GetTransID(), 0);
        // Cards 0..2 are 5H, 6S, 7D, moved 7D first: undo takes 5H back first.
        QCOMPARE(brief(b.view.Events), undo);
        b.view.Clear();
        QVERIFY(b.engine.Redo(speed));
        QCOMPARE(b.engine.GetTransID(), 3);
        QCOMPARE(brief(b.view.Events), redo);
    }

    // A jump into a group ends on the group's far edge; a jump to where the log is does nothing.
    void moveToLandsOnAGroupEdge_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("landed");
        // Record 1 stands alone and records 2 to 4 form a group. A target inside the group moves
        // away from the start: going back lands on 1 and going forward on 4. Targets outside 0 to
        // 5 leave the log where it is.
        QTest::newRow("back into the group") << 5 << 3 << 1;
        QTest::newRow("forward into the group") << 0 << 3 << 4;
        QTest::newRow("onto its edge") << 5 << 4 << 4;
        QTest::newRow("to the deal") << 5 << 0 << 0;
        QTest::newRow("where it is") << 4 << 4 << 4;
        QTest::newRow("past the end") << 4 << 6 << 4;
        QTest::newRow("below the start") << 4 << -1 << 4;
    }
    void moveToLandsOnAGroupEdge() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, landed);
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellHome, 0, {"4C", "5H", "6S", "7D", "8C"});
        Move(b.engine, b.Id("8C"), CellHome, 1); // record 1
        b.engine.StartMulti();                   // records 2..4
        Move(b.engine, b.Id("7D"), CellRes, 0);
        Move(b.engine, b.Id("6S"), CellRes, 1);
        Move(b.engine, b.Id("5H"), CellRes, 2);
        b.engine.EndMulti();
        Move(b.engine, b.Id("4C"), CellRes, 3); // record 5
        b.engine.MoveTo(from);
        b.view.Clear();
        b.engine.MoveTo(to);
        QCOMPARE(b.engine.GetTransID(), landed);
        // Nothing may be reported when the log stays where it was.
        if (landed == from) QVERIFY(b.view.Events.isEmpty());
    }

    void stockAndRedealRecordsTurnBackOnUndo() {
        BoardFixture b(QStringLiteral("Cascade"));
        b.engine.SetAutoPlayOption(false);
        b.Put(CellStock, 0, {"(5H)", "(9S)"});
        const int nine = b.Id("9S"), five = b.Id("5H");
        // AddtoWaste records its move as tModFaceUp and turns the nine up; undoing it must return
        // the nine face down to the stock.
        b.engine.AddtoWaste(nine);
        QCOMPARE(b.engine.Record(1).tMod, int(tModFaceUp));
        QCOMPARE(b.engine.Card(nine).FaceMode, FaceUp);
        QVERIFY(b.engine.Undo(5));
        QCOMPARE(b.engine.Card(nine).Cell, int(CellStock));
        QCOMPARE(b.engine.Card(nine).FaceMode, FaceDown);
        QCOMPARE(b.view.Events.last(), QStringLiteral("turn %1 down").arg(nine));

        // A card turned back onto the stock comes back face up onto the waste.
        b.engine.AddtoWaste(nine);
        int tMod = tModFaceDown;
        // Sends the nine back to stock position 1 face down as tModFaceDown; undoing this must
        // return it face up to the waste, with the five below it still face down.
        b.engine.MoveCard(nine, CellStock, 0, 1, tMod, 2, 0, FaceDown);
        QCOMPARE(b.engine.Card(nine).FaceMode, FaceDown);
        QVERIFY(b.engine.Undo(5));
        QCOMPARE(b.engine.Card(nine).Cell, int(CellWaste));
        QCOMPARE(b.engine.Card(nine).FaceMode, FaceUp);
        QCOMPARE(b.engine.Card(five).FaceMode, FaceDown);
    }

    void logGrowsByHundredsAndKeepsRecords() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.engine.SetView(nullptr);
        b.Put(CellRes, 0, {"5H"});
        const int five = b.Id("5H");
        // Moves alternate between reserve piles 1 and 0, so odd records land on pile 1; e.g.
        // record 100 comes from i = 99 and lands on pile 0.
        for (int i = 0; i < 101; ++i) Move(b.engine, five, CellRes, (i + 1) % 2);
        // The capacity grows in steps of 100, so 101 records need 200 slots.
        QCOMPARE(b.engine.TransMax(), 200);
        QCOMPARE(b.engine.GetTransTop(), 101);
        QCOMPARE(b.engine.Record(1).DPile, 1);
        QCOMPARE(b.engine.Record(100).DPile, 0);
        QCOMPARE(b.engine.Record(101).DPile, 1);
    }

    // At the log's limit a move is refused whole; undo and redo go on working.
    void fullLogRefusesMoves() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.engine.SetAutoPlayOption(false);
        b.engine.SetView(nullptr);
        b.Put(CellRes, 0, {"5H"});
        const int five = b.Id("5H");
        // MaxRecords moves fill the log exactly; the next move is refused whole, leaving both the
        // log top and the card's pile unchanged.
        for (int i = 0; i < cEngine::MaxRecords; ++i) Move(b.engine, five, CellRes, (i + 1) % 2);
        QVERIFY(b.engine.LogFull());
        const CardState before = b.engine.Card(five);
        Move(b.engine, five, CellRes, 2);
        QCOMPARE(b.engine.GetTransTop(), cEngine::MaxRecords);
        QCOMPARE(b.engine.Card(five).Pile, before.Pile);
        // Undo frees a slot, so LogFull turns false, and redo can fill that slot again.
        QVERIFY(b.engine.Undo(0));
        QVERIFY(!b.engine.LogFull());
        QVERIFY(b.engine.Redo(0));
    }

    void totalGoalCardsCountsEveryFoundation() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.Put(CellGoal, 0, {"AS", "2S"});
        b.Put(CellGoal, 3, {"AD"});
        // Counts the cards on every foundation pile: 2 on pile 0 plus 1 on pile 3 gives 3.
        QCOMPARE(b.engine.TotalGoalCards(), 3);
        for (int p = 4; p < 8; ++p) QCOMPARE(b.engine.GetTop(CellGoal, p), -1);
    }

    void replayedMoveIsNotRecorded() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.Put(CellHome, 0, {"(9C)", "5H"});
        int tMod = tModReplay;
        // tModReplay moves the card without adding a record, leaves the kind as given, and does
        // not turn up the nine it uncovers.
        b.engine.MoveCard(b.Id("5H"), CellRes, 0, 0, tMod, 0, 0, FaceUp);
        QCOMPARE(b.engine.GetTransTop(), 0);
        QCOMPARE(tMod, int(tModReplay));
        QCOMPARE(b.engine.Card(b.Id("9C")).FaceMode, FaceDown); // a replay never exposes
    }

    void closedCardsCountsFaceDownCards() {
        BoardFixture b(QStringLiteral("Freecell"));
        b.Put(CellHome, 2, {"(9C)", "(5H)", "(KS)", "3D", "2S"});
        // Counts the face-down cards of one tableau pile: three of the five on pile 2, and none on
        // the empty pile 3.
        QCOMPARE(b.engine.ClosedCards(2), 3);
        QCOMPARE(b.engine.ClosedCards(3), 0);
    }
};

ORVANE_TEST_MAIN(TestEngine)
#include "tst_engine.moc"
