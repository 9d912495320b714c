// The card engine without a board: a deal with the autoplay a new game starts with, for every
// game; the deal alone; and a 1,000-move game file loaded (every move checked) and redone.
#include "cGames.h"
#include "cTable.h"
#include "mPlay.h"
#include "mStart.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Deal and autoplay of one game, a different number each time.
void BM_DealWithAutoplay(benchmark::State& state) {
    const GameDef& def = mFreecell::GameDefs()[size_t(state.range(0))];
    const QString name = QString::fromLatin1(def.Name);
    cTable table;
    qint64 n = 1;
    for (auto _ : state) {
        table.Deal(name, *GameNo::FromNumber(n++));
        benchmark::DoNotOptimize(table.CardsHome());
    }
    state.SetLabel(def.Name);
}
BENCHMARK(BM_DealWithAutoplay)->DenseRange(0, 61)->Unit(benchmark::kMicrosecond);

// The deal alone of a one-deck game, its definition loaded.
void BM_DealOneDeck(benchmark::State& state) {
    cEngine engine;
    mFreecell::DefineGame(QStringLiteral("Freecell"), engine.Games());
    qint64 n = 1;
    for (auto _ : state) {
        mStart::DealGame(engine, *GameNo::FromNumber(n++));
        benchmark::DoNotOptimize(engine.GetTop(CellHome, 0));
    }
}
BENCHMARK(BM_DealOneDeck)->Unit(benchmark::kMicrosecond);

// A Freecell game of 1,000 random legal moves, saved to a file.
struct ThousandMoves {
    QTemporaryDir dir;
    QString path = dir.filePath("thousand.vq0");
    ThousandMoves() {
        cTable t;
        t.Deal(QStringLiteral("Freecell"), *GameNo::FromNumber(2718));
        std::mt19937 rng(1);
        while (t.Engine().GetTransID() < 1000) {
            const std::vector<mPlay::Choice> c = mPlay::LegalMoves(t.Engine());
            const mPlay::Choice& pick = c[rng() % c.size()];
            const int hit = pick.Cell == CellHome ? std::max(pick.Pos - 1, 0) : 0;
            if (t.Lift(pick.PicID) == cTable::LiftResult::Lifted)
                t.Drop(t.Engine().CordX(pick.Cell, pick.Pile, hit),
                       t.Engine().CordY(pick.Cell, pick.Pile, hit));
        }
        while (t.Engine().GetTransID() > 1000) t.Undo(0);
        QString error;
        if (!t.Save(path, 0, 0, &error)) qFatal("cannot write %s", qPrintable(error));
    }
};
ThousandMoves& Game() {
    static ThousandMoves game;
    return game;
}

// Read, check every record on a deal of its own, deal again and redo all 1,000 moves.
void BM_LoadThousandMoves(benchmark::State& state) {
    cTable table;
    for (auto _ : state) {
        const cTable::LoadResult r = table.Load(Game().path, cTable::LoadMode::PlayOn);
        if (!r.Ok) state.SkipWithError(qPrintable(r.Error.Text()));
    }
}
BENCHMARK(BM_LoadThousandMoves)->Unit(benchmark::kMillisecond);

// Redoing the 1,000 moves of the loaded game, from the deal to the end.
void BM_RedoThousandMoves(benchmark::State& state) {
    cTable table;
    table.Load(Game().path, cTable::LoadMode::View);
    if (table.Engine().GetTransTop() != 1000) state.SkipWithError("not 1,000 moves");
    for (auto _ : state) {
        state.PauseTiming();
        table.Engine().MoveTo(0);
        state.ResumeTiming();
        table.RedoAll(0);
    }
}
BENCHMARK(BM_RedoThousandMoves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
