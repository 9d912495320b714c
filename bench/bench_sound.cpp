// How long a sound holds up the board: the time the board's thread spends in one Play call, and
// how long a sound takes to reach the speakers, on a real sound server (a private PulseAudio whose
// only sink is a null sink, as the tests start). An autoplay run plays a sound for every card that
// lands, a few frames apart, so every millisecond spent here is a frame the board does not draw.
#include "SoundPlayer.h"
#include "SoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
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

// A file that can't be decoded, as the drop sound: a 60 MiB RIFF file whose format block names a
// format no reader knows. Every drop plays it; only the time inside the call is counted.
void BM_PlayCallUndecodableFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/drop.wav";
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    const qint64 dataBytes = 60LL * 1024 * 1024;
    QByteArray head("RIFF\0\0\0\0WAVEfmt \x10\0\0\0", 20);
    const char format[16] = {0x55,       0,    1, 0, 0x44, (char)0xAC, 0,  0,
                             (char)0x88, 0x58, 1, 0, 2,    0,          16, 0};
    head.append(format, 16);
    head.append("data", 4);
    const quint32 size = quint32(dataBytes);
    head.append(reinterpret_cast<const char*>(&size), 4);
    if (file.write(head) != head.size() || !file.resize(head.size() + dataBytes)) {
        state.SkipWithError("the file can't be written");
        return;
    }
    file.close();
    SoundPlayer& player = SoundPlayer::Current();
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        player.Play(path);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        RunEvents(60);
    }
    player.Stop();
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_PlayCallUndecodableFile)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From the Play call to the sound's first loud sample on the server's sink (as the recorder hears
// it, some 10 ms late itself), each sound after silence with the player already connected:
// what a sound's start costs on the server, the stream's set-up included when there is one.
void BM_PlayToHeard(benchmark::State& state) {
    if (!gServer) {
        state.SkipWithError("no sound server");
        return;
    }
    const QString dir = QCoreApplication::applicationDirPath() + "/";
    const QString sounds[] = {dir + "Sel.wav", dir + "AutoPlay.wav"};
    SoundPlayer& player = SoundPlayer::Current();
    player.Play(sounds[0]);
    RunEvents(600);
    double worst = 0;
    int n = 0;
    for (auto _ : state) {
        gServer->Clear();
        QElapsedTimer timer;
        timer.start();
        player.Play(sounds[n++ % 2]);
        while (gServer->Peak() <= 3000 && timer.elapsed() < 3000) RunEvents(1);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (timer.elapsed() >= 3000) {
            state.SkipWithError("a sound was never heard");
            break;
        }
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        RunEvents(600); // the sound and its silence are over
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_PlayToHeard)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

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
