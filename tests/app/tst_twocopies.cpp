// Two running copies of the program on one home, and copies killed in the middle of a game:
// where the unfinished game and the pending-list games end up. Each copy is this test
// program started again with "--copy": it starts as the program does (resuming what the
// last close kept), then runs the commands its parent writes on its standard input, one a
// line, and answers each with one line.
#include "BoardProcess.h"
#include "CommonDialog.h"
#include "CopyProcess.h"
#include "EngineLink.h"
#include "LibraryHooks.h"
#include "RegistryHive.h"
#include "ScriptedPrompter.h"
#include "StatsHooks.h"
#include "TestData.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cScore.h"
#include "cTable.h"
#include "frmMain.h"
#include "frmPending.h"
#include "mAction.h"
#include "mFreecell.h"
#include "mGen1.h"
#include "mOptions.h"
#include "mRecent.h"
#include "m_Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <iostream>
#include <memory>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace {

using orvane::test::MoveOne;
using orvane::test::Say;

// One copy of the program. Commands:
//   status            "status S number N moves M load L unfin U"
//   deal N            a new Freecell deal N
//   move              one card into a free cell
//   pend PATH / open PATH   the pending-list file, or the session's opening of a file
//   fileopen PATH     File > Open, the dialog answered with PATH
//   opened            "recent FIRST | folder DIR": the first of the Recently Opened list and
//                     the folder the file dialogs start in
//   orgpend open|rows|delete NAME|close
//                     "Organize Pending List" opened (left open), its rows ("rows: " and the
//                     names, joined with "|"), the row of a file NAME chosen and deleted, closed
//   addpend / end     the commands "AddPend" and "Close"
//   autosave 0|1      "Enable Incomplete AutoSave" off or on
//   end-killed WHERE  "Close", the copy killed as the ending writes: before the score line
//                     ("record"), before the auto-save ("autosave"), after both ("clear")
//   close             the board window closes, then the copy ends
// Each answer but status is "ok" or "told: " and the boxes shown since the last command
// (the first command's answer also carries what the start told).
int RunCopy() {
    orvane::test::ScriptedPrompter prompter;
    auto* form = orvane::test::StartThroughMain([] {});
    QPointer<frmPending> organize;
    const auto answer = [&](bool ok) {
        const QStringList told = prompter.Texts();
        prompter.Clear();
        Say(told.isEmpty() ? QString::fromLatin1(ok ? "ok" : "failed")
                           : QStringLiteral("told: ") + told.join(QStringLiteral(" | ")));
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        const QString verb = command.section(' ', 0, 0);
        const QString arg = command.section(' ', 1);
        if (verb == "status") {
            Say(QStringLiteral("status %1 number %2 moves %3 load %4 unfin %5")
                    .arg(gGamePlay->Game_Status())
                    .arg(gGamePlay->Game_Status() ? gGamePlay->GameNo_().ToText() : "-")
                    .arg(gGamePlay->Moves())
                    .arg(gGamePlay->Game_LoadingType())
                    .arg(m_Main::GetUnFin()));
        } else if (verb == "deal") {
            const bool ok = gGamePlay->Play("Freecell", *GameNo::FromNumber(arg.toLongLong()));
            form->FinishAnimation();
            answer(ok);
        } else if (verb == "move") {
            MoveOne(*form);
            answer(true);
        } else if (verb == "pend" || verb == "open") {
            const bool ok =
                verb == "pend" ? gGamePlay->PlayPendFile(arg) : gGamePlay->PlayFile(arg);
            form->FinishAnimation();
            answer(ok);
        } else if (verb == "fileopen") {
            CommonDialog::SetScript([arg](const CommonDialog&, bool) { return arg; });
            mAction::DoAction("Open");
            CommonDialog::SetScript(nullptr);
            form->FinishAnimation();
            answer(true);
        } else if (verb == "opened") {
            Say(QStringLiteral("recent %1 | folder %2")
                    .arg(mRecent::GetRecent(mRecent::MRUOpened).value(1), mGen1::GetSaveInitDir()));
        } else if (verb == "orgpend") {
            const QString what = arg.section(' ', 0, 0);
            if (what == "open") {
                organize = new frmPending(form);
                organize->setAttribute(Qt::WA_DeleteOnClose);
                organize->show();
                answer(true);
            } else if (what == "rows" && organize) {
                QStringList rows;
                for (int i = 0; i < organize->lvPend->topLevelItemCount(); ++i)
                    rows << QFileInfo(
                                organize->lvPend->topLevelItem(i)->data(0, Qt::UserRole).toString())
                                .fileName();
                Say("rows: " + rows.join('|'));
            } else if (what == "delete" && organize) {
                const QString name = arg.section(' ', 1);
                for (int i = 0; i < organize->lvPend->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* row = organize->lvPend->topLevelItem(i);
                    if (QFileInfo(row->data(0, Qt::UserRole).toString()).fileName() != name)
                        continue;
                    organize->lvPend->setCurrentItem(row);
                    row->setSelected(true);
                }
                QTest::mouseClick(organize->cmdDelete, Qt::LeftButton);
                answer(true);
            } else if (what == "close" && organize) {
                organize->close();
                answer(true);
            } else {
                answer(false);
            }
        } else if (verb == "addpend") {
            mAction::DoAction("AddPend");
            answer(true);
        } else if (verb == "autosave") {
            mOptions::SetEnableInc(qint16(arg.toInt())); // as the options dialog sets it
            answer(true);
        } else if (verb == "end") {
            mAction::DoAction("Close");
            answer(true);
        } else if (verb == "end-killed") {
            // Killed before the score line, before the auto-save (the line written), or after
            // both, before the ending's mark is cleared.
            auto& h = gGamePlay->hooks();
            const auto kill = [](const cGamePlay::Ending&) {
                ::kill(::getpid(), SIGKILL);
                return false;
            };
            if (arg == "autosave") {
                h.AutoSaveGame = kill;
            } else if (arg == "clear") {
                h.AutoSaveGame = [save = h.AutoSaveGame, kill](cGamePlay::Ending& e) {
                    save(e);
                    return kill(e);
                };
            } else {
                h.RecordResult = kill;
            }
            mAction::DoAction("Close");
            answer(true); // never reached
        } else if (verb == "close") {
            form->close();
            answer(true);
            break;
        }
    }
    ::_exit(0);
}

// A copy started by the test.
class Copy : public orvane::test::CopyProcess {
public:
    QString Ask(const QString& command) {
        if (!Started()) return "not started";
        Send(command);
        return ReadLine(120000);
    }
    // The status line's fields: status, number, moves, load type, UnFin.
    QStringList Status() {
        const QStringList f = Ask("status").split(' ');
        return f.size() == 10 ? QStringList{f[1], f[3], f[5], f[7], f[9]} : f;
    }
    bool Close() { return Ask("close") == "ok" && Finished(); }
};

QStringList ScoreLines() {
    QFile f(cScore::ScoreFile("Player1"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    lines.removeAll(QString());
    return lines;
}

int LinesFor(const QString& number) {
    int n = 0;
    for (const QString& l : ScoreLines())
        if (l.contains(QStringLiteral(",\"Freecell\",%1,").arg(number))) ++n;
    return n;
}

} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT

    std::unique_ptr<orvane::test::TestHome> home_;
    orvane::test::TestData* data_ = nullptr;

    QString PendingFile(const QString& name) { return QDir(gData->PendingFolder()).filePath(name); }
    // A copy that deals `no`, moves a card and closes: its game is kept for the next start.
    void KeepGame(int no) {
        Copy c;
        QCOMPARE(c.Ask(QStringLiteral("deal %1").arg(no)), QString("ok"));
        QCOMPARE(c.Ask("move"), QString("ok"));
        QVERIFY(c.Close());
    }
    // A copy that deals `no`, moves a card and puts the game on the pending list.
    void AddToPendingList(int no) {
        Copy c;
        QCOMPARE(c.Ask(QStringLiteral("deal %1").arg(no)), QString("ok"));
        QCOMPARE(c.Ask("move"), QString("ok"));
        QCOMPARE(c.Ask("addpend"), QString("ok"));
        QVERIFY(c.Close());
    }

private slots:
    void init() {
        home_ = std::make_unique<orvane::test::TestHome>();
        RegistryHive::UseFile();
        data_ = new orvane::test::TestData;
        // A first start makes the player and the folders, as the very first start does.
        Copy first;
        QVERIFY(first.Close());
    }
    void cleanup() {
        delete data_;
        data_ = nullptr;
        home_.reset();
        RegistryHive::UseFile();
    }

    // Both copies start on the game the last close kept: only the first resumes it; the
    // other starts as usual. Ended in the first, it is recorded once and resumed no more.
    void oneCopyResumesTheUnfinishedGame() {
        KeepGame(500);
        Copy a;
        QCOMPARE(a.Status().mid(0, 2), (QStringList{"1", "500"}));
        Copy b;
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"0", "-"}));
        QCOMPARE(b.Ask("open " + gData->UnFinFile()).left(5), QString("told:"));
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"0", "-"}));
        QCOMPARE(a.Ask("end"), QString("ok"));
        QCOMPARE(b.Ask("end"), QString("ok"));
        QVERIFY(a.Close());
        QVERIFY(b.Close());
        QCOMPARE(LinesFor("500"), 1);
        Copy c;
        QCOMPARE(c.Status().mid(0, 2), (QStringList{"0", "-"}));
    }

    // Both copies close with a game on the board: the first keeps its game, the second is
    // told that it can't and records its game instead of writing over the first one's.
    void aSecondCloseNeverWritesOverTheFirst() {
        Copy a, b;
        QCOMPARE(a.Ask("deal 700"), QString("ok"));
        QCOMPARE(a.Ask("move"), QString("ok"));
        QCOMPARE(b.Ask("deal 800"), QString("ok"));
        QCOMPARE(b.Ask("move"), QString("ok"));
        QVERIFY(a.Close());
        const QString told = b.Ask("close");
        QVERIFY2(told.contains("another copy of the program has kept its game there"),
                 qPrintable(told));
        QVERIFY(b.Finished());
        QCOMPARE(LinesFor("800"), 1);
        QVERIFY(QFile::exists(QDir(gData->AutoSaveFolder()).filePath("Freecell-800.vq0")));
        Copy c;
        QCOMPARE(c.Status().mid(0, 2), (QStringList{"1", "700"}));
        QCOMPARE(LinesFor("700"), 0);
    }

    // A copy killed while it plays the resumed game leaves it to the next start.
    void aKilledCopyLeavesTheGameKept() {
        KeepGame(510);
        {
            Copy a;
            QCOMPARE(a.Status().mid(0, 2), (QStringList{"1", "510"}));
            a.Kill();
        }
        Copy b;
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"1", "510"}));
    }

    // A pending game is one copy's while it plays it: the other is refused it, by the menu's
    // path and by File > Open, until the game has gone back to its file; a copy killed
    // while it plays one leaves it free for the next.
    void aPendingGameIsPlayedByOneCopyAtATime() {
        const QString path = PendingFile("Freecell-900.vq0");
        AddToPendingList(900);
        if (QTest::currentTestFailed()) return;
        QVERIFY(QFile::exists(path));
        const QString playing = "told: This game of the Pending List is being played now.";
        Copy a, b;
        QCOMPARE(a.Ask("pend " + path), QString("ok"));
        const QStringList started = a.Status();
        QCOMPARE(started.mid(0, 2), (QStringList{"1", "900"}));
        QCOMPARE(b.Ask("pend " + path), playing);
        QCOMPARE(b.Ask("open " + path), playing);
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"0", "-"}));
        // Another spelling of the same file is the same file, in the copy that plays it too.
        const QString other = gData->PendingFolder() + "/../Pending List/Freecell-900.vq0";
        QCOMPARE(a.Ask("open " + other), playing);
        QCOMPARE(a.Ask("move"), QString("ok"));
        const int moves = a.Status()[2].toInt();
        QCOMPARE(moves, started[2].toInt() + 1);
        QCOMPARE(a.Ask("end"), QString("ok")); // it goes back to its file
        QCOMPARE(b.Ask("pend " + path), QString("ok"));
        QCOMPARE(b.Status()[2].toInt(), moves);
        b.Kill();
        QCOMPARE(a.Ask("pend " + path), QString("ok"));
        QCOMPARE(a.Status()[2].toInt(), moves);
        QVERIFY(a.Close());
        QCOMPARE(ScoreLines().size(), 0);
        QVERIFY(QFile::exists(path));
    }

    // A copy killed as its resumed game's ending is being written: the game does not come
    // back at the next start (where its end would record it a second time), and that start
    // finishes the ending: one score line and one auto-save, however far the kill let it
    // get, and nothing told. A later start finds nothing more to do.
    void anEndingCutShortIsFinishedOnceAtTheNextStart_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("before the score line") << "record";
        QTest::newRow("before the auto-save") << "autosave";
        QTest::newRow("before the mark goes") << "clear";
    }
    void anEndingCutShortIsFinishedOnceAtTheNextStart() {
        QFETCH(QString, where);
        KeepGame(520);
        const auto autoSaves = [] {
            return QDir(gData->AutoSaveFolder()).entryList({"Freecell-520*"}, QDir::Files).size();
        };
        {
            Copy a;
            QCOMPARE(a.Status().mid(0, 2), (QStringList{"1", "520"}));
            a.Ask("end-killed " + where);
            QVERIFY(a.Finished());
        }
        for (int start = 0; start < 2; ++start) {
            Copy b;
            QCOMPARE(b.Status().mid(0, 2), (QStringList{"0", "-"}));
            QCOMPARE(b.Ask("autosave 1"), QString("ok")); // nothing was told at the start
            QVERIFY(b.Close());
            QCOMPARE(LinesFor("520"), 1);
            QCOMPARE(autoSaves(), 1);
            QVERIFY(!QFile::exists(gData->UnFinFile()));
        }
    }

    // The resumed game moved to the pending list by a copy killed before it took the game
    // off the unfinished one: both files hold the same game. The next start takes that as
    // the move done, and the game is in the pending list only.
    void aMoveToPendingCutShortIsFinishedAtTheNextStart() {
        KeepGame(530);
        const QString path = PendingFile("Freecell-530.vq0");
        QVERIFY(QFile::copy(gData->UnFinFile(), path));
        {
            Copy a;
            QCOMPARE(a.Status().mid(0, 2), (QStringList{"0", "-"}));
            // The start told where the game went.
            const QString told = a.Ask("close");
            QVERIFY2(told.contains("had been put on the Pending List as \"Freecell-530\""),
                     qPrintable(told));
            QVERIFY(a.Finished());
        }
        QVERIFY(!QFile::exists(gData->UnFinFile()));
        QVERIFY(QFile::exists(path));
        Copy b;
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"0", "-"}));
        QCOMPARE(b.Ask("pend " + path), QString("ok"));
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"1", "530"}));
    }

    // With settings that can't be stored, a close can't keep the game: the player is told
    // what happens instead, and the game an earlier close kept is neither resumed nor
    // written over; it comes back once the store can be used again.
    void aStoreKeptInMemoryKeepsNoGame_data() {
        QTest::addColumn<int>("autoSave");
        QTest::newRow("incomplete games auto-saved") << 1;
        QTest::newRow("no auto-save of incomplete games") << 0;
    }
    void aStoreKeptInMemoryKeepsNoGame() {
        QFETCH(int, autoSave);
        KeepGame(540);
        const QByteArray kept = orvane::test::ReadFile(gData->UnFinFile());
        const QString store = RegistryHive::DefaultFile();
        RegistryHive::UseFile(QDir::tempPath() + "/none.sqlite"); // let go of the store here
        QVERIFY(QFile::rename(store, store + ".away"));
        QVERIFY(orvane::test::PutOddThing("folder", store));
        {
            Copy a;
            QCOMPARE(a.Status().mid(0, 2), (QStringList{"0", "-"}));
            // The store says once, at the start, that it keeps the settings in memory.
            const QString started = a.Ask(QStringLiteral("autosave %1").arg(autoSave));
            QVERIFY2(started.contains("is a folder, so the settings can't be kept there") &&
                         !started.contains("The settings can't be saved"),
                     qPrintable(started));
            QCOMPARE(a.Ask("deal 550"), QString("ok"));
            QCOMPARE(a.Ask("move"), QString("ok"));
            const QString told = a.Ask("close");
            QVERIFY2(told.contains("The game could not be kept for the next start: the settings "
                                   "cannot be stored"),
                     qPrintable(told));
            QCOMPARE(told.contains("saved among the auto-saved games"), autoSave == 1);
            QCOMPARE(told.contains("It is not saved"), autoSave == 0);
            QVERIFY(!told.contains("The settings can't be saved"));
            QVERIFY(a.Finished());
        }
        QCOMPARE(orvane::test::ReadFile(gData->UnFinFile()), kept);
        QCOMPARE(LinesFor("550"), 1);
        QCOMPARE(QFile::exists(QDir(gData->AutoSaveFolder()).filePath("Freecell-550.vq0")),
                 autoSave == 1);
        QVERIFY(QDir(store).removeRecursively());
        QVERIFY(QFile::rename(store + ".away", store));
        RegistryHive::UseFile();
        Copy b;
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"1", "540"}));
    }

    // A File > Open of the unfinished game's file refused (it holds no game) lets go of the
    // claim it took on the way: another copy can still keep its game. Neither the Recently
    // Opened list nor the folder the dialogs start in takes the refused file.
    void aRefusedOpenOfTheUnfinishedGameLetsItsClaimGo() {
        const QString unfin = gData->UnFinFile();
        orvane::test::WriteFile(unfin, "Freecell\r\n");
        Copy a;
        QCOMPARE(a.Status().mid(0, 2), (QStringList{"0", "-"}));
        const QString before = a.Ask("opened");
        const QString told = a.Ask("fileopen " + unfin);
        QVERIFY2(told.startsWith("told:"), qPrintable(told));
        QCOMPARE(a.Status().mid(0, 2), (QStringList{"0", "-"}));
        {
            Copy b;
            QCOMPARE(b.Ask("deal 610"), QString("ok"));
            QCOMPARE(b.Ask("move"), QString("ok"));
            QCOMPARE(b.Ask("close"), QString("ok")); // nothing told: kept
            QVERIFY(b.Finished());
        }
        QCOMPARE(LinesFor("610"), 0);
        QCOMPARE(a.Ask("opened"), before);
        QVERIFY(a.Close());
        Copy c;
        QCOMPARE(c.Status().mid(0, 2), (QStringList{"1", "610"}));
    }

    // The resumed game is refused under every other name of its file: a symbolic link in
    // another folder and a hard link, each opened in the copy that plays it and in another.
    void theResumedGameIsRefusedUnderEveryName_data() {
        QTest::addColumn<bool>("hard");
        QTest::newRow("symbolic link in another folder") << false;
        QTest::newRow("hard link in another folder") << true;
    }
    void theResumedGameIsRefusedUnderEveryName() {
        QFETCH(bool, hard);
        KeepGame(960);
        const QString folder = QDir::homePath() + "/Links";
        QVERIFY(QDir().mkpath(folder));
        const QString link = folder + "/kept.vq0";
        const QString unfin = gData->UnFinFile();
        if (hard)
            QCOMPARE(
                ::link(QFile::encodeName(unfin).constData(), QFile::encodeName(link).constData()),
                0);
        else
            QVERIFY(QFile::link(unfin, link));
        const QString playing = "told: This unfinished game is being played now, in this or "
                                "another copy of the program.";
        Copy a;
        QCOMPARE(a.Status().mid(0, 2), (QStringList{"1", "960"}));
        Copy b;
        QCOMPARE(a.Ask("move"), QString("ok"));
        const QStringList played = a.Status();
        // B's start said why it did not resume the game, before the refusal.
        QCOMPARE(b.Ask("fileopen " + link),
                 "told: The game the last close kept (Freecell - 960) is not resumed: another "
                 "copy of the program is playing it now. | " +
                     playing.mid(6));
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"0", "-"}));
        QCOMPARE(a.Ask("fileopen " + link), playing);
        QCOMPARE(a.Status(), played);
        QCOMPARE(a.Ask("end"), QString("ok"));
        QVERIFY(a.Close());
        QVERIFY(b.Close());
        QCOMPARE(LinesFor("960"), 1);
    }

    // A pending game played in one copy is refused under every other name of its file, in a
    // folder of its own: a symbolic link and a hard link, each opened in both copies. The game
    // on the board stays as it was, and goes back to its file once.
    void aPendingGameIsRefusedUnderEveryName_data() {
        QTest::addColumn<bool>("hard");
        QTest::newRow("symbolic link in another folder") << false;
        QTest::newRow("hard link in another folder") << true;
    }
    void aPendingGameIsRefusedUnderEveryName() {
        QFETCH(bool, hard);
        const QString path = PendingFile("Freecell-930.vq0");
        AddToPendingList(930);
        if (QTest::currentTestFailed()) return;
        const QString folder = QDir::homePath() + "/Links";
        QVERIFY(QDir().mkpath(folder));
        const QString link = folder + "/other name.vq0";
        if (hard)
            QCOMPARE(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()),
                0);
        else
            QVERIFY(QFile::link(path, link));
        const QString playing = "told: This game of the Pending List is being played now.";
        Copy a, b;
        QCOMPARE(a.Ask("pend " + path), QString("ok"));
        QCOMPARE(a.Ask("move"), QString("ok"));
        const QStringList played = a.Status();
        QCOMPARE(b.Ask("open " + link), playing);
        QCOMPARE(b.Ask("fileopen " + link), playing);
        QCOMPARE(b.Status().mid(0, 2), (QStringList{"0", "-"}));
        QCOMPARE(a.Ask("open " + link), playing);
        QCOMPARE(a.Ask("fileopen " + link), playing);
        QCOMPARE(a.Status(), played);
        QCOMPARE(a.Ask("end"), QString("ok")); // back to its file
        QCOMPARE(b.Ask("pend " + path), QString("ok"));
        QCOMPARE(b.Status()[2], played[2]);
        QVERIFY(a.Close());
        QVERIFY(b.Close());
        QCOMPARE(QDir(gData->PendingFolder()).entryList(QDir::Files, QDir::Name),
                 QStringList{"Freecell-930.vq0"});
        QCOMPARE(ScoreLines().size(), 0);
    }

    // The file of a pending game renamed by another program while the game is played: the
    // game goes back to the file under its new name, and is on the list once.
    void aRenamedPendingFileTakesItsGameBack() {
        const QString path = PendingFile("Freecell-940.vq0");
        AddToPendingList(940);
        if (QTest::currentTestFailed()) return;
        const QString renamed = PendingFile("Renamed game.vq0");
        Copy a;
        QCOMPARE(a.Ask("pend " + path), QString("ok"));
        QVERIFY(QFile::rename(path, renamed));
        QCOMPARE(a.Ask("move"), QString("ok"));
        const QString moves = a.Status()[2];
        QCOMPARE(a.Ask("end"), QString("ok"));
        QCOMPARE(QDir(gData->PendingFolder()).entryList(QDir::Files, QDir::Name),
                 QStringList{"Renamed game.vq0"});
        QCOMPARE(a.Ask("pend " + renamed), QString("ok"));
        QCOMPARE(a.Status()[2], moves);
        QVERIFY(a.Close());
    }

    // Another copy's "Organize Pending List" neither lists the game being played in this one
    // nor deletes it: opened before the game was taken up, its Delete is refused with the
    // message the pending list gives, and the file stays for the game to go back to.
    void anotherCopysPendingListLeavesThePlayedGameAlone() {
        const QString path = PendingFile("Freecell-950.vq0");
        AddToPendingList(950);
        if (QTest::currentTestFailed()) return;
        Copy a, b;
        QCOMPARE(b.Ask("orgpend open"), QString("ok"));
        QCOMPARE(b.Ask("orgpend rows"), QString("rows: Freecell-950.vq0"));
        QCOMPARE(a.Ask("pend " + path), QString("ok"));
        QCOMPARE(b.Ask("orgpend delete Freecell-950.vq0"),
                 QString("told: This game of the Pending List is being played now."));
        QVERIFY(QFile::exists(path));
        QCOMPARE(b.Ask("orgpend close"), QString("ok"));
        QCOMPARE(b.Ask("orgpend open"), QString("ok"));
        QCOMPARE(b.Ask("orgpend rows"), QString("rows:"));
        QCOMPARE(b.Ask("orgpend close"), QString("ok"));
        QCOMPARE(a.Ask("move"), QString("ok"));
        const QString moves = a.Status()[2];
        QCOMPARE(a.Ask("end"), QString("ok"));
        QCOMPARE(b.Ask("orgpend open"), QString("ok"));
        QCOMPARE(b.Ask("orgpend rows"), QString("rows: Freecell-950.vq0"));
        QCOMPARE(b.Ask("orgpend close"), QString("ok"));
        QCOMPARE(b.Ask("pend " + path), QString("ok"));
        QCOMPARE(b.Status()[2], moves);
        QVERIFY(a.Close());
        QVERIFY(b.Close());
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "--copy") == 0) {
        // A copy runs in the home its parent made.
        QApplication app(argc, argv);
        return RunCopy();
    }
    QApplication app(argc, argv);
    TestTwoCopies tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_twocopies.moc"
