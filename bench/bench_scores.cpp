// What a statistics dialog does as it opens: every listed player's score file read whole (20
// players with 5,000 results each), then the top-20 list built from them. Nothing is cached
// between openings, so this is the wait the player sees each time.
#include "RegistryHive.h"
#include "SampleScores.h"
#include "cData.h"
#include "cScore.h"
#include "mCustomize.h"
#include "mScoreFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPlayers = 20;
constexpr int kLines = 5000;

void WriteScoreFiles() {
    WriteSampleScoreFiles(kPlayers, kLines, [](int, int i) {
        return QStringLiteral("2024-%1-%2 %3:15:00")
            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
            .arg(i % 24, 2, 10, QLatin1Char('0'));
    });
}

void BM_OpenAllScoreAndTop20(benchmark::State& state) {
    cScore score;
    for (auto _ : state) {
        score.OpenAllScore();
        score.Sort(QString(), QString(), 0);
        benchmark::DoNotOptimize(score.GetTopScore(1));
        // Releasing them belongs to the dialog's closing, not to the wait as it opens.
        state.PauseTiming();
        score.CloseScore();
        state.ResumeTiming();
    }
    score.OpenAllScore();
    state.counters["results"] = score.ScoreTop();
}
BENCHMARK(BM_OpenAllScoreAndTop20)->Unit(benchmark::kMillisecond);

// The top lists alone, on results already loaded (the dialogs rebuild them at each choice).
void BM_TopLists(benchmark::State& state) {
    cScore score;
    score.OpenAllScore();
    for (auto _ : state) {
        score.Sort(QString(), QString(), 0);
        score.FinSort(-1, 0);
        benchmark::DoNotOptimize(score.GetTopScore(1));
    }
}
BENCHMARK(BM_TopLists)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home; // never the real settings or score files
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    RegistryHive::UseFile();
    cData data;
    data.InitCD("Orvane", "5.0", 62, "tavrel.chm", "vq");
    gData = &data;
    WriteScoreFiles();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RegistryHive::UseFile();
    gData = nullptr;
    return 0;
}
