#include "FileSystem.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>

using orvane::test::Attack;
using orvane::test::TestHome;

// The file-system service's reading of data files and its claim of a new file's name.
class TestFileSystem : public QObject {
    Q_OBJECT
private slots:
    // Only a regular file of at most the limit is read; what is refused says which file it is,
    // and a pipe or a device is never mistaken for an existing file.
    void readsOnlyRegularFilesWithinTheLimit_data() {
        QTest::addColumn<int>("attack");
        orvane::test::AddAttackRows();
    }
    void readsOnlyRegularFilesWithinTheLimit() {
        QFETCH(int, attack);
        const auto a = Attack(attack);
        TestHome home;
        const QString path = home.Root() + "/data";
        const QByteArray whole("0123456789\r\n");
        QVERIFY(orvane::test::MakeAttack(a, path, whole, 100, 5));
        const FileRead read = ReadRegularFile(path, 100);
        const bool regular = a == Attack::OverSize || a == Attack::CutOff;
        QCOMPARE(gFileSystem->FileExists(path), regular);
        QCOMPARE(read.Missing, false);
        if (a == Attack::CutOff) {
            QCOMPARE(read.Bytes.value_or(QByteArray()), QByteArray("01234"));
            return;
        }
        QVERIFY(!read.Bytes);
        QVERIFY2(read.Error.contains(path), qPrintable(read.Error));
    }

    void missingFileIsToldApart() {
        TestHome home;
        const FileRead read = ReadRegularFile(home.Root() + "/none", 100);
        QVERIFY(!read.Bytes);
        QVERIFY(read.Missing);
    }

    // A name is claimed only when it is free: a file already there keeps its content, and
    // no temporary file is left behind either way.
    void newFileNeverReplacesOne() {
        TestHome home;
        const QString path = home.Root() + "/Freecell-1.vq0";
        bool taken = true;
        QString error;
        QVERIFY(CreateNewFile(path, "first", &taken, &error));
        QVERIFY(!taken);
        QVERIFY(!CreateNewFile(path, "second", &taken, &error));
        QVERIFY(taken);
        QCOMPARE(orvane::test::ReadFile(path), QByteArray("first"));
        QCOMPARE(QDir(home.Root()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Freecell-1.vq0"});
        // It is readable as any other file the program writes, not only by its owner.
        QFile other(home.Root() + "/other.vq0");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QCOMPARE(QFileInfo(path).permissions(), QFileInfo(other.fileName()).permissions());
    }
};

ORVANE_TEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
