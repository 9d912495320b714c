#pragma once

#include "EngineLink.h"
#include "LibraryHooks.h"
#include "StatsHooks.h"
#include "TestHome.h"
#include "cGamePlay.h"
#include "cTable.h"
#include "frmMain.h"
#include "mFreecell.h"
#include "m_Main.h"

#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

// The program as it runs, with the game library and the score store wired in, in a home of
// its own: started, a game dealt and played a little, closed and started again.
struct RunningProgram {
    std::unique_ptr<orvane::test::TestHome> home = std::make_unique<orvane::test::TestHome>();
    std::unique_ptr<frmMain> form;

    // What the start-up runs for the start dialog; the board starts empty, no dialog waits.
    std::function<void()> selectGame = [] {};

    RunningProgram() { Start(); }
    // Starts once `prepare` has set up the home (a store, files) or the start dialog.
    explicit RunningProgram(const std::function<void(RunningProgram&)>& prepare) {
        prepare(*this);
        Start();
    }
    ~RunningProgram() { Stop(); }

    void Start() {
        m_Main::hooks() = {};
        LibraryHooks::Install();
        StatsHooks::Install();
        m_Main::hooks().SelectGame = selectGame;
        m_Main::CreateGlobals();
        mFreecell::InitCatalogue();
        form = std::make_unique<frmMain>();
        gMain = form.get();
        m_Main::LoadMain(form.get());
        form->FinishAnimation();
    }
    // The window closes: the session's unload, then the objects go.
    void Stop() {
        if (!form) return;
        gGamePlay->Unload();
        EngineLink::AttachView(nullptr);
        form->SetUnloadHandler(nullptr);
        form.reset();
        gMain = nullptr;
        m_Main::ReleaseGlobals();
    }

    bool Deal(qint64 no) {
        const bool ok = gGamePlay->Play("Freecell", *GameNo::FromNumber(no));
        form->FinishAnimation();
        return ok;
    }
    // One card of the tableau into a free cell, through the engine's table.
    void MoveOne() {
        cTable& t = EngineLink::Table();
        cEngine& e = t.Engine();
        for (int pile = 0; pile < 8; ++pile) {
            const int top = e.GetTopPicID(CellHome, pile);
            if (top != NoCard && t.Lift(top) == cTable::LiftResult::Lifted &&
                t.Drop(e.CordX(CellRes, 3, 0), e.CordY(CellRes, 3, 0)))
                break;
        }
        form->FinishAnimation();
    }

    static QStringList Files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
};
