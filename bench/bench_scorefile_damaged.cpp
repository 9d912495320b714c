// Reading a damaged score file: every line is looked at once and the damaged ones are left
// out, so the time grows with the size of the file and never with the number of distinct
// damaged lines. Two files: 100 MB of random bytes (a file that is no score file at all, read
// and refused line by line) and 40,000 lines that each name another game and break off after
// it.
#include "mScoreFile.h"

#include <QVector>
#include <benchmark/benchmark.h>
#include <random>

namespace {

QByteArray RandomBytes(qsizetype size) {
    std::mt19937_64 rng(20261216);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        const quint64 v = rng();
        memcpy(bytes.data() + i, &v, 8);
    }
    return bytes;
}

QByteArray DistinctDamagedLines(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\"2024-03-07 21:15:00\",\"Game " + QByteArray::number(i) + "\",x\r\n";
    return bytes;
}

void Read(benchmark::State& state, const QByteArray& bytes) {
    int skipped = 0;
    for (auto _ : state) {
        QVector<ScoreRecord> records;
        skipped = mScoreFile::ParseInto(bytes, QStringLiteral("Player1"), records);
        benchmark::DoNotOptimize(records.size());
    }
    state.counters["damaged lines"] = skipped;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_RandomBytes100MB(benchmark::State& state) {
    static const QByteArray bytes = RandomBytes(100 * 1024 * 1024);
    Read(state, bytes);
}
BENCHMARK(BM_RandomBytes100MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_DistinctDamagedLines40k(benchmark::State& state) {
    static const QByteArray bytes = DistinctDamagedLines(40000);
    Read(state, bytes);
}
BENCHMARK(BM_DistinctDamagedLines40k)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
