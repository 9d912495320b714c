// How the program ends when it is not the player who closes its window: a terminate, hang-up or
// interrupt signal from another process, the session manager's request to save, the display
// going away. Each copy is the program as the player starts it (Main, the splash, the board), a
// process of its own; the signals are real, and so is the X server that is ended under it.
#include "FileClaim.h"
#include "KeptGameHome.h"
#include "SessionManager.h"
#include "mAction.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <sys/types.h>

using namespace orvane::test::kept;
using orvane::test::Say;

namespace {

// Besides the commands of a kept-game copy:
//   action K      the command K (its dialog opens): "open <the modal window's name>" once it is
//                 up, "ok" once the command has returned
//   commit quiet  the session manager's request to save, no interaction allowed: "ok"
//   commit ask    the same with interaction allowed: "ok"
//   won           the game on the board reported won: its finish dialog opens, "open frmFinish"
void RunDesktopCommand(const QString& command) {
    const QString verb = command.section(' ', 0, 0);
    const QString arg = command.section(' ', 1);
    if (verb == "won") {
        gMain->GameWon();
        gMain->FinishAnimation();
        QWidget* modal = QApplication::activeModalWidget();
        Say(QStringLiteral("open ") + (modal ? modal->objectName() : QStringLiteral("none")));
    } else if (verb == "action") {
        QTimer::singleShot(0, [] {
            QWidget* modal = QApplication::activeModalWidget();
            Say(QStringLiteral("open ") + (modal ? modal->objectName() : QStringLiteral("none")));
        });
        mAction::DoAction(arg);
        Say("ok");
    } else if (verb == "commit") {
        m_Main::CommitData(arg == "ask");
        Say("ok");
    } else {
        RunCommand(command);
    }
}

// The signals as a terminal leaves them to what it starts: none ignored.
void AsATerminalStartsIt() {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
}
// As `nohup` starts it: the hang-up ignored.
void AsNohupStartsIt() {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGHUP, SIG_IGN);
}

const QString kDealt = QStringLiteral("status 1 Freecell 757285 0");
const QString kResumed = QStringLiteral("status 1 Freecell 757285 1");

// A copy started as a terminal starts it, with Freecell 757285 dealt and a card moved.
bool DealAndMove(Copy& copy) {
    return copy.WaitForStart() && copy.Ask("deal 757285") == "ok" && copy.Ask("move") == "ok";
}

// The next start: what it has on the board (after every box it showed was answered).
QString NextStart(const Home& home, QStringList* boxes = nullptr) {
    Copy copy(home.Env());
    if (!copy.WaitForStart()) return "no start";
    const QString status = copy.Ask("status");
    if (boxes) *boxes = copy.Boxes();
    return copy.Close() ? status : "not closed";
}

bool IsEmptyBoard(const QString& status) {
    return status.startsWith(QStringLiteral("status 0 "));
}

// The store's write lock, held by this process as another copy holds it while it commits.
class StoreLock {
public:
    explicit StoreLock(const QString& store) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(store);
        held_ = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~StoreLock() {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    bool Held() const { return held_; }

private:
    static constexpr const char* kName = "desktop-end-lock";
    bool held_ = false;
};

// True once `done` holds, asking every 20 ms for up to 30 s.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 1500; ++i) {
        if (done()) return true;
        QTest::qWait(20);
    }
    return done();
}

// A real X server of the test's own, on a display number it picks itself.
class XServer {
public:
    XServer() {
        p_.setProcessChannelMode(QProcess::SeparateChannels);
        p_.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
        if (!p_.waitForStarted(30000)) return;
        while (!p_.canReadLine() && p_.waitForReadyRead(30000)) {
        }
        const QString number = QString::fromLatin1(p_.readLine()).trimmed();
        if (!number.isEmpty()) display_ = QStringLiteral(":") + number;
    }
    ~XServer() { End(); }
    QString Display() const { return display_; }
    // The server ends as an X server does when it is told to (its session's end).
    void End() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.terminate();
        if (!p_.waitForFinished(30000)) p_.kill();
    }

private:
    QProcess p_;
    QString display_;
};

// A copy's environment for the test's own X server; what a sanitizer finds is written into the
// home (SanitizerReports) instead of the error output.
QProcessEnvironment OnDisplay(const Home& home, const XServer& x) {
    QProcessEnvironment env = home.Env();
    env.insert("ORVANE_TEST_ON_DISPLAY", "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", x.Display());
    const QString log = ":log_path=" + home.root + "/sanitizer";
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + log);
    env.insert("UBSAN_OPTIONS", env.value("UBSAN_OPTIONS") + log);
    // A library's exit() ends the program without Qt's own tidying up: what the desktop's
    // libraries (the D-Bus connection, the font cache) still hold then is theirs, not a leak
    // of the program's.
    const QString suppressions = home.root + "/leaks.supp";
    orvane::test::WriteFile(suppressions, "leak:libdbus-1.so\nleak:libfontconfig.so\n");
    env.insert("LSAN_OPTIONS",
               env.value("LSAN_OPTIONS") + ":print_suppressions=0:suppressions=" + suppressions);
    return env;
}
QString SanitizerReports(const Home& home) {
    QString reports;
    for (const QString& name : QDir(home.root).entryList({"sanitizer*"}, QDir::Files))
        reports += QString::fromUtf8(orvane::test::ReadFile(home.root + "/" + name));
    return reports;
}

} // namespace

class TestDesktopEnd : public QObject {
    Q_OBJECT

private slots:
    // Each signal of the desktop's end closes the board as its window's close does: the game
    // is kept without a word, the process ends by itself, and the next start resumes it.
    void aSignalKeepsTheGameForTheNextStart_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("terminate") << int(SIGTERM);
        QTest::newRow("hang-up") << int(SIGHUP);
        QTest::newRow("interrupt") << int(SIGINT);
    }
    void aSignalKeepsTheGameForTheNextStart() {
        QFETCH(int, signal);
        TempHome home;
        {
            Copy copy(home.Env(), &AsATerminalStartsIt);
            QVERIFY(DealAndMove(copy));
            QCOMPARE(::kill(pid_t(copy.Pid()), signal), 0);
            QVERIFY(copy.Finished(30000));
            QCOMPARE(copy.ExitStatus(), QProcess::NormalExit);
            QCOMPARE(copy.ExitCode(), 0);
            QVERIFY2(copy.Boxes().isEmpty(), qPrintable(copy.Boxes().join('\n')));
        }
        QCOMPARE(UnFin(home), 1);
        QStringList boxes;
        QCOMPARE(NextStart(home, &boxes), kResumed);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
    }

    // A hang-up its starter chose to ignore (nohup) is no close: the game plays on.
    void anIgnoredHangUpIsNoClose() {
        TempHome home;
        Copy copy(home.Env(), &AsNohupStartsIt);
        QVERIFY(DealAndMove(copy));
        QCOMPARE(::kill(pid_t(copy.Pid()), SIGHUP), 0);
        QCOMPARE(copy.Ask("status"), kDealt);
        QVERIFY(copy.Close());
        QCOMPARE(NextStart(home), kResumed);
    }

    // A second signal while the close still runs (here it waits for the store, which another
    // process holds) ends the process at once, without waiting for the close; the next start
    // is an ordinary one.
    void aSecondSignalDuringTheCloseEndsAtOnce_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("terminate twice") << int(SIGTERM) << int(SIGTERM);
        QTest::newRow("hang-up twice") << int(SIGHUP) << int(SIGHUP);
        QTest::newRow("interrupt twice") << int(SIGINT) << int(SIGINT);
        QTest::newRow("interrupt, then terminate") << int(SIGINT) << int(SIGTERM);
    }
    void aSecondSignalDuringTheCloseEndsAtOnce() {
        QFETCH(int, first);
        QFETCH(int, second);
        TempHome home;
        {
            Copy copy(home.Env(), &AsATerminalStartsIt);
            QVERIFY(DealAndMove(copy));
            StoreLock lock(home.Store());
            QVERIFY(lock.Held());
            QCOMPARE(::kill(pid_t(copy.Pid()), first), 0);
            // The close has claimed the kept game's file and now waits for the store.
            QVERIFY(Eventually([&] { return FileClaim::HeldByAnyone(home.Unfin() + ".lock"); }));
            QCOMPARE(::kill(pid_t(copy.Pid()), second), 0);
            QVERIFY(copy.Finished(30000));
            QCOMPARE(copy.ExitStatus(), QProcess::CrashExit);
        }
        QVERIFY(IsEmptyBoard(NextStart(home)));
    }

    // A signal while a box or a dialog waits for the player closes it first, as its own close
    // does, and then the board: the game is kept.
    void aSignalClosesAnOpenWindowFirst_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a message box") << "open "
                                       << "box";
        QTest::newRow("a dialog") << "action Hot"
                                  << "open frmHotGames";
    }
    void aSignalClosesAnOpenWindowFirst() {
        QFETCH(QString, command);
        QFETCH(QString, shown);
        TempHome home;
        {
            Copy copy(home.Env(), &AsATerminalStartsIt);
            QVERIFY(DealAndMove(copy));
            if (shown == "box") {
                // A game file that isn't there: refused with a box, the game left as it is.
                copy.Send(command + home.root + "/nothing here.vq0");
                const QString box = copy.WaitForBox();
                QVERIFY2(box != "no box", qPrintable(box));
            } else {
                copy.Send(command);
                QCOMPARE(copy.ReadLine(60000), shown);
            }
            QCOMPARE(::kill(pid_t(copy.Pid()), SIGTERM), 0);
            QVERIFY(copy.Finished(30000));
            QCOMPARE(copy.ExitStatus(), QProcess::NormalExit);
        }
        QCOMPARE(UnFin(home), 1);
        QCOMPARE(NextStart(home), kResumed);
    }

    // A signal while the won game's dialog is open closes it as its own close does: the win is
    // recorded and auto-saved, and the won game does not come back.
    void aSignalWithTheFinishDialogOpenRecordsTheWin() {
        TempHome home;
        {
            Copy copy(home.Env(), &AsATerminalStartsIt);
            QVERIFY(DealAndMove(copy));
            QCOMPARE(copy.Ask("won"), QString("open frmFinish"));
            QCOMPARE(::kill(pid_t(copy.Pid()), SIGTERM), 0);
            QVERIFY(copy.Finished(30000));
            QCOMPARE(copy.ExitStatus(), QProcess::NormalExit);
            QVERIFY2(copy.Boxes().isEmpty(), qPrintable(copy.Boxes().join('\n')));
        }
        QCOMPARE(UnFin(home), 0);
        QStringList saved;
        QDirIterator it(home.root, {QStringLiteral("Freecell-757285.vq1")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) saved << it.next();
        QCOMPARE(saved.size(), 1);
        QVERIFY(IsEmptyBoard(NextStart(home)));
    }

    // A close by a signal that can't keep the game (another copy holds its file) shows no box:
    // what it would have said is said by the next start, once.
    void whatASignalsCloseCouldNotSayIsToldOnceAtTheNextStart() {
        TempHome home;
        {
            Copy copy(home.Env(), &AsATerminalStartsIt);
            QVERIFY(DealAndMove(copy));
            FileClaim other;
            QCOMPARE(other.Claim(home.Unfin() + ".lock", true), FileClaim::Result::Claimed);
            QCOMPARE(::kill(pid_t(copy.Pid()), SIGTERM), 0);
            QVERIFY(copy.Finished(30000));
            QCOMPARE(copy.ExitStatus(), QProcess::NormalExit);
            QVERIFY2(copy.Boxes().isEmpty(), qPrintable(copy.Boxes().join('\n')));
        }
        QCOMPARE(UnFin(home), 0);
        QStringList boxes;
        QVERIFY(IsEmptyBoard(NextStart(home, &boxes)));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith("The game could not be kept for the next start: another "
                                          "copy of the program is playing or keeping"),
                 qPrintable(boxes.first()));
        QVERIFY(IsEmptyBoard(NextStart(home, &boxes)));
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
    }

    // A logout's request to save, from a real session manager to the program on a real X
    // server, keeps the game as the close does, with or without the player's interaction, and
    // play goes on with it: a session that then ends the program (told to die, or killed hard)
    // leaves it to be resumed, and a logout that another program cancelled leaves a game that
    // ends as any game does, never to come back.
    void aLogoutsSaveRequestKeepsTheGame_data() {
        QTest::addColumn<bool>("interaction");
        QTest::addColumn<QString>("then");
        QTest::newRow("no interaction, the session ends") << false << "die";
        QTest::newRow("interaction, the session ends") << true << "die";
        QTest::newRow("no interaction, killed") << false << "kill";
        QTest::newRow("interaction, the logout cancelled") << true << "cancel";
    }
    void aLogoutsSaveRequestKeepsTheGame() {
        QFETCH(bool, interaction);
        QFETCH(QString, then);
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed (scripts/bootstrap installs it)");
        static orvane::test::SessionManager manager;
        QVERIFY(!manager.Address().isEmpty());
        TempHome home;
        XServer x;
        QVERIFY(!x.Display().isEmpty());
        QProcessEnvironment env = OnDisplay(home, x);
        env.insert("SESSION_MANAGER", manager.Address());
        {
            Copy copy(env);
            QVERIFY(DealAndMove(copy));
            QVERIFY(manager.WaitForClient(30000));
            const auto save = manager.SaveForLogout(interaction, 30000);
            QVERIFY(save.done);
            QVERIFY(save.success);
            QCOMPARE(save.interact, interaction);
            QCOMPARE(UnFin(home), 1);
            QVERIFY(QFileInfo::exists(home.Unfin()));
            if (then == "die") {
                manager.Die();
                QVERIFY(copy.Finished(30000));
                QCOMPARE(copy.ExitStatus(), QProcess::NormalExit);
                QCOMPARE(copy.ExitCode(), 0);
            } else if (then == "kill") {
                copy.Kill();
            } else {
                manager.Cancel();
                QCOMPARE(copy.Ask("status"), kDealt);
                QCOMPARE(copy.Ask("move"), QString("ok"));
                QCOMPARE(copy.Ask("end"), QString("ok"));
                QVERIFY(copy.Close());
            }
            QVERIFY2(copy.Boxes().isEmpty(), qPrintable(copy.Boxes().join('\n')));
            QVERIFY(manager.WaitForClientGone(30000));
        }
        const QString reports = SanitizerReports(home);
        QVERIFY2(reports.isEmpty(), qPrintable(reports));
        QStringList boxes;
        const QString next = NextStart(home, &boxes);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
        if (then == "cancel") {
            QVERIFY2(IsEmptyBoard(next), qPrintable(next));
            QCOMPARE(UnFin(home), 0);
            QVERIFY(!QFileInfo::exists(home.Unfin()));
        } else {
            QCOMPARE(next, kResumed);
        }
    }

    // A save request with no interaction allowed that can't keep the game shows nothing; the
    // game stays on the board, and the next start tells what happened, once.
    void aQuietSaveRequestThatCantKeepTheGameTellsTheNextStart() {
        TempHome home;
        {
            Copy copy(home.Env());
            QVERIFY(DealAndMove(copy));
            {
                FileClaim other;
                QCOMPARE(other.Claim(home.Unfin() + ".lock", true), FileClaim::Result::Claimed);
                QCOMPARE(copy.Ask("commit quiet"), QString("ok"));
            }
            QCOMPARE(copy.Ask("status"), kDealt);
            QVERIFY2(copy.Boxes().isEmpty(), qPrintable(copy.Boxes().join('\n')));
            QVERIFY(copy.Close());
        }
        QStringList boxes;
        QCOMPARE(NextStart(home, &boxes), kResumed);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains("could not be kept for the next start") &&
                     boxes.first().contains("It stays on the board."),
                 qPrintable(boxes.first()));
        QCOMPARE(NextStart(home, &boxes), kResumed);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
    }

    // The X server ends under a dealt game, three times: Qt ends the program with its own
    // status, nothing crashes on the way out and no sanitizer has anything to say; the game is
    // kept as the close keeps it, and the next start resumes it.
    void theDisplayLostUnderAGame() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed (scripts/bootstrap installs it)");
        for (int run = 1; run <= 3; ++run) {
            TempHome home;
            XServer x;
            QVERIFY(!x.Display().isEmpty());
            const QProcessEnvironment env = OnDisplay(home, x);
            {
                Copy copy(env);
                QVERIFY(DealAndMove(copy));
                x.End();
                QVERIFY(copy.Finished(30000));
                QCOMPARE(copy.ExitStatus(), QProcess::NormalExit);
                QCOMPARE(copy.ExitCode(), 1);
            }
            const QString reports = SanitizerReports(home);
            QVERIFY2(reports.isEmpty(), qPrintable(reports));
            QCOMPARE(UnFin(home), 1);
            QCOMPARE(NextStart(home), kResumed);
        }
    }
};

int main(int argc, char** argv) {
    // A copy on the test's own X server keeps the platform its parent gave it.
    if (!qEnvironmentVariableIsSet("ORVANE_TEST_ON_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "--kept-copy") == 0)
        orvane::test::RunProgramCopy(argc, argv, RunDesktopCommand, "select", {}, [] {
            if (gMain) gMain->FinishAnimation();
            Say("started");
        });
    auto home = std::make_unique<orvane::test::TestHome>();
    QApplication app(argc, argv);
    TestDesktopEnd tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_desktopend.moc"
