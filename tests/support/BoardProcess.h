#pragma once

// What a process that runs the board window by itself needs: a copy of the program in the
// tests of two copies, and the drivers of the benchmarks' sweeps and first openings.
#include "CopyCommands.h"
#include "EngineLink.h"
#include "LibraryHooks.h"
#include "StatsHooks.h"
#include "cGamePlay.h"
#include "cTable.h"
#include "frmFinish.h"
#include "frmMain.h"
#include "mAction.h"
#include "mFreecell.h"
#include "mOptions.h"
#include "m_Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace orvane::test {

// The board window as the program has it after its start: the hooks of the libraries installed,
// the globals made, the catalogue filled and the board loaded with its first game, its deal
// drawn to the end. `selectGame` stands in for the selection dialog (none: a random deal).
inline frmMain* StartBoard(std::function<void()> selectGame) {
    LibraryHooks::Install();
    StatsHooks::Install();
    m_Main::hooks().SelectGame = std::move(selectGame);
    m_Main::CreateGlobals();
    mFreecell::InitCatalogue();
    auto* form = new frmMain;
    gMain = form;
    m_Main::LoadMain(form);
    form->FinishAnimation();
    return form;
}

// The program's own start, splash and all: the hooks of the libraries installed, `Main` run, and
// the splash done (its slot is what its timer, a click or a key runs), which opens the board
// window and loads it, resuming what the last close kept. The board window, its deal drawn.
inline frmMain* StartThroughMain(std::function<void()> selectGame) {
    LibraryHooks::Install();
    StatsHooks::Install();
    m_Main::hooks().SelectGame = std::move(selectGame);
    m_Main::Main();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<frmSplash*>(w); splash && !splash->Closed())
            splash->UnloadSplash();
    if (gMain) gMain->FinishAnimation();
    return gMain;
}

// One card of a Freecell deal from the bottom of a column into the first free cell, by the
// table's own lift and drop.
inline void MoveOne(frmMain& form) {
    cTable& t = EngineLink::Table();
    cEngine& e = t.Engine();
    for (int cell = 0; cell < 4; ++cell) {
        if (e.GetTopPicID(CellRes, cell) != NoCard) continue;
        for (int pile = 0; pile < 8; ++pile) {
            const int top = e.GetTopPicID(CellHome, pile);
            if (top != NoCard && t.Lift(top) == cTable::LiftResult::Lifted &&
                t.Drop(e.CordX(CellRes, cell, 0), e.CordY(CellRes, cell, 0))) {
                form.FinishAnimation();
                return;
            }
        }
    }
}

// The commands a copy of the program takes from the test as a player, each answered with one
// line once it is done (Say):
//   ok            the OK of the box that is open            "clicked" / "no box"
//   deal N        a new Freecell deal N                     "ok" / "failed"
//   move          one card into a free cell                 "ok"
//   new           the command of F2 (a new deal)            "ok"
//   end           the command "Close"                       "ok"
//   win           F7 until autoplay is on, which plays a near-won game home: "finish" once its
//                 finish dialog is open, "no finish" when none opened
//   finish        the finish dialog's "Close"                "ok" / "no finish"
//   touch P       makes the file P (a sign in a log of file calls): "ok" / "failed"
//   pending       the command "Move to Pending List"        "ok"
//   open P        the game file P opened (File > Open)      "ok" / "failed"
//   playpending P the pending-list file P played            "ok" / "failed"
//   status        "status <Game_Status> <name> <number> <load type>"
//   close         the board window closes, and the copy ends: "closed"
// False for any other command, which the copy's own runner takes.
inline bool RunPlayerCommand(const QString& verb, const QString& arg) {
    if (verb == "ok") {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            Say("no box");
            return true;
        }
        Say("clicked");
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        return true;
    }
    if (!gMain || !gGamePlay) {
        Say("no board");
        return true;
    }
    if (verb == "deal") {
        const bool ok = gGamePlay->Play("Freecell", *GameNo::FromNumber(arg.toLongLong()));
        gMain->FinishAnimation();
        Say(ok ? "ok" : "failed");
    } else if (verb == "move") {
        MoveOne(*gMain);
        Say("ok");
    } else if (verb == "new" || verb == "end") {
        mAction::DoAction(verb == "new" ? "New" : "Close");
        gMain->FinishAnimation();
        Say("ok");
    } else if (verb == "win") {
        // Switched off, the first F7 switches it on; on a board where it was on, the second.
        mAction::DoAction("AutoPlay");
        if (mOptions::GetAutoPlay() != 1) mAction::DoAction("AutoPlay");
        gMain->FinishAnimation();
        Say(frmFinish::Current() ? "finish" : "no finish");
    } else if (verb == "finish") {
        frmFinish* d = frmFinish::Current();
        if (d)
            for (QAction* a : d->Toolbar1->actions())
                if (a->objectName() == "Close") a->trigger();
        Say(d ? "ok" : "no finish");
    } else if (verb == "touch") {
        QFile sign(arg);
        Say(sign.open(QIODevice::WriteOnly) ? "ok" : "failed");
    } else if (verb == "pending") {
        mAction::DoAction("AddPend");
        gMain->FinishAnimation();
        Say("ok");
    } else if (verb == "open" || verb == "playpending") {
        const bool ok = verb == "open" ? gGamePlay->PlayFile(arg) : gGamePlay->PlayPendFile(arg);
        gMain->FinishAnimation();
        Say(ok ? "ok" : "failed");
    } else if (verb == "status") {
        Say(QStringLiteral("status %1 %2 %3 %4")
                .arg(gGamePlay->Game_Status())
                .arg(gGamePlay->GameName(), gGamePlay->GameNo_().ToText())
                .arg(gGamePlay->Game_LoadingType()));
    } else if (verb == "close") {
        gMain->close();
        Say("closed");
        // The program has shut down; what Qt would still tidy up is no part of the test.
        ::_exit(0);
    } else {
        return false;
    }
    return true;
}

// A copy's whole program, as the player starts it: Main with its splash, the program's own
// hooks, each box said (SayingPrompter), the parent's commands run by `run` (ReadCommands).
// `selected` is said when the start comes to the selection of a game, which then waits for
// nobody. The splash is clicked away as soon as it is up, as an eager player does; `clicked`
// (if any) runs right after, and `before` just before Main. Never returns.
[[noreturn]] inline void RunProgramCopy(int argc, char** argv,
                                        std::function<void(const QString&)> run,
                                        const QString& selected,
                                        const std::function<void()>& before = {},
                                        std::function<void()> clicked = {}) {
    QApplication app(argc, argv);
    SayingPrompter prompter;
    Prompter::Install(&prompter);
    m_Main::hooks() = {};
    LibraryHooks::Install();
    StatsHooks::Install();
    m_Main::hooks().SelectGame = [selected] { Say(selected); };
    ReadCommands(std::move(run));
    if (before) before();
    m_Main::Main();
    QTimer::singleShot(0, [clicked = std::move(clicked)] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* splash = qobject_cast<frmSplash*>(w); splash && !splash->Closed())
                QTest::mouseClick(splash, Qt::LeftButton);
        if (clicked) clicked();
    });
    app.exec();
    ::_exit(0);
}

} // namespace orvane::test
