// The prompter while nobody is there to answer: nothing is shown, questions take their safe
// answer, and each message waits in its file for the next start, which tells it once.
#include "Prompter.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

using orvane::test::ScriptedPrompter;

class TestPrompter : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString File() const { return dir_.path() + "/data/Untold.json"; }

    // What a start tells of the kept messages, as the player sees them.
    QStringList Told(ScriptedPrompter& shown) {
        shown.Clear();
        Prompter::TellUntold();
        Prompter::ShowWaiting();
        return shown.Texts();
    }

private slots:
    void init() {
        QFile::remove(File());
        Prompter::KeepUntoldIn(File());
    }
    void cleanup() { Prompter::SetUnattended(false); }

    void anUnattendedPrompterShowsNothingAndKeepsWhatItWouldHaveSaid() {
        ScriptedPrompter shown;
        shown.QueueYesNo(true);
        shown.QueueInput(QStringLiteral("typed"));
        Prompter::MessageLater("waiting since before", Prompter::Icon::Information);
        Prompter::SetUnattended(true);
        Prompter::Current().Message("The game could not be kept.", Prompter::Icon::Warning);
        Prompter::Current().Message("The game could not be kept.", Prompter::Icon::Warning);
        QVERIFY(!Prompter::Current().AskYesNo("Delete it?"));
        QCOMPARE(Prompter::Current().Input("Name?"), std::optional<QString>());
        QVERIFY(shown.Log().isEmpty());
        QVERIFY(QFile::exists(File()));

        Prompter::SetUnattended(false);
        QCOMPARE(Told(shown), (QStringList{"waiting since before", "The game could not be kept."}));
        QCOMPARE(shown.Log().last().icon, Prompter::Icon::Warning);
        QVERIFY(!QFile::exists(File()));
        QCOMPARE(Told(shown), QStringList());
    }

    void aKeptFileOfLongAgoKeepsItsNewestMessages() {
        ScriptedPrompter shown;
        Prompter::SetUnattended(true);
        for (int i = 1; i <= 25; ++i) Prompter::Current().Message(QString::number(i));
        Prompter::SetUnattended(false);
        const QStringList told = Told(shown);
        QCOMPARE(told.size(), 20);
        QCOMPARE(told.first(), QString("6"));
        QCOMPARE(told.last(), QString("25"));
    }

    // A damaged or foreign file is no reason to fail a start: what can be read of it is told,
    // and it goes.
    void aDamagedFileTellsWhatItCanAndGoes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("no JSON") << QByteArray("\x01\x02garbage") << QStringList();
        QTest::newRow("cut short") << QByteArray("[{\"text\":\"a\"},{\"te") << QStringList();
        QTest::newRow("an object") << QByteArray("{\"text\":\"a\"}") << QStringList();
        QTest::newRow("odd entries")
            << QByteArray("[5,\"x\",{\"icon\":2},{\"text\":\"kept\",\"icon\":99}]")
            << QStringList{"kept"};
    }
    void aDamagedFileTellsWhatItCanAndGoes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, told);
        ScriptedPrompter shown;
        QDir().mkpath(dir_.path() + "/data");
        orvane::test::WriteFile(File(), bytes);
        QCOMPARE(Told(shown), told);
        QVERIFY(!QFile::exists(File()));
    }
};

ORVANE_TEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
