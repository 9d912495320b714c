// The claim on a game file, between this test and another process holding it: the other
// process is this test program started again with "--hold <kind> <path>", which takes its lock
// and answers one line, then keeps it until its standard input ends.
#include "FileClaim.h"
#include "TestFiles.h"
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// What another process holds on a file: a claim as this program takes it, or a record lock of
// the whole file (what an advisory lock of another client is on an NFS home, where it is
// emulated with record locks).
int Hold(const QString& kind, const QString& path) {
    FileClaim claim;
    int fd = -1;
    QString answer;
    if (kind == "claim") {
        const FileClaim::Result r = claim.Claim(path);
        answer = r == FileClaim::Result::Claimed ? "claimed"
                 : r == FileClaim::Result::Held  ? "held"
                                                 : "failed";
    } else {
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        answer = fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0 ? "locked" : "busy";
    }
    std::printf("%s\n", qPrintable(answer));
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    if (fd >= 0) ::close(fd);
    return 0;
}

class Holder {
public:
    Holder(const QString& kind, const QString& path) {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QCoreApplication::applicationFilePath(), {"--hold", kind, path});
        if (!p_.waitForStarted(30000)) return;
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(60000)) return;
        answer_ = QString::fromUtf8(p_.readLine()).trimmed();
    }
    ~Holder() { Stop(); }
    QString Answer() const { return answer_; }
    // The holder ends: whatever it held goes with it.
    void Stop() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(30000)) p_.kill();
        p_.waitForFinished(30000);
    }

private:
    QProcess p_;
    QString answer_;
};

// The names of one game file the tests reach it by: its own, a symbolic link to it in another
// folder, a hard link in another folder, and another spelling through "..".
struct Names {
    QString file, symbolic, hard, spelling;
};
Names MakeNames(const orvane::test::TestHome& home) {
    const QString pending = home.Root() + "/Pending List";
    const QString other = home.Root() + "/Elsewhere";
    QDir().mkpath(pending);
    QDir().mkpath(other);
    Names n;
    n.file = pending + "/Freecell-900.vq0";
    orvane::test::WriteFile(n.file, "Freecell\r\n");
    n.symbolic = other + "/linked.vq0";
    QFile::link(n.file, n.symbolic);
    n.hard = other + "/hard.vq0";
    ::link(QFile::encodeName(n.file).constData(), QFile::encodeName(n.hard).constData());
    n.spelling = other + "/../Pending List/Freecell-900.vq0";
    return n;
}

QString Pick(const Names& n, const QString& which) {
    if (which == "symbolic") return n.symbolic;
    if (which == "hard") return n.hard;
    if (which == "spelling") return n.spelling;
    return n.file;
}

} // namespace

class TestFileClaim : public QObject {
    Q_OBJECT

    static void AddNameRows() {
        QTest::addColumn<QString>("claimed");
        QTest::addColumn<QString>("asked");
        QTest::newRow("same name") << "file"
                                   << "file";
        QTest::newRow("symbolic link in another folder") << "file"
                                                         << "symbolic";
        QTest::newRow("hard link in another folder") << "file"
                                                     << "hard";
        QTest::newRow("claimed through the hard link") << "hard"
                                                       << "file";
        QTest::newRow("claimed through the symbolic link") << "symbolic"
                                                           << "hard";
        QTest::newRow("another spelling") << "file"
                                          << "spelling";
    }

private slots:
    // A file another process has claimed is held under every name of it, until that process
    // lets it go (or ends); then it can be claimed here.
    void anotherProcessHoldsTheFileUnderEveryName_data() { AddNameRows(); }
    void anotherProcessHoldsTheFileUnderEveryName() {
        QFETCH(QString, claimed);
        QFETCH(QString, asked);
        orvane::test::TestHome home;
        const Names n = MakeNames(home);
        QVERIFY(QFileInfo(n.hard).exists() && QFileInfo(n.symbolic).isSymLink());
        Holder other("claim", Pick(n, claimed));
        QCOMPARE(other.Answer(), QString("claimed"));
        FileClaim mine;
        QCOMPARE(mine.Claim(Pick(n, asked)), FileClaim::Result::Held);
        QVERIFY(!mine.IsHeld());
        QVERIFY(FileClaim::HeldByAnyone(Pick(n, asked)));
        other.Stop();
        QVERIFY(!FileClaim::HeldByAnyone(Pick(n, asked)));
        QCOMPARE(mine.Claim(Pick(n, asked)), FileClaim::Result::Claimed);
    }

    // This copy's claim is known by every name of the file, by this copy and by another one,
    // and a second claim of this copy's finds it held.
    void thisCopysClaimCoversEveryName_data() { AddNameRows(); }
    void thisCopysClaimCoversEveryName() {
        QFETCH(QString, claimed);
        QFETCH(QString, asked);
        orvane::test::TestHome home;
        const Names n = MakeNames(home);
        FileClaim mine;
        QCOMPARE(mine.Claim(Pick(n, claimed)), FileClaim::Result::Claimed);
        QVERIFY(mine.Covers(Pick(n, asked)));
        QVERIFY(FileClaim::HeldByAnyone(Pick(n, asked)));
        FileClaim second;
        QCOMPARE(second.Claim(Pick(n, asked)), FileClaim::Result::Held);
        Holder other("claim", Pick(n, asked));
        QCOMPARE(other.Answer(), QString("held"));
        // Another file is not the claimed one, though it has the same content.
        const QString copy = home.Root() + "/Elsewhere/copy.vq0";
        QVERIFY(QFile::copy(n.file, copy));
        QVERIFY(!mine.Covers(copy));
        QVERIFY(!FileClaim::HeldByAnyone(copy));
        mine.Release();
        QVERIFY(!mine.Covers(Pick(n, asked)));
        QVERIFY(!FileClaim::HeldByAnyone(Pick(n, asked)));
    }

    // On a home where the advisory lock is emulated with record locks (NFS), another client's
    // claim is a record lock of the whole file, and this copy's claim must be one that such a
    // lock meets. Neither side's lock goes when this process closes another descriptor of the
    // file, as the reader of a game does right after the claim.
    void aClaimMeetsRecordLocks() {
        orvane::test::TestHome home;
        const Names n = MakeNames(home);
        {
            Holder other("record", n.hard);
            QCOMPARE(other.Answer(), QString("locked"));
            FileClaim mine;
            QCOMPARE(mine.Claim(n.file), FileClaim::Result::Held);
            QVERIFY(FileClaim::HeldByAnyone(n.symbolic));
        }
        FileClaim mine;
        QCOMPARE(mine.Claim(n.symbolic), FileClaim::Result::Claimed);
        QCOMPARE(orvane::test::ReadFile(n.file), QByteArray("Freecell\r\n"));
        Holder other("record", n.hard);
        QCOMPARE(other.Answer(), QString("busy"));
        Holder claimer("claim", n.file);
        QCOMPARE(claimer.Answer(), QString("held"));
    }

    // The claimed file renamed by another program is found under its new name; once it is
    // removed, or written anew in its place, it has none.
    void theClaimFollowsARename() {
        orvane::test::TestHome home;
        const Names n = MakeNames(home);
        FileClaim mine;
        QCOMPARE(mine.Claim(n.file), FileClaim::Result::Claimed);
        QCOMPARE(mine.CurrentPath(), QFileInfo(n.file).canonicalFilePath());
        const QString renamed = home.Root() + "/Pending List/Renamed.vq0";
        QVERIFY(QFile::rename(n.file, renamed));
        QVERIFY(!mine.Covers(n.file));
        QVERIFY(mine.Covers(renamed));
        QCOMPARE(mine.CurrentPath(), QFileInfo(renamed).canonicalFilePath());
        QVERIFY(QFile::remove(renamed));
        QVERIFY(QFile::remove(n.hard));
        QCOMPARE(mine.CurrentPath(), QString());
        QVERIFY(mine.IsHeld());
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--hold") == 0)
        return Hold(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QApplication app(argc, argv);
    TestFileClaim tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_fileclaim.moc"
