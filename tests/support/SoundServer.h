#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

namespace orvane::test {

// A private PulseAudio server whose only sink is a null sink, and a recorder on that sink's
// monitor: what the program plays through the audio system really arrives here, at the pace of
// a real device. Start it before anything in the process touches the audio system, since Qt
// connects to the server it finds at its first use. Needs the pulseaudio, parec, pactl and
// stdbuf programs; Available() says whether they are there.
class SoundServer {
public:
    SoundServer() = default;
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    static bool Available();
    // Starts the server and the recorder and points this process at the server; false, with
    // Error() set, when either won't start.
    bool Start();
    QString Error() const { return error_; }

    // Stops the server where it stands (SIGSTOP), as a machine too busy to run it does, and lets
    // it go on; false when the signal can't be sent. The recorder waits with the server. Either
    // may be called from any thread.
    bool Pause();
    bool Resume();

    // Forgets what has been recorded so far, and the streams opened.
    void Clear();
    // How many playback streams were opened on the server since the last Clear.
    int StreamsOpened();
    // The loudest sample recorded since the last Clear (16-bit scale).
    int Peak();
    // How many separate sounds were recorded since the last Clear: stretches of sound parted by
    // at least `gapMs` of silence.
    int Sounds(int gapMs = 30);
    // True when the last `ms` recorded are silent.
    bool SilentFor(int ms);
    // From the first to the last sample of sound since the last Clear, in milliseconds: a
    // sound whose start the server dropped is heard for less than it lasts.
    int HeardMs();
    // The server's process, once started (0 before).
    pid_t Pid() const { return pid_; }

    static constexpr int kRate = 44100;
    static constexpr int kLoud = 300; // a sample above this is sound, as record-sound counts it

private:
    void Collect();

    QTemporaryDir dir_;
    QProcess server_;
    QProcess recorder_;
    QProcess watcher_; // the server's events
    QByteArray samples_;
    QByteArray events_;
    QString error_;
    pid_t pid_ = 0; // the server's, once started
};

} // namespace orvane::test
