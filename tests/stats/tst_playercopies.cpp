// Two running copies of the program adding players at the same moment, on one home. Each
// copy is this test program started again with "--add-players": it adds nine players as the
// players dialog does and prints how many it was told were added.
#include "RegistryHive.h"
#include "TestData.h"
#include "TestHome.h"
#include "mCustomize.h"
#include "mPlayers.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPerCopy = 9;

int AddPlayers(const QString& stem) {
    orvane::test::TestData data;
    int added = 0;
    for (int i = 1; i <= kPerCopy; ++i)
        if (mPlayers::Add(stem + QString::number(i))) ++added;
    std::printf("%d\n", added);
    return 0;
}

} // namespace

class TestPlayerCopies : public QObject {
    Q_OBJECT

private slots:
    void twoCopiesAddingPlayersKeepEveryOne() {
        orvane::test::TestData data;
        QList<QProcess*> copies;
        for (const QString stem : {"Ann", "Bob"}) {
            auto* p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(), {"--add-players", stem});
            copies << p;
        }
        int reported = 0;
        for (QProcess* p : copies) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
            reported += p->readAllStandardOutput().trimmed().toInt();
        }
        RegistryHive::UseFile(); // read the store afresh, as a new start would
        QStringList kept;
        for (int slot = 1; slot <= 20; ++slot)
            if (!mCustomize::GetPlayer(slot).isEmpty()) kept << mCustomize::GetPlayer(slot);
        qInfo("players kept: %d of %d; reported as added: %d", int(kept.size()), 2 * kPerCopy,
              reported);
        QCOMPARE(reported, int(kept.size()));
        QCOMPARE(int(kept.size()), 2 * kPerCopy);
        kept.removeDuplicates();
        QCOMPARE(int(kept.size()), 2 * kPerCopy);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--add-players") == 0) {
        // A copy runs in the home its parent made.
        QApplication app(argc, argv);
        return AddPlayers(QString::fromLocal8Bit(argv[2]));
    }
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    TestPlayerCopies tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_playercopies.moc"
