/*
 * Tests three services: expansion of %NAME% environment references, the user folders UserFolders
 * returns, and the global gFileSystem's folder creation, listing, existence checks, path helpers,
 * move, read and write. Each file-system slot makes its own TestHome and works under its Root(),
 * so slots share no files.
 */
#include "Environment.h"
#include "FileSystem.h"
#include "TestMain.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using orvane::test::TestHome;

class TestEnvironment : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once before every other slot, so the set, set-but-empty and unset
    // variables hold for all expansion rows.
    void initTestCase() {
        qputenv("ORVANE_A", "alpha");
        qputenv("ORVANE_EMPTY", "");
        qunsetenv("ORVANE_UNSET");
    }

    void expansion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("plain") << "no signs"
                               << "no signs";
        QTest::newRow("set") << "%ORVANE_A%\\x"
                             << "alpha\\x";
        QTest::newRow("twice") << "%ORVANE_A%/%ORVANE_A%"
                               << "alpha/alpha";
        QTest::newRow("set but empty") << "[%ORVANE_EMPTY%]"
                                       << "[]";
        QTest::newRow("unset stays") << "%ORVANE_UNSET%/x"
                                     << "%ORVANE_UNSET%/x";
        // The unset name is left as written up to its closing sign, and that sign then opens
        // "%ORVANE_A%", which expands; the result is "%ORVANE_UNSETalpha".
        QTest::newRow("unset then set") << "%ORVANE_UNSET%ORVANE_A%"
                                        << "%ORVANE_UNSETalpha";
        // "%%" is an empty name and stays as it is.
        QTest::newRow("empty name") << "50%%"
                                    << "50%%";
        QTest::newRow("lone sign") << "100%"
                                   << "100%";
        // The first sign is kept as text because the empty name between the two signs is not
        // expanded; the second sign opens ORVANE_A.
        QTest::newRow("empty then name") << "%%ORVANE_A%"
                                         << "%alpha";
        QTest::newRow("one sign inside") << "a%b"
                                         << "a%b";
    }
    void expansion() {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        QCOMPARE(Environment::ExpandStrings(text), expanded);
    }

    void specialFoldersFollowTheDesktop() {
        TestHome home;
        QCOMPARE(UserFolders::Get(UserFolders::Folder::AppData), home.DataHome());
        QCOMPARE(UserFolders::Get(UserFolders::Folder::Documents), home.Documents());
        // A new account without the folders yet.
        QVERIFY(QDir(home.DataHome()).removeRecursively());
        QVERIFY(QDir(home.Documents()).removeRecursively());
        QCOMPARE(UserFolders::Get(UserFolders::Folder::AppData), home.DataHome());
        QCOMPARE(UserFolders::Get(UserFolders::Folder::Documents), home.Documents());
        QVERIFY(QFileInfo(home.DataHome()).isDir());
        QVERIFY(QFileInfo(home.Documents()).isDir());
    }

    void listingsAreSortedAndSeparate() {
        TestHome home;
        const QString root = home.Root() + "/list";
        QVERIFY(gFileSystem->CreateFolder(root));
        // CreateFolder makes one level only; a missing parent makes it fail.
        QVERIFY(!gFileSystem->CreateFolder(root + "/missing/deeper")); // one level only
        for (const char* name : {"b.vq0", "A.vq0", "c.vq1", "a.vq0", ".hidden"}) {
            QFile f(root + "/" + QString::fromLatin1(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(gFileSystem->CreateFolder(root + "/Zeta"));
        QVERIFY(gFileSystem->CreateFolder(root + "/alpha"));
        QVERIFY(gFileSystem->CreateFolder(root + "/.cache"));
        // Hidden files and folders are left out, as a Linux file list does.
        QCOMPARE(gFileSystem->GetFiles(root), (QStringList{"A.vq0", "a.vq0", "b.vq0", "c.vq1"}));
        // Ordering ignores case ("alpha" before "Zeta"; "A.vq0" comes before "a.vq0" in the file
        // list above), and ".cache" is left out.
        QCOMPARE(gFileSystem->GetSubFolders(root), (QStringList{"alpha", "Zeta"}));
        // A folder that does not exist lists as empty rather than failing.
        QCOMPARE(gFileSystem->GetFiles(root + "/none"), QStringList());
        QVERIFY(gFileSystem->FileExists(root + "/a.vq0"));
        QVERIFY(!gFileSystem->FileExists(root + "/alpha"));
        QVERIFY(gFileSystem->FolderExists(root + "/alpha"));
        // The trailing slash of the folder and the leading slash of the name collapse into one
        // separator.
        QCOMPARE(gFileSystem->BuildPath(root + "/", "/x"), root + "/x");
        QCOMPARE(gFileSystem->GetBaseName(root + "/a.vq0"), QString("a"));
        QCOMPARE(gFileSystem->GetExtensionName(root + "/a.vq0"), QString("vq0"));
    }

    void moveRefusesToOverwriteAndWriteIsWhole() {
        TestHome home;
        const QString a = home.Root() + "/a", b = home.Root() + "/b";
        QVERIFY(gFileSystem->WriteFile(a, "first"));
        QVERIFY(gFileSystem->WriteFile(b, "second"));
        // MoveFile refuses an existing target, and the target keeps its content ("second").
        QVERIFY(!gFileSystem->MoveFile(a, b));
        QCOMPARE(*gFileSystem->ReadFile(b), QByteArray("second"));
        QVERIFY(gFileSystem->DeleteFile(b));
        QVERIFY(gFileSystem->MoveFile(a, b));
        QCOMPARE(*gFileSystem->ReadFile(b), QByteArray("first"));
        // ReadFile's result is tested for presence and dereferenced for the bytes; after the move
        // the old name reads as absent.
        QVERIFY(!gFileSystem->ReadFile(a));
        // WriteFile does not create missing parent folders.
        QVERIFY(!gFileSystem->WriteFile(home.Root() + "/no/such/folder/f", "x"));
    }
};

ORVANE_TEST_MAIN(TestEnvironment)
#include "tst_environment.moc"
