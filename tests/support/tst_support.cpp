/*
 * Three checks of the test support code. The first runs a shell under the kill-point preload
 * twice: once without a kill, to learn the calls it makes under a temporary folder, then killed
 * before its last write, to see what that leaves. The second checks that a TestHome redirects the
 * standard locations and that each one gets its own root. The third checks that a ScriptedPrompter
 * hands out queued answers in order and logs every prompt.
 */
#include "KillPoint.h"
#include "ScriptedPrompter.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using orvane::test::ScriptedPrompter;
using orvane::test::TestHome;

class TestSupport : public QObject {
    Q_OBJECT
private slots:

    // The kill-point preload counts only the changes under its folder, and the process dies
    // just before the call it is told: what that call would have done is not done.
    void killPointCountsChangesAndKillsBeforeOne() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("target"));
        // Each run starts from no target file, so whatever exists afterwards was made by that run.
        // It counts as a success only on a normal exit with code 0, and a process killed with
        // SIGKILL never gives one.
        const auto run = [&](long at, const QString& log) {
            QFile::remove(target);
            QProcess cp;
            cp.setProcessEnvironment(orvane::test::KillPoint::Env(
                QProcessEnvironment::systemEnvironment(), dir.path(), log, at));
            // The shell writes the file itself: its redirection and its own printf.
            cp.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("printf 'some bytes' > \"$1\""),
                      QStringLiteral("sh"), target});
            if (!cp.waitForFinished(30000)) cp.kill();
            return cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0;
        };
        const QString whole = dir.filePath(QStringLiteral("whole.log"));
        // At 0 the preload never kills, so this run lists every counted call.
        QVERIFY(run(0, whole));
        const auto calls = orvane::test::KillPoint::Calls(whole);
        QStringList seen;
        for (const auto& c : calls)
            seen << c.Name + QLatin1Char(' ') + QFileInfo(c.Path).fileName();
        QVERIFY2(seen.contains(QStringLiteral("write target")), qPrintable(seen.join(", ")));
        for (const auto& c : calls) QVERIFY2(c.Path.startsWith(dir.path()), qPrintable(c.Path));
        // "some bytes" is 10 bytes long.
        QCOMPARE(QFile(target).size(), qint64(10));

        // Keeps the number of the last write, the shell's printf into the target.
        long write = 0;
        for (const auto& c : calls)
            if (c.Name == QLatin1String("write")) write = c.Number;
        const QString killed = dir.filePath(QStringLiteral("killed.log"));
        QVERIFY(!run(write, killed));
        const auto last = orvane::test::KillPoint::Calls(killed);
        QVERIFY(!last.isEmpty());
        QVERIFY(last.last().Killed);
        QCOMPARE(last.last().Name, QStringLiteral("write"));
        QVERIFY(QFileInfo::exists(target));
        // The redirection's open already created the file empty, and the kill came before the
        // write that would fill it.
        QCOMPARE(QFile(target).size(), qint64(0));
    }
    void homeIsFreshAndPrivate() {
        TestHome home;
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                 home.ConfigHome());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                 home.DataHome());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                 home.Documents());
        QString first = home.Root();
        {
            TestHome inner;
            // A TestHome made inside another one still gets its own new folder.
            QVERIFY(inner.Root() != first);
        }
    }

    void scriptedPrompterAnswersInOrderAndRecords() {
        Prompter::SetApplicationTitle("Orvane 5.0");
        ScriptedPrompter p;
        p.QueueYesNo(true);
        p.QueueInput(QString("Ann"));
        QVERIFY(Prompter::Current().AskYesNo("Delete?"));
        // Yes/no questions asked after the queue is empty are answered no; inputs are answered
        // with no value.
        QVERIFY(!Prompter::Current().AskYesNo("Again?")); // script ran out: no
        QCOMPARE(Prompter::Current().Input("Name", "Players").value(), QString("Ann"));
        QVERIFY(!Prompter::Current().Input("Name").has_value());
        Prompter::Current().Message("Done", Prompter::Icon::Warning);
        // Five entries: two questions, two inputs and one message. An entry given no caption takes
        // the application title.
        QCOMPARE(p.Log().size(), 5);
        QCOMPARE(p.Log()[0].caption, QString("Orvane 5.0"));
        QCOMPARE(p.Log()[2].caption, QString("Players"));
        QCOMPARE(p.Texts().last(), QString("Done"));
    }
};

ORVANE_TEST_MAIN(TestSupport)
#include "tst_support.moc"
