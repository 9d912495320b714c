#include "FileSystem.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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
        const bool regular = a == Attack::OverSize || a == Attack::Sparse || a == Attack::CutOff;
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

    // A whole file replaced, or left as it was: on a full disk (a real one, a small tmpfs) the
    // old file keeps every byte, the failure names the cause and no temporary file is left.
    // A file that fits replaces the old one with its permissions, through a link.
    void replacingAFileIsWholeOrNothing_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a game file, disk full") << 400 << false;
        QTest::newRow("larger than a write buffer, disk full") << 40000 << false;
        QTest::newRow("a game file, room enough") << 400 << true;
    }
    void replacingAFileIsWholeOrNothing() {
        QFETCH(int, size);
        QFETCH(bool, fits);
        TestHome home;
        const QString folder = home.Root() + "/small";
        orvane::test::SmallDisk disk(folder, 256);
        if (!disk.Mounted())
            QSKIP(qPrintable("A full file system can't be made here: " + disk.Why()));
        const QString path = folder + "/Unfin.vq0";
        const QByteArray old(74, 'o');
        QVERIFY(ReplaceFile(path, old, nullptr));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(path, folder + "/link.vq0"));
        if (!fits) QVERIFY(disk.Fill());
        const QByteArray now(size, 'n');
        QString error;
        QCOMPARE(ReplaceFile(folder + "/link.vq0", now, &error), fits);
        QCOMPARE(orvane::test::ReadFile(path), fits ? now : old);
        if (!fits) QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QVERIFY(QFileInfo(folder + "/link.vq0").isSymLink());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        files.removeAll(".fill");
        files.sort();
        QCOMPARE(files, (QStringList{"Unfin.vq0", "link.vq0"}));
    }

    // Something that is no file at the name is never written through.
    void replacingRefusesWhatIsNoFile() {
        TestHome home;
        const QString path = home.Root() + "/Unfin.vq0";
        QVERIFY(orvane::test::PutOddThing("fifo", path));
        QString error;
        QVERIFY(!ReplaceFile(path, "game", &error));
        QVERIFY(error.contains(QDir::toNativeSeparators(path)));
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }
};

ORVANE_TEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
