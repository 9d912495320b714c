// One setting read and one setting write on the real per-user hive, as the menus and dialogs do
// them (the menus read several settings ten times a second).
#include "RegistryHive.h"
#include "cData.h"
#include "mRegistry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_GetNumber(benchmark::State& state) {
    mRegistry::SaveNumber("Options", "ShowTime", 1);
    for (auto _ : state) benchmark::DoNotOptimize(mRegistry::GetNumber("Options", "ShowTime", 1));
}
BENCHMARK(BM_GetNumber);

static void BM_SaveNumber(benchmark::State& state) {
    qint16 n = 0;
    for (auto _ : state) mRegistry::SaveNumber("Options", "ShowTime", n ^= 1);
}
BENCHMARK(BM_SaveNumber);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir config; // never the real settings
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    RegistryHive::UseFile();
    cData data;
    data.InitCD("Orvane", "5.0", 62, "tavrel.chm", "vq");
    gData = &data;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RegistryHive::UseFile();
    gData = nullptr;
    return 0;
}
