// "Log Statistics" over 100,000 results (20 players with 5,000 each, or the current player's
// file alone), as the player waits for it: from the click on its menu item to the painted
// window, the first opening of a run and the later ones (in copies of their own, after the
// board window); each opening of the dialog made by itself, and each choice of a filter, every
// one up to the painted window. The dates lie over the last two years and a bit, in the stored
// form and in the form older files hold; another process keeps one core busy.
#include "PlayerWait.h"
#include "SampleScores.h"
#include "cScore.h"
#include "frmLogStat.h"

#include <QComboBox>
#include <QLocale>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

using namespace DialogSample;

void BM_FirstOpening(benchmark::State& state) {
    FirstOpening(state, QStringLiteral("LogStat"));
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
    LaterOpening(state, QStringLiteral("LogStat"));
}
BENCHMARK(BM_LaterOpening)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_Opening(benchmark::State& state) {
    const int form = int(state.range(0));
    WriteScoreFiles(form);
    state.SetLabel(kForms[form]);
    std::optional<frmLogStat> d;
    d.emplace(); // the first opening of this process is timed apart
    d->show();
    PlayerWait::Settle();
    d.reset();
    for (auto _ : state) {
        d.emplace();
        d->show();
        PlayerWait::Settle();
        benchmark::DoNotOptimize(d->lvLog);
        state.PauseTiming(); // closing is not part of the wait
        if (d->lvLog->model()->rowCount() != kPlayers * kLines)
            state.SkipWithError("results missing");
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Opening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One filter changed from its "All" entry (every player, every game, "Show All") to `choice`
// and back. Either way the list is rebuilt; the way timed is range(2): 0 to the choice, 1
// back to every result.
enum Filter { Player, Game, Date };
void BM_Filter(benchmark::State& state) {
    const auto filter = Filter(state.range(0));
    const int choice = int(state.range(1));
    const bool widen = state.range(2) == 1;
    WriteScoreFiles(0);
    frmLogStat d;
    d.show();
    PlayerWait::Settle();
    QComboBox* box = filter == Player ? d.imcPlayer : filter == Game ? d.imcGames : d.imcDate;
    const int all = box->currentIndex();
    state.SetLabel(QStringLiteral("%1 \"%2\" %3")
                       .arg(QLatin1String(filter == Player ? "player"
                                          : filter == Game ? "game"
                                                           : "date"),
                            box->itemText(choice), QLatin1String(widen ? "back to all" : "chosen"))
                       .toStdString());
    const auto change = [&](int to) {
        box->setCurrentIndex(to);
        PlayerWait::Settle();
    };
    for (auto _ : state) {
        if (widen) {
            state.PauseTiming();
            change(choice);
            state.ResumeTiming();
            change(all);
        } else {
            change(choice);
            state.PauseTiming();
            change(all);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d.lvLog);
    }
    if (d.lvLog->model()->rowCount() != kPlayers * kLines) state.SkipWithError("results missing");
}
BENCHMARK(BM_Filter)
    ->ArgsProduct({{Player}, {1}, {0, 1}})
    ->ArgsProduct({{Game}, {1}, {0, 1}})
    ->ArgsProduct({{Date}, {0, 3, 5}, {0, 1}}) // "Show Today", "Last 30 Days", "Last 5 Months"
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return DialogSample::RunBenchmarks(argc, argv);
}
