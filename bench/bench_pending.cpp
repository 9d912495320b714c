// Listing the Pending List with one long game on it (1,000 and 100,000 moves, the most a game
// holds), as every start does before the selection dialog shows: the menu's list of pending
// games, the selection dialog's "Pending List" and the Pending List Manager's rows.
#include "LibraryHooks.h"
#include "LongGame.h"
#include "RegistryHive.h"
#include "cData.h"
#include "frmPending.h"
#include "mFreecell.h"
#include "mPending.h"
#include "mSelect.h"
#include "m_Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// One pending game of `moves` moves, alone in the pending-list folder.
void OnePendingGame(benchmark::State& state) {
    const int moves = int(state.range(0));
    const QString folder = gData->PendingFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!WriteLongGame(folder + QStringLiteral("/Freecell-5.vq0"), 5, moves)) {
        state.SkipWithError("the long game could not be written");
        return;
    }
    state.SetLabel(std::to_string(moves) + " moves");
}

// What the start's menu build and the manager read.
void BM_PendingGames(benchmark::State& state) {
    OnePendingGame(state);
    for (auto _ : state) {
        const auto games = mPending::ReadPendingGames(false);
        if (games.size() != 1) state.SkipWithError("the pending game is not listed");
        benchmark::DoNotOptimize(games);
    }
}
BENCHMARK(BM_PendingGames)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The selection dialog's "Pending List", filled as the dialog fills it.
void BM_SelectionPendingList(benchmark::State& state) {
    OnePendingGame(state);
    mSelect::gCurListKey = QStringLiteral("Pend");
    for (auto _ : state) {
        const mSelect::SelTree tree = mSelect::FillList(mSelect::gCurListKey);
        if (!tree.HasEntries()) state.SkipWithError("the pending game is not listed");
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_SelectionPendingList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The manager opened: its rows filled.
void BM_PendingManager(benchmark::State& state) {
    OnePendingGame(state);
    for (auto _ : state) {
        frmPending d;
        benchmark::DoNotOptimize(d.lvPend);
    }
}
BENCHMARK(BM_PendingManager)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Never the real settings or games.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/docs").toUtf8());
    RegistryHive::UseFile();
    m_Main::hooks() = {};
    LibraryHooks::Install();
    m_Main::CreateGlobals();
    mFreecell::InitCatalogue();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    m_Main::ReleaseGlobals();
    RegistryHive::UseFile();
    return 0;
}
