#include "BoardFixture.h"
#include "TestMain.h"
#include "mPlay.h"

#include <QFile>
#include <QTemporaryDir>
#include <random>

// Games saved and loaded through the table: byte-exact files, the check of every loaded move,
// and random play that must survive a save and a load unchanged.
class TestTable : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    static GameNo Number(qint64 n) { return *GameNo::FromNumber(n); }

    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static bool WriteAll(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // The board as a player would find it: every card's place and face.
    static QStringList Board(const cTable& t) {
        QStringList lines = BoardText::Lines(t.Engine());
        lines << QStringLiteral("moves %1 of %2")
                     .arg(t.Engine().GetTransID())
                     .arg(t.Engine().GetTransTop());
        return lines;
    }

    // Plays up to `moves` random legal moves (with an undo now and then); returns how many
    // were made.
    static int PlayRandomly(cTable& t, std::mt19937& rng, int moves) {
        int made = 0;
        for (int i = 0; i < moves && t.Status() == StatusPlaying; ++i) {
            if (rng() % 10 == 0 && t.Engine().UndoPossible()) {
                t.Undo(0);
                continue;
            }
            const std::vector<mPlay::Choice> c = mPlay::LegalMoves(t.Engine());
            if (c.empty()) break;
            const mPlay::Choice& pick = c[rng() % c.size()];
            // Dropped onto the place the card would land on, or onto an empty pile's first place.
            const int hit = pick.Cell == CellHome ? std::max(pick.Pos - 1, 0) : 0;
            if (t.Lift(pick.PicID) == cTable::LiftResult::Lifted)
                t.Drop(t.Engine().CordX(pick.Cell, pick.Pile, hit),
                       t.Engine().CordY(pick.Cell, pick.Pile, hit));
            ++made;
        }
        return made;
    }

private slots:
    void savedRightAfterTheDeal() {
        cTable t;
        t.SetAutoPlayOption(false);
        QVERIFY(t.Deal(QStringLiteral("Freecell"), Number(4711)));
        const QString path = dir_.filePath("fresh.vq0");
        QString error;
        QVERIFY2(t.Save(path, 0, 0, &error), qPrintable(error));
        QCOMPARE(ReadAll(path), QByteArray("Freecell\r\n 4711 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"));
        cTable loaded;
        QVERIFY(loaded.Load(path, cTable::LoadMode::PlayOn).Ok);
        QCOMPARE(loaded.Engine().GetTransTop(), 0);
        QCOMPARE(Board(loaded), Board(t));
    }

    // The moves up to the position are written; the undone ones are not.
    void undoneMovesAreNotWritten() {
        cTable t;
        t.SetAutoPlayOption(false);
        t.Deal(QStringLiteral("Freecell"), *GameNo::FromText("0099"));
        std::mt19937 rng(5);
        while (t.Engine().GetTransTop() < 10) PlayRandomly(t, rng, 1);
        while (t.Engine().GetTransTop() > 10) t.Engine().Undo(0), PlayRandomly(t, rng, 0);
        QCOMPARE(t.Engine().GetTransTop(), 10);
        t.Undo(0);
        t.Undo(0);
        t.Undo(0);
        const QString path = dir_.filePath("seven.vq0");
        QString error;
        QVERIFY(t.Save(path, 125, -8, &error));
        const QList<QByteArray> lines = ReadAll(path).split('\n');
        QCOMPARE(lines.size(), 6 + 7 + 1);
        QCOMPARE(lines[1], QByteArray("0099\r")); // a number held as text: bare
        QCOMPARE(lines[2], QByteArray(" 125 \r"));
        QCOMPARE(lines[3], QByteArray(" 7 \r"));
        QCOMPARE(lines[4], QByteArray("-8 \r"));
        cTable viewed;
        const cTable::LoadResult r = viewed.Load(path, cTable::LoadMode::View);
        QVERIFY2(r.Ok, qPrintable(r.Error.Text()));
        QCOMPARE(viewed.Engine().GetTransTop(), 7);
        QCOMPARE(viewed.Engine().GetTransID(), 0);
        QCOMPARE(viewed.Status(), StatusViewing);
        QCOMPARE(r.Header.Time, qint64(125));
        QCOMPARE(r.Header.Score, -8);
        QCOMPARE(viewed.No().ToText(), QStringLiteral("0099"));
        QVERIFY(viewed.No().IsText());
        viewed.RedoAll(0);
        QCOMPARE(BoardText::Lines(viewed.Engine()), BoardText::Lines(t.Engine()));
    }

    // Groups survive the file: after loading, undo takes a row from the stock back whole.
    void groupsAreKeptInTheFile() {
        cTable t;
        t.SetAutoPlayOption(false);
        t.Deal(QStringLiteral("Milligan Cell"), Number(3));
        QCOMPARE(t.Lift(t.Engine().GetTopPicID(CellStock, 0)), cTable::LiftResult::Dealt);
        QCOMPARE(t.Engine().GetTransTop(), 8);
        const QString path = dir_.filePath("row.vq0");
        QString error;
        QVERIFY(t.Save(path, 0, 0, &error));
        cTable loaded;
        QVERIFY(loaded.Load(path, cTable::LoadMode::PlayOn).Ok);
        QCOMPARE(Board(loaded), Board(t));
        QVERIFY(loaded.Undo(5));
        QCOMPARE(loaded.Engine().GetTransID(), 0);
    }

    // Random legal play in several games: save, load and redo give the identical board, and
    // undoing everything gives the board exactly as it was dealt.
    void randomPlaySurvivesSaveAndLoad_data() {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("seed");
        for (const char* g : {"Freecell", "Penguin", "Cascade", "Milligan Cell", "Galaxy",
                              "Double Freecell AK", "Oasis", "Majesty", "Petal", "Stalactites"})
            for (int seed : {1, 2})
                QTest::addRow("%s %d", g, seed) << QString::fromLatin1(g) << seed;
    }
    void randomPlaySurvivesSaveAndLoad() {
        QFETCH(QString, game);
        QFETCH(int, seed);
        std::mt19937 rng(seed);
        const GameNo no = Number(1000 + seed);
        cTable t, dealt;
        QVERIFY(t.Deal(game, no));
        dealt.SetAutoPlayOption(false);
        dealt.Deal(game, no);
        PlayRandomly(t, rng, 150);
        const QString path = dir_.filePath("random.vq0");
        QString error;
        QVERIFY(t.Save(path, 60, 0, &error));
        cTable loaded;
        const cTable::LoadResult r = loaded.Load(path, cTable::LoadMode::PlayOn);
        QVERIFY2(r.Ok, qPrintable(r.Error.Text()));
        QCOMPARE(BoardText::Lines(loaded.Engine()), BoardText::Lines(t.Engine()));
        QCOMPARE(loaded.Engine().GetTransTop(), t.Engine().GetTransID());
        for (int id = 0; id < t.TotalCards(); ++id)
            QCOMPARE(loaded.Engine().Card(id).FaceMode, t.Engine().Card(id).FaceMode);
        loaded.UndoAll(2);
        QCOMPARE(BoardText::Lines(loaded.Engine()), BoardText::Lines(dealt.Engine()));
        // Saved again, the file is the same.
        loaded.RedoAll(0);
        QVERIFY(loaded.Save(dir_.filePath("again.vq0"), 60, 0, &error));
        QCOMPARE(ReadAll(dir_.filePath("again.vq0")), ReadAll(path));
    }

    // A file that fails any check is refused with the line it failed on, and the game on the
    // table is left exactly as it was.
    void damagedFilesAreRefused_data() {
        QTest::addColumn<int>("record"); // which record of the saved game to damage (1-based)
        QTest::addColumn<int>("field");  // which of its ten fields
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("card not in the deck")
            << 1 << 0 << 60 << "card 60 is not in this game's 52 cards";
        QTest::newRow("no such pile") << 1 << 2 << 9 << "this game has no tableau pile 9";
        QTest::newRow("wrong source") << 1 << 3 << 30
                                      << "card {card} does not lie at tableau pile "
                                         "{spile}, position 30";
        QTest::newRow("more riders than the pile holds")
            << 1 << 7 << 5 << "the move takes 5 cards on card {card}, which carries 0";
        QTest::newRow("not on top") << 1 << 6 << 40 << "the move does not land on top of {dest}";
        QTest::newRow("against the rules") << 1 << 4 << int(CellGoal) << "the rules of Freecell";
        QTest::newRow("a later record") << 3 << 3 << 30 << "card {card} does not lie at";
    }
    void damagedFilesAreRefused() {
        QFETCH(int, record);
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(QString, message);
        // A short game whose first moves are tableau to tableau or reserve.
        cTable played;
        played.SetAutoPlayOption(false);
        played.Deal(QStringLiteral("Freecell"), Number(22));
        std::mt19937 rng(3);
        while (played.Engine().GetTransID() < 4) PlayRandomly(played, rng, 1);
        const QString good = dir_.filePath("good.vq0");
        QString error;
        QVERIFY(played.Save(good, 0, 0, &error));
        QList<QByteArray> lines = ReadAll(good).split('\n');
        const int line = 6 + record;
        QList<QByteArray> items = lines[line - 1].trimmed().split(' ');
        items.removeAll(QByteArray());
        const TransRec r = played.Engine().Record(record);
        items[field] = QByteArray::number(value);
        QByteArray damaged;
        for (const QByteArray& i : items) damaged += GameFile::NumberItem(i.toInt());
        lines[line - 1] = damaged + '\r';
        const QString bad = dir_.filePath("bad.vq0");
        QVERIFY(WriteAll(bad, lines.join('\n')));

        cTable t;
        RecordingBoardView view(0xFF);
        t.SetView(&view);
        t.Deal(QStringLiteral("Baker's Game"), Number(5));
        const QStringList before = Board(t);
        view.Clear();
        const cTable::LoadResult result = t.Load(bad, cTable::LoadMode::PlayOn);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Error.Line, line);
        QCOMPARE(result.StoppedAt, record);
        const QString dest = QStringLiteral("%1 pile %2, position 40")
                                 .arg(BoardText::AreaName(r.DCell).toLower())
                                 .arg(r.DPile);
        const QString expected = QStringLiteral("line %1: ").arg(line) +
                                 QString(message)
                                     .replace("{card}", QString::number(r.PicID))
                                     .replace("{spile}", QString::number(r.SPile))
                                     .replace("{dest}", dest);
        QVERIFY2(result.Error.Text().startsWith(expected),
                 qPrintable(result.Error.Text() + " / " + expected));
        QCOMPARE(Board(t), before);
        QCOMPARE(t.GameName(), QStringLiteral("Baker's Game"));
        QVERIFY(view.Events.isEmpty());
    }

    // Whatever changes the board while a card is lifted puts the card back first: the
    // release afterwards moves nothing.
    void changesOfTheBoardEndTheLift_data() {
        QTest::addColumn<QString>("change");
        for (const char* c : {"undo", "undo all", "jump", "autoplay", "deal"})
            QTest::newRow(c) << c;
    }
    void changesOfTheBoardEndTheLift() {
        QFETCH(QString, change);
        cTable t;
        t.SetAutoPlayOption(false);
        QVERIFY(t.Deal(QStringLiteral("Freecell"), Number(1)));
        cEngine& e = t.Engine();
        QCOMPARE(t.Lift(e.GetTopPicID(CellHome, 0)), cTable::LiftResult::Lifted);
        QVERIFY(t.Drop(e.CordX(CellRes, 0, 0), e.CordY(CellRes, 0, 0)));
        const int held = e.GetTopPicID(CellHome, 1);
        QCOMPARE(t.Lift(held), cTable::LiftResult::Lifted);
        if (change == "undo") t.Undo(0);
        if (change == "undo all") t.UndoAll(0);
        if (change == "jump") t.MoveTo(0);
        if (change == "autoplay") t.RunAutoPlay();
        if (change == "deal") t.Deal(QStringLiteral("Freecell"), Number(2));
        QVERIFY(!t.Dragging());
        const QStringList before = Board(t);
        const int records = e.GetTransTop();
        QVERIFY(!t.Drop(e.CordX(CellRes, 1, 0), e.CordY(CellRes, 1, 0)));
        QCOMPARE(Board(t), before);
        QCOMPARE(e.GetTransTop(), records);
    }

    void unreadableAndUnwritableFiles() {
        cTable t;
        t.Deal(QStringLiteral("Freecell"), Number(1));
        QString error;
        QVERIFY(!t.Save(dir_.filePath("no/such/folder/x.vq0"), 0, 0, &error));
        QVERIFY(!error.isEmpty());
        const cTable::LoadResult r = t.Load(dir_.filePath("missing.vq0"), cTable::LoadMode::PlayOn);
        QVERIFY(!r.Ok);
        QCOMPARE(r.Error.Line, 0);
        QCOMPARE(t.Status(), StatusPlaying);
    }

    // Every card sent home by the engine's own moves, ignoring the rules: the file is refused.
    // The engine moves only a pile's top card, so the piles go home top first, out of order.
    void movesAgainstTheRulesAreRefusedEvenWhenTheyWin() {
        cTable played;
        played.Deal(QStringLiteral("Freecell"), Number(7));
        cEngine& e = played.Engine();
        e.SetStatus(StatusNone);
        for (int pile = 0; pile < 8; ++pile)
            while (e.GetTop(CellHome, pile) >= 0) {
                const int id = e.GetTopPicID(CellHome, pile);
                const int goal = e.Card(id).Suit;
                int tMod = tModMove;
                e.MoveCard(id, CellGoal, goal, e.GetTop(CellGoal, goal) + 1, tMod, 0, 0, FaceUp);
            }
        QCOMPARE(e.TotalGoalCards(), 52);
        QString error;
        const QString path = dir_.filePath("cheat.vq0");
        QVERIFY(played.Save(path, 0, 0, &error));
        cTable t;
        const cTable::LoadResult r = t.Load(path, cTable::LoadMode::PlayOn);
        QVERIFY(!r.Ok);
        QVERIFY(r.Error.Text().contains("the rules of Freecell"));
        QCOMPARE(t.Status(), StatusNone);
    }
};

ORVANE_TEST_MAIN(TestTable)
#include "tst_table.moc"
