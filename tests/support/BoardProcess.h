#pragma once

// What a process that runs the board window by itself needs: a copy of the program in the
// tests of two copies, and the drivers of the benchmarks' sweeps and first openings.
#include "EngineLink.h"
#include "LibraryHooks.h"
#include "StatsHooks.h"
#include "cTable.h"
#include "frmMain.h"
#include "mFreecell.h"
#include "m_Main.h"

#include <QApplication>
#include <QString>
#include <cstdio>
#include <functional>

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

// One line on the standard output, at once, for the process that reads it.
inline void Say(const QString& text) {
    std::printf("%s\n", qPrintable(QString(text).replace('\n', ' ')));
    std::fflush(stdout);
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

} // namespace orvane::test
