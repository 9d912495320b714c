// "Game Statistics" over 100,000 results (20 players with 5,000 each): the wait as the dialog
// opens (every score file read, each date read once, all four pages filled) and the wait for
// each choice of period on the Date-wise page. Each is run with dates in the stored form and
// with dates in the form older files hold ("3/1/2009 9:15:00 PM").
#include "RegistryHive.h"
#include "SampleScores.h"
#include "StatsHooks.h"
#include "cData.h"
#include "cScore.h"
#include "frmGameStat.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mScoreFile.h"
#include "m_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr int kPlayers = 20;
constexpr int kLines = 5000;

const char* const kForms[] = {"stored", "older"};

int gWritten = -1;

// The score files, their dates spread over the last two years and a bit, one form in all.
void WriteScoreFiles(int form) {
    if (gWritten == form) return;
    gWritten = form;
    const QDateTime now = QDateTime::currentDateTime();
    WriteSampleScoreFiles(kPlayers, kLines, [&](int p, int i) {
        const QDateTime when = now.addDays(-((i * 37 + p) % 800)).addSecs(-(i * 97 % 40000));
        return form == 0 ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         : QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    });
}

void BM_OpenGameStat(benchmark::State& state) {
    const int form = int(state.range(0));
    WriteScoreFiles(form);
    state.SetLabel(kForms[form]);
    std::optional<frmGameStat> d;
    // The first opening of a run also sets up fonts and chart styles once; the board window
    // of the program has done most of that before any dialog opens.
    d.emplace();
    d->show();
    QApplication::processEvents();
    d.reset();
    for (auto _ : state) {
        d.emplace();
        d->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(d->lvGeneral);
        state.PauseTiming(); // closing is not part of the wait
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGameStat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One choice of period: its list rows and both charts.
void BM_Period(benchmark::State& state) {
    const int form = int(state.range(0));
    const auto& range = frmGameStat::StatDateRange[state.range(1)];
    WriteScoreFiles(form);
    state.SetLabel(QStringLiteral("%1, %2").arg(kForms[form], range.Text).toStdString());
    frmGameStat d;
    d.show();
    QApplication::processEvents();
    for (auto _ : state) {
        d.ShowDateStats(QLatin1String(range.Key), QLatin1String(range.Interval));
        benchmark::DoNotOptimize(d.lvDate);
    }
    if (gScore->ScoreTop() != kPlayers * kLines) state.SkipWithError("results missing");
}
BENCHMARK(BM_Period)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home; // never the real settings or score files
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    RegistryHive::UseFile();
    m_Main::hooks() = {};
    StatsHooks::Install();
    m_Main::CreateGlobals();
    mFreecell::InitCatalogue();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    m_Main::ReleaseGlobals();
    RegistryHive::UseFile();
    return 0;
}
