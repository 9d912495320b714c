// What the statistics make of score files and settings that the program did not write itself (an
// editor's save, a file of another kind, a text far longer than any the program writes), in
// copies of the program started as the player starts it (Main, the splash, the board) and
// opening the dialogs by their commands. Each copy is this test program started again with
// "--copy".
#include "EndingCopy.h"
#include "TestFiles.h"
#include "cData.h"
#include "mScoreFile.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

using namespace orvane::test::ending;

// In the copy: the dialog of command `key` opened as the player opens it; once it is up (after
// any box it tells first), it says "dialog WIDTH SCREEN ROWS CELL": its width, the width of its
// screen, the rows of its list `list` and the last cell of that list's first row. Then it
// closes.
void OpenDialog(const QString& key, const QString& list) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, list] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || qobject_cast<QMessageBox*>(d) || !d->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        const auto* lv = d->findChild<QTreeView*>(list);
        const QAbstractItemModel* m = lv ? lv->model() : nullptr;
        const int rows = m ? m->rowCount() : -1;
        const QString cell = rows > 0 ? m->index(0, m->columnCount() - 1).data().toString() : "";
        Say(QStringLiteral("dialog %1 %2 %3 %4")
                .arg(d->width())
                .arg(d->screen()->availableGeometry().width())
                .arg(rows)
                .arg(cell));
        d->reject();
    });
    poll->start();
    mAction::DoAction(key);
}

// The commands of the ending tests' copies, and "open KEY LIST" (OpenDialog).
void RunStatsCommand(const QString& command) {
    if (command.section(' ', 0, 0) == "open")
        return OpenDialog(command.section(' ', 1, 1), command.section(' ', 2, 2));
    orvane::test::ending::RunCommand(command);
}

// What the copy said of the dialog it opened.
struct Shown {
    int width = 0, screen = 0, rows = -1;
    QString cell;
};

Shown Open(Copy& c, const QString& key, const QString& list) {
    c.Send(QStringLiteral("open %1 %2").arg(key, list));
    const QString line = c.Next();
    Shown s;
    if (!line.startsWith("dialog ")) return s;
    s.width = line.section(' ', 1, 1).toInt();
    s.screen = line.section(' ', 2, 2).toInt();
    s.rows = line.section(' ', 3, 3).toInt();
    s.cell = line.section(' ', 4);
    return s;
}

QByteArray Utf16(const QByteArray& utf8, QStringConverter::Encoding form) {
    QStringEncoder encode(form, QStringConverter::Flag::WriteBom);
    return encode(QString::fromUtf8(utf8));
}

const QByteArray kTwoLines = "\"2026-01-02 03:04:05\",\"Freecell\",17,60,40,120,1\r\n"
                             "\"2026-01-03 04:05:06\",\"Penguin\",\"Nº 18\",61,41,121,0\r\n";

QString PlayerFile() {
    return mScoreFile::PathIn(gData->AppDir(), "Player1");
}

} // namespace

class TestStatsReading : public QObject {
    Q_OBJECT

    Home home_;

private slots:
    void init() { home_.Make(); }
    void cleanup() { home_.Drop(); }

    // A score file an editor saved in a form of its own is read as the player reads it: UTF-16
    // with its byte-order mark (and a game the program recorded after the save), lines ended by
    // CR alone. One that yields no result at all is told, as a refused one is, and left as it
    // is: a file of another kind, or of lines that are no results.
    void aScoreFileAnEditorSavedIsReadOrTold_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("recordedAfter");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("told");
        QTest::newRow("UTF-16") << Utf16(kTwoLines, QStringConverter::Utf16LE) << false << 2 << "";
        QTest::newRow("UTF-16, big-endian")
            << Utf16(kTwoLines, QStringConverter::Utf16BE) << false << 2 << "";
        QTest::newRow("UTF-16, a game recorded after")
            << Utf16(kTwoLines, QStringConverter::Utf16LE) << true << 3 << "";
        QTest::newRow("UTF-16 big-endian, a game recorded after")
            << Utf16(kTwoLines, QStringConverter::Utf16BE) << true << 3 << "";
        QTest::newRow("UTF-16 without its last line end, a game recorded after")
            << Utf16(kTwoLines.chopped(2), QStringConverter::Utf16LE) << true << 3 << "";
        QTest::newRow("CR line ends")
            << QByteArray(kTwoLines).replace("\r\n", "\r") << false << 2 << "";
        QTest::newRow("CR line ends, a game recorded after")
            << QByteArray(kTwoLines).replace("\r\n", "\r") << true << 3 << "";
        static const char picture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
        QTest::newRow("a picture")
            << QByteArray(picture, sizeof picture - 1) << false << 0 << "is no text file";
        QTest::newRow("no result lines") << QByteArray("A note of mine\r\nand another\r\n") << false
                                         << 0 << "none of its 2 lines";
        QTest::newRow("one line, no result")
            << QByteArray("A note of mine") << false << 0 << "its one line is no result";
    }
    void aScoreFileAnEditorSavedIsReadOrTold() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, recordedAfter);
        QFETCH(int, rows);
        QFETCH(QString, told);
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QString path = PlayerFile();
        orvane::test::WriteFile(path, bytes);
        if (recordedAfter) {
            ScoreRecord r;
            r.Date = "2026-01-04 05:06:07";
            r.GameName = "Eight Off";
            r.GameNo = "19";
            r.Time = 62;
            QVERIFY(mScoreFile::Append(path, r));
        }
        const QByteArray before = orvane::test::ReadFile(path);
        Copy c;
        QVERIFY(c.WaitForBoard());
        for (const auto& [key, list] : {std::pair{"LogStat", "lvLog"}, {"GameStat", "lvGames"}}) {
            c.Send(QStringLiteral("open %1 %2").arg(key, list));
            if (!told.isEmpty()) {
                const QString box = c.WaitForBox();
                QVERIFY2(box.contains(told), qPrintable(box));
                QVERIFY2(box.contains(QDir::toNativeSeparators(path)), qPrintable(box));
                QCOMPARE(c.Ask("ok"), QString("clicked"));
            }
            const QString line = c.Next();
            QVERIFY2(line.startsWith("dialog "), qPrintable(line));
            if (QLatin1String(key) == "LogStat") QCOMPARE(line.section(' ', 3, 3).toInt(), rows);
        }
        QVERIFY2(c.Boxes().size() == (told.isEmpty() ? 0 : 2), qPrintable(c.Boxes().join('\n')));
        QVERIFY(c.Close());
        QCOMPARE(orvane::test::ReadFile(path), before);
    }

    // A megabyte where the current player's name is kept: the start tells that no such player
    // is listed, with the name cut and its length, and comes to the board.
    void aHugeStoredPlayerNameIsToldCut() {
        FirstStart();
        if (QTest::currentTestFailed()) return;
        const QString name(1 << 20, u'x');
        Store("Players", "CurPlayer", name);
        Copy c;
        QVERIFY(c.WaitForBoard(60000));
        QCOMPARE(c.Boxes().size(), 1);
        const QString box = c.Boxes().first();
        QVERIFY2(box.size() < 400, qPrintable(box.left(400)));
        const QString length = QLocale().toString(1 << 20);
        QVERIFY2(box.contains(QStringLiteral("xxx… (%1 characters)").arg(length)), qPrintable(box));
        QVERIFY(c.Close());
    }

    // A game number of hundreds of digits (a game file's) is shown cut, with its length, and
    // keeps High Scores within its screen.
    void aLongGameNumberIsShownCut_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("list");
        QTest::newRow("High Score") << "HighScore"
                                    << "lvTop";
        QTest::newRow("Log Statistics") << "LogStat"
                                        << "lvLog";
    }
    void aLongGameNumberIsShownCut() {
        QFETCH(QString, key);
        QFETCH(QString, list);
        FirstStart();
        if (QTest::currentTestFailed()) return;
        QString number;
        for (int i = 0; i < 300; ++i) number += QChar(u'0' + (i * 7 + 1) % 10);
        ScoreRecord r;
        r.Date = "2026-01-04 05:06:07";
        r.GameName = "Freecell";
        r.GameNo = number;
        r.GameNoIsText = true;
        r.Score = 300;
        r.Won = 1;
        QVERIFY(mScoreFile::Append(PlayerFile(), r));
        Copy c;
        QVERIFY(c.WaitForBoard());
        const Shown s = Open(c, key, list);
        QCOMPARE(s.rows, 1);
        QVERIFY2(s.cell.startsWith(number.left(16)), qPrintable(s.cell));
        QVERIFY2(s.cell.endsWith(QStringLiteral("… (300 characters)")), qPrintable(s.cell));
        QVERIFY2(s.width <= s.screen,
                 qPrintable(QStringLiteral("%1 > %2").arg(s.width).arg(s.screen)));
        QVERIFY(c.Close());
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "--copy") == 0)
        orvane::test::RunProgramCopy(argc, argv, RunStatsCommand, "board");
    QApplication app(argc, argv);
    TestStatsReading tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_statsreading.moc"
