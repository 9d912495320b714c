#include "CommonDialog.h"
#include "StatsProgram.h"
#include "StoredDate.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "frmGameStat.h"

#include <QDir>
#include <QFile>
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

} // namespace

// The statistics export from the game statistics dialog's button.
class TestStatExport : public QObject {
    Q_OBJECT
private slots:
    void exportMatchesGolden() {
        StatsProgram p;
        mCustomize::SetPlayer(3, "Christopher Lee", false); // longer than a column
        Store("Ann", Result("Freecell", 370, 40, 60), 1, "2024-03-07 21:15:00");
        ScoreRecord text = Result("Penguin", -12, 20, 3700, "Deal 9");
        text.GameNoIsText = true;
        Store("Ann", text, 0, "2024-03-08 08:00:00");
        Store("Christopher Lee", Result("Seven By Four", 5, 7, 9, "123456789012345"), 1,
              "no date at all");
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
        const QRegularExpression created(
            "^Created Date  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\r$",
            QRegularExpression::MultilineOption);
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
        QCOMPARE(gScore->ScoreTop(), 4);
        d.close();
        QCOMPARE(gScore->ScoreTop(), 0);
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
