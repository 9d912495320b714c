// The settings store as the start and the running program find it, the program started as the
// player starts it (Main, the splash, the board): two copies started together on a damaged
// store, a damaged store that can still be read, and a store removed while the program runs.
// A copy is this test program started again with "--copy".
#include "BoardProcess.h"
#include "CopyProcess.h"
#include "DealtGame.h"
#include "KeptGameCopy.h"
#include "KillPoint.h"
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "cData.h"
#include "cGamePlay.h"
#include "frmMain.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mOptions.h"
#include "mScoreFile.h"
#include "m_Main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using orvane::test::Say;
namespace KillPoint = orvane::test::KillPoint;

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

// The ending mark a won game of Carol's leaves when the program is killed before its score line.
QString LeftMark() {
    const QByteArray save = orvane::test::DealtGame("Freecell", 4242);
    return QStringLiteral("{\"player\":\"Carol\",\"date\":\"2026-01-02 03:04:05\","
                          "\"game\":\"Freecell\",\"number\":\"4242\",\"numberIsText\":false,"
                          "\"time\":30,\"moves\":52,\"score\":500,\"won\":1,\"save\":\"%1\","
                          "\"pending\":\"\",\"unfin\":false}")
        .arg(QString::fromLatin1(save.toBase64()));
}

// Three players, Carol the current one, her won game's mark left; with `more`, the settings a
// player's store gathers besides (the recent lists), so that the values fill several pages.
QByteArray PlayersStore(bool more) {
    QList<Setting> settings{{"Players", "1", "Bob"},
                            {"Players", "2", "Carol"},
                            {"Players", "3", "Dave"},
                            {"Players", "CurPlayer", "Carol"},
                            {"General", "Ending", LeftMark()}};
    for (int list = 0; more && list < 4; ++list)
        for (int i = 1; i <= 20; ++i)
            settings << Setting{
                QString("MRU%1").arg(list), QString::number(i),
                QString("C:\\Games\\Saved game %1 of the list %2.vq0").arg(i).arg(list)};
    return StoreBytes(settings);
}

// A store with the player Bob whose header only forbids writing: it can be read whole.
QByteArray ReadableButDamaged() {
    QByteArray bytes = StoreBytes({{"Players", "1", "Bob"}, {"Players", "CurPlayer", "Bob"}});
    if (bytes.size() < 100 || bytes[18] != 2) return {};
    bytes[18] = 3;
    return bytes;
}

// Starts a copy (in the environment `env`), lets it go and gives what it was told once its
// board is up.
QStringList StartCopy(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    orvane::test::CopyProcess copy(env);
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

// What the player hears of a damaged store whose settings were all carried over.
QString CarriedWhole(const QString& file) {
    return QString("The settings file \"%1\" is damaged. It has been kept as \"%1.damaged\", "
                   "and the settings it held have been carried into a new settings file in its "
                   "place.")
        .arg(file);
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

    // A copy killed before each file-system call of its start on a damaged store that can be
    // read, from the making of the new store beside it until the start has taken what it is to
    // tell from the new store, on a file system with second names for a file and on one
    // without: the next start finds either the damaged store (and sets it aside then) or the
    // one that took its place, never neither. The damaged bytes are kept once, the player Bob
    // goes on, and the player is told of it once, by the next start.
    void aKillDuringTheSetAsideLosesNothing_data() {
        QTest::addColumn<bool>("links");
        QTest::newRow("hard links") << true;
        QTest::newRow("no hard links") << false;
    }
    void aKillDuringTheSetAsideLosesNothing() {
        QFETCH(bool, links);
        using orvane::test::kept::Home;
        const QByteArray damaged = ReadableButDamaged();
        QVERIFY(!damaged.isEmpty());
        const auto damagedHome = [&damaged](const QString& root) {
            const Home home{root};
            home.Make();
            QDir().mkpath(QFileInfo(home.Store()).absolutePath());
            orvane::test::WriteFile(home.Store(), damaged);
            return home;
        };
        const auto killedAt = [links](const Home& home, const QString& log, long at) {
            const QProcessEnvironment env =
                KillPoint::Env(home.Env(), QFileInfo(home.Store()).absolutePath(), log, at);
            return links ? env : KillPoint::NoLinks(env);
        };

        // The start once without a kill, to learn its calls.
        QTemporaryDir learnDir;
        const Home learn = damagedHome(learnDir.path());
        const QString log = learnDir.path() + "/calls.log";
        QCOMPARE(StartCopy(killedAt(learn, log, 0)), QStringList{CarriedWhole(learn.Store())});
        const QList<KillPoint::Call> calls = KillPoint::Calls(log);
        long first = 0, kept = 0, inPlace = 0, taken = 0;
        for (const KillPoint::Call& c : calls) {
            const bool isRename = c.Name.startsWith("rename");
            if (first == 0 && c.Path.endsWith("/registry.sqlite.new")) first = c.Number;
            if (kept == 0 && (c.Name.startsWith("link") || isRename) &&
                c.Path.endsWith("/registry.sqlite" + QString(links ? ".damaged" : "")))
                kept = c.Number;
            if (inPlace == 0 && isRename && c.Path.endsWith("/registry.sqlite.new"))
                inPlace = c.Number;
            // What is to be told is taken out of the new store by its first commit.
            if (inPlace > 0 && taken == 0 && c.Path.endsWith("/registry.sqlite-wal") &&
                c.Name.contains("write"))
                taken = c.Number;
        }
        // Without such a commit, up to the start's last call.
        if (taken == 0 && !calls.isEmpty()) taken = calls.last().Number;
        QVERIFY2(first > 0 && kept > first && inPlace > kept && taken > inPlace,
                 qPrintable(QString("%1 %2 %3 %4").arg(first).arg(kept).arg(inPlace).arg(taken)));

        // A kill before each call that changes a file, one of a run of like calls (the pages of
        // one file written one after another) standing for the run; a lock changes nothing.
        struct Point {
            long at = 0;
            bool killed = false;
            QStringList told;
        };
        // The making of the new store is one step to the damaged store beside it: its first
        // and last calls stand for it.
        long lastMaking = first;
        for (const KillPoint::Call& c : calls)
            if (c.Number < kept && c.Name != "lock") lastMaking = std::max(lastMaking, c.Number);
        std::vector<Point> points;
        QString last;
        for (const KillPoint::Call& c : calls) {
            if (c.Number < first || c.Number > taken || c.Name == "lock") continue;
            if (c.Number > first && c.Number < lastMaking) continue;
            // So is the opening of the new store in place until its commit takes what it is to
            // tell: the new store there, untold.
            if (c.Number > inPlace + 1 && c.Number < taken) continue;
            if (const QString what = c.Name + ' ' + c.Path; what != last || c.Number == taken) {
                points.push_back({c.Number, false, {}});
                last = what;
            }
        }
        std::vector<std::unique_ptr<QTemporaryDir>> dirs;
        for (size_t i = 0; i < points.size(); ++i) {
            dirs.push_back(std::make_unique<QTemporaryDir>());
            damagedHome(dirs.back()->path());
        }
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned w = 0; w < n; ++w)
            workers.emplace_back([&] {
                for (size_t i; (i = next++) < points.size();) {
                    const Home home{dirs[i]->path()};
                    {
                        orvane::test::CopyProcess killed(
                            killedAt(home, home.root + "/calls.log", points[i].at));
                        if (killed.Started() && killed.ReadLine(60000) == "ready") {
                            killed.Send("go");
                            killed.Finished();
                        }
                        points[i].killed = killed.Crashed();
                    }
                    points[i].told = StartCopy(home.Env());
                }
            });
        for (std::thread& t : workers) t.join();

        int killed = 0, inTheWindow = 0;
        QStringList wrong;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            const Home home{dirs[i]->path()};
            const QString file = home.Store();
            killed += p.killed ? 1 : 0;
            if (p.killed && p.at >= kept && p.at <= inPlace) ++inTheWindow;
            QStringList faults;
            if (p.told != QStringList{CarriedWhole(file)}) faults << "told: " + p.told.join(" | ");
            if (orvane::test::ReadFile(file + ".damaged") != damaged)
                faults << "the damaged bytes are not kept";
            if (!QDir(QFileInfo(file).absolutePath())
                     .entryList({"*.damaged*"}, QDir::Files)
                     .filter(QRegularExpression("damaged-[0-9]+$"))
                     .isEmpty())
                faults << "kept twice";
            if (QFileInfo::exists(file + ".new")) faults << "the new store left beside";
            {
                RegistryHive store(file);
                const auto bob = store.Read(kBase + "Players", "1");
                if (!bob || bob->text != "Bob") faults << "Bob is gone";
            }
            if (!faults.isEmpty())
                wrong << QString("killed before call %1%2: %3")
                             .arg(p.at)
                             .arg(p.killed ? "" : " (not killed)")
                             .arg(faults.join("; "));
        }
        qInfo("%d kill points (%d killed), %d between keeping the damaged store and the new one "
              "in place, %d wrong",
              int(points.size()), killed, inTheWindow, int(wrong.size()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        QCOMPARE(killed, int(points.size()));
        QVERIFY(inTheWindow >= 2);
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
        QCOMPARE(told, QStringList{CarriedWhole(file)});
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
        QByteArray bytes = StoreBytes({{"Players", "1", "Bob"},
                                       {"Players", "2", "Carol"},
                                       {"Players", "CurPlayer", "Carol"},
                                       {"General", "Ending", LeftMark()}});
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

    // A damaged store gives up only what can't be read: an index or a header field SQLite
    // stops at costs nothing a scan of the tables still reads; a page of the values lost costs
    // only the values on it; what gives nothing starts from the defaults. The start says which,
    // the players and the current player go on where they could be read, and the won game's
    // mark is recorded for Carol. The next start finds a sound store and says nothing.
    void aDamagedStoreGivesUpOnlyWhatCannotBeRead_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("kept"); // "all", "part" or "none"
        QTest::newRow("the keys' index zeroed") << "page 3"
                                                << "all";
        QTest::newRow("the values' index zeroed") << "page 5"
                                                  << "all";
        QTest::newRow("reserved bytes of each page 255") << "byte 20"
                                                         << "all";
        QTest::newRow("largest root page 5") << "bytes 52"
                                             << "all";
        QTest::newRow("a page of the values zeroed") << "values page"
                                                     << "part";
        QTest::newRow("schema format unknown") << "bytes 44"
                                               << "none";
        QTest::newRow("an empty file") << "empty"
                                       << "none";
    }
    void aDamagedStoreGivesUpOnlyWhatCannotBeRead() {
        QFETCH(QString, damage);
        QFETCH(QString, kept);
        constexpr int kPage = 4096;
        QByteArray bytes = PlayersStore(damage == "values page");
        QVERIFY(bytes.size() >= 5 * kPage);
        const auto fourBytes = [&bytes](int at, char last) {
            bytes.replace(at, 4, QByteArray(3, '\0') + last);
        };
        if (damage.startsWith("page "))
            bytes.replace((damage.mid(5).toInt() - 1) * kPage, kPage, QByteArray(kPage, '\0'));
        else if (damage == "byte 20")
            bytes[20] = char(255);
        else if (damage == "bytes 52")
            fourBytes(52, 5);
        else if (damage == "bytes 44")
            fourBytes(44, 9);
        else if (damage == "empty")
            bytes.clear();
        else {
            // The page that holds one of the last values written, far from the players.
            const qsizetype at = bytes.indexOf("Saved game 17 of the list 3");
            QVERIFY(at >= kPage);
            bytes.replace(at / kPage * kPage, kPage, QByteArray(kPage, '\0'));
        }
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        orvane::test::WriteFile(file, bytes);

        orvane::test::ScriptedPrompter prompter;
        StartFromMain();
        if (QTest::currentTestFailed()) return;
        const QStringList told = prompter.Texts();
        const QString info = told.join(" | ");
        if (kept == "all") {
            QCOMPARE(told, QStringList{CarriedWhole(file)});
        } else if (kept == "part") {
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith(QString("The settings file \"%1\" is damaged, and part of "
                                                "it can't be read. It has been kept as "
                                                "\"%1.damaged\"; the ")
                                            .arg(file)) &&
                         told[0].endsWith(" settings that could still be read have been carried "
                                          "into a new settings file in its place, and the others "
                                          "start again from their defaults."),
                     qPrintable(info));
        } else {
            QCOMPARE(told, (QStringList{QString("The settings file \"%1\" is damaged. It has been "
                                                "kept as \"%1.damaged\", and the settings start "
                                                "again from their defaults.")
                                            .arg(file),
                                        "The players kept in the settings could not be read. The "
                                        "results of this session are recorded under the player "
                                        "\"Player1\"."}));
        }
        const bool players = kept != "none";
        QCOMPARE(mCustomize::GetPlayerCount(), qint16(players ? 3 : 1));
        QCOMPARE(mCustomize::GetCurPlayer(), QString(players ? "Carol" : "Player1"));
        const QString carol = mScoreFile::PathIn(gData->AppDir(), "Carol");
        Close();
        QCOMPARE(orvane::test::ReadFile(file + ".damaged"), bytes);
        QCOMPARE(orvane::test::ReadFile(carol).count(",\"Freecell\",4242,"), players ? 1 : 0);

        // The store in its place is sound: the next start says nothing of it.
        QCOMPARE(StartCopy(), QStringList());
    }

    // A damaged store whose lock can't be had (a folder in its place) is not set aside: what
    // can still be read of it serves the session, in memory, and the player is told that it is
    // the lock that stands in the way, not that the store can't be read.
    void aDamagedStoreWhoseLockCannotBeHadIsReadForTheSession() {
        QByteArray bytes = PlayersStore(false);
        QVERIFY(bytes.size() >= 5 * 4096);
        bytes.replace(2 * 4096, 4096, QByteArray(4096, '\0')); // the keys' index
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(QDir().mkpath(file + ".lock"));
        orvane::test::WriteFile(file, bytes);

        orvane::test::ScriptedPrompter prompter;
        StartFromMain();
        if (QTest::currentTestFailed()) return;
        // (The won game's mark waits, as any does in a session that can't change the settings.)
        const QStringList told = prompter.Texts();
        QVERIFY2(told.contains(QString("The settings file \"%1\" is damaged, and it can't be "
                                       "replaced while its lock \"%1.lock\" can't be taken. The "
                                       "settings that could still be read from it are used, and "
                                       "changes are kept until the program closes.")
                                   .arg(file)) &&
                     told.filter("settings file").size() == 1,
                 qPrintable(told.join(" | ")));
        QCOMPARE(mCustomize::GetPlayerCount(), qint16(3));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Carol"));
        Close();
        QCOMPARE(orvane::test::ReadFile(file), bytes);
        QVERIFY(!QFileInfo::exists(file + ".damaged"));
    }

    // The store replaced by a folder while the program runs: the session keeps the settings it
    // holds, and the player is told so, not that they start from the defaults.
    void aStoreReplacedByAFolderWhileRunningKeepsTheSession() {
        orvane::test::ScriptedPrompter prompter;
        StartFromMain();
        if (QTest::currentTestFailed()) return;
        const QString file = RegistryHive::DefaultFile();
        QVERIFY(mOptions::SetShowTime(0));
        QVERIFY(mCustomize::SetPlayer(2, "Bob", true));
        QVERIFY(QFile::remove(file));
        for (const char* end : {"-wal", "-shm"}) QFile::remove(file + end);
        QVERIFY(QDir().mkdir(file));
        mAction::DoAction("AutoPlay");
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts(),
                 QStringList{QString("The settings file \"%1\" is a folder, so the settings can't "
                                     "be kept there. The settings of this session are kept until "
                                     "the program closes.")
                                 .arg(file)});
        QCOMPARE(mOptions::GetShowTime(), qint16(0));
        QCOMPARE(mCustomize::GetCurPlayer(), QString("Bob"));
        Close();
    }

    // The store removed while the program runs, then F2: the store is made again, the player
    // told once, and F2 deals as it always does.
    void aNewDealAfterTheStoreWasRemovedDeals() {
        orvane::test::ScriptedPrompter prompter;
        StartFromMain();
        if (QTest::currentTestFailed()) return;
        const QString file = RegistryHive::DefaultFile();
        const QString before = gGamePlay->GameNo_().ToText();
        QVERIFY(QFile::remove(file));
        for (const char* end : {"-wal", "-shm"}) QFile::remove(file + end);
        gMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(gMain));
        QTest::keyClick(gMain, Qt::Key_F2);
        gMain->FinishAnimation();
        QCoreApplication::processEvents();
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts()[0].contains("was removed while the program was running"),
                 qPrintable(prompter.Texts()[0]));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QVERIFY(gGamePlay->GameNo_().ToText() != before);
        QVERIFY(QFileInfo(file).isFile());
        Close();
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
