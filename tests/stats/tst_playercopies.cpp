// Two running copies of the program adding players at the same moment, on one home. Each
// copy is this test program started again with "--add-players": it adds nine players as the
// players dialog does and prints how many it was told were added.
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "TestData.h"
#include "TestHome.h"
#include "dlGInput.h"
#include "frmPlayers.h"
#include "mCustomize.h"
#include "mPlayers.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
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

    // The name box was opened with a slot free; before OK another copy takes the last one, or
    // adds the very name typed. OK tells the player why nothing was added and the box stays.
    void nameBoxTellsWhatAnotherCopyChanged_data() {
        QTest::addColumn<QString>("other"); // what the other copy adds
        QTest::addColumn<QString>("told");
        QTest::newRow("last slot taken") << "Zoe"
                                         << "Maximum 20 Players Only!";
        QTest::newRow("same name added") << "Yan"
                                         << "Player Exists !";
    }
    void nameBoxTellsWhatAnotherCopyChanged() {
        QFETCH(QString, other);
        QFETCH(QString, told);
        orvane::test::TestData data;
        orvane::test::ScriptedPrompter prompter;
        for (int slot = 1; slot <= 20; ++slot) mCustomize::SetPlayer(slot, QString(), false);
        for (int slot = 1; slot <= 19; ++slot)
            mCustomize::SetPlayer(slot, QString("P%1").arg(slot), slot == 1);
        frmPlayers d;
        d.show();
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        dlGInput* input = d.InputDialog();
        QVERIFY(input && input->isVisible());
        QTest::keyClicks(input->Text1, "Yan");

        QProcess copy;
        copy.start(QCoreApplication::applicationFilePath(), {"--add-player", other});
        QVERIFY(copy.waitForFinished(60000));
        QCOMPARE(copy.exitCode(), 0);
        QCOMPARE(copy.readAllStandardOutput().trimmed(), QByteArray("1"));

        QTest::keyClick(input->Text1, Qt::Key_Return);
        QCOMPARE(prompter.Texts(), QStringList{told});
        QVERIFY(input->isVisible()); // the player may cancel or try again
        QCOMPARE(input->Text1->text(), QString("Yan"));
        QCOMPARE(mCustomize::GetPlayer(20), other);
        QCOMPARE(mPlayers::FindSlot("Yan"), other == "Yan" ? 20 : 0);
        QTest::mouseClick(input->CancelButton, Qt::LeftButton);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--add-players") == 0) {
        // A copy runs in the home its parent made.
        QApplication app(argc, argv);
        return AddPlayers(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--add-player") == 0) {
        QApplication app(argc, argv);
        orvane::test::TestData data;
        std::printf("%d\n", mPlayers::Add(QString::fromLocal8Bit(argv[2])) ? 1 : 0);
        return 0;
    }
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    TestPlayerCopies tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_playercopies.moc"
