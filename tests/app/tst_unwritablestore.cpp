#include "RegistryHive.h"
#include "RunningProgram.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "mCustomize.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QToolBar>

// A settings store that can't be written at all still gives a whole program for the session:
// the start-up runs to its end, the settings live in memory, and the player is told once.
class TestUnwritableStore : public QObject {
    Q_OBJECT

private slots:
    void startUpRunsWholeAndSettingsLiveInMemory_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("folder above is a file") << "blocked";
    }
    void startUpRunsWholeAndSettingsLiveInMemory() {
        QFETCH(QString, kind);
        orvane::test::ScriptedPrompter prompter;
        int startDialogs = 0;
        RunningProgram p([&](RunningProgram& program) {
            const QString file = RegistryHive::DefaultFile();
            const QString folder = QFileInfo(file).absolutePath();
            if (kind == "blocked") {
                orvane::test::WriteFile(folder, "not a folder");
            } else {
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(orvane::test::PutOddThing(kind, file));
            }
            RegistryHive::UseFile();
            program.selectGame = [&] { ++startDialogs; };
        });
        QCoreApplication::processEvents();

        QCOMPARE(startDialogs, 1); // the start-up ran to its end
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Player1"));
        int keyed = 0;
        for (QAction* a : p.form->menuBar()->findChildren<QAction*>())
            if (!a->shortcut().isEmpty()) ++keyed;
        QVERIFY(keyed > 5);
        int pictured = 0;
        for (QAction* a : p.form->findChild<QToolBar*>()->actions())
            if (!a->icon().isNull()) ++pictured;
        QVERIFY(pictured > 5);
        // Told in words of what is there, and that the results go under a player of the
        // program's choosing; where the store's folder can't even be made, the refused write.
        const QString file = RegistryHive::DefaultFile();
        const int told = kind == "blocked" ? 1 : 2;
        QCOMPARE(prompter.Texts().size(), told);
        QVERIFY(prompter.Texts().at(0).endsWith("changes are kept until the program closes."));
        if (kind != "blocked") {
            QCOMPARE(prompter.Texts().at(0),
                     QString("The settings file \"%1\" is %2, so the settings can't be kept "
                             "there. The settings start from their defaults, and changes are "
                             "kept until the program closes.")
                         .arg(file, kind == "folder" ? "a folder" : "not an ordinary file"));
            QCOMPARE(prompter.Texts().at(1),
                     QString("The players kept in the settings could not be read. The results "
                             "of this session are recorded under the player \"Player1\"."));
        }
        for (const QString& text : prompter.Texts())
            QVERIFY2(!text.contains("Failed to set") || kind == "blocked", qPrintable(text));

        // The session plays, and its settings hold until it ends.
        QVERIFY(p.Deal(7));
        QVERIFY(gGamePlay->Game_Status() != 0);
        mCustomize::SetCardSpeed(9);
        QCOMPARE(mCustomize::GetCardSpeed(), qint16(9));
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), told);
    }
};

ORVANE_TEST_MAIN(TestUnwritableStore)
#include "tst_unwritablestore.moc"
