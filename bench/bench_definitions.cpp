#include "cGames.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <vector>

// A game start: DefineGame, then the board position of every place of the game (every pile of
// every area, every position up to the card count), over all 62 games per iteration.
static void BM_DefineAndLayoutAllGames(benchmark::State& state) {
    std::vector<QString> names;
    for (const GameDef& d : mFreecell::GameDefs()) names.push_back(QString::fromLatin1(d.Name));
    cGames games;
    qint64 places = 0;
    for (auto _ : state) {
        int sum = 0;
        for (const QString& name : names) {
            mFreecell::DefineGame(name, games);
            const int total = games.TotalCards();
            for (int cell = 0; cell < CellCount; ++cell)
                for (int pile = 0; pile < games.Piles(cell); ++pile)
                    for (int pos = 0; pos < total; ++pos) {
                        sum += games.GetCordX(cell, pile, pos, 0);
                        sum += games.GetCordY(cell, pile, pos, 0);
                        ++places;
                    }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["places"] = benchmark::Counter(double(places), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefineAndLayoutAllGames)->Unit(benchmark::kMicrosecond);

// DefineGame alone, over all 62 names (the name lookup and the six setters).
static void BM_DefineAllGames(benchmark::State& state) {
    std::vector<QString> names;
    for (const GameDef& d : mFreecell::GameDefs()) names.push_back(QString::fromLatin1(d.Name));
    cGames games;
    for (auto _ : state)
        for (const QString& name : names)
            benchmark::DoNotOptimize(mFreecell::DefineGame(name, games));
}
BENCHMARK(BM_DefineAllGames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
