/*
 * Checks the two header readers: ReadGameInfo for game files and ReadFavInfo for favourite files.
 * Data-driven slots either write raw bytes through WriteFile or save a real game through
 * WriteRealGame. Each test then compares the parsed fields, or requires that reading fails and
 * leaves a non-empty reason. Each test works under its own DataHome root, so the one file name it
 * uses starts out absent.
 */
#include "FileSystem.h"
#include "RealGame.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "mFile.h"

#include <QFile>
#include <QLocale>

using orvane::test::WriteFile;

class TestHeaders : public QObject {
    Q_OBJECT
private slots:
    void readsAGameFileHeader_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("isText");
        QTest::addColumn<int>("moves");
        // An empty byte string means the program writes the file itself, moving two tableau cards
        // to reserve cells, so the header must count 2 moves.
        QTest::newRow("written by the program") << QByteArray() << "8342" << false << 2;
        // A number with no blanks around it is read as text. Line feeds alone are accepted as line
        // ends. The expected move count for this header is 0.
        QTest::newRow("text number, LF only")
            << QByteArray("Freecell\n8342\n 125 \n 0 \n-40 \n 2 \n") << "8342" << true << 0;
        // Fifteen digits are still read as a number, not as text.
        QTest::newRow("15 digits") << QByteArray("Penguin\r\n 999999999999999 \r\n 0 \r\n 0 \r\n"
                                                 " 0 \r\n 0 \r\n")
                                   << "999999999999999" << false << 0;
    }
    void readsAGameFileHeader() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, number);
        QFETCH(bool, isText);
        QFETCH(int, moves);
        orvane::test::DataHome h;
        const QString path = h.home.Root() + "/g.vq0";
        // Branches on the empty row, so that row gets a real saved game instead of raw bytes.
        if (bytes.isEmpty())
            QVERIFY(WriteRealGame(path, "Freecell", 8342, 2));
        else
            WriteFile(path, bytes);
        QString why;
        const auto info = mFile::ReadGameInfo(path, &why);
        // The reason is printed when reading fails, so the log shows what was refused.
        QVERIFY2(info.has_value(), qPrintable(why));
        QVERIFY(!info->GameName.isEmpty());
        QCOMPARE(info->No.ToText(), number);
        QCOMPARE(info->No.IsText(), isText);
        QCOMPARE(int(info->Moves), moves);
        QVERIFY(!info->DateCreated.isEmpty());
    }

    void refusesShortAndDamagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // Only three lines, fewer than the six the accepted headers carry.
        QTest::newRow("short") << QByteArray("Freecell\r\n 8342 \r\n 125 \r\n");
        // Six well-formed lines, refused only because the game name is not in the catalogue.
        QTest::newRow("unknown game")
            << QByteArray("Solitaire\r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
        QTest::newRow("bad number")
            << QByteArray("Freecell\r\nabc\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
        QTest::newRow("text in a counter")
            << QByteArray("Freecell\r\n 1 \r\n ten \r\n 0 \r\n 0 \r\n 0 \r\n");
        // The six header lines are well formed, but the trailing move line is damaged, and that
        // must fail the whole read.
        QTest::newRow("damaged move")
            << QByteArray("Freecell\r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n 1 2 3\r\n");
        // The length is given explicitly because the bytes contain NUL characters, which would end
        // a plain C string early.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    }
    void refusesShortAndDamagedFiles() {
        QFETCH(QByteArray, bytes);
        orvane::test::DataHome h;
        const QString path = WriteFile(h.home.Root() + "/g.vq0", bytes);
        QString why;
        QVERIFY(!mFile::ReadGameInfo(path, &why).has_value());
        QVERIFY(!why.isEmpty());
        // A missing file is refused too. The reason argument is left out here, so the reader must
        // work without one.
        QVERIFY(!mFile::ReadGameInfo(h.home.Root() + "/missing.vq0").has_value());
    }

    void readsAFavourite_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("isText");
        QTest::addColumn<QDateTime>("added");
        // An unquoted number is a plain number. The date between # marks carries its time to the
        // minute.
        QTest::newRow("bare number")
            << QByteArray("\"Freecell\",8342,\"Ann\",#2024-03-07 21:15:00#\r\n") << "8342" << false
            << QDateTime(QDate(2024, 3, 7), QTime(21, 15));
        // A quoted number is text. A date without a time reads as midnight.
        QTest::newRow("text number, midnight")
            << QByteArray("\"Baker's Game\",\"77\",\"Ann\",#2024-03-07#\r\n") << "77" << true
            << QDateTime(QDate(2024, 3, 7), QTime(0, 0));
        // An unreadable date gives an invalid QDateTime but does not refuse the favourite.
        QTest::newRow("unreadable date keeps the deal")
            << QByteArray("\"Freecell\",1,\"Ann\",#someday#") << "1" << false << QDateTime();
    }
    // A favourite that is a pipe, a link to /dev/zero, larger than a favourite can be or cut
    // short is refused, and why names it; listing the favourites passes over the pipe, which
    // is no file.
    void refusesAFavouriteThatIsNoFavourite_data() {
        // One integer column. The shared helper adds the rows, and the test casts each value back
        // to the enum.
        QTest::addColumn<int>("attack");
        orvane::test::AddAttackRows();
    }
    void refusesAFavouriteThatIsNoFavourite() {
        QFETCH(int, attack);
        const auto a = orvane::test::Attack(attack);
        orvane::test::DataHome h;
        const QString path = h.home.Root() + "/Fav";
        const QByteArray whole("\"Freecell\",8342,\"Ann\",#2024-03-07 21:15:00#\r\n");
        // Hands the well-formed line and the favourite size limit to the helper that builds this
        // row's kind of file at path.
        QVERIFY(orvane::test::MakeAttack(a, path, whole, mFile::MaxFavFileSize, 20));
        QString why;
        QVERIFY(!mFile::ReadFavInfo(path, &why).has_value());
        // The reason must name the path, so a refused favourite can be told apart in the message.
        QVERIFY2(why.contains(path), qPrintable(why));
        // Only the pipe and the link to /dev/zero count as not existing. Every other row leaves a
        // file that exists and is still refused.
        QCOMPARE(gFileSystem->FileExists(path),
                 a != orvane::test::Attack::Fifo && a != orvane::test::Attack::DevZeroLink);
    }

    void readsAFavourite() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, number);
        QFETCH(bool, isText);
        QFETCH(QDateTime, added);
        orvane::test::DataHome h;
        QString why;
        const auto fav = mFile::ReadFavInfo(WriteFile(h.home.Root() + "/Fav", bytes), &why);
        QVERIFY2(fav.has_value(), qPrintable(why));
        QCOMPARE(fav->No.ToText(), number);
        QCOMPARE(fav->No.IsText(), isText);
        QCOMPARE(fav->Player, QString("Ann"));
        QCOMPARE(fav->DateAdded, added);
    }

    // Each row lacks something the reader needs: the fourth field, a known game, a usable number,
    // or, for the cut-short row, its closing quote.
    void refusesDamagedFavourites_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("three fields") << QByteArray("\"Freecell\",8342,\"Ann\"\r\n");
        QTest::newRow("unknown game") << QByteArray("\"Klondike\",8342,\"Ann\",#2024-03-07#\r\n");
        QTest::newRow("no number") << QByteArray("\"Freecell\",\"x\",\"Ann\",#2024-03-07#\r\n");
        QTest::newRow("cut short") << QByteArray("\"Freecell\",8342,\"An");
    }
    void refusesDamagedFavourites() {
        QFETCH(QByteArray, bytes);
        orvane::test::DataHome h;
        QString why;
        QVERIFY(!mFile::ReadFavInfo(WriteFile(h.home.Root() + "/Fav", bytes), &why).has_value());
        QVERIFY(!why.isEmpty());
    }
};

// Test entry point for TestHeaders, followed by its moc include.
ORVANE_TEST_MAIN(TestHeaders)
#include "tst_headers.moc"
