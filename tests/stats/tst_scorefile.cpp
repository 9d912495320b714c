/*
 * Tests for mScoreFile, which turns score records into lines and back and appends them to files.
 * FormatLine and ParseLine must agree line by line. ReadInto must read every line of a file
 * exactly as ParseLine reads it alone, decode each line's encoding separately, and skip and count
 * damaged lines. Append must start a new line after a cut one, can leave out a line already in the
 * file, and refuses a link with an error naming it. The helpers build records, write raw bytes and
 * read a file as player "Ann", and each test works in its own QTemporaryDir.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "mScoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Player is left at its default; the file tests set it to "Ann" before comparing, since ReadAll
// reads as that player.
ScoreRecord Result(const QString& date, const QString& game, const QString& no, bool noIsText,
                   qint32 time, qint32 moves, qint32 score, qint16 won) {
    ScoreRecord r;
    r.Date = date;
    r.GameName = game;
    r.GameNo = no;
    r.GameNoIsText = noIsText;
    r.Time = time;
    r.Moves = moves;
    r.Score = score;
    r.Won = won;
    return r;
}

// A line as it stands in a file, with ` for each double quote, which keeps the tables readable.
QByteArray L(QByteArray text) {
    // The replace works on the by-value copy, so L("`a`,1") gives the bytes "\"a\",1".
    return text.replace('`', '"');
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed QVERIFY returns only from this helper, and the calling test's later checks then
    // fail on the missing file. The file is closed when f leaves scope, so the bytes are on disk
    // before any reader opens it.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QVector<ScoreRecord> ReadAll(const QString& path, mScoreFile::ReadResult* result = nullptr) {
    QVector<ScoreRecord> records;
    // ReadInto adds records to the vector and stamps each one with the player given; its result
    // carries Exists and Skipped, copied out only when the caller asks.
    const auto r = mScoreFile::ReadInto(path, QStringLiteral("Ann"), records);
    if (result) *result = r;
    return records;
}

} // namespace

// Lets ScoreRecord travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(ScoreRecord)

class TestScoreFile : public QObject {
    Q_OBJECT
private slots:
    // Each line as it must stand in the file, and the record it reads back as.
    void linesRoundTrip_data() {
        QTest::addColumn<ScoreRecord>("record");
        QTest::addColumn<QByteArray>("line");
        const QString d = "2024-03-07 21:15:00";
        // With GameNoIsText false the number is written bare; the next row sets it true and the
        // same number is quoted, so ParseLine must restore the flag from the quotes alone.
        QTest::newRow("number") << Result(d, "Freecell", "8342", false, 300, 100, 370, 1)
                                << L("`2024-03-07 21:15:00`,`Freecell`,8342,300,100,370,1");
        QTest::newRow("text number") << Result(d, "Freecell", "8342", true, 12, 3, -5, 0)
                                     << L("`2024-03-07 21:15:00`,`Freecell`,`8342`,12,3,-5,0");
        QTest::newRow("negative score")
            << Result(d, "Penguin", "1", false, 98000, 32767, -32768, 0)
            << L("`2024-03-07 21:15:00`,`Penguin`,1,98000,32767,-32768,0");
        // Fifteen digits must come back as the same text in GameNo.
        QTest::newRow("15 digits")
            << Result(d, "Eight Off", "999999999999999", false, 1, 1, 0, 0)
            << L("`2024-03-07 21:15:00`,`Eight Off`,999999999999999,1,1,0,0");
        QTest::newRow("comma in name") << Result(d, "Seven, By Four", "7", false, 1, 2, 3, 1)
                                       << L("`2024-03-07 21:15:00`,`Seven, By Four`,7,1,2,3,1");
        // The quote inside the text number is doubled within its quotes (`7``,8`), and the comma
        // inside it must not split the field.
        QTest::newRow("quote and comma in text number")
            << Result(d, "Baker's Game", "7\",8", true, 1, 2, 3, 1)
            << L("`2024-03-07 21:15:00`,`Baker's Game`,`7``,8`,1,2,3,1");
        // The expected bytes are the UTF-8 encoding of the accented letter, compared byte for byte
        // with what FormatLine gives.
        QTest::newRow("accented text")
            << Result(d, QString::fromUtf8("Fréecell"), "12", false, 0, 0, 0, 0)
            << QString::fromUtf8(L("`2024-03-07 21:15:00`,`Fréecell`,12,0,0,0,0")).toUtf8();
    }
    void linesRoundTrip() {
        QFETCH(ScoreRecord, record);
        QFETCH(QByteArray, line);
        // FormatLine's bytes carry no line end; ParseLine takes the decoded text and must give an
        // equal record.
        QCOMPARE(mScoreFile::FormatLine(record), line);
        const auto back = mScoreFile::ParseLine(QString::fromUtf8(line));
        QVERIFY(back.has_value());
        QCOMPARE(*back, record);

        // And through a file, between other lines: nothing shifts.
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        // A different record on each side shows that Append ends every line, so no record merges
        // with or shifts into its neighbours.
        ScoreRecord other = Result("2024-01-01 00:00:00", "Forecell", "1", false, 1, 1, 1, 1);
        QVERIFY(mScoreFile::Append(path, other));
        QVERIFY(mScoreFile::Append(path, record));
        QVERIFY(mScoreFile::Append(path, other));
        const auto all = ReadAll(path);
        QCOMPARE(all.size(), 3);
        // Both expectations get the player ReadAll read as, since ReadInto stamps every record
        // with it.
        record.Player = other.Player = "Ann";
        QCOMPARE(all[0], other);
        QCOMPARE(all[1], record);
        QCOMPARE(all[2], other);
    }

    // Lines in the form the program writes are read straight from the file's bytes; every other
    // line goes through the general reader. Both must give one answer: each line here, alone in
    // a file, loads as exactly what ParseLine reads from it (or is left out when it reads none).
    void everyLineReadsAsTheGeneralReaderReadsIt_data() {
        // Rows give only the line; the expected outcome is taken from ParseLine when the test
        // runs, so rows it rejects test the skip path of the file reader.
        QTest::addColumn<QByteArray>("line");
        const QByteArray d = "`2024-03-07 21:15:00`";
        const auto row = [&](const char* name, const QByteArray& rest) {
            QTest::newRow(name) << L(d + rest);
        };
        row("written", ",`Freecell`,8342,300,100,370,1");
        row("text number", ",`Freecell`,`8342`,1,2,3,0");
        row("signed numbers", ",`Penguin`,1,-1,-0,-2147483648,-32768");
        row("largest numbers", ",`Penguin`,999999999999999999,2147483647,1,1,32767");
        // At these limits the file reader must decide as ParseLine does, whether the number is
        // accepted or the line is dropped.
        row("19-digit number", ",`Penguin`,9999999999999999999,1,1,1,1");
        row("time past 32 bits", ",`Penguin`,1,2147483648,1,1,1");
        row("won past 16 bits", ",`Penguin`,1,1,1,1,32768");
        row("leading zeros", ",`Forecell`,007,0060,01,-007,01");
        row("plus sign", ",`Forecell`,7,+60,1,1,1");
        row("blanks around numbers", ",`Forecell`, 7 ,60 , 1,1 ,1 ");
        row("tab before a number", ",`Forecell`,7,\t60,1,1,1");
        row("blank between fields", " ,`Forecell`,7,60,1,1,1");
        row("bare game name", ",Forecell,7,60,1,1,1");
        row("empty game name", ",``,7,60,1,1,1");
        row("empty number", ",`Forecell`,,60,1,1,1");
        row("empty text number", ",`Forecell`,``,60,1,1,1");
        row("doubled quote", ",`Baker``s Game`,7,60,1,1,1");
        row("lone quote", ",`Baker`s Game`,7,60,1,1,1");
        row("quote after a text", ",`Forecell``,7,60,1,1,1");
        row("text in a number", ",`Forecell`,7,`60`,1,1,1");
        row("trailing comma", ",`Forecell`,7,60,1,1,1,");
        row("six fields", ",`Forecell`,7,60,1,1");
        // The literal is split so that the hex escape ends at E9; written as one literal, the
        // following "e" would be read as part of the escape.
        row("accented name", QString::fromLatin1(",`Fr\xE9"
                                                 "ecell`,7,60,1,1,1")
                                 .toUtf8());
        // Split for the same reason: without it, "\x01c" would be read as one escape.
        row("control character", ",`Fore\x01"
                                 "cell`,7,60,1,1,1");
        QTest::newRow("hash date") << L("#2024-03-07#,`Forecell`,7,60,1,1,1");
        QTest::newRow("bare date") << L("2024-03-07 21:15:00,`Forecell`,7,60,1,1,1");
    }
    void everyLineReadsAsTheGeneralReaderReadsIt() {
        QFETCH(QByteArray, line);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        // The CRLF end is the one Append writes, so the file holds exactly one line.
        WriteBytes(path, line + "\r\n");
        mScoreFile::ReadResult result;
        const auto all = ReadAll(path, &result);
        auto expected = mScoreFile::ParseLine(QString::fromUtf8(line));
        // Exactly one line is skipped when ParseLine reads none; otherwise one record is loaded
        // and none skipped.
        QCOMPARE(result.Skipped, expected ? 0 : 1);
        QCOMPARE(all.size(), expected ? 1 : 0);
        if (!expected) return;
        expected->Player = "Ann";
        QCOMPARE(all[0], *expected);
    }

    // Each line is decoded on its own: one line of an older version in the Windows code page
    // among UTF-8 lines leaves their accented texts as they were written.
    void oneLatin1LineLeavesTheUtf8LinesAsTheyAre() {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        const QString date = QStringLiteral("7 déc. 2024 21:15");
        const QByteArray utf8 = L("`" + date.toUtf8() + "`,`Freecell`,`Nº 5`,10,20,30,1");
        // toLatin1 stores é and º as single bytes that are not valid UTF-8, so this line can only
        // read right if it is decoded on its own.
        const QByteArray latin1 =
            L(QStringLiteral("`%1`,`Penguin`,`Nº 6`,11,21,31,0").arg(date).toLatin1());
        // The file opens with a UTF-8 byte order mark; every record's date must still equal the
        // plain text, so the mark is not kept in the first field.
        WriteBytes(path, "\xEF\xBB\xBF" + utf8 + "\r\n" + latin1 + "\r\n" + utf8 + "\r\n");
        mScoreFile::ReadResult result;
        const auto all = ReadAll(path, &result);
        QCOMPARE(result.Skipped, 0);
        QCOMPARE(all.size(), 3);
        for (const ScoreRecord& r : all) QCOMPARE(r.Date, date);
        QCOMPARE(all[0].GameNo, QStringLiteral("Nº 5"));
        QCOMPARE(all[1].GameNo, QStringLiteral("Nº 6"));
        QCOMPARE(all[1].GameName, QStringLiteral("Penguin"));
        QCOMPARE(all[2].GameNo, QStringLiteral("Nº 5"));
    }

    void damagedLinesAreSkipped_data() {
        QTest::addColumn<QByteArray>("line");
        // Each line here is placed between two good lines, followed by an empty line.
        QTest::newRow("six fields") << L("`d`,`Freecell`,1,2,3,4");
        QTest::newRow("eight fields") << L("`d`,`Freecell`,1,2,3,4,1,9");
        QTest::newRow("text in a number") << L("`d`,`Freecell`,1,`2`,3,4,1");
        QTest::newRow("word in a number") << L("`d`,`Freecell`,1,two,3,4,1");
        QTest::newRow("bare word as game number") << L("`d`,`Freecell`,x1,2,3,4,1");
        QTest::newRow("unclosed text") << L("`d`,`Freecell,1,2,3,4,1");
        QTest::newRow("time beyond 32 bits") << L("`d`,`Freecell`,1,4294967296,3,4,1");
        QTest::newRow("won beyond 16 bits") << L("`d`,`Freecell`,1,2,3,4,65536");
        // A line cut inside its first quoted field.
        QTest::newRow("cut short") << L("`2024-03-07 21:1");
    }
    void damagedLinesAreSkipped() {
        QFETCH(QByteArray, line);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        const QByteArray good1 = L("`d1`,`Freecell`,1,10,20,30,1");
        const QByteArray good2 = L("`d2`,`Penguin`,`2`,11,21,31,0");
        // Skipped must be exactly 1, so the empty line is not counted, and the LF-only end of the
        // last line must read as well as CRLF.
        WriteBytes(path, good1 + "\r\n" + line + "\r\n\r\n" + good2 + "\n");
        mScoreFile::ReadResult result;
        const auto all = ReadAll(path, &result);
        QVERIFY(result.Exists);
        QCOMPARE(result.Skipped, 1);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].Date, QString("d1"));
        QCOMPARE(all[1].Date, QString("d2"));
        QCOMPARE(all[1].GameNo, QString("2"));
        QVERIFY(all[1].GameNoIsText);
    }

    // A crash or a full disk can leave the last line without its end: the next result must
    // not be glued onto it.
    void appendAfterACutLineStartsANewLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("expected");
        // The fragment after d1 has no line end. Append must end it first, so that the fragment
        // reads as a damaged line and only d1 and d3 load.
        QTest::newRow("cut in a field") << L("`d1`,`Freecell`,1,10,20,30,1\r\n`d2`,`Free") << 2;
        QTest::newRow("whole line, no end") << L("`d1`,`Freecell`,1,10,20,30,1") << 2;
        QTest::newRow("LF ends") << L("`d1`,`Freecell`,1,10,20,30,1\n") << 2;
        // In an empty file nothing is written before the record, so one record reads back.
        QTest::newRow("empty file") << QByteArray() << 1;
    }
    void appendAfterACutLineStartsANewLine() {
        QFETCH(QByteArray, before);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        WriteBytes(path, before);
        QVERIFY(mScoreFile::Append(path, Result("d3", "Penguin", "5", false, 1, 2, 3, 1)));
        const auto all = ReadAll(path);
        QCOMPARE(all.size(), expected);
        QCOMPARE(all.last().Date, QString("d3"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The appended line ends in CRLF, and its number is bare because GameNoIsText is false.
        QVERIFY(f.readAll().endsWith("\"d3\",\"Penguin\",5,1,2,3,1\r\n"));
    }

    // A result written again after a kill is known by the line itself, wherever it stands; a
    // line that only holds it (a cut one, a longer one) is no line of it.
    void aResultWrittenAgainIsFoundAnywhere_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("expected");
        const QByteArray line = L("`d3`,`Penguin`,5,1,2,3,1\r\n");
        const QByteArray other = L("`d1`,`Freecell`,1,10,20,30,1\r\n");
        // expected counts the '\n' in the file after Append. Here 2 means nothing was added, since
        // an identical whole line already stands there.
        QTest::newRow("last") << other + line << 2;
        QTest::newRow("first, another after it") << line + other << 2;
        QTest::newRow("between others") << other + line + other << 3;
        // "x" plus the line without its first quote only ends like the record, so the record is
        // still appended, making 3.
        QTest::newRow("only its end") << other + "x" + line.mid(1) << 3;
        // Dropping the last three bytes leaves "...,3," with no end. Append ends that line and
        // writes the record: 1 + 1 + 1 = 3 newlines.
        QTest::newRow("cut short") << other + line.left(line.size() - 3) << 3;
        QTest::newRow("not there") << other << 2;
    }
    void aResultWrittenAgainIsFoundAnywhere() {
        QFETCH(QByteArray, before);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        WriteBytes(path, before);
        // The fourth argument set to true makes Append look for the same line already in the file;
        // the check below shows the earlier bytes are never rewritten.
        QVERIFY(mScoreFile::Append(path, Result("d3", "Penguin", "5", false, 1, 2, 3, 1), nullptr,
                                   true));
        const QByteArray after = orvane::test::ReadFile(path);
        QCOMPARE(int(after.count('\n')), expected);
        QVERIFY(after.startsWith(before));
    }

    // Files of older versions: Windows code page, dates in the locale's form, quotes inside a
    // text written as they were.
    void readsOlderFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        // The second line's number is a single code-page byte that must read as "café". The third
        // line keeps the lone quote inside "O"Brien" as part of the text.
        WriteBytes(path, "\"3/14/2009 3:09:26 PM\",\"Baker's Game\",7,60,40,12,1\r\n"
                         "\"3/14/2009\",\"Freecell\",\"caf\xE9\",1,2,-3,0\r\n"
                         "\"3/15/2009\",\"Freecell\",\"O\"Brien\",1,2,3,0\r\n");
        const auto all = ReadAll(path);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].Date, QString("3/14/2009 3:09:26 PM"));
        QCOMPARE(all[0].GameName, QString("Baker's Game"));
        QCOMPARE(all[1].GameNo, QString::fromUtf8("café"));
        QCOMPARE(all[1].Score, -3);
        QCOMPARE(all[2].GameNo, QString("O\"Brien"));
    }

    // A quote inside the game name is unescaped into the reader's own buffer, which the next
    // quoted field reuses: the name must be taken before the number is read.
    void quotesInNameAndNumber_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        // Lone and doubled quotes inside a quoted field both read back as one quote.
        QTest::newRow("lone quotes in both") << L("`d`,`Free`cell`,`6`17`,5,6,7,0") << "Free\"cell"
                                             << "6\"17";
        QTest::newRow("doubled quotes in both")
            << L("`d`,`Free``cell`,`6``17`,5,6,7,0") << "Free\"cell"
            << "6\"17";
        // Long and short texts in both orders: a name taken too late from the shared buffer would
        // show the number's text, or part of it.
        QTest::newRow("long name, short number")
            << L("`d`,`A very long game name that is ``quoted`` twice`,`1``2`,5,6,7,0")
            << "A very long game name that is \"quoted\" twice"
            << "1\"2";
        QTest::newRow("short name, long number")
            << L("`d`,`F``c`,`a number held as a rather long text ``here```,5,6,7,0") << "F\"c"
            << "a number held as a rather long text \"here\"";
        QTest::newRow("quote in the name, bare number")
            << L("`d`,`Baker``s Game`,7,5,6,7,0") << "Baker\"s Game"
            << "7";
    }
    void quotesInNameAndNumber() {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        QFETCH(QString, number);
        const auto one = mScoreFile::ParseLine(QString::fromUtf8(line));
        QVERIFY(one.has_value());
        QCOMPARE(one->GameName, name);
        QCOMPARE(one->GameNo, number);
        // And as the statistics dialogs read a file: the same line twice, the name shared.
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sre");
        // The same line twice: the second record must not take the name left behind by the first.
        WriteBytes(path, line + "\r\n" + line + "\r\n");
        const auto all = ReadAll(path);
        QCOMPARE(all.size(), 2);
        for (const ScoreRecord& r : all) {
            QCOMPARE(r.GameName, name);
            QCOMPARE(r.GameNo, number);
            // Score 7 shows that the fields after the quoted ones are still read in their places.
            QCOMPARE(r.Score, 7);
        }
    }

    void missingFileAddsNothing() {
        QTemporaryDir dir;
        mScoreFile::ReadResult result;
        // A missing file adds no records and reports Exists as false.
        QVERIFY(ReadAll(dir.filePath("none.sre"), &result).isEmpty());
        QVERIFY(!result.Exists);
    }

    void unwritableFileFails() {
        QTemporaryDir dir;
        QString error;
        // With no such folder, Append returns false and fills the error text.
        QVERIFY(!mScoreFile::Append(dir.filePath("no/such/folder.sre"),
                                    Result("d", "Freecell", "1", false, 1, 1, 1, 1), &error));
        QVERIFY(!error.isEmpty());
    }

    // The file of results that no score file could take holds several players' lines: each
    // keeps its player as an eighth field, which the readers take as they take any line.
    void aLineWithItsPlayerReadsBack() {
        ScoreRecord r = Result("2024-03-07 21:15:00", "Freecell", "17", false, 60, 40, 370, 1);
        // A quote and a non-ASCII letter in the player name exercise escaping in the eighth field.
        r.Player = QStringLiteral("Zoë \"Z\"");
        // The second argument true adds the player as an eighth quoted field, with its quotes
        // doubled.
        const QByteArray line = mScoreFile::FormatLine(r, true);
        QCOMPARE(line, L("`2024-03-07 21:15:00`,`Freecell`,17,60,40,370,1,`Zoë ``Z```"));
        const auto back = mScoreFile::ParseLine(QString::fromUtf8(line));
        QVERIFY(back);
        QCOMPARE(back->Player, r.Player);
        QCOMPARE(back->Score, 370);
        QTemporaryDir dir;
        // The last argument true writes the player's field into the file. It still reads back as
        // one record, while the eight-field line with a bare 9 among the damaged lines is skipped.
        QVERIFY(mScoreFile::Append(dir.filePath("aside.sre"), r, nullptr, false, nullptr, true));
        const auto all = ReadAll(dir.filePath("aside.sre"));
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].GameNo, QString("17"));
    }

    // A link where a score file goes (to another file, or to none yet) is not written through:
    // the result would land in a file the player is never told of.
    void aLinkIsNotWrittenThrough_data() {
        QTest::addColumn<bool>("targetThere");
        QTest::newRow("to a file") << true;
        QTest::newRow("to no file yet") << false;
    }
    void aLinkIsNotWrittenThrough() {
        QFETCH(bool, targetThere);
        QTemporaryDir dir;
        const QString target = dir.filePath("outside.txt"), link = dir.filePath("Ann.sre");
        if (targetThere) WriteBytes(target, "kept\n");
        // The link stands where a score file would go; with targetThere false it points to no
        // file.
        QVERIFY(QFile::link(target, link));
        QString error;
        // Append refuses the link and names the link's path in native separators in its error.
        QVERIFY(!mScoreFile::Append(link, Result("d", "Freecell", "1", false, 1, 1, 1, 1), &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(link)), qPrintable(error));
        // The target is neither created nor changed, and the link itself is left in place.
        QCOMPARE(QFileInfo::exists(target), targetThere);
        if (targetThere) QCOMPARE(orvane::test::ReadFile(target), QByteArray("kept\n"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void playerFileNaming_data() {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("fileName");
        // PathIn puts the file in the parent of appDir, naming it after the folder's last name
        // joined directly to the player's name with ".sre".
        QTest::newRow("ordinary") << "Player1"
                                  << "Orvane 5.0Player1.sre";
        QTest::newRow("blank") << "Jo Ann"
                               << "Orvane 5.0Jo Ann.sre";
        // A '/' is written as %2F, so the player's name cannot reach another folder.
        QTest::newRow("slash") << "a/b"
                               << "Orvane 5.0a%2Fb.sre";
        QTest::newRow("climb") << "../../x"
                               << "Orvane 5.0..%2F..%2Fx.sre";
        // A name of ".." alone has its dots written as %2E. In "../../x" the dots stay, because
        // with the slashes encoded they are only part of one file name.
        QTest::newRow("parent") << ".."
                                << "Orvane 5.0%2E%2E.sre";
    }
    void playerFileNaming() {
        QFETCH(QString, player);
        QFETCH(QString, fileName);
        const QString appDir = "/data/Tarvex Technologies/Orvane 5.0";
        QCOMPARE(mScoreFile::PathIn(appDir, player), "/data/Tarvex Technologies/" + fileName);
    }
};

ORVANE_TEST_MAIN(TestScoreFile)
#include "tst_scorefile.moc"
