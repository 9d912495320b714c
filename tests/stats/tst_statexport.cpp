#include "CommonDialog.h"
#include "StatsProgram.h"
#include "StoredDate.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "frmGameStat.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

using namespace orvane::test;

namespace {

// Answers the save dialog with `answer` and keeps what the export asked it.
struct SaveScript {
    QString fileName, filter, defaultExt;
    int flags = 0, asked = 0;
    explicit SaveScript(const QString& answer) {
        CommonDialog::SetScript([this, answer](const CommonDialog& d, bool save) {
            ++asked;
            fileName = d.FileName();
            filter = d.Filter();
            defaultExt = d.DefaultExt();
            flags = save ? d.Flags() : -1;
            return answer;
        });
    }
    ~SaveScript() { CommonDialog::SetScript(nullptr); }
};

// The program's locale for one test, put back afterwards.
struct LocaleScope {
    QLocale before;
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(before); }
};

// The "Created Date" line under each locale: its short date, then its long time (which ends
// in the time zone's name).
const char* const kCreatedC =
    "^Created Date  \\d{1,2} [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d \\S+\r$";

} // namespace

// The statistics export from the game statistics dialog's button.
class TestStatExport : public QObject {
    Q_OBJECT
private slots:
    void exportMatchesGolden() {
        const LocaleScope c(QLocale::c());
        StatsProgram p;
        mCustomize::SetPlayer(3, "Christopher Lee", false); // longer than a column
        // A letter with a combining accent and one outside the Basic Multilingual Plane: one
        // character each, though they take two UTF-16 units.
        const QString accented = QString::fromUtf8("Rene\u0301e \U0001F0A1 de la Tour");
        mCustomize::SetPlayer(4, accented, false);
        Store("Ann", Result("Freecell", 370, 40, 60), 1, "2024-03-07 21:15:00");
        ScoreRecord text = Result("Penguin", -12, 20, 3700, "Deal 9");
        text.GameNoIsText = true;
        Store("Ann", text, 0, "2024-03-08 08:00:00");
        Store("Christopher Lee", Result("Seven By Four", 5, 7, 9, "123456789012345"), 1,
              "no date at all");
        Store(accented, Result("Forecell", 15, 9, 99), 1, "2024-03-09 10:00:00");
        frmGameStat d;
        d.show();
        // Recorded after the dialog opened: the export reads the files afresh.
        Store("Bob", Result("Baker's Game", 0, 3, 30), 0, "2025-12-31 23:59:59");

        const QString path = p.home.Root() + "/Scoreboard.txt";
        SaveScript save(path);
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        QCOMPARE(save.asked, 1);
        QCOMPARE(save.fileName, QString("Scoreboard"));
        QCOMPARE(save.filter, QString("Text File (*.txt) |*.txt"));
        QCOMPARE(save.defaultExt, QString("txt"));
        QVERIFY(save.flags & CommonDialog::OverwritePrompt);
        QCOMPARE(p.prompter.Texts(), QStringList{"Statistics Successfully Exported to " + path});

        QByteArray written = ReadFile(path);
        // The one line that depends on the clock.
        const QRegularExpression created(kCreatedC, QRegularExpression::MultilineOption);
        QVERIFY2(created.match(QString::fromUtf8(written)).hasMatch(), written.constData());
        written = QString::fromUtf8(written).replace(created, "Created Date  (now)\r").toUtf8();
        const QByteArray golden = ReadFile(ORVANE_SOURCE_DIR "/tests/stats/data/statexport.txt");
        if (written != golden) {
            QFile out(QDir::tempPath() + "/statexport.actual.txt");
            if (out.open(QIODevice::WriteOnly)) out.write(written);
        }
        QVERIFY(!golden.isEmpty());
        QCOMPARE(written, golden);
        // The fresh results stay loaded for the dialog until it closes.
        QCOMPARE(gScore->ScoreTop(), 5);
        d.close();
        QCOMPARE(gScore->ScoreTop(), 0);
    }

    // Each result's day in the locale's short date, the creation time as its general date and
    // time; a day that can't be read goes out as it was stored. Short dates: C "d MMM yyyy",
    // en_US "M/d/yy", de_DE "dd.MM.yy"; long times: C and de_DE "HH:mm:ss t", en_US
    // "h:mm:ss AP t".
    void datesFollowLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("created");
        const QString c = kCreatedC;
        const QString us =
            "^Created Date  \\d{1,2}/\\d{1,2}/\\d\\d \\d{1,2}:\\d\\d:\\d\\d [AP]M \\S+\r$";
        const QString de = "^Created Date  \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d \\S+\r$";
        QTest::newRow("C") << "C"
                           << "2024-03-07 21:15:00"
                           << "7 Mar 2024    Freecell" << c;
        QTest::newRow("C two-digit day") << "C"
                                         << "2025-12-31 23:59:59"
                                         << "31 Dec 2025   Freecell" << c;
        QTest::newRow("en_US") << "en_US.UTF-8"
                               << "2024-03-07 21:15:00"
                               << "3/7/24        Freecell" << us;
        QTest::newRow("en_US two-digit day") << "en_US.UTF-8"
                                             << "2025-12-31 23:59:59"
                                             << "12/31/25      Freecell" << us;
        QTest::newRow("de_DE") << "de_DE.UTF-8"
                               << "2024-03-07 21:15:00"
                               << "07.03.24      Freecell" << de;
        QTest::newRow("de_DE two-digit day") << "de_DE.UTF-8"
                                             << "2025-12-31 23:59:59"
                                             << "31.12.25      Freecell" << de;
        QTest::newRow("de_DE unreadable") << "de_DE.UTF-8"
                                          << "no date at all"
                                          << "no date at all              Freecell" << de;
    }
    void datesFollowLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, row);
        QFETCH(QString, created);
        const LocaleScope scope{QLocale(locale)};
        StatsProgram p;
        Store("Ann", Result("Freecell", 370, 40, 60), 1, stored);
        frmGameStat d;
        d.show();
        const QString path = p.home.Root() + "/Scoreboard.txt";
        SaveScript save(path);
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        const QString written = QString::fromUtf8(ReadFile(path));
        const QStringList lines = written.split("\r\n");
        // The one result is the file's last line.
        QVERIFY2(lines.size() > 2 && lines.last().isEmpty(), qPrintable(written));
        const QString last = lines.at(lines.size() - 2);
        QVERIFY2(last.startsWith(row + "      Ann           Won"), qPrintable(last));
        QVERIFY2(QRegularExpression(created, QRegularExpression::MultilineOption)
                     .match(written)
                     .hasMatch(),
                 qPrintable(written));
    }

    void cancelledExportWritesNothing() {
        StatsProgram p;
        Store("Ann", Result("Freecell", 370, 40, 60), 1, "2024-03-07 21:15:00");
        frmGameStat d;
        d.show();
        SaveScript cancel("");
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        QCOMPARE(cancel.asked, 1);
        QVERIFY(p.prompter.Log().isEmpty());
        QCOMPARE(QDir(p.home.Root()).entryList({"*.txt"}, QDir::Files, QDir::Name), QStringList{});
        QVERIFY(!QFile::exists(QDir::current().filePath("Scoreboard")));
        QVERIFY(!QFile::exists(QDir::current().filePath("Scoreboard.txt")));
    }

    // A folder that isn't there: nothing is written and the player is told.
    void failedExportIsReported() {
        StatsProgram p;
        const QString path = p.home.Root() + "/missing/Scoreboard.txt";
        frmGameStat d;
        d.show();
        SaveScript save(path);
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(p.prompter.Log().size(), 1);
        QCOMPARE(p.prompter.Log().first().icon, Prompter::Icon::Warning);
    }
};

ORVANE_TEST_MAIN(TestStatExport)
#include "tst_statexport.moc"
