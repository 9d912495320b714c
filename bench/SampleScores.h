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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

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

// The statistics dialogs' samples of 100,000 results, dated over the last two years and a bit:
// 0, 20 players of 5,000 results with dates in the stored form; 1, the same with dates in an
// older file's form; 2, the current player's file alone with all 100,000 (stored form), the
// other player slots empty. Written again only when the sample changes.
namespace DialogSample {
constexpr int kPlayers = 20;
constexpr int kLines = 5000;
constexpr int kResults = kPlayers * kLines;
inline const char* const kForms[] = {"stored", "older", "one player"};

inline void WriteScoreFiles(int form, int players = kPlayers) {
    static int written = -1;
    if (written == form) return;
    written = form;
    const QDateTime now = QDateTime::currentDateTime();
    if (form == 2) players = 1;
    for (int p = players + 1; p <= kPlayers; ++p) {
        QFile::remove(cScore::ScoreFile(QStringLiteral("Player%1").arg(p)));
        mCustomize::SetPlayer(p, QString(), false);
    }
    WriteSampleScoreFiles(players, kResults / players, [&](int p, int i) {
        const QDateTime when = now.addDays(-((i * 37 + p) % 800)).addSecs(-(i * 97 % 40000));
        return form == 1 ? QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"))
                         : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    });
}

// The first opening of a run of the dialog of command `key` over the sample `state.range(0)`.
inline void FirstOpening(benchmark::State& state, const QString& key) {
    const int form = int(state.range(0));
    WriteScoreFiles(form);
    state.SetLabel(kForms[form]);
    PlayerWait::FirstOpening(state, key);
}

// The openings after it, in the same run.
inline void LaterOpening(benchmark::State& state, const QString& key) {
    const int form = int(state.range(0));
    WriteScoreFiles(form);
    state.SetLabel(kForms[form]);
    PlayerWait::LaterOpening(state, key);
}

// What the copy for openings is asked to do before the first one: "--session-games N" ends N
// games into the session list, as N games ended with F2 in one run.
inline void Prepare(const QStringList& args) {
    const int at = int(args.indexOf(QStringLiteral("--session-games")));
    if (at < 0) return;
    const int games = args.value(at + 1).toInt();
    for (int i = 0; i < games; ++i) {
        const ScoreRecord r = SampleResult(i);
        gScore->AddSesGame(r, r.Won);
    }
}

// "--sample-home DIR FORM PLAYERS": the settings and score files of the sample of form FORM
// (0 stored, 1 older dates) over PLAYERS players written into the home DIR, for the program or
// a copy started there (bench/outside-wait.sh).
inline int WriteSampleHome(char** argv) {
    const QByteArray home = argv[2];
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    RegistryHive::UseFile();
    m_Main::hooks() = {};
    StatsHooks::Install();
    m_Main::CreateGlobals();
    mFreecell::InitCatalogue();
    WriteScoreFiles(std::atoi(argv[3]), std::max(1, std::atoi(argv[4])));
    m_Main::ReleaseGlobals();
    RegistryHive::UseFile();
    return 0;
}

// The main of a statistics dialog's benchmark: a copy for openings when asked for one, else
// every benchmark in a home of its own, never the real settings or score files, with another
// process keeping one core busy ("--quiet-machine" leaves it out). The platform is the
// offscreen one unless QT_QPA_PLATFORM names another (xcb under Xvfb, say).
inline int RunBenchmarks(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PlayerWait::RunIfAsked(argc, argv, Prepare);
    PlayerWait::ServeIfAsked(argc, argv, Prepare);
    if (argc == 5 && std::strcmp(argv[1], "--sample-home") == 0) return WriteSampleHome(argv);
    bool busy = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quiet-machine") == 0) {
            busy = false;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    RegistryHive::UseFile();
    m_Main::hooks() = {};
    StatsHooks::Install();
    m_Main::CreateGlobals();
    mFreecell::InitCatalogue();

    std::optional<PlayerWait::BusyCore> other;
    if (busy) other.emplace();
    benchmark::AddCustomContext("busy_core", busy ? "one other process" : "none");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    other.reset();
    m_Main::ReleaseGlobals();
    RegistryHive::UseFile();
    return 0;
}
} // namespace DialogSample
