#include "EngineLink.h"
#include "GameFile.h"
#include "ScriptedPrompter.h"
#include "SideConnection.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cTable.h"
#include "frmMain.h"
#include "mAction.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mOptions.h"
#include "mRegistry.h"
#include "m_Main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QStandardPaths>
#include <QToolBar>
#include <memory>

// The session, the start-up and the dispatcher over the real engine, in a fresh home each.
class TestSession : public QObject {
    Q_OBJECT

    struct Program {
        orvane::test::TestHome home;
        std::unique_ptr<frmMain> form;
        QStringList calls; // what the session handed on, in order

        explicit Program(bool load = true) {
            m_Main::hooks() = {};
            m_Main::hooks().BuildPendMenu = [this] { calls << QStringLiteral("pendmenu"); };
            m_Main::CreateGlobals();
            mFreecell::InitCatalogue();
            auto& h = gGamePlay->hooks();
            h.RecordResult = [this](const cGamePlay::Ending& e) {
                calls << QStringLiteral("record %1").arg(e.Won);
                return true;
            };
            h.AutoSaveGame = [this](const cGamePlay::Ending& e) {
                calls << QStringLiteral("autosave %1").arg(e.Won != 0);
                return true;
            };
            h.SavePending = [this](const QString&) {
                calls << QStringLiteral("pending");
                return true;
            };
            form = std::make_unique<frmMain>();
            gMain = form.get();
            m_Main::WireSession(form.get());
            if (load) {
                m_Main::hooks().SelectGame = [] {}; // the board stays empty
                m_Main::LoadMain(form.get());
            }
        }
        ~Program() {
            EngineLink::AttachView(nullptr);
            form->SetUnloadHandler(nullptr);
            form.reset();
            gMain = nullptr;
            m_Main::ReleaseGlobals();
        }
        void Deal(const QString& name, qint64 no) {
            QVERIFY(gGamePlay->Play(name, *GameNo::FromNumber(no)));
            form->FinishAnimation();
        }
    };

    // The board window of a second start in the same home, through the program's own start;
    // `selected` tells whether the start went on to the selection dialog.
public:
    struct Restart {
        frmMain form;
        bool selected = false;
        Restart() {
            m_Main::CreateGlobals();
            mFreecell::InitCatalogue();
            m_Main::hooks().SelectGame = [this] { selected = true; };
            gMain = &form;
            m_Main::LoadMain(&form);
        }
        ~Restart() {
            EngineLink::AttachView(nullptr);
            form.SetUnloadHandler(nullptr);
            gMain = nullptr;
        }
    };

private slots:
    void startUpRunsItsStepsInOrder() {
        orvane::test::TestHome home;
        QStringList steps;
        m_Main::SetTrace([&](const QString& s) { steps << s; });
        m_Main::hooks() = {};
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        frmMain form;
        gMain = &form;
        m_Main::LoadMain(&form);
        m_Main::SetTrace(nullptr);
        QCOMPARE(steps.mid(0, 10),
                 QStringList({"gData", "gGames", "gScore", "gEngine", "gRegistry", "gFileSystem",
                              "gPictures", "gFunc", "gGamePlay", "gSound"}));
        const QStringList load = {"Caption",           "Show",
                                  "AttachForm",        "ArrangeBoard",
                                  "InitRegistry",      "ApplyBackground",
                                  "SesStartTime",      "LoadBoardControls",
                                  "Players",           "BuildFavMenu",
                                  "BuildRecentMenus",  "BuildPendMenu",
                                  "InitMenus",         "ApplyToolbar",
                                  "SetWallpaperTimer", "ReadScoresAhead",
                                  "New"};
        QCOMPARE(steps.mid(10), load);
        // First start: "Player1" is created and current, and a game of the last name is dealt.
        QCOMPARE(mCustomize::GetPlayer(1), QStringLiteral("Player1"));
        QCOMPARE(mCustomize::GetCurPlayer(), QStringLiteral("Player1"));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameName(), QStringLiteral("Freecell"));
        EngineLink::AttachView(nullptr);
        form.SetUnloadHandler(nullptr);
        gMain = nullptr;
        m_Main::ReleaseGlobals();
    }

    void splashClosesOnce() {
        int opened = 0;
        frmSplash splash([&] { ++opened; });
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        splash.show();
        QTest::mouseClick(&splash, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QVERIFY(!splash.Timer1.isActive());
        QTest::keyClick(&splash, Qt::Key_Space);
        splash.UnloadSplash(); // as a late tick would
        QCOMPARE(opened, 1);
    }

    void unfinishedFileMissingLeavesAnEmptyBoardAndNoMessage() {
        orvane::test::TestHome home;
        orvane::test::ScriptedPrompter prompter;
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        m_Main::SetUnFin(1);
        m_Main::hooks() = {};
        bool selected = false;
        m_Main::hooks().SelectGame = [&] { selected = true; };
        frmMain form;
        gMain = &form;
        m_Main::LoadMain(&form);
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QVERIFY(!selected);
        QVERIFY(prompter.Log().isEmpty());
        // Cleared: a resume that fails, for whatever reason, is not tried at every later start.
        QCOMPARE(m_Main::GetUnFin(), 0);
        EngineLink::AttachView(nullptr);
        form.SetUnloadHandler(nullptr);
        gMain = nullptr;
        m_Main::ReleaseGlobals();
    }

    void captionWithAndWithoutPause() {
        Program p;
        p.Deal("Freecell", 12345);
        QCOMPARE(p.form->windowTitle(), QStringLiteral("Orvane 5.0 [Freecell] [Player1] [12345]"));
        mAction::DoAction("Pause");
        QCOMPARE(gGamePlay->PauseStatus(), -1);
        QVERIFY(!p.form->tmrGame.isActive());
        QCOMPARE(p.form->windowTitle(),
                 QStringLiteral("Orvane 5.0 [Freecell] [Player1] [12345] [Game Paused]"));
        mAction::DoAction("Pause");
        QCOMPARE(p.form->windowTitle(), QStringLiteral("Orvane 5.0 [Freecell] [Player1] [12345]"));
        mAction::DoAction("Close");
        QCOMPARE(p.form->windowTitle(), QStringLiteral("Orvane 5.0"));
    }

    void playStringSplitsNameAndNumber() {
        Program p;
        QVERIFY(gGamePlay->PlayString("Baker's Game - 7"));
        QCOMPARE(gGamePlay->GameName(), QStringLiteral("Baker's Game"));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QStringLiteral("7"));
        QVERIFY(gGamePlay->GameNo_().IsText());
    }

    void unknownNameIsRefusedBeforeTheGameEnds() {
        Program p;
        orvane::test::ScriptedPrompter prompter;
        gGamePlay->hooks().Refuse = [](const QString& t) { Prompter::Current().Message(t); };
        p.Deal("Freecell", 5);
        p.calls.clear();
        QVERIFY(!gGamePlay->Play("No Such Game", *GameNo::FromNumber(1)));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameName(), QStringLiteral("Freecell"));
        QVERIFY(p.calls.isEmpty());
        QCOMPARE(prompter.Log().size(), 1);
    }

    // How an ended game reaches the score store, the auto-save and the pending list.
    void endOfGameRouting_data() {
        QTest::addColumn<int>("win");
        QTest::addColumn<int>("load");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("won new") << 1 << int(LoadNew) << QStringList{"record 1", "autosave 1"};
        QTest::newRow("won incomplete")
            << 1 << int(LoadIncomplete) << QStringList{"record 1", "autosave 1"};
        QTest::newRow("won pending")
            << 1 << int(LoadPending) << QStringList{"record 1", "autosave 1", "pendmenu"};
        QTest::newRow("lost new") << 0 << int(LoadNew) << QStringList{"record 0", "autosave 0"};
        QTest::newRow("lost incomplete")
            << 0 << int(LoadIncomplete) << QStringList{"record 0", "autosave 0"};
        QTest::newRow("lost pending") << 0 << int(LoadPending) << QStringList{"pending"};
    }
    void endOfGameRouting() {
        QFETCH(int, win);
        QFETCH(int, load);
        QFETCH(QStringList, calls);
        Program p;
        p.Deal("Freecell", 3);
        if (load != LoadNew) {
            // Started from a file, as the incomplete and the pending games are.
            const QString file = p.home.Root() + "/game.vq0";
            QVERIFY(EngineLink::SaveGameFile(file, 10, 0));
            QVERIFY(load == LoadPending ? gGamePlay->PlayPendFile(file)
                                        : gGamePlay->PlayFile(file));
            QCOMPARE(gGamePlay->Game_LoadingType(), load);
        }
        p.calls.clear();
        gGamePlay->EndGame(win);
        QCOMPARE(p.calls, calls);
        QCOMPARE(gGamePlay->Game_Status(), 0);
    }

    void unloadKeepsOrEndsTheGame_data() {
        QTest::addColumn<int>("gameSave");
        QTest::addColumn<int>("unFin");
        QTest::addColumn<bool>("fileWritten");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("kept for the next start") << 1 << 1 << true << QStringList();
        QTest::newRow("ended") << 0 << 0 << false << QStringList{"record 0", "autosave 0"};
    }
    void unloadKeepsOrEndsTheGame() {
        QFETCH(int, gameSave);
        QFETCH(int, unFin);
        QFETCH(bool, fileWritten);
        QFETCH(QStringList, calls);
        Program p;
        mOptions::SetGameSave(qint16(gameSave));
        p.Deal("Freecell", 77);
        p.calls.clear();
        gGamePlay->Unload();
        QCOMPARE(m_Main::GetUnFin(), unFin);
        QCOMPARE(QFile::exists(gData->UnFinFile()), fileWritten);
        QCOMPARE(p.calls, calls);
        QCOMPARE(gGamePlay->Game_Status(), 0);
        if (!fileWritten) return;
        // The next start resumes it, and once it has ended it is not resumed again.
        QVERIFY(gGamePlay->PlayFile(gData->UnFinFile()));
        QCOMPARE(gGamePlay->GameNo_().ToText(), QStringLiteral("77"));
        QCOMPARE(gGamePlay->Game_LoadingType(), int(LoadIncomplete));
        mAction::DoAction("New");
        QCOMPARE(m_Main::GetUnFin(), 0);
        // Nor can its file be taken up by mistake later: it went with the flag.
        QVERIFY(!QFile::exists(gData->UnFinFile()));
    }

    // A close whose unfinished game can't be written says so, with what happens instead, does
    // not mark anything to be resumed, and ends the game as when it is not kept. The old file
    // of a game that has already ended and been recorded is not resumed at the next start in
    // its place. The clock stops before the box: the time the box is open is not played.
    void closeWithAnUnwritableDataFolder_data() {
        QTest::addColumn<int>("autoSave");
        QTest::addColumn<QString>("instead");
        QTest::newRow("auto-saved")
            << 1 << "It is recorded and saved among the auto-saved games instead.";
        QTest::newRow("auto-save off")
            << 0
            << "It is recorded instead. It is not saved: the auto-save of incomplete games "
               "is off.";
    }
    void closeWithAnUnwritableDataFolder() {
        QFETCH(int, autoSave);
        QFETCH(QString, instead);
        struct ClockWatch : orvane::test::ScriptedPrompter {
            bool clockRan = false;
            void Message(const QString& text, Icon icon, const QString& caption) override {
                clockRan = clockRan || (gMain && gMain->tmrGame.isActive());
                ScriptedPrompter::Message(text, icon, caption);
            }
        } prompter;
        Program p;
        mOptions::SetEnableInc(qint16(autoSave));
        p.Deal("Freecell", 11);
        QVERIFY(EngineLink::SaveGameFile(gData->UnFinFile(), 0, 0)); // ended since: UnFin 0
        m_Main::SetUnFin(0);
        p.Deal("Freecell", 22);
        QVERIFY(p.form->tmrGame.isActive());
        p.calls.clear();
        const QString unfin = gData->UnFinFile();
        {
            orvane::test::UnwritableFolder locked(QFileInfo(unfin).absolutePath());
            p.form->close();
        }
        QCOMPARE(p.calls, (QStringList{"record 0", "autosave 0"}));
        QCOMPARE(prompter.Texts().size(), 1);
        QVERIFY2(prompter.Texts().join(' ').contains(QDir::toNativeSeparators(unfin)),
                 qPrintable(prompter.Texts().join('|')));
        QVERIFY2(prompter.Texts().first().endsWith("\n" + instead),
                 qPrintable(prompter.Texts().first()));
        QVERIFY(!prompter.clockRan);
        Restart again;
        QCOMPARE(m_Main::GetUnFin(), 0);
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QVERIFY(again.selected);
    }

    // A settings store that refuses every write at close: the game is still saved. Its file
    // is written before any setting; as the flag that would resume it can't be set, the game
    // is ended as when it is not kept: recorded and auto-saved, with nothing left to resume.
    void closeWithAStoreThatRefusesWrites() {
        orvane::test::ScriptedPrompter prompter;
        Program p;
        p.Deal("Freecell", 44);
        QCOMPARE(m_Main::GetUnFin(), 0);
        p.calls.clear();
        QVERIFY(orvane::test::RunSql(
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath("Tarvex Technologies/registry.sqlite"),
            orvane::test::RefuseValues()));
        gGamePlay->Unload();
        QCOMPARE(p.calls, (QStringList{"record 0", "autosave 0"}));
        QCOMPARE(m_Main::GetUnFin(), 0);
        QVERIFY(!QFile::exists(gData->UnFinFile()));
    }

    // An unfinished game file that is no game file (a pipe, a device, too large, cut short at
    // a line end) is refused at start with a message naming it, and the flag goes, so the
    // start after that is an ordinary one. Nothing waits for a pipe.
    void badUnfinishedFileAtStart_data() {
        QTest::addColumn<int>("attack");
        orvane::test::AddAttackRows();
    }
    void badUnfinishedFileAtStart() {
        QFETCH(int, attack);
        orvane::test::ScriptedPrompter prompter;
        Program p;
        p.Deal("Freecell", 5);
        for (int i = 0; i < 3; ++i) {
            cTable& t = EngineLink::Table();
            cEngine& e = t.Engine();
            for (int pile = 0; pile < 8; ++pile) {
                const int top = e.GetTopPicID(CellHome, pile);
                if (top != NoCard && t.Lift(top) == cTable::LiftResult::Lifted &&
                    t.Drop(e.CordX(CellRes, i, 0), e.CordY(CellRes, i, 0)))
                    break;
            }
        }
        p.form->FinishAnimation();
        QVERIFY(gGamePlay->Moves() >= 2);
        p.form->close();
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        const QString path = gData->UnFinFile();
        const QByteArray whole = orvane::test::ReadFile(path);
        QVERIFY(whole.endsWith("\r\n"));
        // Cut at the line end before the last move.
        const qsizetype cut = whole.lastIndexOf("\r\n", whole.size() - 3) + 2;
        QVERIFY(orvane::test::MakeAttack(orvane::test::Attack(attack), path, whole,
                                         GameFile::MaxFileSize, cut));
        m_Main::ReleaseGlobals();
        Restart again;
        QCOMPARE(gGamePlay->Game_Status(), 0);
        QCOMPARE(m_Main::GetUnFin(), 0);
        QCOMPARE(prompter.Log().size(), 1);
        QVERIFY2(prompter.Texts().first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(prompter.Texts().first()));
        QVERIFY(!again.selected); // this start was the resume; the next one selects
    }

    // The time of a file is bounded, and the clock stops at its largest value: one more
    // second never wraps round.
    void clockStopsAtItsLargestTime() {
        Program p;
        p.Deal("Freecell", 3);
        gGamePlay->SetTime(std::numeric_limits<int>::max());
        p.form->ClockTick();
        QCOMPARE(gGamePlay->Time(), std::numeric_limits<int>::max());
        const QString file = QDir(gData->AppDir()).filePath("kept.vq0");
        gGamePlay->SetTime(int(GameFile::MaxTime));
        QVERIFY(EngineLink::SaveGameFile(file, gGamePlay->Time(), 0));
        QVERIFY(gGamePlay->PlayFile(file));
        p.form->ClockTick();
        QCOMPARE(gGamePlay->Time(), int(GameFile::MaxTime) + 1);
        // A game kept with its clock beyond that comes back with the longest time a file holds.
        gGamePlay->SetTime(std::numeric_limits<int>::max());
        QVERIFY(EngineLink::SaveGameFile(file, gGamePlay->Time(), 0));
        QVERIFY(gGamePlay->PlayFile(file));
        QCOMPARE(gGamePlay->Time(), int(GameFile::MaxTime));
    }

    // A game starts from the file as it was read and checked: what happens to the file
    // while the game in progress is ended (another copy rewrites or removes it) changes
    // nothing of the game that starts.
    void aFileIsReadOnce_data() {
        QTest::addColumn<bool>("pending");
        QTest::newRow("game file") << false;
        QTest::newRow("pending-list file") << true;
    }
    void aFileIsReadOnce() {
        QFETCH(bool, pending);
        Program p;
        p.Deal("Freecell", 31);
        const QString path = QDir(gData->AppDir()).filePath("g.vq0");
        QVERIFY(EngineLink::SaveGameFile(path, 17, 0));
        p.Deal("Freecell", 32);
        auto& h = gGamePlay->hooks();
        h.RecordResult = [&](const cGamePlay::Ending&) {
            orvane::test::WriteFile(path, "Freecell\r\n 99 \r\n");
            return true;
        };
        QVERIFY(pending ? gGamePlay->PlayPendFile(path) : gGamePlay->PlayFile(path));
        QCOMPARE(gGamePlay->Game_Status(), 1);
        QCOMPARE(gGamePlay->GameNo_().ToText(), QStringLiteral("31"));
        QCOMPARE(gGamePlay->Time(), 17);
    }

    void closingTheWindowKeepsTheGame() {
        Program p;
        p.Deal("Freecell", 4242);
        p.calls.clear();
        p.form->close();
        // The session's unload and the shutdown have run: the game waits in its file.
        QVERIFY(!gGamePlay);
        QVERIFY(!p.form->tmrTime.isActive());
        QVERIFY(p.calls.isEmpty());
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        mRegistry::InitRegistry();
        QCOMPARE(m_Main::GetUnFin(), 1);
        QVERIFY(QFile::exists(gData->UnFinFile()));
    }

    void exitWritesNothing() {
        Program p;
        p.Deal("Freecell", 9);
        m_Main::SetUnFin(0);
        bool exited = false;
        mAction::SetExitHandler([&] { exited = true; });
        p.calls.clear();
        mAction::DoAction("Exit");
        QVERIFY(exited);
        QVERIFY(p.calls.isEmpty());
        QVERIFY(!QFile::exists(gData->UnFinFile()));
        QCOMPARE(m_Main::GetUnFin(), 0);
        QCOMPARE(gGamePlay->Game_Status(), 1);
    }

    void everyKeyStopsAReplayFirst() {
        Program p;
        mAction::SetExitHandler([] {});
        for (std::size_t i = 0; i < mAction::CommandCount(); ++i) {
            const QString key = mAction::CommandKey(i);
            p.Deal("Freecell", 11);
            p.form->tmrForward.start();
            mAction::DoAction(key);
            if (key == "Forward" || key == "ReplayAll")
                QVERIFY2(!p.form->tmrBackward.isActive(), qPrintable(key));
            else if (key == "Back")
                QVERIFY2(!p.form->tmrForward.isActive(), qPrintable(key));
            else
                QVERIFY2(!p.form->ReplayRunning(), qPrintable(key));
        }
        p.form->tmrForward.start();
        mAction::DoAction("stop"); // not a key: it only stops the replay
        QVERIFY(!p.form->ReplayRunning());
    }

    void logCommandsDoNothingWithoutAGame() {
        Program p;
        p.calls.clear();
        QCOMPARE(gGamePlay->Game_Status(), 0);
        for (const char* key : {"Undo", "Redo", "UndoAll", "RedoAll", "Forward", "Back",
                                "ReplayAll", "Restart", "Close", "Pause"}) {
            mAction::DoAction(key);
            QVERIFY2(!p.form->ReplayRunning(), key);
            QCOMPARE(gGamePlay->Game_Status(), 0);
        }
        QVERIFY(p.calls.isEmpty());
    }

    void arrangeBoardWithAndWithoutToolbar_data() {
        QTest::addColumn<int>("showToolbar");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left"); // pixels
        QTest::newRow("toolbar, 800 wide") << 1 << 800 << 25 << (12000 - 15480) / 2 / 15 - 1;
        QTest::newRow("no toolbar, 800 wide") << 0 << 800 << 0 << (12000 - 15480) / 2 / 15 - 1;
        QTest::newRow("no toolbar, 1200 wide") << 0 << 1200 << 0 << (18000 - 15480) / 2 / 15 - 1;
    }
    void arrangeBoardWithAndWithoutToolbar() {
        QFETCH(int, showToolbar);
        QFETCH(int, width);
        QFETCH(int, top);
        QFETCH(int, left);
        Program p(false);
        mOptions::SetShowToolbar(qint16(showToolbar));
        p.form->show();
        p.form->resize(width, 700);
        p.form->centralWidget()->resize(width, 650);
        p.form->ArrangeBoard();
        QCOMPARE(p.form->Toolbar1->isVisible(), showToolbar == 1);
        QCOMPARE(p.form->PicMain->y(), top);
        QCOMPARE(p.form->PicMain->width(), width);
        QCOMPARE(p.form->PicMain->height(), 650 - top);
        QCOMPARE(p.form->PicBack->size(), QSize(1032, 747));
        QCOMPARE(p.form->PicBack->x(), left);
        QCOMPARE(p.form->PicBack->y(), 0);
    }
};

ORVANE_TEST_MAIN(TestSession)
#include "tst_session.moc"
