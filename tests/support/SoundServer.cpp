/*
 * Runs a private PulseAudio server, a parec recorder on its null sink's monitor and a pactl event
 * watcher as child processes, and measures what they produced. Start brings them up in that order:
 * it waits for the server's socket, then for the first recorded silence. Each query first calls
 * Collect, which appends the pending output to samples_ and events_; both grow until Clear drops
 * them. Samples are read as 16-bit values, two bytes each, at kRate per second.
 */
#include "SoundServer.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace orvane::test {

namespace {
// memcpy reads the i-th sample from any byte offset without an aligned access; i must be below
// size/2.
qint16 Sample(const QByteArray& raw, qsizetype i) {
    qint16 v;
    std::memcpy(&v, raw.constData() + 2 * i, 2);
    return v;
}
} // namespace

SoundServer::~SoundServer() {
    // The recorder and the watcher are killed outright and awaited before the server itself is
    // stopped.
    for (QProcess* p : {&recorder_, &watcher_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->kill();
        p->waitForFinished();
    }
    if (server_.state() != QProcess::NotRunning) {
        Resume(); // a stopped server would not hear the terminate
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
}

bool SoundServer::Available() {
    return !QStandardPaths::findExecutable("pulseaudio").isEmpty() &&
           !QStandardPaths::findExecutable("parec").isEmpty() &&
           !QStandardPaths::findExecutable("pactl").isEmpty() &&
           !QStandardPaths::findExecutable("stdbuf").isEmpty();
}

bool SoundServer::Start() {
    if (!dir_.isValid()) {
        error_ = "no temporary folder";
        return false;
    }
    const QString runtime = dir_.path() + "/run";
    const QString socket = runtime + "/native";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir_.path());
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    env.insert("PULSE_RUNTIME_PATH", runtime);
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The only sink is the one named rec, whose monitor parec records. The socket the clients use
    // lies under the temporary folder, so it never meets the session's own server.
    server_.start("pulseaudio", {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                                 "--load=module-null-sink sink_name=rec",
                                 "--load=module-native-protocol-unix socket=" + socket,
                                 "--log-target=file:" + dir_.path() + "/pulse.log"});
    if (!server_.waitForStarted()) {
        error_ = "pulseaudio won't start";
        return false;
    }
    pid_ = pid_t(server_.processId());
    // The server is ready once its socket is there.
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i) QTest::qWait(50);
    if (!QFile::exists(socket)) {
        error_ = "pulseaudio made no socket";
        return false;
    }
    // This process, the recorder and the watcher are all pointed at the private socket, so Qt's
    // audio client finds this server rather than the session's.
    const QByteArray server = "unix:" + socket.toLocal8Bit();
    qputenv("PULSE_SERVER", server);
    qputenv("PULSE_RUNTIME_PATH", runtime.toLocal8Bit());
    env.insert("PULSE_SERVER", QString::fromLocal8Bit(server));
    recorder_.setProcessEnvironment(env);
    recorder_.start("parec", {"-d", "rec.monitor", "--raw", "--format=s16le", "--channels=1",
                              "--rate=" + QString::number(kRate), "--latency-msec=10"});
    if (!recorder_.waitForStarted()) {
        error_ = "parec won't start";
        return false;
    }
    env.insert("LC_ALL", "C"); // the events as this class reads them, in every locale
    watcher_.setProcessEnvironment(env);
    // Line by line: into a pipe, pactl would hold its events back until a buffer fills.
    watcher_.start("stdbuf", {"-oL", "pactl", "subscribe"});
    if (!watcher_.waitForStarted()) {
        error_ = "pactl won't start";
        return false;
    }
    // Recording has begun once the first silence arrives.
    for (int i = 0; i < 100 && samples_.isEmpty(); ++i) {
        QTest::qWait(50);
        Collect();
    }
    if (samples_.isEmpty()) {
        error_ = "parec records nothing";
        return false;
    }
    return true;
}

bool SoundServer::Pause() {
    // Before Start has recorded a pid, pid_ is 0 and nothing is sent, so the result is false.
    return pid_ > 0 && ::kill(pid_, SIGSTOP) == 0;
}

bool SoundServer::Resume() {
    return pid_ > 0 && ::kill(pid_, SIGCONT) == 0;
}

void SoundServer::Collect() {
    samples_ += recorder_.readAllStandardOutput();
    events_ += watcher_.readAllStandardOutput();
}

void SoundServer::Clear() {
    // Collects first, so output already waiting in the pipes is dropped too, instead of being
    // counted after the Clear.
    Collect();
    samples_.clear();
    events_.clear();
}

int SoundServer::StreamsOpened() {
    Collect();
    // Each line pactl prints for a new playback stream counts once.
    return int(events_.count("Event 'new' on sink-input"));
}

int SoundServer::Peak() {
    Collect();
    int peak = 0;
    for (qsizetype i = 0; i < samples_.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(Sample(samples_, i))));
    return peak;
}

int SoundServer::Sounds(int gapMs) {
    Collect();
    // The gap in samples: the default 30 ms at 44100 Hz is 1323 samples.
    const qsizetype gap = qsizetype(kRate) * gapMs / 1000;
    int sounds = 0;
    // Starting at gap lets the first loud sample count as a sound. A loud stretch broken by fewer
    // than gap quiet samples, such as a 1000-sample pause, stays one sound.
    qsizetype quiet = gap; // the recording starts after silence
    for (qsizetype i = 0; i < samples_.size() / 2; ++i) {
        if (std::abs(int(Sample(samples_, i))) > kLoud) {
            if (quiet >= gap) ++sounds;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return sounds;
}

bool SoundServer::SilentFor(int ms) {
    Collect();
    const qsizetype n = samples_.size() / 2;
    const qsizetype want = qsizetype(kRate) * ms / 1000;
    // Too few samples to cover ms gives false, not silent: 100 ms needs 4410 samples, which is
    // 8820 bytes.
    if (n < want) return false;
    for (qsizetype i = n - want; i < n; ++i)
        if (std::abs(int(Sample(samples_, i))) > kLoud) return false;
    return true;
}

int SoundServer::HeardMs() {
    Collect();
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < samples_.size() / 2; ++i) {
        if (std::abs(int(Sample(samples_, i))) <= kLoud) continue;
        if (first < 0) first = i;
        last = i;
    }
    // The span from the first to the last loud sample, so silence in between counts. Loud samples
    // at 0 and 22050 give 500 ms, and no loud sample at all gives 0.
    return first < 0 ? 0 : int((last - first) * 1000 / kRate);
}

} // namespace orvane::test
