/*
 * Exercises the saved-game file from both ends: game numbers given as text or numbers, single
 * number items, the header and move records of golden files, the error messages for damaged bytes,
 * and whole games played and saved. GameFile::Parse turns bytes into a header and records, and
 * GameFile::Format turns them back into bytes. cTable sits above this and checks each record
 * against the game's rules when loading, through Load or the static Check. The round-trip test
 * deals a game twice: once on a bare engine as the reference board, and once on a table that plays
 * random legal steps, saves, loads and undoes. Boards are compared as text that includes every
 * card's face mode.
 */
#include "BoardText.h"
#include "GameFile.h"
#include "TestMain.h"
#include "cTable.h"
#include "mPlay.h"
#include "mStart.h"

#include <QFile>
#include <QTemporaryDir>
#include <random>

// The game file format, byte for byte, and the game number it carries.
class TestGameFile : public QObject {
    Q_OBJECT

    static QByteArray Golden(const char* name) {
        // The path is built from the source tree, so the golden files are found whatever the build
        // folder is. A missing file stops the whole run through qFatal, not just one row.
        QFile f(QStringLiteral(ORVANE_SOURCE_DIR "/tests/core/engine/data/") + name);
        if (!f.open(QIODevice::ReadOnly)) qFatal("no golden file %s", name);
        return f.readAll();
    }

    // The board as text with every card's face, dealt ones and left-out ones alike.
    static QStringList Board(const cEngine& e) {
        // The board's text lines alone do not show every card's face, so the face modes are
        // appended after them.
        QStringList lines = BoardText::Lines(e);
        QString faces;
        // Every id up to MaxPos is read, including cards not on the board. Two boards compare
        // equal only if each card's face mode matches too.
        for (int id = 0; id < e.MaxPos(); ++id) faces += QString::number(e.Card(id).FaceMode);
        return lines << faces;
    }

    // One random step of a player: mostly a lift and a drop on a place that takes the card,
    // sometimes a press on the stock, an undo or a redo.
    static void RandomStep(cTable& t, std::mt19937& rng) {
        const cEngine& e = t.Engine();
        // A roll of 0 to 4 undoes and 5 to 7 redoes, each by 0 to 5 steps. The remaining 92 rolls
        // deal from the stock or make a move.
        const unsigned roll = rng() % 100;
        if (roll < 5) {
            t.Undo(int(rng() % 6));
            return;
        }
        if (roll < 8) {
            t.Redo(int(rng() % 6));
            return;
        }
        std::vector<mPlay::Choice> drops = mPlay::LegalMoves(e);
        // Choices with a negative Cell have no place to drop onto, so only drops remain.
        std::erase_if(drops, [](const mPlay::Choice& c) { return c.Cell < 0; });
        // Any stock card may be pressed, not only the top one: the press deals the top card.
        std::vector<int> stock;
        // Each card whose press would deal is collected, so the stock press is tested from any of
        // its cards.
        for (int id = 0; id < e.MaxPos(); ++id)
            if (e.Card(id).OnBoard && mPlay::StartDrag(e, id).Kind == mPlay::PressKind::Deal)
                stock.push_back(id);
        // The stock is pressed when no drop exists, or one time in ten otherwise. Because of the
        // short circuit, the extra draw is only taken when drops exist, which keeps the sequence
        // fixed by the seed.
        if (!stock.empty() && (drops.empty() || rng() % 10 == 0)) {
            QCOMPARE(t.Lift(stock[rng() % stock.size()]), cTable::LiftResult::Dealt);
        } else if (!drops.empty()) {
            const mPlay::Choice& c = drops[rng() % drops.size()];
            // Drop takes coordinates, not a place, so the chosen place's position on the layout is
            // passed to it after the lift.
            QCOMPARE(t.Lift(c.PicID), cTable::LiftResult::Lifted);
            QVERIFY(t.Drop(e.CordX(c.Cell, c.Pile, c.Pos), e.CordY(c.Cell, c.Pile, c.Pos)));
        }
    }

private slots:
    void gameNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("number");
        QTest::newRow("digits") << "4711" << true << qint64(4711);
        QTest::newRow("blanks around") << " 12 " << true << qint64(12);
        QTest::newRow("leading zeros") << "0617" << true << qint64(617);
        // The largest accepted number is fifteen nines, as the FromNumber test checks against
        // MaxNumber.
        QTest::newRow("fifteen digits") << "999999999999999" << true << GameNo::MaxNumber;
        // Sixteen digits are refused even though they fit in qint64: the range is set by digit
        // count, not by the type.
        QTest::newRow("sixteen digits") << "1000000000000000" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("negative") << "-5" << false << qint64(0);
        QTest::newRow("plus sign") << "+5" << false << qint64(0);
        QTest::newRow("decimal part") << "12.5" << false << qint64(0);
        QTest::newRow("exponent") << "1e5" << false << qint64(0);
        QTest::newRow("inner blank") << "12 34" << false << qint64(0);
        QTest::newRow("other digits")
            << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << false << qint64(0);
        QTest::newRow("path") << "../12" << false << qint64(0);
    }
    void gameNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(qint64, number);
        // An empty optional means the text was refused. Rejected rows stop before the value is
        // read.
        const std::optional<GameNo> no = GameNo::FromText(text);
        QCOMPARE(no.has_value(), accepted);
        if (!accepted) return;
        QVERIFY(no->IsText());
        QCOMPARE(no->Number(), number);
        // The text form keeps leading zeros, so "0617" writes back as "0617". The seed still
        // equals that of the plain number, so both forms deal the same game.
        QCOMPARE(no->ToText(), text.trimmed()); // kept as the player gave it
        QCOMPARE(no->Seed(), GameNo::FromNumber(number)->Seed());
    }

    void numbersOutsideTheRangeAreRefused() {
        // The accepted range is 0 to MaxNumber. The number form is not a text form, so ToText
        // gives plain digits.
        QVERIFY(!GameNo::FromNumber(-1));
        QVERIFY(!GameNo::FromNumber(GameNo::MaxNumber + 1));
        QCOMPARE(GameNo::FromNumber(GameNo::MaxNumber)->ToText(),
                 QStringLiteral("999999999999999"));
        QVERIFY(!GameNo::FromNumber(5)->IsText());
    }

    void numberItems_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QByteArray>("item");
        // A non-negative item is padded with a blank on both sides. A negative one puts its minus
        // where the leading blank would be, so " 4711 " and "-8 " keep the same layout.
        QTest::newRow("zero") << qint64(0) << QByteArray(" 0 ");
        QTest::newRow("positive") << qint64(4711) << QByteArray(" 4711 ");
        QTest::newRow("negative") << qint64(-8) << QByteArray("-8 ");
    }
    void numberItems() {
        QFETCH(qint64, n);
        QFETCH(QByteArray, item);
        QCOMPARE(GameFile::NumberItem(n), item);
    }

    void goldenFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("records");
        QTest::newRow("number, negative score, records") << "number_gameno.vq0"
                                                         << "Freecell"
                                                         << "4711" << false << -8 << 2;
        QTest::newRow("text number, no records") << "text_gameno.vq0"
                                                 << "Baker's Game"
                                                 << "0617" << true << 0 << 0;
    }
    void goldenFiles() {
        QFETCH(QString, file);
        QFETCH(QString, game);
        QFETCH(QString, number);
        QFETCH(bool, asText);
        QFETCH(int, score);
        QFETCH(int, records);
        const QByteArray bytes = Golden(qPrintable(file));
        GameFileError error;
        // On failure Parse returns no content and fills error, whose text is shown by QVERIFY2
        // below.
        const std::optional<GameFileContent> c = GameFile::Parse(bytes, &error);
        QVERIFY2(c, qPrintable(error.Text()));
        QCOMPARE(c->Header.GameName, game);
        QCOMPARE(c->Header.No.ToText(), number);
        QCOMPARE(c->Header.No.IsText(), asText);
        QCOMPARE(c->Header.Score, score);
        QCOMPARE(int(c->Records.size()), records);
        if (records > 0) {
            // The ten fields are listed in the order the file holds them on a record line.
            const TransRec first{12, 0, 3, 5, 3, 1, 0, 0, 0, 0};
            QCOMPARE(c->Records[0], first);
            // The second record carries group flag 1, so the golden file holds a grouped move.
            QCOMPARE(c->Records[1].Multi, 1);
        }
        // Written back, the file is the same byte for byte.
        QCOMPARE(GameFile::Format(c->Header, c->Records.data(), int(c->Records.size())), bytes);
    }

    // Readers accept LF line ends, Latin-1 and quotes around the number, as older files have.
    void tolerantReading() {
        // The number is quoted, the record fields are separated by commas, the lines end in LF,
        // and a blank line follows the record. All of this must still parse.
        const QByteArray lf(
            "Freecell\n\"99\"\n 1 \n 1 \n 0 \n 0 \n 1, 0, 0, 6, 4, 0, 0, 0, 0, 0\n\n");
        GameFileError error;
        const std::optional<GameFileContent> c = GameFile::Parse(lf, &error);
        QVERIFY2(c, qPrintable(error.Text()));
        QCOMPARE(c->Header.No.ToText(), QStringLiteral("99"));
        QCOMPARE(int(c->Records.size()), 1);
        // SPos is the fourth field of the record, which is 6 on the comma-separated line.
        QCOMPARE(c->Records[0].SPos, 6);
    }

    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray head("Freecell\r\n 5 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n");
        QTest::newRow("empty") << QByteArray()
                               << "line 1: the file ends before its six header lines";
        QTest::newRow("short header") << QByteArray("Freecell\r\n 5 \r\n")
                                      << "line 3: the file ends before its six header lines";
        // The game name is matched with its case, so lower-case "freecell" is refused.
        QTest::newRow("unknown game")
            << QByteArray("freecell\r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n")
            << "line 1: \"freecell\" is not a game of this program";
        QTest::newRow("number with a decimal part")
            << QByteArray("Freecell\r\n5.5\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n")
            << "line 2: the game number \"5.5\" is not a whole number of at most 15 digits";
        QTest::newRow("number too long")
            << QByteArray("Freecell\r\n1234567890123456\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n")
            << "line 2: the game number \"1234567890123456\" is not a whole number of at most 15 "
               "digits";
        QTest::newRow("time not a number")
            << QByteArray("Freecell\r\n 5 \r\nsoon\r\n 0 \r\n 0 \r\n 0 \r\n")
            << "line 3: the time \"soon\" is not a whole number";
        QTest::newRow("nine numbers") << head + " 1  0  0  6  4  0  0  0  0 \r\n"
                                      << "line 7: a move is ten whole numbers, this line holds 9 "
                                         "items";
        QTest::newRow("eleven numbers") << head + " 1  0  0  6  4  0  0  0  0  0  0 \r\n"
                                        << "line 7: a move is ten whole numbers, this line holds "
                                           "11 items";
        QTest::newRow("not a number") << head + " 1  0  0  6  4  0  0  0  0  x \r\n"
                                      << "line 7: \"x\" is not a whole number";
        // A blank line between records is read as a record of zero items, not skipped.
        QTest::newRow("blank line between moves")
            << head + " 1  0  0  6  4  0  0  0  0  0 \r\n\r\n 1  4  0  0  0  0  6  0  0  0 \r\n"
            << "line 8: a move is ten whole numbers, this line holds 0 items";
        // The ranges in the messages are: cards 0 to 103, areas 0 to 4, positions 0 to 104, kinds
        // 0 to 3 and group flags 0 to 1.
        QTest::newRow("card out of range") << head + " 104  0  0  6  4  0  0  0  0  0 \r\n"
                                           << "line 7: the card 104 is out of range (0 to 103)";
        QTest::newRow("area out of range") << head + " 1  5  0  6  4  0  0  0  0  0 \r\n"
                                           << "line 7: the source area 5 is out of range (0 to 4)";
        QTest::newRow("negative position")
            << head + " 1  0  0 -1  4  0  0  0  0  0 \r\n"
            << "line 7: the source position -1 is out of range (0 to 104)";
        QTest::newRow("replay kind") << head + " 1  0  0  6  4  0  0  0  4  0 \r\n"
                                     << "line 7: the kind of move 4 is out of range (0 to 3)";
        QTest::newRow("group flag 2") << head + " 1  0  0  6  4  0  0  0  0  2 \r\n"
                                      << "line 7: the group flag 2 is out of range (0 to 1)";
        // A number too long for any field is out of range, not "no number".
        QTest::newRow("huge number") << head + " 99999999999999999  0  0  6  4  0  0  0  0  0 \r\n"
                                     << "line 7: the card 99999999999999999 is out of range (0 "
                                        "to 103)";
        // Even a negative number past any integer type is echoed as written and reported as out of
        // range.
        QTest::newRow("huge negative number")
            << head + " 1  0  0 -99999999999999999999  4  0  0  0  0  0 \r\n"
            << "line 7: the source position -99999999999999999999 is out of range (0 to 104)";
        QTest::newRow("time of fourteen digits")
            << QByteArray("Freecell\r\n 5 \r\n 10000000000000 \r\n 0 \r\n 0 \r\n 0 \r\n")
            << "line 3: the time 10000000000000 is out of range (0 to 86400000)";
        // An echoed number this long is shortened with an ellipsis in the message.
        QTest::newRow("score of forty digits")
            << QByteArray("Freecell\r\n 5 \r\n 0 \r\n 0 \r\n-" + QByteArray(40, '9') +
                          " \r\n 0 \r\n")
            << "line 5: the score -99999999999999999999999... is out of range (-32768 to 32767)";
        // A trailing letter makes the item "not a whole number", even where the digits alone would
        // already be out of range.
        QTest::newRow("digits and a letter")
            << QByteArray("Freecell\r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 10000000000000x \r\n")
            << "line 6: the percentage \"10000000000000x\" is not a whole number";
        // The counters are what the session goes on from: the clock adds to the time.
        QTest::newRow("time past the clock's range")
            << QByteArray("Freecell\r\n 5 \r\n 999999999999 \r\n 0 \r\n 0 \r\n 0 \r\n")
            << "line 3: the time 999999999999 is out of range (0 to 86400000)";
        QTest::newRow("negative time")
            << QByteArray("Freecell\r\n 5 \r\n-1 \r\n 0 \r\n 0 \r\n 0 \r\n")
            << "line 3: the time -1 is out of range (0 to 86400000)";
        QTest::newRow("move count past the log")
            << QByteArray("Freecell\r\n 5 \r\n 0 \r\n 100001 \r\n 0 \r\n 0 \r\n")
            << "line 4: the move count 100001 is out of range (0 to 100000)";
        // The score must fit in a signed 16-bit value, so 40000 fails.
        QTest::newRow("score past 16 bits")
            << QByteArray("Freecell\r\n 5 \r\n 0 \r\n 0 \r\n 40000 \r\n 0 \r\n")
            << "line 5: the score 40000 is out of range (-32768 to 32767)";
        QTest::newRow("percentage over 100")
            << QByteArray("Freecell\r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 101 \r\n")
            << "line 6: the percentage 101 is out of range (0 to 100)";
        // A file cut short at a line end, or with a record glued on, is not the saved game.
        const QByteArray two("Freecell\r\n 5 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n");
        // The header declares two moves. The message is placed on the line where the next record
        // was expected and says how many were found.
        QTest::newRow("cut after the header") << two
                                              << "line 7: line 4 says 2 moves follow, the "
                                                 "file ends after 0";
        QTest::newRow("cut at a line end") << two + " 1  0  0  6  4  0  0  0  0  0 \r\n"
                                           << "line 8: line 4 says 2 moves follow, the file ends "
                                              "after 1";
        // A record beyond the declared count is refused at its own line, counted as move 2.
        QTest::newRow("one record too many")
            << head + " 1  0  0  6  4  0  0  0  0  0 \r\n 1  4  0  0  0  0  6  0  0  0 \r\n"
            << "line 8: line 4 says 1 moves follow, this is move 2";
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        GameFileError error;
        // Damaged bytes must both fail to parse and give exactly the expected text, line number
        // included.
        QVERIFY(!GameFile::Parse(bytes, &error));
        QCOMPARE(error.Text(), message);
    }

    // Random legal play on a real deal: the file written from it passes the load's check of
    // every move, loads to the very same board, and undoing everything on either table gives
    // the dealt board back.
    void randomPlayRoundTrip_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("number");
        // The play must have brought at least this many cards home, so a run that stalls at once
        // fails.
        QTest::addColumn<int>("minHome");   // cards home at some point: the play got that far
        QTest::addColumn<bool>("faceDown"); // the deal holds face-down tableau cards
        QTest::newRow("Freecell") << "Freecell" << 23 << 1 << false;
        QTest::newRow("Penguin") << "Penguin" << 5 << 3 << false;
        // One suit: a complete run mixes suit piles and goes home whole all the same.
        QTest::newRow("Galaxy") << "Galaxy" << 4 << 13 << false;
        QTest::newRow("Double Galaxy") << "Double Galaxy" << 4 << 13 << false;
        QTest::newRow("Stalactites") << "Stalactites" << 8 << 4 << false;
        QTest::newRow("Petal") << "Petal" << 12 << 4 << false;
        // In this game the stock deals rows onto the piles, so the stock press path is exercised.
        QTest::newRow("Milligan Cell, rows from the stock") << "Milligan Cell" << 3 << 1 << false;
        QTest::newRow("Opera, face-down cards") << "Opera" << 4 << 1 << true;
        QTest::newRow("Oasis, an open stock") << "Oasis" << 9 << 1 << false;
    }
    void randomPlayRoundTrip() {
        QFETCH(QString, game);
        QFETCH(int, number);
        QFETCH(int, minHome);
        QFETCH(bool, faceDown);
        // The numbers in the rows are small and inside the accepted range, so the optional holds a
        // value.
        const GameNo no = *GameNo::FromNumber(number);
        cEngine plain;
        QVERIFY(mFreecell::DefineGame(game, plain.Games()));
        // This bare engine is dealt with the same game and number as the table, giving the
        // reference board for the undo checks.
        mStart::DealGame(plain, no);
        const QStringList dealt = Board(plain);

        cTable t;
        QVERIFY(t.Deal(game, no));
        // The generator is seeded with the game number, so each row replays the same steps every
        // run.
        std::mt19937 rng{unsigned(number)};
        int home = 0;
        // At most 400 steps are taken, and play stops as soon as the status leaves StatusPlaying.
        for (int step = 0; step < 400 && t.Status() == StatusPlaying; ++step) {
            RandomStep(t, rng);
            // A failed QCOMPARE inside RandomStep only returns from that helper. This check ends
            // the test instead of playing on.
            if (QTest::currentTestFailed()) return;
            // The highest count is kept because undo steps can take cards back out of the home
            // cells.
            home = std::max(home, t.CardsHome());
        }
        QVERIFY2(home >= minHome, qPrintable(QString::number(home)));
        // In a deal with face-down cards a move has turned one up, and the file records it.
        const auto downAtDeal = [&plain] {
            // The dealt board has face-down cards if any card on the board in CellHome is face
            // down. This must agree with the row's faceDown flag.
            for (int id = 0; id < plain.CardCount(); ++id)
                if (plain.Card(id).OnBoard && plain.Card(id).FaceMode == FaceDown &&
                    plain.Card(id).Cell == CellHome)
                    return true;
            return false;
        };
        QCOMPARE(downAtDeal(), faceDown);
        if (faceDown) {
            bool turned = false;
            // Record ids run from 1 to GetTransID. Any record with tModExpose shows that a card
            // was turned up and logged.
            for (int id = 1; id <= t.Engine().GetTransID(); ++id)
                turned = turned || t.Engine().Record(id).tMod == tModExpose;
            QVERIFY(turned);
        }

        QTemporaryDir dir;
        const QString path = dir.filePath("game.vq0");
        QString error;
        QVERIFY(t.Save(path, 61, -4, &error));
        cTable loaded;
        // Loading checks each move against the rules before the board is rebuilt. r.Error explains
        // the first refusal.
        const cTable::LoadResult r = loaded.Load(path, cTable::LoadMode::PlayOn);
        QVERIFY2(r.Ok, qPrintable(r.Error.Text()));
        // The loaded board must match the played one, face modes included.
        QCOMPARE(Board(loaded.Engine()), Board(t.Engine()));
        // Both tables must undo back to the reference deal: the loaded one and the one that
        // played.
        loaded.UndoAll(0);
        QCOMPARE(Board(loaded.Engine()), dealt);
        t.UndoAll(2);
        QCOMPARE(Board(t.Engine()), dealt);
    }

    // A press on the stock of "Milligan Cell" deals a row onto the piles in order from pile 0:
    // the load refuses a file whose row skips a pile or starts elsewhere.
    void rowsFromTheStockInOrder_data() {
        QTest::addColumn<QList<int>>("piles"); // the pile each record deals onto
        QTest::addColumn<QList<int>>("multi"); // its group flag
        QTest::addColumn<int>("refusedAt");    // the record refused, 0 none
        // Records 1 and 2 carry group flag 1, so the three records form one row over piles 0, 1
        // and 2.
        QTest::newRow("a row from pile 0") << QList<int>{0, 1, 2} << QList<int>{1, 1, 0} << 0;
        // The row of piles 0 and 1 ends at the record with flag 0, so the third record starts a
        // new row at pile 0.
        QTest::newRow("the next row from pile 0 again")
            << QList<int>{0, 1, 0} << QList<int>{1, 0, 0} << 0;
        // A first record on pile 3 starts a row away from pile 0 and is refused at once.
        QTest::newRow("a row starting at pile 3") << QList<int>{3} << QList<int>{0} << 1;
        QTest::newRow("a row skipping a pile") << QList<int>{0, 2} << QList<int>{1, 0} << 2;
        // The first record's flag 0 ends its row, so the second record on pile 1 does not start at
        // pile 0.
        QTest::newRow("a row going on after its end") << QList<int>{0, 1} << QList<int>{0, 0} << 2;
    }
    void rowsFromTheStockInOrder() {
        QFETCH(QList<int>, piles);
        QFETCH(QList<int>, multi);
        QFETCH(int, refusedAt);
        GameFileHeader h;
        h.GameName = QStringLiteral("Milligan Cell");
        h.No = *GameNo::FromNumber(3);
        cEngine e;
        QVERIFY(mFreecell::DefineGame(h.GameName, e.Games()));
        mStart::DealGame(e, h.No);
        std::vector<TransRec> records;
        // Each record moves the stock's top card face up onto the next free position of its pile.
        // ApplyRecord keeps the engine in step, so the next record reads the updated tops.
        for (int i = 0; i < piles.size(); ++i) {
            const int id = e.GetTopPicID(CellStock, 0);
            const TransRec r{id,
                             CellStock,
                             0,
                             e.GetTop(CellStock, 0),
                             CellHome,
                             piles[i],
                             e.GetTop(CellHome, piles[i]) + 1,
                             0,
                             int(tModFaceUp),
                             multi[i]};
            records.push_back(r);
            e.ApplyRecord(r);
        }
        // The header's move count must equal the records written, or the parse would refuse the
        // count instead of the rule.
        h.Moves = int(records.size());
        const cTable::LoadResult r =
            cTable::Check(GameFile::Format(h, records.data(), int(records.size())));
        QCOMPARE(r.Ok, refusedAt == 0);
        // StoppedAt is the number of the refused record, or 0 when every record passes.
        QCOMPARE(r.StoppedAt, refusedAt);
        if (refusedAt)
            QVERIFY2(r.Error.Text().startsWith(QStringLiteral("line %1: the rules of Milligan Cell")
                                                   .arg(GameFile::FirstRecordLine + refusedAt - 1)),
                     qPrintable(r.Error.Text()));
    }

    void writeReplacesOnlyWhenComplete() {
        QTemporaryDir dir;
        const QString path = dir.filePath("game.vq0");
        QString error;
        QVERIFY(GameFile::Write(path, "first", &error));
        // A second write to the same path must leave only the new content, as the read below
        // shows.
        QVERIFY(GameFile::Write(path, "second", &error));
        QCOMPARE(*GameFile::Read(path, &error), QByteArray("second"));
        // A folder that does not exist: the call fails and says why.
        QVERIFY(!GameFile::Write(dir.filePath("no/such/game.vq0"), "x", &error));
        QVERIFY(!error.isEmpty());
        // Reading a file that does not exist gives an empty result.
        QVERIFY(!GameFile::Read(dir.filePath("missing.vq0"), &error));
    }
};

ORVANE_TEST_MAIN(TestGameFile)
#include "tst_gamefile.moc"
