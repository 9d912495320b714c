#pragma once

#include "PlayerWait.h"
#include "RegistryHive.h"
#include "ScoreRecord.h"
#include "StatsHooks.h"
#include "cScore.h"
#include "mCustomize.h"
#include "mFreecell.h"
#include "mScoreFile.h"
#include "m_Main.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>

// The results the score benchmarks write: a few games, numbers as digits and as text, times,
// moves and scores that vary, a third of them won. The date is each benchmark's own.
inline ScoreRecord SampleResult(int i) {
    static const char* const games[] = {"Freecell", "Baker's Game",  "Eight Off",
                                        "Penguin",  "Seven By Four", "Forecell"};
    ScoreRecord r;
    r.GameName = QLatin1String(games[i % 6]);
    r.GameNo = QString::number(100000 + i * 7919 % 900000);
    r.GameNoIsText = i % 5 == 0;
    r.Time = 60 + i % 900;
    r.Moves = 80 + i % 200;
    r.Score = 520 - r.Time / 3 - r.Moves / 2 - i % 300;
    r.Won = i % 3 == 0 ? 1 : 0;
    return r;
}

// The score files of `players` players ("Player1" and on, the first one current), each with
// `lines` sample results dated by `dateOf(player, line)`. A file that can't be written stops
// the benchmark: its figures would mean nothing.
inline void WriteSampleScoreFiles(int players, int lines,
                                  const std::function<QString(int, int)>& dateOf) {
    for (int p = 1; p <= players; ++p) {
        const QString name = QStringLiteral("Player%1").arg(p);
        mCustomize::SetPlayer(p, name, p == 1);
        QByteArray bytes;
        for (int i = 0; i < lines; ++i) {
            ScoreRecord r = SampleResult(i);
            r.Date = dateOf(p, i);
            bytes += mScoreFile::FormatLine(r) + "\r\n";
        }
        QFile f(cScore::ScoreFile(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    }
}

// The statistics dialogs' sample: 20 players of 5,000 results, dated over the last two years
// and a bit, all in one date form (0 the stored form, 1 an older file's). Written again only
// when the form changes.
namespace DialogSample {
constexpr int kPlayers = 20;
constexpr int kLines = 5000;
inline const char* const kForms[] = {"stored", "older"};

inline void WriteScoreFiles(int form) {
    static int written = -1;
    if (written == form) return;
    written = form;
    const QDateTime now = QDateTime::currentDateTime();
    WriteSampleScoreFiles(kPlayers, kLines, [&](int p, int i) {
        const QDateTime when = now.addDays(-((i * 37 + p) % 800)).addSecs(-(i * 97 % 40000));
        return form == 0 ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         : QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    });
}

// The first opening of the dialog of command `key` over the sample of form `state.range(0)`.
inline void FirstOpening(benchmark::State& state, const QString& key) {
    const int form = int(state.range(0));
    WriteScoreFiles(form);
    state.SetLabel(kForms[form]);
    PlayerWait::FirstOpening(state, key);
}

// The main of a statistics dialog's benchmark: a first-opening copy when asked for one, else
// every benchmark in a home of its own, never the real settings or score files.
inline int RunBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PlayerWait::RunIfAsked(argc, argv);
    QTemporaryDir home;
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
} // namespace DialogSample
