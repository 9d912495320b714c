// Setting reads and writes on the real per-user hive, as the menus and dialogs do them, and how
// soon another running copy's write is seen.
#include "RegistryHive.h"
#include "cData.h"
#include "mRegistry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Reads within one event-loop pass, as a tick's or a dialog's reads are: served from memory.
static void BM_GetNumberSamePass(benchmark::State& state) {
    mRegistry::SaveNumber("Options", "ShowTime", 1);
    for (auto _ : state) benchmark::DoNotOptimize(mRegistry::GetNumber("Options", "ShowTime", 1));
}
BENCHMARK(BM_GetNumberSamePass);

// The first read after a pass of the event loop in which no file of the store changed: it asks
// the database nothing.
static void BM_GetNumberNewPass(benchmark::State& state) {
    mRegistry::SaveNumber("Options", "ShowTime", 1);
    for (auto _ : state) {
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(mRegistry::GetNumber("Options", "ShowTime", 1));
    }
}
BENCHMARK(BM_GetNumberNewPass);

// A second running copy writes; the time until this copy's reads, one per event-loop pass,
// give the new value (the write itself included).
static void BM_OtherCopysWriteSeen(benchmark::State& state) {
    mRegistry::SaveNumber("Options", "RangeIndex", 6);
    RegistryHive other(RegistryHive::DefaultFile());
    const QString key = "Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\Options";
    qint16 n = 6;
    for (auto _ : state) {
        state.PauseTiming();
        n = n == 6 ? 7 : 6;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        other.Write(key, "RangeIndex", RegistryHive::Value::Number(n));
        do QCoreApplication::processEvents();
        while (mRegistry::GetNumber("Options", "RangeIndex", 6) != n);
    }
}
BENCHMARK(BM_OtherCopysWriteSeen)->Unit(benchmark::kMicrosecond);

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
