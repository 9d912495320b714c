// "Game Statistics" over 100,000 results (20 players with 5,000 each, or the current player's
// file alone), as the player waits for it: from F4 on the board to the painted window, the
// first opening of a run and the later ones (in copies of their own, after the board window);
// each opening of the dialog made by itself (every score file read, each date read once, all
// four pages filled) and each choice of period on the Date-wise page, every one up to the
// painted window. Each is run with dates in the stored form and with dates in the form older
// files hold ("3/1/2009 9:15:00 PM"), with another process keeping one core busy.
#include "PlayerWait.h"
#include "SampleScores.h"
#include "cData.h"
#include "cScore.h"
#include "frmGameStat.h"
#include "mCustomize.h"
#include "mScoreFile.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

using namespace DialogSample;

void BM_FirstOpening(benchmark::State& state) {
    FirstOpening(state, QStringLiteral("GameStat"));
}
BENCHMARK(BM_FirstOpening)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Each opening after the first in one run, the way the player opens it, up to the painted window.
void BM_LaterOpening(benchmark::State& state) {
    LaterOpening(state, QStringLiteral("GameStat"));
}
BENCHMARK(BM_LaterOpening)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_OpenGameStat(benchmark::State& state) {
    const int form = int(state.range(0));
    WriteScoreFiles(form);
    state.SetLabel(kForms[form]);
    std::optional<frmGameStat> d;
    d.emplace(); // the first opening of this process is timed apart
    d->show();
    PlayerWait::Settle();
    d.reset();
    for (auto _ : state) {
        d.emplace();
        d->show();
        PlayerWait::Settle();
        benchmark::DoNotOptimize(d->lvGeneral);
        state.PauseTiming(); // closing is not part of the wait
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGameStat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One choice of period, from the page as it opened: its list rows and both charts, painted on
// the Date-wise page.
void BM_Period(benchmark::State& state) {
    const int form = int(state.range(0));
    const auto& range = frmGameStat::StatDateRange[state.range(1)];
    WriteScoreFiles(form);
    state.SetLabel(QStringLiteral("%1, %2").arg(kForms[form], range.Text).toStdString());
    frmGameStat d;
    d.show();
    d.SSTab1->setCurrentIndex(2);
    PlayerWait::Settle();
    const int choice = int(state.range(1));
    for (auto _ : state) {
        // Chosen as the player chooses it; from another entry, so each choice is a change.
        state.PauseTiming();
        d.imcDate->setCurrentIndex(choice == 0 ? 1 : 0);
        PlayerWait::Settle();
        state.ResumeTiming();
        d.imcDate->setCurrentIndex(choice);
        PlayerWait::Settle();
        benchmark::DoNotOptimize(d.lvDate);
    }
    if (gScore->ScoreTop() != kPlayers * kLines) state.SkipWithError("results missing");
}
BENCHMARK(BM_Period)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return DialogSample::RunBenchmarks(argc, argv);
}
