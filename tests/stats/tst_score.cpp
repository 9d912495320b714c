/*
 * Tests cScore through the whole life of recorded results: writing them per player with AddScore
 * or straight through mScoreFile, loading them with OpenAllScore, OpenScore or ReadAhead, then
 * reading them back as lists, sorted top places, totals and calendar periods, and clearing them.
 * Each test builds a scratch data home with DataHome and lists players in mCustomize slots. Many
 * tests also capture messages with ScriptedPrompter so they can count and read them. The helpers
 * Game and Lines build records and append them with a chosen won flag. Loaded lists are read
 * 1-based, and CloseScore empties them while the session list stays.
 */
#include "ScriptedPrompter.h"
#include "StoredDate.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cScore.h"
#include "mCustomize.h"
#include "mScoreFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Builds a record with no date and a game number derived from the score. For example, score 370
// gives number "1370", so each distinct score in a test carries its own number.
ScoreRecord Game(const QString& name, qint32 score, qint32 time = 60, qint32 moves = 40) {
    ScoreRecord r;
    r.GameName = name;
    r.GameNo = QString::number(1000 + score);
    r.Time = time;
    r.Moves = moves;
    r.Score = score;
    return r;
}

// Results straight into a player's file, each with its own date and won flag.
void Lines(const QString& player, const QList<std::pair<ScoreRecord, qint16>>& results,
           const QString& date = "2024-03-07 21:15:00") {
    // The pair is taken by value, so setting the date and won flag changes only the copy, never
    // the caller's list. A record that already has a date keeps it, and only undated ones get the
    // default.
    for (auto [r, won] : results) {
        r.Date = r.Date.isEmpty() ? date : r.Date;
        r.Won = won;
        QVERIFY(mScoreFile::Append(cScore::ScoreFile(player), r));
    }
}

// Reads the sorted view from place 1 up to TopPlaces and stops at the first empty place. The
// result therefore holds only as many entries as the last Sort or FinSort kept.
QList<qint32> TopScores(const cScore& s) {
    QList<qint32> out;
    for (int p = 1; p <= cScore::TopPlaces; ++p) {
        const ScoreRecord r = s.GetTopScore(p);
        if (r.IsEmpty()) break;
        out << r.Score;
    }
    return out;
}

// Same walk as TopScores, but it collects game numbers, which tell apart results whose scores are
// equal.
QStringList TopNumbers(const cScore& s) {
    QStringList out;
    for (int p = 1; p <= cScore::TopPlaces; ++p) {
        const ScoreRecord r = s.GetTopScore(p);
        if (r.IsEmpty()) break;
        out << r.GameNo;
    }
    return out;
}

} // namespace

class TestScore : public QObject {
    Q_OBJECT
private slots:
    // The session's two calls at the end of a game, then a statistics dialog's loading.
    void recordedResultsLoadInSlotOrder() {
        // Ann is in slot 1 and Bob, the current player, in slot 3. AddScore writes to the current
        // player's file, so the first result goes to Bob.
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", false);
        mCustomize::SetPlayer(3, "Bob", true); // slot 2 left empty
        cScore s;
        ScoreRecord text = Game("Freecell", 370);
        text.GameNo = "8342";
        text.GameNoIsText = true;
        QVERIFY(s.AddScore(text, 1));
        s.AddSesGame(text, 1);
        mCustomize::SetCurPlayer("Ann");
        // After switching the current player, this lost result goes to Ann's file. Its won flag of
        // 0 makes it count as lost in the session totals.
        QVERIFY(s.AddScore(Game("Penguin", -12), 0));
        s.AddSesGame(Game("Penguin", -12), 0);

        // The file sits in the folder above AppDir, and its name is the fixed prefix followed by
        // the player's name.
        QFile f(gData->AppDir() + "/../Orvane 5.0Bob.sre");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray line = f.readAll();
        // The expected line is a quoted stored-form date, the quoted game name, the number in
        // quotes because GameNoIsText is set, then time 60, moves 40, score 370, won 1 and CRLF.
        QVERIFY2(QRegularExpression("^\"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\","
                                    "\"Freecell\",\"8342\",60,40,370,1\r\n$")
                     .match(QString::fromUtf8(line))
                     .hasMatch(),
                 line.constData());

        s.OpenAllScore();
        // Loading follows slot order, not the order of writing. Ann in slot 1 comes before Bob in
        // slot 3, and the empty slot 2 is skipped.
        QCOMPARE(s.ScoreTop(), 2);
        QCOMPARE(s.GetScore(1).Player, QString("Ann"));
        QCOMPARE(s.GetScore(1).Score, -12);
        QCOMPARE(s.GetScore(2).Player, QString("Bob"));
        QVERIFY(s.GetScore(2).GameNoIsText);
        QVERIFY(s.GetScore(3).IsEmpty());
        // Place 0 and any place past ScoreTop both come back as an empty record rather than
        // failing.
        QVERIFY(s.GetScore(0).IsEmpty());
        // A reload replaces, never adds.
        s.OpenAllScore();
        QCOMPARE(s.ScoreTop(), 2);

        QCOMPARE(s.SesTop(), 2);
        // The session list keeps the order of the AddSesGame calls, so Bob is first, and its
        // records carry no date.
        QCOMPARE(s.GetSesGame(1).Player, QString("Bob"));
        QVERIFY(s.GetSesGame(1).Date.isEmpty());
        // Session totals read as played, won, lost, score, moves, time. Here that is 2 games, 1
        // won, 1 lost, 370 + (-12) = 358 points, 40 + 40 = 80 moves and 60 + 60 = 120 seconds.
        QCOMPARE(s.GetSesStat(), (StatTotals{2, 1, 1, 358, 80, 120}));

        // CloseScore empties the loaded list and its totals but leaves the session list untouched.
        s.CloseScore();
        QCOMPARE(s.ScoreTop(), 0);
        QCOMPARE(s.GetAllStat(), StatTotals{});
        QCOMPARE(s.SesTop(), 2);
    }

    void nothingRecordedGivesEmptyLists() {
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        cScore s;
        s.OpenAllScore();
        QCOMPARE(s.ScoreTop(), 0);
        QCOMPARE(s.GetAllStat(), StatTotals{});
        // Sort and FinSort on an empty list must leave the top places empty. FinSort's -1 selects
        // time order.
        s.Sort("", "", 0);
        QVERIFY(s.GetTopScore(1).IsEmpty());
        s.FinSort(-1, 0);
        QVERIFY(s.GetTopScore(1).IsEmpty());
    }

    void unwritableFileIsReported() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetPlayer(1, "Ann", true);
        // A folder at the file's path makes the append fail. AddScore then returns false and shows
        // exactly one message.
        QVERIFY(QDir().mkpath(cScore::ScoreFile("Ann"))); // a folder where the file should be
        cScore s;
        QVERIFY(!s.AddScore(Game("Freecell", 5), 1));
        QCOMPARE(prompter.Log().size(), 1);
        QVERIFY(prompter.Log()[0].text.startsWith("The result of this game could not be recorded"));
    }

    // A player's score file that is a pipe, a link to /dev/zero or larger than any score file
    // is not read: a message names it, and the other players' results load as before. A file
    // cut short in its last line loads every whole line and leaves the cut one out.
    void scoreFileThatIsNoScoreFile_data() {
        QTest::addColumn<int>("attack");
        // Each row from AddAttackRows names one way to spoil Ann's file, as listed in the comment
        // above.
        orvane::test::AddAttackRows();
    }
    void scoreFileThatIsNoScoreFile() {
        QFETCH(int, attack);
        const auto a = orvane::test::Attack(attack);
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetPlayer(1, "Ann", true);
        mCustomize::SetPlayer(2, "Bob", false);
        // Ann gets two lines and Bob one, so Bob's result is always the last one loaded whatever
        // happens to Ann's file.
        Lines("Ann", {{Game("Freecell", 5), 1}, {Game("Freecell", 6), 0}});
        Lines("Bob", {{Game("Freecell", 7), 1}});
        const QString path = cScore::ScoreFile("Ann");
        const QByteArray whole = orvane::test::ReadFile(path);
        QVERIFY(
            orvane::test::MakeAttack(a, path, whole, mScoreFile::MaxFileSize, whole.size() - 4));
        const bool cut = a == orvane::test::Attack::CutOff;
        cScore s;
        s.OpenAllScore();
        // In the cut case Ann's whole first line still loads alongside Bob's, giving 2. In every
        // other case Ann's file is refused entirely and only Bob's line remains.
        QCOMPARE(s.ScoreTop(), cut ? 2 : 1);
        QCOMPARE(s.GetScore(s.ScoreTop()).Player, QString("Bob"));
        QCOMPARE(s.SkippedLines(), cut ? 1 : 0);
        QCOMPARE(prompter.Log().size(), cut ? 0 : 1);
        // The message names the file in the platform's native separators, so the test converts the
        // path the same way before looking for it.
        if (!cut) QVERIFY(prompter.Texts().first().contains(QDir::toNativeSeparators(path)));
        // The dialogs' other way in, one player at a time, refuses it the same way.
        s.CloseScore();
        prompter.Clear();
        s.OpenScore("Ann");
        QCOMPARE(s.ScoreTop(), cut ? 1 : 0);
        QCOMPARE(prompter.Log().size(), cut ? 0 : 1);
    }

    void hostileNamesKeepTheirOwnFiles() {
        orvane::test::DataHome h;
        // Slot 1's name, the current player, climbs a folder and slot 2's name holds a separator.
        // Both must still map to files in the one shared folder.
        mCustomize::SetPlayer(1, "../Eve", true);
        mCustomize::SetPlayer(2, "a/b", false);
        cScore s;
        QVERIFY(s.AddScore(Game("Freecell", 5), 1));
        mCustomize::SetCurPlayer("a/b");
        QVERIFY(s.AddScore(Game("Freecell", 6), 1));
        const QDir maker(gData->AppDir() + "/..");
        // The separator is stored as %2F, so both files stay side by side. entryList sorts by
        // name, which puts the "..%2FEve" file first.
        QCOMPARE(maker.entryList({"*.sre"}, QDir::Files),
                 (QStringList{"Orvane 5.0..%2FEve.sre", "Orvane 5.0a%2Fb.sre"}));
        s.OpenAllScore();
        QCOMPARE(s.GetPlayerStat("../Eve").Score, 5);
        QCOMPARE(s.GetPlayerStat("a/b").Score, 6);
    }

    // Later results go above equal ones; only positive scores count.
    void sortByScore_data() {
        QTest::addColumn<QList<qint32>>("scores");
        QTest::addColumn<QList<qint32>>("top");
        // "Later results go above equal ones" from the comment above is not visible in these rows.
        // The 21-score row shows that with more results than places, the lowest score (1) is
        // dropped.
        QTest::newRow("order") << QList<qint32>{5, 30, 10} << QList<qint32>{30, 10, 5};
        QTest::newRow("zero and negative left out")
            << QList<qint32>{0, -4, 7, -1, 0} << QList<qint32>{7};
        QTest::newRow("only 20 kept") << QList<qint32>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                       12, 13, 14, 15, 16, 17, 18, 19, 20, 21}
                                      << QList<qint32>{21, 20, 19, 18, 17, 16, 15, 14, 13, 12,
                                                       11, 10, 9,  8,  7,  6,  5,  4,  3,  2};
    }
    void sortByScore() {
        QFETCH(QList<qint32>, scores);
        QFETCH(QList<qint32>, top);
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        // Each score gets its own Lines call, yet all land in Ann's one file in this order.
        for (qint32 sc : scores) Lines("Ann", {{Game("Freecell", sc), 1}});
        cScore s;
        s.OpenAllScore();
        s.Sort("", "", 0);
        QCOMPARE(TopScores(s), top);
    }

    void equalScoresKeepTheTwentyLoadedLast() {
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        // Twenty-five results with equal scores and numbers 1 to 25 are written. Since later ones
        // rank above equal ones, the top places are numbers 25 down to 6, and the five loaded
        // first are left out.
        for (int i = 1; i <= 25; ++i) {
            ScoreRecord r = Game("Freecell", 50);
            r.GameNo = QString::number(i);
            Lines("Ann", {{r, 1}});
        }
        cScore s;
        s.OpenAllScore();
        s.Sort("", "", 0);
        QStringList expected;
        for (int i = 25; i >= 6; --i) expected << QString::number(i);
        QCOMPARE(TopNumbers(s), expected);
    }

    void sortFiltersByGamePlayerAndWin() {
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        mCustomize::SetPlayer(2, "Bob", false);
        // The lowercase "freecell" is a separate game name here. That lets the game filter show
        // that it matches case-sensitively.
        Lines("Ann",
              {{Game("Freecell", 10), 1}, {Game("freecell", 20), 1}, {Game("Penguin", 30), 0}});
        // Bob's second result has a won flag of 2. It is neither 0 nor 1, which tests how each
        // filter treats it.
        Lines("Bob", {{Game("Freecell", 40), 0}, {Game("Freecell", 50), 2}});
        cScore s;
        s.OpenAllScore();
        s.Sort("", "", 0);
        QCOMPARE(TopScores(s), (QList<qint32>{50, 40, 30, 20, 10}));
        s.Sort("Freecell", "", 0);
        // Only exact "Freecell" results are kept: 50, 40 and 10. Ann's "freecell" 20 and the
        // Penguin 30 are left out.
        QCOMPARE(TopScores(s), (QList<qint32>{50, 40, 10}));
        s.Sort("Freecell", "Ann", 0);
        QCOMPARE(TopScores(s), (QList<qint32>{10}));
        // Only a won flag of 0 is left out: a stray 2 stays (and counts as lost elsewhere).
        s.Sort("", "", 1);
        QCOMPARE(TopScores(s), (QList<qint32>{50, 20, 10}));
        // Player names also match case-sensitively, so "bob" finds nothing.
        s.Sort("", "bob", 0);
        QCOMPARE(TopScores(s), QList<qint32>{});
    }

    void finSortByTimeAndMoves_data() {
        QTest::addColumn<qint16>("time");
        QTest::addColumn<qint16>("moves");
        QTest::addColumn<QStringList>("top");
        // game numbers: won a (t 30, m 90), won b (t 10, m 0), won c (t 30, m 20),
        // lost d (t 5, m 5), won e (t 0, m 50), won f (t 30, m 20)
        QTest::newRow("time") << qint16(-1) << qint16(0) << QStringList{"b", "f", "c", "a"};
        // In both time and moves order, lost d is left out and values of 0 do not count: e drops
        // out of time order and b out of moves order. Among equal values the later line comes
        // first, which gives f, c, a for time 30 and f, c for moves 20.
        QTest::newRow("moves") << qint16(0) << qint16(-1) << QStringList{"f", "c", "e", "a"};
        QTest::newRow("both means moves")
            << qint16(-1) << qint16(-1) << QStringList{"f", "c", "e", "a"};
    }
    void finSortByTimeAndMoves() {
        QFETCH(qint16, time);
        QFETCH(qint16, moves);
        QFETCH(QStringList, top);
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        // Text game numbers let the expected lists name each result by a letter.
        const auto r = [](const char* no, qint32 t, qint32 m) {
            ScoreRecord x = Game("Freecell", 100, t, m);
            x.GameNo = no;
            x.GameNoIsText = true;
            return x;
        };
        Lines("Ann", {{r("a", 30, 90), 1},
                      {r("b", 10, 0), 1},
                      {r("c", 30, 20), 1},
                      {r("d", 5, 5), 0},
                      {r("e", 0, 50), 1},
                      {r("f", 30, 20), 1}});
        cScore s;
        s.OpenAllScore();
        s.FinSort(time, moves);
        QCOMPARE(TopNumbers(s), top);
    }

    // A date in the stored form and a short game number are kept as values and written again
    // when shown: each must come back exactly as the file holds it.
    void textsComeBackAsTheFileHoldsThem_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<QDate>("day");
        // The quoted column decides whether the number is written in quotes. Each row checks that
        // the date text, the number text and the quote flag all survive reading unchanged.
        QTest::newRow("stored form") << "2024-03-07 21:15:09"
                                     << "8342" << false << QDate(2024, 3, 7);
        QTest::newRow("midnight and a year before 1000") << "0999-12-31 00:00:00"
                                                         << "0" << false << QDate(999, 12, 31);
        QTest::newRow("last second") << "2024-02-29 23:59:59"
                                     << "1" << true << QDate(2024, 2, 29);
        // An unquoted number with a leading zero must come back as "007". The number is therefore
        // kept as the text read, not as an integer.
        QTest::newRow("leading zero") << "2024-03-07 21:15:00"
                                      << "007" << false << QDate(2024, 3, 7);
        QTest::newRow("nine digits") << "2024-03-07 21:15:00"
                                     << "999999999" << false << QDate(2024, 3, 7);
        QTest::newRow("ten digits") << "2024-03-07 21:15:00"
                                    << "4294967296" << true << QDate(2024, 3, 7);
        // Dates that cannot exist still come back as the same text, but their Day is a null QDate.
        QTest::newRow("no day") << "2024-02-30 21:15:00"
                                << "5" << false << QDate();
        QTest::newRow("hour 24") << "2024-03-07 24:00:00"
                                 << "5" << false << QDate();
        QTest::newRow("older form") << "3/7/2024 9:15:00 PM"
                                    << "5" << false << QDate(2024, 3, 7);
        QTest::newRow("not a date") << "yesterday"
                                    << "text" << true << QDate();
    }
    void textsComeBackAsTheFileHoldsThem() {
        QFETCH(QString, date);
        QFETCH(QString, number);
        QFETCH(bool, quoted);
        QFETCH(QDate, day);
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        ScoreRecord r = Game("Freecell", 10);
        r.Date = date;
        r.GameNo = number;
        r.GameNoIsText = quoted;
        QVERIFY(mScoreFile::Append(cScore::ScoreFile("Ann"), r));
        cScore s;
        s.OpenAllScore();
        QCOMPARE(s.ScoreTop(), 1);
        const ScoreRecord back = s.GetScore(1);
        QCOMPARE(back.Date, date);
        QCOMPARE(back.GameNo, number);
        QCOMPARE(back.GameNoIsText, quoted);
        QCOMPARE(back.Day, day);
        // The day statistic counts the result only when its Day is valid. Noon on that day falls
        // inside the day's period.
        QCOMPARE(s.GetDateStat(StoredDateText(QDateTime(day, QTime(12, 0))), "d").Played,
                 day.isValid() ? 1 : 0);
    }

    // Lines the program wrote are kept as they were read, the others (blanks, accents, an older
    // file's code page and dates) decoded: a game or a player is one and the same to the lists
    // and totals whichever way its lines were read.
    void everyLineCountsWhicheverWayItWasRead() {
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        mCustomize::SetPlayer(2, "Bob", false);
        // Writes raw bytes, so the lines can hold a BOM, spaces, UTF-8 and single-byte accents
        // that mScoreFile would not produce.
        const auto write = [](const QString& player, const QByteArray& bytes) {
            QFile f(cScore::ScoreFile(player));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        // Ann's first line starts with a UTF-8 BOM and has an unquoted number. Her second pads the
        // number with spaces, and her third has a UTF-8 accented game name and a quoted UTF-8
        // number.
        write("Ann", "\xEF\xBB\xBF\"2024-03-07 21:15:00\",\"Freecell\",5,60,40,100,1\r\n"
                     "\"2024-03-07 10:00:00\",\"Freecell\", 6 ,60,40,50,0\r\n"
                     "\"2024-03-08 10:00:00\",\"Fr\xC3\xA9"
                     "ecell\",\"caf\xC3\xA9\",10,20,30,1\r\n");
        // Bob's first line has an older-form date and the accent as a single byte. It must decode
        // to the same game name as Ann's UTF-8 line.
        write("Bob", "\"3/8/2024 9:00:00 AM\",\"Fr\xE9"
                     "ecell\",7,1,2,3,0\r\n"
                     "\"2024-03-07 11:00:00\",\"Freecell\",8,1,2,3,1\r\n");
        cScore s;
        s.OpenAllScore();
        QCOMPARE(s.ScoreTop(), 5);
        const QString accented = QString::fromUtf8("Fr\xC3\xA9"
                                                   "ecell");
        QCOMPARE(s.GetGameStat("Freecell"), (StatTotals{3, 2, 1, 153, 82, 121}));
        // The accented game joins Ann's third line (10 s, 20 moves, 30 points, won) and Bob's
        // first (1, 2, 3, lost). That gives 33 points, 22 moves and 11 seconds.
        QCOMPARE(s.GetGameStat(accented), (StatTotals{2, 1, 1, 33, 22, 11}));
        QCOMPARE(s.GetPlayerStat("Bob"), (StatTotals{2, 1, 1, 6, 4, 2}));
        QCOMPARE(s.GetScore(1).Date, QString("2024-03-07 21:15:00"));
        // The spaces around " 6 " are dropped, so the number is read as plain 6.
        QCOMPARE(s.GetScore(2).GameNo, QString("6"));
        QCOMPARE(s.GetScore(3).GameNo, QString::fromUtf8("caf\xC3\xA9"));
        QVERIFY(s.GetScore(3).GameNoIsText);
        const ScoreRecord older = s.GetScore(4);
        QCOMPARE(older.Date, QString("3/8/2024 9:00:00 AM"));
        QCOMPARE(older.GameName, accented);
        QCOMPARE(older.Player, QString("Bob"));
        QCOMPARE(older.Day, QDate(2024, 3, 8));
        QCOMPARE(s.GetGameScore(accented, 2).Player, QString("Bob"));
        // That day holds Ann's third line and Bob's older-form first line, giving 2. Its month
        // holds all five results, since every date written here falls in the same month.
        QCOMPARE(s.GetDateStat("2024-03-08 12:00:00", "d").Played, 2);
        QCOMPARE(s.GetDateStat("2024-03-08 12:00:00", "m").Played, 5);
        s.Sort("Freecell", "", 0);
        // These are the three Freecell results in score order. The won flag of 0 on Ann's 50 does
        // not exclude it, because the filter here is 0.
        QCOMPARE(TopScores(s), (QList<qint32>{100, 50, 3}));
        s.Sort(accented, "Bob", 0);
        QCOMPARE(TopScores(s), QList<qint32>{3});
        s.Sort("Penguin", "", 0);
        QVERIFY(TopScores(s).isEmpty());
    }

    // Large files of several players are read side by side; what is loaded is what reading
    // them one after another loads: every line in slot order then line order, with its own
    // player, game, number and date, however each was written.
    void largeFilesLoadAsReadOneAfterAnother() {
        orvane::test::DataHome h;
        const QStringList players{"Ann", "Bob", "Cid", "Dee"};
        // Only slot 1, Ann, is marked current. Slots 1 to 4 each get a file of 6000 lines, which
        // is 24000 results in all.
        for (int p = 0; p < players.size(); ++p) mCustomize::SetPlayer(p + 1, players[p], p == 0);
        mCustomize::SetPlayer(5, "Eve", false); // listed, with no file
        const char* const games[] = {"Penguin", "Freecell", "Eight Off", "Baker's Game"};
        QList<ScoreRecord> written;
        for (int p = 0; p < players.size(); ++p) {
            QByteArray bytes;
            for (int i = 0; i < 6000; ++i) {
                ScoreRecord r =
                    Game(QLatin1String(games[(i + p) % 4]), i % 700 - 100, i % 900, i % 300);
                r.GameNo = QString::number(i * 7919 + p);
                r.GameNoIsText = i % 5 == 0;
                // Older dates, each player's texts its own: they are kept as they were read.
                r.Date = i % 7 == 0 ? QStringLiteral("3/%1/2024 9:%2:00 PM")
                                          .arg(i % 28 + 1)
                                          .arg(p * 10 + i % 10, 2, 10, QLatin1Char('0'))
                                    : QStringLiteral("2024-%1-%2 10:11:12")
                                          .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                          .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
                r.Won = qint16(i % 3 == 0);
                r.Player = players[p];
                if (i == 4000) {
                    // A line that is read as text: an accented game name.
                    r.GameName = QString::fromUtf8("Fr\xC3\xA9"
                                                   "ecell");
                    bytes += "\"" + r.Date.toUtf8() + "\",\"" + r.GameName.toUtf8() + "\"," +
                             r.GameNo.toUtf8() + ",1,2,3,0\r\n";
                    r.GameNoIsText = false;
                    r.Time = 1;
                    r.Moves = 2;
                    r.Score = 3;
                    r.Won = 0;
                } else {
                    bytes += mScoreFile::FormatLine(r) + "\r\n";
                }
                written << r;
            }
            QFile f(cScore::ScoreFile(players[p]));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        cScore all;
        all.OpenAllScore();
        cScore each;
        // Opening the players one at a time in slot order must build the same list as
        // OpenAllScore.
        for (const QString& player : players) each.OpenScore(player);
        QCOMPARE(all.ScoreTop(), int(written.size()));
        QCOMPARE(each.ScoreTop(), int(written.size()));
        for (int i = 0; i < written.size(); ++i) {
            const ScoreRecord a = all.GetScore(i + 1), b = each.GetScore(i + 1);
            const ScoreRecord& w = written[i];
            const auto same = [](const ScoreRecord& x, const ScoreRecord& y) {
                return x.Date == y.Date && x.GameName == y.GameName && x.GameNo == y.GameNo &&
                       x.GameNoIsText == y.GameNoIsText && x.Player == y.Player &&
                       x.Time == y.Time && x.Moves == y.Moves && x.Score == y.Score &&
                       x.Won == y.Won;
            };
            // Each result must match what was written and what the one-at-a-time load gave, and
            // its date must parse to a valid Day.
            if (!same(a, w) || !same(a, b) || a.Day != b.Day || !a.Day.isValid())
                QFAIL(qPrintable(QStringLiteral("result %1: %2 %3 %4 %5, read alone %6")
                                     .arg(i + 1)
                                     .arg(a.Player, a.GameName, a.GameNo, a.Date, b.Date)));
        }
        QVector<StatTotals> allGames, allPlayers, eachGames, eachPlayers;
        all.GetEachStat(&allGames, &allPlayers);
        each.GetEachStat(&eachGames, &eachPlayers);
        QCOMPARE(allPlayers, eachPlayers);
        // Eve is listed in slot 5 but has no file, so she has no index among the loaded players.
        QCOMPARE(all.PlayerIndex("Eve"), -1);
        for (const char* game : games)
            QCOMPARE(all.GetGameStat(QLatin1String(game)), each.GetGameStat(QLatin1String(game)));
        QCOMPARE(all.GetDateStat("2024-03-05 12:00:00", "m"),
                 each.GetDateStat("2024-03-05 12:00:00", "m"));
    }

    // A dialog's opening shows what the score files hold then, however they changed since the
    // last opening or since they were read ahead at the start: rewritten to the same size in the
    // same second, added to by another copy, replaced by a folder, removed, or the players
    // changed. Each file is compared with what was read before, byte for byte.
    void openingsFollowTheFiles_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<QStringList>("shown");
        const QStringList before{"Ann Freecell 5", "Ann Penguin 6", "Bob Freecell 7"};
        const QList<std::pair<const char*, QStringList>> rows{
            {"nothing", before},
            {"same size", {"Ann Freecell 8", "Ann Penguin 6", "Bob Freecell 7"}},
            {"appended", {"Ann Freecell 5", "Ann Penguin 6", "Bob Freecell 7", "Bob Penguin 9"}},
            {"folder", {"Bob Freecell 7"}},
            {"removed", {"Bob Freecell 7"}},
            {"renamed", {"Ann Freecell 5", "Ann Penguin 6", "Cid Eight Off 4"}},
        };
        // Each change is run twice, once after a normal opening and closing, and once after
        // ReadAhead. That gives twelve rows.
        for (const auto& [change, shown] : rows)
            for (const bool ahead : {false, true})
                QTest::addRow("%s%s", change, ahead ? ", read ahead" : "")
                    << QString(change) << ahead << shown;
    }
    void openingsFollowTheFiles() {
        QFETCH(QString, change);
        QFETCH(bool, ahead);
        QFETCH(QStringList, shown);
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetPlayer(1, "Ann", true);
        mCustomize::SetPlayer(2, "Bob", false);
        Lines("Ann", {{Game("Freecell", 5), 1}, {Game("Penguin", 6), 0}});
        Lines("Bob", {{Game("Freecell", 7), 1}});
        // Cid's file exists from the start, but Cid is not listed until the "renamed" change puts
        // him in slot 2 in place of Bob.
        Lines("Cid", {{Game("Eight Off", 4), 1}});
        const auto summary = [](const cScore& s) {
            QStringList out;
            for (int i = 1; i <= s.ScoreTop(); ++i) {
                const ScoreRecord r = s.GetScore(i);
                out << QStringLiteral("%1 %2 %3").arg(r.Player, r.GameName).arg(r.Score);
            }
            return out;
        };
        cScore s;
        if (ahead) {
            s.ReadAhead();
            s.WaitReadAhead();
        } else {
            s.OpenAllScore();
            QCOMPARE(summary(s),
                     (QStringList{"Ann Freecell 5", "Ann Penguin 6", "Bob Freecell 7"}));
            s.CloseScore();
        }
        const QString ann = cScore::ScoreFile("Ann");
        if (change == "same size") {
            QByteArray bytes = orvane::test::ReadFile(ann);
            // Ann's first line ends in score 5 and won 1. The byte after the comma is the '5', and
            // putting '8' there keeps the file size the same.
            const qsizetype at = bytes.indexOf(",5,1\r\n");
            QVERIFY(at > 0);
            bytes[at + 1] = '8';
            QFile f(ann);
            // ReadWrite opens the file without truncating it. The rewrite keeps the same size and,
            // likely, the same second, so only the content shows the change.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(bytes), bytes.size());
        } else if (change == "appended") {
            Lines("Bob", {{Game("Penguin", 9), 0}});
        } else if (change == "folder" || change == "removed") {
            QVERIFY(QFile::remove(ann));
            if (change == "folder") QVERIFY(QDir().mkpath(ann));
        } else if (change == "renamed") {
            mCustomize::SetPlayer(2, "Cid", false);
        }
        for (int opening = 0; opening < 2; ++opening) {
            s.OpenAllScore();
            QCOMPARE(summary(s), shown);
            // Each opening with a folder at Ann's path adds one more message, so the count is 1
            // after the first opening and 2 after the second. No other change shows any message.
            QCOMPARE(prompter.Log().size(), change == "folder" ? opening + 1 : 0);
            s.CloseScore();
            QCOMPARE(s.ScoreTop(), 0);
        }
        if (change == "folder") QVERIFY(prompter.Texts().first().contains("is a folder"));
    }

    void totalsAndLookups() {
        orvane::test::DataHome h;
        // Players sit in slots 2 and 5, with the slots between them empty. Totals and lookups must
        // not depend on the slots being adjacent.
        mCustomize::SetPlayer(2, "Ann", true);
        mCustomize::SetPlayer(5, "Bob", false);
        Lines("Ann", {{Game("Freecell", 10, 100, 50), 1}, {Game("Penguin", -5, 20, 10), 0}});
        Lines("Bob", {{Game("Freecell", 30, 200, 70), 1}, {Game("Freecell", 1, 1, 1), 7}});
        cScore s;
        s.OpenAllScore();
        // All four results give 10 - 5 + 30 + 1 = 36 points, 50 + 10 + 70 + 1 = 131 moves and 100
        // + 20 + 200 + 1 = 321 seconds. The won flag of 7 counts as lost.
        QCOMPARE(s.GetAllStat(), (StatTotals{4, 2, 2, 36, 131, 321}));
        QCOMPARE(s.GetGameStat("Freecell"), (StatTotals{3, 2, 1, 41, 121, 301}));
        // Game names match case-sensitively, so "FreeCell" gets empty totals.
        QCOMPARE(s.GetGameStat("FreeCell"), StatTotals{});
        QCOMPARE(s.GetPlayerStat("Bob"), (StatTotals{2, 1, 1, 31, 71, 201}));
        // GetGameScore counts only that game's results, 1-based and in load order: Ann's 10, then
        // Bob's 30, then Bob's 1. Place 4 and place 0 are empty.
        QCOMPARE(s.GetGameScore("Freecell", 2).Score, 30);
        QCOMPARE(s.GetGameScore("Freecell", 3).Won, qint16(7));
        QVERIFY(s.GetGameScore("Freecell", 4).IsEmpty());
        QVERIFY(s.GetGameScore("Penguin", 0).IsEmpty());
        // Only a won flag of 1 reads "Won". Any other value, including 7, reads "Lost".
        QCOMPARE(GetStatusText(1), QString("Won"));
        QCOMPARE(GetStatusText(7), QString("Lost"));
        QCOMPARE(GetStatusText(0), QString("Lost"));
    }

    void dateStatCountsCalendarPeriods_data() {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("played");
        QTest::addColumn<QString>("label");
        // results: 2024-03-06 23:59, 2024-03-07 00:00, 2024-03-07 12:00 (older form),
        // 2024-02-29, 2023-12-31, an unreadable date
        QTest::newRow("day") << "d"
                             << "2024-03-07 08:00:00" << 2 << "Mar 07";
        // The reference day counts the midnight result and the older-form noon result, which is 2.
        // The day before counts only the result one minute before midnight.
        QTest::newRow("day before") << "d"
                                    << "2024-03-06 00:00:00" << 1 << "Mar 06";
        // The month counts the three results in that month, and the year adds the leap-day result
        // to make 4. The result from the year before is never counted.
        QTest::newRow("month") << "m"
                               << "2024-03-31 00:00:00" << 3 << "Mar 24";
        QTest::newRow("year") << "yyyy"
                              << "2024-01-01 00:00:00" << 4 << "2024";
        // Only "d", "m" and "yyyy" are periods. Any other interval or an unreadable reference date
        // gives a zero count and an empty label.
        QTest::newRow("other interval") << "w"
                                        << "2024-03-07 08:00:00" << 0 << "";
        QTest::newRow("unreadable date") << "d"
                                         << "soon" << 0 << "";
    }
    void dateStatCountsCalendarPeriods() {
        QFETCH(QString, interval);
        QFETCH(QString, date);
        QFETCH(int, played);
        QFETCH(QString, label);
        orvane::test::DataHome h;
        mCustomize::SetPlayer(1, "Ann", true);
        for (const char* d : {"2024-03-06 23:59:00", "2024-03-07 00:00:00", "3/7/2024 12:00:00 PM",
                              "2024-02-29 10:00:00", "2023-12-31 23:59:59", "not a date"}) {
            ScoreRecord r = Game("Freecell", 10);
            r.Date = d;
            Lines("Ann", {{r, 1}});
        }
        cScore s;
        s.OpenAllScore();
        QCOMPARE(s.GetAllStat().Played, 6); // the unreadable date still counts in totals
        const DateStat d = s.GetDateStat(date, interval);
        QCOMPARE(d.Played, played);
        QCOMPARE(d.Won, played);
        QCOMPARE(d.Score, 10 * played);
        // The label column only decides whether a label is expected. The text itself is compared
        // with the reference date formatted in the system locale, using the pattern for that
        // interval.
        if (!label.isEmpty())
            QCOMPARE(d.Label, QLocale::system().toString(*ParseStoredDate(date),
                                                         interval == "d"   ? "MMM dd"
                                                         : interval == "m" ? "MMM yy"
                                                                           : "yyyy"));
        else
            QCOMPARE(d.Label, QString());
    }

    void clearStatAsksAndDeletesListedPlayersOnly() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        mCustomize::SetPlayer(1, "Ann", true);
        mCustomize::SetPlayer(4, "Bob", false);
        Lines("Ann", {{Game("Freecell", 10), 1}});
        Lines("Bob", {{Game("Freecell", 20), 1}});
        // Gone has a file but holds no slot, so neither loading nor clearing touches it.
        Lines("Gone", {{Game("Freecell", 30), 1}}); // a player no longer listed
        cScore s;
        s.AddSesGame(Game("Freecell", 5), 1);
        s.OpenAllScore();

        // The first answer is no, so nothing is deleted and the one prompt is the question itself.
        prompter.QueueYesNo(false);
        s.ClearStat();
        QVERIFY(QFile::exists(cScore::ScoreFile("Ann")));
        QCOMPARE(prompter.Log().size(), 1);

        // The answer yes deletes only the listed players' files. The question is asked again, then
        // a confirmation follows.
        prompter.QueueYesNo(true);
        s.ClearStat();
        QVERIFY(!QFile::exists(cScore::ScoreFile("Ann")));
        QVERIFY(!QFile::exists(cScore::ScoreFile("Bob")));
        QVERIFY(QFile::exists(cScore::ScoreFile("Gone")));
        QCOMPARE(prompter.Texts(),
                 (QStringList{"Are you sure you want to clear the Statistics, High Score and Log "
                              "for all Players and Games ?",
                              "Are you sure you want to clear the Statistics, High Score and Log "
                              "for all Players and Games ?",
                              "Statistics, High Score and Log have been Cleared."}));
        // The confirmation's caption is the program's title string.
        QCOMPARE(prompter.Log()[2].caption, QString("Orvane 5.0"));
        // ClearStat removes files but not what is already loaded: Ann's and Bob's results stay in
        // the list, and the session game stays too.
        QCOMPARE(s.ScoreTop(), 2);
        QCOMPARE(s.SesTop(), 1);
    }
};

ORVANE_TEST_MAIN(TestScore)
#include "tst_score.moc"
