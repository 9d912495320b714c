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
#include <QListWidget>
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

void SetPlayers(const QStringList& names, const QString& current) {
    for (int slot = 1; slot <= 20; ++slot)
        mCustomize::SetPlayer(slot, names.value(slot - 1), false);
    mCustomize::SetCurPlayer(current);
}

// The players dialog open on Alice (current) and Robert, with Robert's row chosen.
struct RobertChosen {
    orvane::test::TestData data;
    orvane::test::ScriptedPrompter prompter;
    bool players = (SetPlayers({"Alice", "Robert"}, "Alice"), true);
    frmPlayers dialog;
    RobertChosen() {
        dialog.show();
        dialog.lvPlayer->setCurrentRow(1);
    }
};

// Another copy changes the players as its players dialog does: "delete <name>" or
// "rename <old> <new>". Its answer: "1" when it did.
QByteArray OtherCopy(const QStringList& change) {
    QProcess copy;
    copy.start(QCoreApplication::applicationFilePath(), QStringList{"--change-players"} + change);
    if (!copy.waitForFinished(60000)) return "no answer";
    return copy.readAllStandardOutput().trimmed();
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

    // Another copy deletes the player selected in this copy's still open list: Select refuses
    // it with a word, the current player stays, and the list shows the players as they are.
    void selectRefusesAPlayerAnotherCopyDeleted() {
        RobertChosen chosen;
        frmPlayers& d = chosen.dialog;
        orvane::test::ScriptedPrompter& prompter = chosen.prompter;
        QCOMPARE(d.lvPlayer->currentItem()->text(), QString("Robert"));
        QCOMPARE(OtherCopy({"delete", "Robert"}), QByteArray("1"));
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
        QCOMPARE(prompter.Texts(), QStringList{mCustomize::NotListedText("Robert")});
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Alice"));
        QVERIFY(d.isVisible());
        QCOMPARE(d.lvPlayer->count(), 1);
        QCOMPARE(d.lvPlayer->item(0)->text(), QString("Alice"));
    }

    // The Edit Player box is open on Robert when another copy renames or deletes him: OK says
    // so and closes the box, and no player is renamed.
    void editBoxTellsThePlayerIsGone_data() {
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("deleted") << QStringList{"delete", "Robert"} << QStringList{"Alice"};
        QTest::newRow("renamed") << QStringList{"rename", "Robert", "Bert"}
                                 << QStringList{"Alice", "Bert"};
    }
    void editBoxTellsThePlayerIsGone() {
        QFETCH(QStringList, other);
        QFETCH(QStringList, listed);
        RobertChosen chosen;
        frmPlayers& d = chosen.dialog;
        orvane::test::ScriptedPrompter& prompter = chosen.prompter;
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
        dlGInput* input = d.InputDialog();
        QVERIFY(input && input->isVisible());
        input->Text1->setText("Rob");
        QCOMPARE(OtherCopy(other), QByteArray("1"));
        QTest::keyClick(input->Text1, Qt::Key_Return);
        QCOMPARE(prompter.Texts(), QStringList{mCustomize::NotListedText("Robert")});
        QTRY_VERIFY(!d.InputDialog());
        QStringList shown;
        for (int i = 0; i < d.lvPlayer->count(); ++i) shown << d.lvPlayer->item(i)->text();
        QCOMPARE(shown, listed);
        QCOMPARE(mPlayers::FindSlot("Rob"), 0);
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
    if (argc >= 4 && qstrcmp(argv[1], "--change-players") == 0) {
        QApplication app(argc, argv);
        orvane::test::TestData data;
        orvane::test::ScriptedPrompter prompter;
        const QString name = QString::fromLocal8Bit(argv[3]);
        const bool done =
            qstrcmp(argv[2], "delete") == 0
                ? mPlayers::Delete(name)
                : argc == 5 && mPlayers::Rename(name, QString::fromLocal8Bit(argv[4]));
        std::printf("%d\n", done ? 1 : 0);
        return 0;
    }
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    TestPlayerCopies tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_playercopies.moc"
