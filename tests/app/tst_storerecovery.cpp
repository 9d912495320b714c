// The settings store as the start and the running program find it, the program started as the
// player starts it (Main, the splash, the board): two copies started together on a damaged
// store, a damaged store that can still be read, and a store removed while the program runs.
// A copy is this test program started again with "--copy".
#include "BoardProcess.h"
#include "CopyProcess.h"
#include "DealtGame.h"
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "cData.h"
#include "frmMain.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mOptions.h"
#include "mScoreFile.h"
#include "m_Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using orvane::test::Say;

const QString kBase = QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\");

struct Setting {
    QString key, name, text;
};

// A settings store as the program leaves it (closed, its log folded back into the file),
// holding `settings`.
QByteArray StoreBytes(const QList<Setting>& settings) {
    QTemporaryDir dir;
    const QString file = dir.filePath("registry.sqlite");
    {
        RegistryHive hive(file);
        hive.Write(kBase + "Options", "ShowTime", RegistryHive::Value::Number(0));
        for (const Setting& s : settings)
            hive.Write(kBase + s.key, s.name, {RegistryHive::Type::Text, s.text, 0});
    }
    return orvane::test::ReadFile(file);
}

// The same store with the page of its first table overwritten by zeros: nothing of it can be
// trusted.
QByteArray ZeroedPage() {
    constexpr int kPage = 4096;
    QByteArray bytes = StoreBytes({{"General", "LastGName", "Penguin"}});
    if (bytes.size() < 3 * kPage) return {};
    return bytes.replace(kPage, kPage, QByteArray(kPage, '\0'));
}

// The start as a copy makes it: the copy says "ready", waits for a line (so that two copies
// start at one moment), starts through Main, says each box it was shown ("told: <text>") and
// "done", and closes.
int RunCopy(int argc, char** argv) {
    QApplication app(argc, argv);
    orvane::test::ScriptedPrompter prompter;
    m_Main::hooks() = {};
    Say("ready");
    char line[64];
    if (!std::fgets(line, sizeof line, stdin)) ::_exit(1);
    orvane::test::StartThroughMain([] {});
    QCoreApplication::processEvents();
    for (const QString& text : prompter.Texts()) Say("told: " + text);
    Say("done");
    if (gMain) gMain->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ::_exit(0);
}

// A store with the player Bob whose header only forbids writing: it can be read whole.
QByteArray ReadableButDamaged() {
    QByteArray bytes = StoreBytes({{"Players", "1", "Bob"}, {"Players", "CurPlayer", "Bob"}});
    if (bytes.size() < 100 || bytes[18] != 2) return {};
    bytes[18] = 3;
    return bytes;
}

// Starts a copy, lets it go and gives what it was told once its board is up.
QStringList StartCopy() {
    orvane::test::CopyProcess copy;
    if (!copy.Started() || copy.ReadLine(60000) != "ready") return {"no start"};
    copy.Send("go");
    QStringList told;
    for (QString line = copy.ReadLine(60000); line != "done"; line = copy.ReadLine(60000)) {
        if (line == "no answer") return {"no board"};
        if (line.startsWith("told: ")) told << line.mid(6);
    }
    copy.Finished();
    return told;
}

// The program started through Main in this process, its boxes taken by a ScriptedPrompter.
void StartFromMain() {
    m_Main::hooks() = {};
    orvane::test::StartThroughMain([] {});
    QVERIFY(gMain && gMain->isVisible());
    QCoreApplication::processEvents();
}
void Close() {
    QVERIFY(gMain);
    gMain->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gMain);
    QCoreApplication::processEvents();
    RegistryHive::UseFile();
}

} // namespace

class TestStoreRecovery : public QObject {
    Q_OBJECT

    std::unique_ptr<orvane::test::TestHome> home_;

private slots:
    void init() {
        home_ = std::make_unique<orvane::test::TestHome>();
        RegistryHive::UseFile();
    }
    void cleanup() {
        home_.reset();
        RegistryHive::UseFile();
    }

    // Two copies started at one moment on a damaged store: one of them keeps it aside and
    // tells its player; the other finds the store that took its place sound and says nothing
    // of it. Only the damaged file is kept, under one name, with its bytes as they were.
    void twoCopiesStartedTogetherSetAsideOnlyTheDamagedStore() {
        const QByteArray damaged = ZeroedPage();
        QVERIFY(!damaged.isEmpty());
        constexpr int kRounds = 8;
        for (int round = 0; round < kRounds; ++round) {
            orvane::test::TestHome home;
            RegistryHive::UseFile();
            const QString file = RegistryHive::DefaultFile();
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            orvane::test::WriteFile(file, damaged);

            orvane::test::CopyProcess a, b;
            QVERIFY(a.Started() && b.Started());
            QCOMPARE(a.ReadLine(60000), QString("ready"));
            QCOMPARE(b.ReadLine(60000), QString("ready"));
            a.Send("go");
            b.Send("go");
            QStringList told;
            for (orvane::test::CopyProcess* copy : {&a, &b})
                for (QString line = copy->ReadLine(60000); line != "done";
                     line = copy->ReadLine(60000)) {
                    QVERIFY2(line != "no answer", "a copy never came to its board");
                    if (line.startsWith("told: ")) told << line.mid(6);
                }
            QVERIFY(a.Finished() && b.Finished());

            const QString info = QString("round %1: %2").arg(round).arg(told.join(" | "));
            QCOMPARE(told.filter("is damaged").size(), 1);
            QVERIFY2(told.filter("settings file").size() == 1, qPrintable(info));
            QCOMPARE(orvane::test::ReadFile(file + ".damaged"), damaged);
            // Its log went with it; no second copy was kept.
            const QDir folder(QFileInfo(file).absolutePath());
            const QStringList kept = folder.entryList({"*.damaged*"}, QDir::Files);
            QVERIFY2(kept.filter(QRegularExpression("damaged-[0-9]+$")).isEmpty(),
                     qPrintable(info + " | " + kept.join(' ')));
            // The store that took its place holds what both copies wrote.
            RegistryHive store(file);
            const auto player = store.Read(kBase + "Players", "CurPlayer");
            QVERIFY2(player && player->text == "Player1", qPrintable(info));
        }
    }

    // A copy killed at any moment of its start on a damaged store that can be read: the next
    // start finds either the damaged store (and sets it aside then) or the one that took its
    // place, never neither. The damaged bytes are kept once, and the player Bob goes on.
    void aKillDuringTheSetAsideLosesNothing() {
        const QByteArray damaged = ReadableButDamaged();
        QVERIFY(!damaged.isEmpty());
        const auto damagedHome = [&damaged] {
            auto home = std::make_unique<orvane::test::TestHome>();
            RegistryHive::UseFile();
            const QString file = RegistryHive::DefaultFile();
            QDir().mkpath(QFileInfo(file).absolutePath());
            orvane::test::WriteFile(file, damaged);
            return home;
        };
        // How long a start takes here from its beginning until the new store is in place: the
        // kills are spread over one and a half times that.
        qint64 replacedAfterUs = 0;
        {
            const auto home = damagedHome();
            orvane::test::CopyProcess copy;
            QVERIFY(copy.Started());
            QCOMPARE(copy.ReadLine(60000), QString("ready"));
            QElapsedTimer clock;
            copy.Send("go");
            clock.start();
            const QString file = RegistryHive::DefaultFile();
            while (orvane::test::ReadFile(file) == damaged && clock.elapsed() < 60000)
                QThread::usleep(100);
            replacedAfterUs = clock.nsecsElapsed() / 1000;
            QVERIFY(copy.Finished());
        }
        constexpr int kRounds = 24;
        int before = 0, between = 0, after = 0;
        for (int round = 0; round < kRounds; ++round) {
            const auto home = damagedHome();
            const QString file = RegistryHive::DefaultFile();
            {
                orvane::test::CopyProcess killed;
                QVERIFY(killed.Started());
                QCOMPARE(killed.ReadLine(60000), QString("ready"));
                killed.Send("go");
                // Each round a little later into the start.
                QThread::usleep(unsigned(replacedAfterUs * 3 / 2 * round / (kRounds - 1)));
                killed.Kill();
            }
            const bool replaced = orvane::test::ReadFile(file) != damaged;
            const bool kept = QFileInfo::exists(file + ".damaged");
            (replaced ? after : kept ? between : before)++;

            const QStringList told = StartCopy();
            const QString info = QString("round %1: %2").arg(round).arg(told.join(" | "));
            QVERIFY2(!told.contains("no start") && !told.contains("no board"), qPrintable(info));
            QCOMPARE(orvane::test::ReadFile(file + ".damaged"), damaged);
            const QDir folder(QFileInfo(file).absolutePath());
            QVERIFY2(folder.entryList({"*.damaged*"}, QDir::Files)
                         .filter(QRegularExpression("damaged-[0-9]+$"))
                         .isEmpty(),
                     qPrintable(info));
            QVERIFY2(!QFileInfo::exists(file + ".new"), qPrintable(info));
            RegistryHive store(file);
            const auto bob = store.Read(kBase + "Players", "1");
            QVERIFY2(bob && bob->text == "Bob", qPrintable(info));
        }
        qInfo("the new store was in place %lld us into a start; killed before the damaged "
              "store was kept: %d, between keeping it and replacing it: %d, after: %d",
              replacedAfterUs, before, between, after);
    }

    // What a kill leaves in the few steps between keeping the damaged store and putting the new
    // one in its place, found by the next start: it finishes the set-aside, keeps the damaged
    // bytes under the one name, and goes on with the player Bob.
    void aStartFinishesASetAsideAKillCutShort_data() {
        QTest::addColumn<QString>("left");
        QTest::newRow("the new store half made") << "new";
        QTest::newRow("the damaged store kept, not yet replaced") << "kept";
        QTest::newRow("kept with its log, not yet replaced") << "kept with log";
    }
    void aStartFinishesASetAsideAKillCutShort() {
        QFETCH(QString, left);
        const QByteArray damaged = ReadableButDamaged();
        QVERIFY(!damaged.isEmpty());
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        orvane::test::WriteFile(file, damaged);
        if (left == "new") {
            orvane::test::WriteFile(file + ".new", damaged.left(1000));
        } else {
            // A second name of the very file, as the set-aside makes it.
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(file + ".damaged").constData()),
                     0);
            if (left == "kept with log") orvane::test::WriteFile(file + ".damaged-wal", "");
        }
        const QStringList told = StartCopy();
        QCOMPARE(told, QStringList{QString("The settings file \"%1\" is damaged. It has been "
                                           "kept as \"%1.damaged\", and the settings it held "
                                           "have been carried into a new settings file in its "
                                           "place.")
                                       .arg(file)});
        QCOMPARE(orvane::test::ReadFile(file + ".damaged"), damaged);
        QVERIFY(!QFileInfo::exists(file + ".damaged-2"));
        QVERIFY(!QFileInfo::exists(file + ".new"));
        RegistryHive store(file);
        QCOMPARE(store.Read(kBase + "Players", "1")->text, QString("Bob"));
    }

    // A store whose header only forbids writing is read whole: it is kept aside as damaged,
    // and its players, settings and the ending mark a game left go on in the store that takes
    // its place. The mark is then finished at the start as any is: the won game is recorded
    // for its player, once.
    void aDamagedStoreThatCanBeReadKeepsItsPlayersAndMarks() {
        const QByteArray save = orvane::test::DealtGame("Freecell", 4242);
        const QString mark =
            QStringLiteral("{\"player\":\"Carol\",\"date\":\"2026-01-02 03:04:05\","
                           "\"game\":\"Freecell\",\"number\":\"4242\",\"numberIsText\":false,"
                           "\"time\":30,\"moves\":52,\"score\":500,\"won\":1,\"save\":\"%1\","
                           "\"pending\":\"\",\"unfin\":false}")
                .arg(QString::fromLatin1(save.toBase64()));
        QByteArray bytes = StoreBytes({{"Players", "1", "Bob"},
                                       {"Players", "2", "Carol"},
                                       {"Players", "CurPlayer", "Carol"},
                                       {"General", "Ending", mark}});
        QVERIFY(bytes.size() > 100 && bytes[18] == 2);
        bytes[18] = 3; // SQLite reads it, and refuses every write to it
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        orvane::test::WriteFile(file, bytes);

        orvane::test::ScriptedPrompter prompter;
        StartFromMain();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(prompter.Texts(),
                 QStringList{QString("The settings file \"%1\" is damaged. It has been kept as "
                                     "\"%1.damaged\", and the settings it held have been carried "
                                     "into a new settings file in its place.")
                                 .arg(file)});
        QCOMPARE(mCustomize::GetPlayerCount(), qint16(2));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Carol"));
        QCOMPARE(mOptions::GetShowTime(), qint16(0));
        const QString carol = mScoreFile::PathIn(gData->AppDir(), "Carol");
        Close();

        const QByteArray lines = orvane::test::ReadFile(carol);
        QCOMPARE(lines.count(",\"Freecell\",4242,"), 1);
        QVERIFY2(lines.trimmed().endsWith(",1"), lines.constData());
        QCOMPARE(orvane::test::ReadFile(file + ".damaged"), bytes);
        RegistryHive store(file);
        QCOMPARE(store.Read(kBase + "Players", "1")->text, QString("Bob"));
        QCOMPARE(store.Read(kBase + "Players", "2")->text, QString("Carol"));
        const auto left = store.Read(kBase + "General", "Ending");
        QVERIFY(!left || left->text.isEmpty());
    }

    // The settings file removed while the program runs (with its log, or alone): once the
    // store sees it gone, it is made again with the settings the session holds, the player is
    // told once, and what the session sets afterwards is kept in it.
    void aStoreRemovedWhileRunningIsMadeAgain_data() {
        QTest::addColumn<bool>("withLog");
        QTest::newRow("the file alone") << false;
        QTest::newRow("the file and its log") << true;
    }
    void aStoreRemovedWhileRunningIsMadeAgain() {
        QFETCH(bool, withLog);
        orvane::test::ScriptedPrompter prompter;
        StartFromMain();
        if (QTest::currentTestFailed()) return;
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(mOptions::SetShowTime(0));
        const qint16 autoPlay = mOptions::GetAutoPlay();
        QCOMPARE(prompter.Texts(), QStringList());

        QVERIFY(QFile::remove(file));
        if (withLog)
            for (const char* end : {"-wal", "-shm"}) QFile::remove(file + end);
        // The player turns autoplay over, from the menu's command.
        mAction::DoAction("AutoPlay");
        QCoreApplication::processEvents();
        QCOMPARE(mOptions::GetAutoPlay(), qint16(autoPlay == 1 ? 0 : 1));
        QVERIFY(QFileInfo(file).isFile());
        const QString told = QString("The settings file \"%1\" was removed while the program was "
                                     "running. It has been made again with the settings of this "
                                     "session.")
                                 .arg(file);
        QCOMPARE(prompter.Texts(), QStringList{told});
        mAction::DoAction("AutoPlay");
        QCoreApplication::processEvents();
        Close();

        QCOMPARE(prompter.Texts(), QStringList{told});
        RegistryHive store(file);
        QCOMPARE(store.Read(kBase + "Options", "ShowTime")->number, 0);
        QCOMPARE(store.Read(kBase + "Options", "AutoPlay")->number, int(autoPlay));
        QCOMPARE(store.Read(kBase + "Players", "CurPlayer")->text, QString("Player1"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "--copy") == 0) return RunCopy(argc, argv);
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStoreRecovery tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_storerecovery.moc"
