/*
 * Checks how the auto-save and pending helpers pick file names in their data folders, and how the
 * listing helpers gather game files by kind. Each test starts from a fresh data home through
 * DataHome. Touch creates empty files so that the name pickers see those names as taken. Each list
 * helper returns a count in element 0 followed by full paths. Names strips these down to bare file
 * names, so results can be compared without the temporary root. The delete test queues answers on
 * a scripted prompter, so its confirmation is answered without a window.
 */
#include "FileSystem.h"
#include "ScriptedPrompter.h"
#include "TestData.h"
#include "TestMain.h"
#include "mAutoSave.h"
#include "mFile.h"
#include "mPending.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Creates or truncates an empty file. A failed open is reported with the path, so the failing name
// shows in the test log.
void Touch(const QString& path) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

// Starts at index 1 to skip the count in element 0, and keeps only each file name.
QStringList Names(const QStringList& list) {
    QStringList names;
    for (int i = 1; i < list.size(); ++i) names << QFileInfo(list[i]).fileName();
    return names;
}

} // namespace

class TestGameFileNames : public QObject {
    Q_OBJECT
private slots:
    // Each call returns the lowest name not yet on disk, so a numbered name only appears after
    // Touch has created the one before it.
    void autoSaveNamesCountUpAndReuse() {
        orvane::test::DataHome h;
        const QString dir = gData->AutoSaveFolder();
        // The last argument selects the kind: false gives the .vq0 extension, and true gives .vq1.
        const QString first = mAutoSave::NextAutoSavePath("Freecell", "8342", false);
        QCOMPARE(first, dir + "/Freecell-8342.vq0");
        Touch(first);
        QCOMPARE(mAutoSave::NextAutoSavePath("Freecell", "8342", false),
                 dir + "/Freecell-8342-(1).vq0");
        Touch(dir + "/Freecell-8342-(1).vq0");
        QCOMPARE(mAutoSave::NextAutoSavePath("Freecell", "8342", false),
                 dir + "/Freecell-8342-(2).vq0");
        // A win of the same deal is its own kind, with its own first name.
        QCOMPARE(mAutoSave::NextAutoSavePath("Freecell", "8342", true), dir + "/Freecell-8342.vq1");
        // Once the first is deleted, the next loss takes the plain name again.
        QVERIFY(QFile::remove(first));
        QCOMPARE(mAutoSave::NextAutoSavePath("Freecell", "8342", false), first);
    }

    // Pending names count up with a bare -1, -2 suffix, unlike the parenthesised suffix of
    // auto-saves. Spaces and the apostrophe in the game name are kept in the file name.
    void pendingNamesCountUp() {
        orvane::test::DataHome h;
        const QString dir = gData->PendingFolder();
        QCOMPARE(mPending::NextPendingPath("Baker's Game", "7"), dir + "/Baker's Game-7.vq0");
        Touch(dir + "/Baker's Game-7.vq0");
        QCOMPARE(mPending::NextPendingPath("Baker's Game", "7"), dir + "/Baker's Game-7-1.vq0");
        Touch(dir + "/Baker's Game-7-1.vq0");
        QCOMPARE(mPending::NextPendingPath("Baker's Game", "7"), dir + "/Baker's Game-7-2.vq0");
    }

    // A game number read from a file is outside text: it can't take the file elsewhere.
    void hostileNumberStaysInTheFolder() {
        orvane::test::DataHome h;
        // Only the folder of the result is compared, so the helper may change the text however it
        // likes, as long as the file lands directly in the auto-save folder.
        const QString path = mAutoSave::NextAutoSavePath("Freecell", "../../../x", false);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(gData->AutoSaveFolder()).absolutePath());
        QCOMPARE(QFileInfo(mPending::NextPendingPath("Freecell", "a/b")).absolutePath(),
                 QDir(gData->PendingFolder()).absolutePath());
    }

    // Sorted by name, the kind told by the extension in any letter case, sub-folders and other
    // files left out.
    void listsByKind() {
        orvane::test::DataHome h;
        const QString dir = gData->AutoSaveFolder();
        // Neither notes.txt nor the file named only vq0 has a game extension. The upper-case .VQ0
        // must still count as incomplete.
        for (const char* n : {"Penguin-2.vq0", "Freecell-9.VQ0", "Freecell-10.vq1", "notes.txt",
                              "Eight Off-1.vq1", "vq0", "Baker's Game-3.vq0"})
            Touch(dir + "/" + n);
        // A directory whose name ends in .vq0 must not be listed as a game.
        QVERIFY(QDir(dir).mkdir("Old.vq0"));
        const QStringList inc = mAutoSave::GetAutoSaveList(false);
        // Three incomplete games remain. They are sorted by file name, whatever the case of their
        // extensions.
        QCOMPARE(inc[0], QString("3"));
        QCOMPARE(Names(inc),
                 (QStringList{"Baker's Game-3.vq0", "Freecell-9.VQ0", "Penguin-2.vq0"}));
        QCOMPARE(Names(mAutoSave::GetAutoSaveList(true)),
                 (QStringList{"Eight Off-1.vq1", "Freecell-10.vq1"}));
    }

    // A game in the auto-save folder must not appear here, so the list holds only its zero count.
    void savedListLeavesOutTheAutoSaveFolder() {
        orvane::test::DataHome h;
        Touch(gData->AutoSaveFolder() + "/Freecell-1.vq0");
        // An empty result is just the count element, with no paths after it.
        QCOMPARE(mFile::GetSavedList(), QStringList{"0"});
        Touch(gData->SavedFolder() + "/Mine.VQ1");
        Touch(gData->SavedFolder() + "/Other.vq0");
        Touch(gData->SavedFolder() + "/readme.txt");
        // The extension test ignores letter case, and readme.txt is dropped.
        QCOMPARE(Names(mFile::GetSavedList()), (QStringList{"Mine.VQ1", "Other.vq0"}));
    }

    // The first four files get the same complete header. Only the two .vq0 files among them
    // qualify: Won.vq1 is the other kind and x.txt is no game file. Empty.vq0 and the two-line
    // Broken.vq0 fail to read, so the count is 2.
    void pendingListTakesOnlyReadableIncompleteGames() {
        orvane::test::DataHome h;
        const QString dir = gData->PendingFolder();
        // Six CRLF-separated lines, with blanks around the values as a saved header has them.
        const QByteArray game = "Freecell\r\n 8342 \r\n 10 \r\n 0 \r\n-3 \r\n 0 \r\n";
        for (const char* n : {"Freecell-8342-1.vq0", "Freecell-8342.vq0", "Won.vq1", "x.txt"}) {
            QFile f(dir + "/" + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(game);
        }
        Touch(dir + "/Empty.vq0");
        QFile bad(dir + "/Broken.vq0");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Only two lines, too short for the header reader to accept.
        bad.write("Freecell\r\n 8342 \r\n");
        bad.close();
        const QStringList list = mPending::GetPendingFiles();
        QCOMPARE(list[0], QString("2"));
        QCOMPARE(Names(list), (QStringList{"Freecell-8342-1.vq0", "Freecell-8342.vq0"}));
    }

    // The first prompt is answered no, so nothing is deleted and the call reports false. The
    // second is answered yes, which removes the incomplete file but leaves the finished .vq1 in
    // place.
    void deletingAKindAsksFirst() {
        orvane::test::DataHome h;
        orvane::test::ScriptedPrompter prompter;
        const QString dir = gData->AutoSaveFolder();
        Touch(dir + "/Freecell-1.vq0");
        Touch(dir + "/Freecell-1.vq1");
        // The answer is queued before the call because DeleteAutoSaves asks its question during
        // the call.
        prompter.QueueYesNo(false);
        QVERIFY(!mAutoSave::DeleteAutoSaves(false));
        QCOMPARE(mAutoSave::GetAutoSaveList(false)[0], QString("1"));
        prompter.QueueYesNo(true);
        QVERIFY(mAutoSave::DeleteAutoSaves(false));
        QCOMPARE(mAutoSave::GetAutoSaveList(false)[0], QString("0"));
        QCOMPARE(mAutoSave::GetAutoSaveList(true)[0], QString("1"));
        // Both calls asked the same question, once each.
        QCOMPARE(prompter.Texts(), (QStringList(2, "Are you sure you want to delete all Games ?")));
        QCOMPARE(prompter.Log()[0].caption, QString("Orvane 5.0"));
    }
};

// Test entry point. The moc include after it supplies the meta-object code for the Q_OBJECT class
// defined in this .cpp.
ORVANE_TEST_MAIN(TestGameFileNames)
#include "tst_gamefilenames.moc"
