// "Session Statistics" with the session list full (32,767 results, as after 32,767 games ended
// with F2 in one run) and a game on the board, as the player waits for it: from the click on
// its menu item to the painted window, the first opening of a run and the later ones, each in
// a copy of its own after the board window, with another process keeping one core busy. An
// empty session list is timed as well, for the dialog's own cost, and so is the opening of its
// second page, with the chart.
#include "PlayerWait.h"
#include "SampleScores.h"
#include "cScore.h"

#include <benchmark/benchmark.h>

namespace {

QStringList Games(const benchmark::State& state) {
    return {QStringLiteral("--session-games"), QString::number(state.range(0))};
}

void BM_FirstOpening(benchmark::State& state) {
    state.SetLabel(QStringLiteral("%1 results").arg(state.range(0)).toStdString());
    PlayerWait::FirstOpening(state, QStringLiteral("SessionStat"), Games(state));
}
BENCHMARK(BM_FirstOpening)
    ->Arg(cScore::MaxSesGames)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_LaterOpening(benchmark::State& state) {
    state.SetLabel(QStringLiteral("%1 results").arg(state.range(0)).toStdString());
    PlayerWait::LaterOpening(state, QStringLiteral("SessionStat"), Games(state));
}
BENCHMARK(BM_LaterOpening)
    ->Arg(cScore::MaxSesGames)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The "Session Details" page, whose chart is built when the page first opens: from the click on
// its tab to the page painted, once the dialog is open, in the first opening of a run.
void BM_DetailsPage(benchmark::State& state) {
    state.SetLabel(QStringLiteral("%1 results").arg(state.range(0)).toStdString());
    PlayerWait::FirstOpening(state, QStringLiteral("SessionStat/1"), Games(state));
}
BENCHMARK(BM_DetailsPage)
    ->Arg(cScore::MaxSesGames)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return DialogSample::RunBenchmarks(argc, argv);
}
