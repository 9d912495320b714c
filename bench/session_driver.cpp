// The program's own start, session and close, driven from a script instead of the mouse, for
// the attacks that need a real process: a kill at a timed moment of a close, and two copies
// ending games on one home at once. It reads no setting or file of its own; the home is the
// one the environment gives (XDG_CONFIG_HOME, XDG_DATA_HOME, HOME).
//
//   session_driver close N   start (resuming what the last close kept, else dealing
//                            "Freecell" N), move a card, say READY, wait for a line on
//                            stdin, say CLOSING and close the board window as the player
//                            does; CLOSED once it is closed.
//   session_driver check     start as the program does and say what was resumed:
//                            "status S number N moves M unfin U", then end as "Exit" does.
//   session_driver end K     start, then K times: a random Freecell deal, one move, the
//                            command "Close" (recorded and auto-saved); then end as "Exit".
//   session_driver same K    the same with the deals 1 to K, so that two copies end games of
//                            the same names at once.
//   session_driver addpend N  start as "close" does, move a card, say STEP and give the
//                            command "AddPend" (the game moved to the pending list); DONE.
//   session_driver endgame N  the same with the command "Close" (the game recorded).
//   session_driver pend PATH  start, play the pending file PATH, move a card, say STEP and
//                            give the command "Close" (the game goes back to its file).
//   session_driver pendwin PATH  the same, then the game ended as won, as the finish dialog
//                            ends it (recorded, auto-saved, off the pending list).
//   session_driver pending   start and say what the pending list holds: "pending F" and then
//                            each file "file NAME moves M"; then end as "Exit".
//
// Right after the line STEP or CLOSING, the step counter of bench/killpoint_preload.c (when it
// is loaded) is armed: what follows is the change kill-sweep.py kills before each of its steps.
#include "BoardProcess.h"
#include "EngineLink.h"
#include "LibraryHooks.h"
#include "StatsHooks.h"
#include "cData.h"
#include "cGamePlay.h"
#include "cTable.h"
#include "frmMain.h"
#include "mAction.h"
#include "mFile.h"
#include "mFreecell.h"
#include "mPending.h"
#include "m_Main.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <dlfcn.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

using orvane::test::MoveOne;
using orvane::test::Say;

// Says the line, then starts the kill sweeps' step counter when its preload is loaded: the
// change under attack follows, and the process ends with it, so the counter is not stopped.
void SayAndArm(const QString& text) {
    Say(text);
    using Arm = void (*)();
    if (const auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "killpoint_arm"))) arm();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const qint64 n = args.value(2).toLongLong();
    auto* form = orvane::test::StartBoard([] {}); // no dialog waits: the script says what to play
    if (mode == QLatin1String("check")) {
        Say(QStringLiteral("status %1 number %2 moves %3 unfin %4")
                .arg(gGamePlay->Game_Status())
                .arg(gGamePlay->Game_Status() ? gGamePlay->GameNo_().ToText() : QStringLiteral("-"))
                .arg(gGamePlay->Moves())
                .arg(m_Main::GetUnFin()));
        ::_exit(0);
    }
    if (mode == QLatin1String("pending")) {
        const QStringList files = mPending::GetPendingFiles();
        Say(QStringLiteral("pending %1").arg(files.value(0)));
        for (int i = 1; i < files.size(); ++i)
            Say(QStringLiteral("file %1 moves %2")
                    .arg(QFileInfo(files[i]).fileName())
                    .arg(mFile::ReadGameInfo(files[i])->Moves));
        ::_exit(0);
    }
    if (mode == QLatin1String("pend") || mode == QLatin1String("pendwin")) {
        gGamePlay->PlayPendFile(args.value(2));
        form->FinishAnimation();
        MoveOne(*form);
        Say(QStringLiteral("READY %1 %2")
                .arg(gGamePlay->GameNo_().ToText())
                .arg(gGamePlay->Moves()));
        SayAndArm(QStringLiteral("STEP"));
        if (mode == QLatin1String("pend"))
            mAction::DoAction(QStringLiteral("Close"));
        else
            gGamePlay->EndGame(1);
        Say(QStringLiteral("DONE"));
        ::_exit(0);
    }
    if (mode == QLatin1String("end") || mode == QLatin1String("same")) {
        for (qint64 i = 0; i < n; ++i) {
            if (mode == QLatin1String("same"))
                gGamePlay->Play(QStringLiteral("Freecell"), *GameNo::FromNumber(i + 1));
            else
                gGamePlay->PlayRandom(QStringLiteral("Freecell"));
            form->FinishAnimation();
            MoveOne(*form);
            mAction::DoAction(QStringLiteral("Close"));
        }
        Say(QStringLiteral("ENDED %1").arg(n));
        ::_exit(0);
    }
    if (gGamePlay->Game_Status() != 1) {
        gGamePlay->Play(QStringLiteral("Freecell"), *GameNo::FromNumber(n));
        form->FinishAnimation();
    }
    MoveOne(*form);
    Say(QStringLiteral("READY %1 %2").arg(gGamePlay->GameNo_().ToText()).arg(gGamePlay->Moves()));
    if (mode == QLatin1String("addpend") || mode == QLatin1String("endgame")) {
        SayAndArm(QStringLiteral("STEP"));
        mAction::DoAction(mode == QLatin1String("addpend") ? QStringLiteral("AddPend")
                                                           : QStringLiteral("Close"));
        Say(QStringLiteral("DONE"));
        ::_exit(0);
    }
    std::string line;
    std::getline(std::cin, line);
    SayAndArm(QStringLiteral("CLOSING"));
    form->close();
    Say(QStringLiteral("CLOSED"));
    ::_exit(0);
}
