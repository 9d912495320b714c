// How long a sound holds up the board: the time the board's thread spends in one Play call, on a
// real sound server (a private PulseAudio whose only sink is a null sink, as the tests start).
// An autoplay run plays a sound for every card that lands, a few frames apart, so every
// millisecond spent here is a frame the board does not draw.
#include "SoundPlayer.h"
#include "SoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

// The private server the sound tests use; it must be running before anything in the process
// touches audio.
std::unique_ptr<orvane::test::SoundServer> gServer;

void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One Play call after another, `state.range(0)` ms apart (the board's events run in between),
// alternating the drop and the autoplay sound as a drop that sends cards home does. Only the
// time inside the call is counted.
void BM_PlayCall(benchmark::State& state) {
    if (!gServer) {
        state.SkipWithError("no sound server");
        return;
    }
    const QString dir = QCoreApplication::applicationDirPath() + "/";
    const QString sounds[] = {dir + "Sel.wav", dir + "AutoPlay.wav"};
    SoundPlayer& player = SoundPlayer::Current();
    // The first sound of a run connects to the server; that is not what each card pays.
    player.Play(sounds[0]);
    RunEvents(300);
    double worst = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        player.Play(sounds[n++ % 2]);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        RunEvents(int(state.range(0)));
    }
    player.Stop();
    RunEvents(300);
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_PlayCall)
    ->Arg(60)
    ->Arg(5)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same while the server is stopped (SIGSTOP), as on a machine too busy to run it: it is let
// go on after `state.range(0)` ms whatever the call does, so a call that waits for the server
// takes that long.
void BM_PlayCallStalledServer(benchmark::State& state) {
    if (!gServer) {
        state.SkipWithError("no sound server");
        return;
    }
    const QString sound = QCoreApplication::applicationDirPath() + "/AutoPlay.wav";
    SoundPlayer& player = SoundPlayer::Current();
    player.Play(sound);
    RunEvents(300);
    double worst = 0;
    for (auto _ : state) {
        if (!gServer->Pause()) {
            state.SkipWithError("the sound server can't be stopped");
            return;
        }
        std::thread resume([ms = state.range(0)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            gServer->Resume();
        });
        QElapsedTimer timer;
        timer.start();
        player.Play(sound);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        resume.join();
        RunEvents(300);
    }
    player.Stop();
    RunEvents(300);
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_PlayCallStalledServer)
    ->Arg(500)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (orvane::test::SoundServer::Available()) {
        gServer = std::make_unique<orvane::test::SoundServer>();
        if (!gServer->Start()) {
            fprintf(stderr, "bench_sound: %s\n", qPrintable(gServer->Error()));
            gServer.reset();
        }
    } else {
        fprintf(stderr, "bench_sound: needs pulseaudio and parec\n");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SoundPlayer::Current().Stop();
    RunEvents(100);
    gServer.reset();
    return 0;
}
