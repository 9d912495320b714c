#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMediaDevices>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A wave file's sound, ready for the audio sink.
struct Pcm {
    QAudioFormat format;
    QByteArray data;
};

// Larger files are not sounds of a card game; reading them at every click would stall the board.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
// Every sound ends in this much silence. The sound server holds back the start of a stream, and
// of one that has run dry between sounds, until its pre-buffer is full, and data that ends
// before that is never heard; the silence carries even the shortest click through, and the
// stream then runs dry on silence, with no click.
constexpr int kTrailingSilenceMs = 250;

quint16 U16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 U32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

// Reads a RIFF wave file of integer PCM (8, 16, 24 or 32 bits) or 32-bit float, plain or in the
// extensible form. The file's own sizes are never trusted beyond the bytes that are there: a cut
// header, a missing data chunk or a foreign format is no sound at all, and a data chunk that
// claims more than the file holds is played as far as it goes.
std::optional<Pcm> ReadWave(const QByteArray& file) {
    const char* const base = file.constData();
    const qint64 end = file.size();
    if (end < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int tag = 0, channels = 0, bits = 0, block = 0;
    qint64 rate = 0;
    bool haveFormat = false;
    for (qint64 at = 12; at + 8 <= end;) {
        const char* chunk = base + at;
        const qint64 size = U32(chunk + 4);
        const qint64 body = at + 8;
        const qint64 available = std::min(size, end - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < size) return std::nullopt;
            const char* f = base + body;
            tag = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            block = U16(f + 12);
            bits = U16(f + 14);
            if (tag == 0xFFFE) { // extensible: the real tag leads the sub-format
                if (size < 40 || U16(f + 16) < 22) return std::nullopt;
                tag = U16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return std::nullopt;
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool real = tag == 3 && bits == 32;
            if (!(pcm || real) || block != channels * bits / 8) return std::nullopt;
            const qint64 frames = available / block;
            if (frames == 0) return std::nullopt;
            Pcm out;
            out.format.setSampleRate(int(rate));
            out.format.setChannelCount(channels);
            const char* in = base + body;
            const qint64 samples = frames * channels;
            if (bits == 24) {
                // No 24-bit sample format in the sink: each sample widens to 32 bits.
                out.format.setSampleFormat(QAudioFormat::Int32);
                out.data.resize(samples * 4);
                char* o = out.data.data();
                for (qint64 i = 0; i < samples; ++i, in += 3, o += 4) {
                    o[0] = 0;
                    std::memcpy(o + 1, in, 3);
                }
            } else {
                out.format.setSampleFormat(real         ? QAudioFormat::Float
                                           : bits == 8  ? QAudioFormat::UInt8
                                           : bits == 16 ? QAudioFormat::Int16
                                                        : QAudioFormat::Int32);
                out.data = QByteArray(in, samples * (bits / 8));
            }
            const qint64 pad = out.format.bytesForDuration(qint64(kTrailingSilenceMs) * 1000);
            out.data.append(pad, bits == 8 ? char(0x80) : char(0));
            return out;
        }
        if (available < size) break;
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}

// How far ahead of the speakers the stream is written. A new sound waits behind this much of the
// one it replaces, and a sound thread held up for longer than this leaves a gap; the drop and
// the autoplay sounds come a few frames apart, so a tenth of a second is both short and safe.
constexpr int kAheadMs = 100;
// How often the stream is topped up while a sound is written.
constexpr int kFeedMs = 10;
// A sound that makes way fades out over this long: stopped at a sample mid-wave, it clicks.
constexpr int kFadeMs = 5;
// How long the program's end waits for the sound thread. The thread is quick to end unless it
// waits on a sound server that no longer answers; past this, it is left where it is.
constexpr int kEndWaitMs = 300;
// A sound written into a stream that has run dry loses its first few milliseconds: the server
// has read on past the end of the data meanwhile. It starts after this much silence instead.
constexpr int kLeadInMs = 50;

// The next kFadeMs of `bytes` at `data`, faded to silence.
QByteArray FadeOut(const QAudioFormat& format, const char* data, qint64 bytes) {
    const int frameBytes = format.bytesPerFrame();
    if (frameBytes <= 0) return {};
    const qint64 frames =
        std::min<qint64>(bytes / frameBytes, format.framesForDuration(qint64(kFadeMs) * 1000));
    QByteArray out(data, frames * frameBytes);
    char* p = out.data();
    for (qint64 i = 0; i < frames; ++i) {
        const double gain = double(frames - i) / double(frames + 1);
        for (int c = 0; c < format.channelCount(); ++c) {
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                *p = char(quint8(std::lround(128 + (quint8(*p) - 128) * gain)));
                p += 1;
                break;
            case QAudioFormat::Int16: {
                qint16 v;
                std::memcpy(&v, p, 2);
                v = qint16(std::lround(v * gain));
                std::memcpy(p, &v, 2);
                p += 2;
                break;
            }
            case QAudioFormat::Int32: {
                qint32 v;
                std::memcpy(&v, p, 4);
                v = qint32(std::llround(v * gain));
                std::memcpy(p, &v, 4);
                p += 4;
                break;
            }
            case QAudioFormat::Float: {
                float v;
                std::memcpy(&v, p, 4);
                v = float(v * gain);
                std::memcpy(p, &v, 4);
                p += 4;
                break;
            }
            default:
                return {};
            }
        }
    }
    return out;
}

// Holds the calling thread for good, touching nothing.
[[noreturn]] void Park() {
    static QMutex mutex;
    QWaitCondition never;
    QMutexLocker lock(&mutex);
    for (;;) never.wait(&mutex);
}

// Plays through one QAudioSink stream, written from the files' own samples. A sink of our own
// (rather than Qt's sound effect and its shared sample cache) because that cache's loader,
// handed a damaged file, never finishes, and the next change of source then waits for it on the
// GUI thread for good.
//
// The stream lives on a thread of its own. Opening a stream waits for the sound server to accept
// it: a few milliseconds on an idle server, a quarter of a second on a busy one and as long as
// the server likes on a stalled one; on the board's thread that wait would stall the drop and
// every card of an autoplay run. So the board only hands over the decoded sound and goes on, and
// the stream, once open, stays open: a sound's start is a write into it, and only a sound in
// another format, another output device or a stream the server dropped opens a new one. Between
// sounds nothing is written; each sound ends in silence, so the stream runs dry quietly.
class SinkKeeper : public QObject {
public:
    // `abandoned` is set once the program's end has given up waiting for this thread.
    explicit SinkKeeper(const std::atomic<bool>& abandoned) : abandoned_(abandoned) {
        feed_.setTimerType(Qt::PreciseTimer);
        feed_.setInterval(kFeedMs);
        connect(&feed_, &QTimer::timeout, this, &SinkKeeper::Feed);
    }

    // From any thread: the sound to play next, or silence for none. Only the latest request
    // counts; one that arrives while the thread still waits on the server replaces the one
    // before, which then never starts, as a new sound stops the one playing.
    void Ask(std::shared_ptr<const Pcm> pcm) {
        {
            const QMutexLocker lock(&mutex_);
            next_ = std::move(pcm);
            if (asked_) return;
            asked_ = true;
        }
        QMetaObject::invokeMethod(this, &SinkKeeper::Serve, Qt::QueuedConnection);
    }

    // On the sound thread as it ends, while the audio system is still there.
    void Close() { CloseStream(); }

private:
    void Serve() {
        std::shared_ptr<const Pcm> pcm;
        {
            const QMutexLocker lock(&mutex_);
            pcm = std::move(next_);
            asked_ = false;
        }
        const bool dry = !playing_ && lead_.isEmpty(); // nothing of ours left to write
        MakeWay(); // a new sound stops the one playing, and so does an unplayable one
        if (!pcm) return;
        // Asked at each sound, so headphones plugged in meanwhile are used; none is silence.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (abandoned_) Park(); // the first use connects to the server, which may not answer
        if (device.isNull() || !device.isFormatSupported(pcm->format)) return;
        if (!(sink_ && sink_->state() != QAudio::StoppedState && format_ == pcm->format &&
              device_ == device)) {
            CloseStream();
            if (!OpenStream(device, pcm->format)) return;
            // The server may have taken its time: a sound asked for meanwhile has the say.
            const QMutexLocker lock(&mutex_);
            if (asked_) return;
        } else if (dry) {
            const char silence = format_.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : 0;
            lead_ = QByteArray(format_.bytesForDuration(qint64(kLeadInMs) * 1000), silence);
        }
        playing_ = std::move(pcm);
        at_ = 0;
        Feed();
    }

    // Nothing more of the sound playing is written, past a short fade from where the writing
    // stands; what is already written (at most kAheadMs) plays to that point.
    void MakeWay() {
        if (playing_ && lead_.isEmpty())
            lead_ = FadeOut(format_, playing_->data.constData() + at_, playing_->data.size() - at_);
        playing_.reset();
        at_ = 0;
        if (!lead_.isEmpty() && !feed_.isActive()) feed_.start();
    }

    // Writes what the stream has room for: the fade of the sound that made way, then the sound.
    void Feed() {
        if (!sink_ || !io_ || sink_->state() == QAudio::StoppedState) {
            CloseStream(); // the server dropped the stream: the next sound opens another
            return;
        }
        const int frameBytes = format_.bytesPerFrame();
        qint64 room = sink_->bytesFree();
        room -= room % frameBytes;
        while (room > 0) {
            const bool fading = !lead_.isEmpty();
            if (!fading && !playing_) break;
            const char* from = fading ? lead_.constData() : playing_->data.constData() + at_;
            const qint64 left = fading ? lead_.size() : playing_->data.size() - at_;
            const qint64 want = std::min(left, room);
            const qint64 wrote = io_->write(from, want);
            if (wrote < 0) {
                CloseStream();
                return;
            }
            if (fading) {
                lead_.remove(0, wrote);
            } else if ((at_ += wrote) >= playing_->data.size()) {
                playing_.reset(); // all written: the stream runs dry on its silence
                at_ = 0;
            }
            room -= wrote;
            if (wrote < want) break;
        }
        if (lead_.isEmpty() && !playing_)
            feed_.stop();
        else if (!feed_.isActive())
            feed_.start();
    }

    bool OpenStream(const QAudioDevice& device, const QAudioFormat& format) {
        auto* sink = new QAudioSink(device, format, this);
        sink->setBufferSize(format.bytesForDuration(qint64(kAheadMs) * 1000));
        QIODevice* io = sink->start(); // waits for the server to take the stream
        // Back from a server that kept the program's end waiting: the audio system this thread
        // would touch next is going, or gone.
        if (abandoned_) Park();
        if (!io || sink->state() == QAudio::StoppedState) {
            delete sink;
            return false;
        }
        sink_ = sink;
        io_ = io;
        format_ = format;
        device_ = device;
        return true;
    }

    void CloseStream() {
        feed_.stop();
        lead_.clear();
        playing_.reset();
        at_ = 0;
        io_ = nullptr; // the sink's own
        if (QAudioSink* sink = std::exchange(sink_, nullptr)) {
            sink->stop();
            delete sink;
        }
    }

    const std::atomic<bool>& abandoned_;
    QMutex mutex_;
    std::shared_ptr<const Pcm> next_;
    bool asked_ = false;

    // The rest is touched on the sound thread only.
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QAudioFormat format_;
    QAudioDevice device_;
    QTimer feed_;
    std::shared_ptr<const Pcm> playing_; // being written, from at_
    qint64 at_ = 0;
    QByteArray lead_; // written first: the fade of the sound that made way, or a lead-in
};

// The sound thread. Its keeper is made and destroyed on the thread itself.
class SoundThread : public QThread {
public:
    explicit SoundThread(QObject* owner) : QThread(owner) {
        setObjectName(QStringLiteral("sound"));
    }

    // From the board's thread once the thread runs: never null.
    SinkKeeper* Keeper() {
        QMutexLocker lock(&mutex_);
        while (!keeper_) ready_.wait(&mutex_);
        return keeper_;
    }

    // Ends the thread, waiting kEndWaitMs at most; false when it is still held up then (inside
    // the sound server's client, waiting for a server that doesn't answer). Such a thread is
    // left for good: it touches nothing more, whatever the server does later.
    bool End() {
        quit();
        if (wait(QDeadlineTimer(kEndWaitMs))) return true;
        {
            const QMutexLocker lock(&mutex_);
            if (keeper_) { // still inside its event loop
                abandoned_ = true;
                return false;
            }
        }
        return wait(QDeadlineTimer(kEndWaitMs)); // closing its stream, which doesn't wait
    }

protected:
    void run() override {
        SinkKeeper keeper(abandoned_);
        {
            const QMutexLocker lock(&mutex_);
            keeper_ = &keeper;
        }
        ready_.wakeAll();
        exec();
        bool left;
        {
            const QMutexLocker lock(&mutex_);
            left = abandoned_;
            keeper_ = nullptr;
        }
        if (left) Park();
        keeper.Close();
    }

private:
    QMutex mutex_;
    QWaitCondition ready_;
    SinkKeeper* keeper_ = nullptr;
    std::atomic<bool> abandoned_ = false;
};

// Threads the program's end left behind, still reachable for the leak check.
QList<SoundThread*> gLeftBehind;

// The end of a process that leaves a sound thread inside the sound server's client: the exit
// status goes out as it is, but the teardown of the audio system, which would wait for that
// thread or find its lock taken, is never run. Nothing of the program's own is lost: every
// store and file is written whole when it is written.
void EndWithoutAudioTeardown(int status, void*) {
    std::fflush(nullptr);
    std::_Exit(status);
}

// The sound thread's owner, a child of the application: the thread ends with the application,
// while the audio system is still there, so no stream outlives it. The application's end
// waits for the thread a little at most and never on the sound server.
class SoundEnd : public QObject {
public:
    explicit SoundEnd(QObject* app) : QObject(app) { thread_->start(); }
    ~SoundEnd() override {
        if (thread_->End()) return; // and it goes with its owner
        thread_->setParent(nullptr);
        gLeftBehind.append(thread_);
        // Registered now, after the audio system's own teardown, so it runs before that.
        on_exit(EndWithoutAudioTeardown, nullptr);
    }
    SinkKeeper* Keeper() { return thread_->Keeper(); }

private:
    SoundThread* thread_ = new SoundThread(this);
};

class QtSoundPlayer : public SoundPlayer {
public:
    void Play(const QString& path) override {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        std::shared_ptr<const Pcm> pcm = Load(path);
        if (!end_) {
            if (!pcm) return; // nothing plays yet, and nothing needs the audio system
            end_ = new SoundEnd(app);
            keeper_ = end_->Keeper();
        }
        keeper_->Ask(std::move(pcm)); // an unplayable file still stops the sound before
    }

    void Stop() override {
        if (end_) keeper_->Ask(nullptr);
    }

private:
    // The sound at `path`, read again only when the file has changed since it was last read:
    // the board plays the drop and the autoplay sound in turn, so each is kept. A file that
    // can't be decoded is remembered as such as well; read at every drop on the board's thread,
    // a large one would stall each.
    std::shared_ptr<const Pcm> Load(const QString& path) {
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > kMaxFileBytes) return nullptr;
        const QDateTime stamp = info.lastModified();
        const auto known = cache_.constFind(path);
        if (known != cache_.cend() && known->size == info.size() && known->stamp == stamp)
            return known->pcm;
        QFile file(path);
        // Not remembered: a file that can't be opened now may be once its rights are mended,
        // which changes neither its size nor its time.
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        // As much as the file holds: a read of the largest size allowed would set aside that
        // much memory at every sound.
        const QByteArray bytes = file.read(std::min(file.size(), kMaxFileBytes));
        std::optional<Pcm> pcm = ReadWave(bytes);
        // A player who tries many files of their own doesn't keep them all.
        if (cache_.size() >= kCachedSounds) cache_.clear();
        Cached& cached = cache_[path];
        cached = {pcm ? std::make_shared<const Pcm>(std::move(*pcm)) : nullptr, info.size(), stamp};
        return cached.pcm;
    }

    struct Cached {
        std::shared_ptr<const Pcm> pcm; // null: the file can't be played
        qint64 size = -1;
        QDateTime stamp;
    };
    static constexpr qsizetype kCachedSounds = 16;

    QPointer<SoundEnd> end_;       // gone with the application
    SinkKeeper* keeper_ = nullptr; // valid while end_ is
    QHash<QString, Cached> cache_;
};

SoundPlayer* gInstalled = nullptr;

} // namespace

SoundPlayer& SoundPlayer::Current() {
    static QtSoundPlayer qtPlayer;
    return gInstalled ? *gInstalled : qtPlayer;
}

void SoundPlayer::Install(SoundPlayer* player) {
    gInstalled = player;
}
